// A compliance result as the panel, the report and the copy show it.
#include "window/compliancechoice.h"

#include "sheet/valuetext.h"
#include "window/compliancetext.h"
#include "window/fields.h"

#include <QCoreApplication>

namespace {

// The whole phrase is translated, so a language can reorder its parts. Both arguments go into one
// arg() call, which fills the places in a single pass and never looks for place markers in the
// inserted text.
QString Title(const ComplianceChoice& choice) {
    const QString letter = QString(QLatin1Char(Fields::RowLetter(choice.row)));
    const QString standard = QString::fromLatin1(StandardName(choice.inputs.standard));
    return (choice.inputs.quantity == CheckedQuantity::Current
                ? QCoreApplication::translate("Compliance", "%1, current %2")
                : QCoreApplication::translate("Compliance", "%1, voltage %2"))
        .arg(standard, letter);
}

// Lists just the inputs that matter for the chosen standard and quantity. One that matters but was
// not given still gets its line, with NoValue in place of the number, so the reader sees what is
// absent.
QStringList Inputs(const ComplianceInputs& in, const NumberLocale& locale,
                   const ValueTextOptions& shown) {
    const auto number = [&](const std::optional<double>& x) {
        return x ? NumberText(*x, locale, shown) : NoValue;
    };
    QStringList inputs;
    const bool ieee = in.standard == ComplianceStandard::Ieee519_2014 ||
                      in.standard == ComplianceStandard::Ieee519_2022;
    if (ieee && in.quantity == CheckedQuantity::Current) {
        inputs << QStringLiteral("IL = %1 A").arg(number(in.il));
        // For generation equipment this phrase stands in place of Isc and the ratio.
        if (in.generation) {
            inputs << QCoreApplication::translate("Compliance", "power generation equipment");
        } else {
            inputs << QStringLiteral("Isc = %1 A").arg(number(in.isc));
            // The ratio needs both currents, and IL above zero to divide by. With IL = 100 and Isc
            // = 3500 it shows 35.
            if (in.il && in.isc && *in.il > 0) {
                inputs << QStringLiteral("Isc/IL = %1").arg(number(*in.isc / *in.il));
            }
        }
    }
    if (ieee) {
        inputs << QCoreApplication::translate("Compliance", "Bus voltage = %1 kV")
                      .arg(number(in.busKv));
    }
    if (in.standard == ComplianceStandard::Iec61000_3_2) {
        inputs << QCoreApplication::translate("Compliance", "Class %1")
                      .arg(in.iecClass ? QChar(u'A' + static_cast<int>(*in.iecClass))
                                       : QChar(u'—'));
        // An empty optional equals no class, so without a class neither this line nor the one for
        // P appears.
        if (in.iecClass == IecClass::C) {
            inputs << QStringLiteral("λ = %1").arg(number(in.lambda));
        }
        if (in.iecClass == IecClass::D) {
            inputs << QStringLiteral("P = %1 W").arg(number(in.watts));
        }
    }
    return inputs;
}

// The unit goes into the three number columns only. The headings must stay in the order in which
// RowOf fills its cells.
QStringList Columns(ComplianceUnit unit) {
    const QString u = ComplianceUnitText(unit);
    return {QCoreApplication::translate("Compliance", "Order"),
            QCoreApplication::translate("Compliance", "Value (%1)").arg(u),
            QCoreApplication::translate("Compliance", "Limit (%1)").arg(u),
            QCoreApplication::translate("Compliance", "Margin (%1)").arg(u),
            QCoreApplication::translate("Compliance", "Result")};
}

// The margin is limit minus value, so it turns negative above the limit: a value of 5 against a
// limit of 4 shows -1. The verdict is passed in, not worked out again from the rounded figures
// shown.
ComplianceTable::Row RowOf(const QString& name, double value, double limit, bool pass,
                           const NumberLocale& locale, const ValueTextOptions& shown) {
    return {{name, NumberText(value, locale, shown), NumberText(limit, locale, shown),
             NumberText(limit - value, locale, shown), ComplianceVerdictText(pass)},
            pass};
}

} // namespace

// Fills the table from either outcome of the check. The title and inputs come first because a
// refusal shows them as well; digits applies to the inputs and the rows, while the notes are given
// only the locale.
ComplianceTable MakeComplianceTable(const ComplianceView& view, const NumberLocale& locale,
                                    int digits) {
    ValueTextOptions shown;
    shown.digits = digits;
    ComplianceTable table;
    table.title = Title(view.choice);
    table.inputs = Inputs(view.choice.inputs, locale, shown);
    if (const auto* refusal = std::get_if<ComplianceRefusal>(&view.check)) {
        table.refusal = ComplianceRefusalText(*refusal, view.choice.inputs);
        // pass starts out true in the struct, so a refusal has to clear it, or code that looks at
        // pass alone would take it for a passed check.
        table.pass = false;
        return table;
    }
    const ComplianceResult& result = std::get<ComplianceResult>(view.check);
    table.pass = result.pass;
    table.verdict = ComplianceVerdictText(result.pass);
    table.table = QString::fromStdString(result.table);
    for (const ComplianceNote& note : result.notes) {
        table.notes << ComplianceNoteText(note, locale);
    }
    table.columns = Columns(result.unit);
    table.unit = ComplianceUnitText(result.unit);
    // Same order and number as the full headings, so either set fits the same rows.
    table.shortColumns = {QCoreApplication::translate("Compliance", "Order"),
                          QCoreApplication::translate("Compliance", "Value"),
                          QCoreApplication::translate("Compliance", "Limit"),
                          QCoreApplication::translate("Compliance", "Margin"),
                          QCoreApplication::translate("Compliance", "Result")};
    for (const OrderVerdict& order : result.harmonics) {
        table.rows.push_back(RowOf(QString::number(order.order), order.value, order.limit,
                                   order.pass, locale, shown));
    }
    // The total goes last and has the same five cells as an order, with its name in place of the
    // order number.
    if (result.total) {
        table.rows.push_back(RowOf(QLatin1String(result.total->name), result.total->value,
                                   result.total->limit, result.total->pass, locale, shown));
    }
    return table;
}

// Cells are parted by tabs and lines by newlines, so pasted text falls into spreadsheet columns.
// Every form of the text ends with a newline.
QString ComplianceTableText(const ComplianceTable& table) {
    QStringList lines{table.title};
    if (!table.inputs.isEmpty()) {
        lines << table.inputs.join(u'\t');
    }
    // After a refusal there are no verdict, columns or rows, so the text stops at the reason.
    if (!table.refusal.isEmpty()) {
        lines << table.refusal;
        return lines.join(u'\n') + u'\n';
    }
    lines << table.verdict + u'\t' + table.table;
    lines << table.columns.join(u'\t');
    for (const ComplianceTable::Row& row : table.rows) {
        lines << row.cells.join(u'\t');
    }
    // Appending the list adds each note as a line of its own, and nothing when there are none.
    lines << table.notes;
    return lines.join(u'\n') + u'\n';
}
