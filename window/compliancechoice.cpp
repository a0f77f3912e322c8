/*
 * Turns the chosen compliance check into one line of the sheet's settings and back, and runs that
 * check on the sheet. The line holds three fixed words (standard, quantity, letter) and then
 * optional entries, and reader and writer share one table of number keys so that they agree on the
 * spelling. Reading is all or nothing: one word it cannot read and there is no choice.
 * CheckChosenCompliance reads the choice afresh from the settings on every call.
 */
#include "window/compliancechoice.h"

#include "sheet/valuetext.h"
#include "window/compliancetext.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QLocale>
#include <cmath>

namespace {

// Ties a key in the stored line to the input it fills, through a pointer to member, so one loop
// can serve every numeric input.
struct NumberEntry {
    const char* key;
    std::optional<double> ComplianceInputs::*member;
};
// A new numeric input needs a row here to be both stored and read. The order of the rows is the
// order they are written in; reading accepts any order.
const NumberEntry NumberEntries[] = {
    {"il", &ComplianceInputs::il},       {"isc", &ComplianceInputs::isc},
    {"kv", &ComplianceInputs::busKv},    {"lambda", &ComplianceInputs::lambda},
    {"watts", &ComplianceInputs::watts},
};

// Every digit a double needs to read back as itself, in the C form whatever the locale.
QString Written(double x) {
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

// One "key=value" or "generation" of a stored choice; false for one it cannot read.
bool ReadEntry(const QString& entry, ComplianceInputs& inputs) {
    if (entry == u"generation") {
        inputs.generation = true;
        return true;
    }
    const QString key = entry.section(u'=', 0, 0);
    // Takes everything after the first "=", so "il=1=2" gives "1=2", which then fails as a number.
    // An entry with no "=" gives an empty value and fails too.
    const QString value = entry.section(u'=', 1);
    if (key == u"class") {
        if (value.size() != 1 || value.at(0) < u'A' || value.at(0) > u'D') {
            return false;
        }
        // Counts from A, so "C" becomes 2; IecClass must keep A to D in sequence from 0. The
        // writer relies on the same numbering.
        inputs.iecClass = static_cast<IecClass>(value.at(0).unicode() - u'A');
        return true;
    }
    for (const NumberEntry& number : NumberEntries) {
        if (key == QLatin1String(number.key)) {
            bool ok = false;
            const double x = value.toDouble(&ok);
            // Stored even when the text is bad; the caller drops the whole choice on false.
            inputs.*number.member = x;
            // "inf" and "nan" read as numbers, but no input is one of them.
            return ok && std::isfinite(x);
        }
    }
    return false;
}

// Row 1 to SheetRows for a single matching letter. 0 means no row, which also covers an empty or
// longer string.
int RowOfLetter(const QString& letter) {
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (letter == QLatin1Char(Fields::RowLetter(row))) {
            return row;
        }
    }
    return 0;
}

} // namespace

// Compares the numbers exactly, without a tolerance. A new field in ComplianceInputs must be added
// here, or two choices that differ only in it count as equal.
bool ComplianceChoice::operator==(const ComplianceChoice& other) const {
    const ComplianceInputs& a = inputs;
    const ComplianceInputs& b = other.inputs;
    return row == other.row && a.standard == b.standard && a.quantity == b.quantity &&
           a.il == b.il && a.isc == b.isc && a.busKv == b.busKv && a.iecClass == b.iecClass &&
           a.lambda == b.lambda && a.watts == b.watts && a.generation == b.generation;
}

std::optional<ComplianceChoice> ReadComplianceChoice(const SheetSettings& settings) {
    const std::optional<QString> value = settings.Value(ComplianceKey);
    if (!value) {
        return std::nullopt;
    }
    const QStringList parts = value->split(u' ', Qt::SkipEmptyParts);
    ComplianceChoice choice;
    // value() gives an empty string past the end of the list, so a line that is too short fails
    // the checks below instead of reading out of range.
    const std::optional<ComplianceStandard> standard = ComplianceStandardOfKey(parts.value(0));
    const QString quantity = parts.value(1);
    choice.row = RowOfLetter(parts.value(2));
    if (!standard || (quantity != u"current" && quantity != u"voltage") || choice.row == 0) {
        return std::nullopt;
    }
    choice.inputs.standard = *standard;
    choice.inputs.quantity =
        quantity == u"current" ? CheckedQuantity::Current : CheckedQuantity::Voltage;
    // When a key is repeated, the last one wins.
    for (qsizetype i = 3; i < parts.size(); ++i) {
        if (!ReadEntry(parts[i], choice.inputs)) {
            return std::nullopt;
        }
    }
    return choice;
}

bool WriteComplianceChoice(SheetSettings& settings, const std::optional<ComplianceChoice>& choice) {
    if (!choice) {
        return settings.SetValue(ComplianceKey, std::nullopt);
    }
    const ComplianceInputs& inputs = choice->inputs;
    QStringList parts{ComplianceStandardKey(inputs.standard),
                      inputs.quantity == CheckedQuantity::Current ? QStringLiteral("current")
                                                                  : QStringLiteral("voltage"),
                      QString(QLatin1Char(Fields::RowLetter(choice->row)))};
    for (const NumberEntry& number : NumberEntries) {
        if (const std::optional<double>& x = inputs.*number.member) {
            parts << QLatin1String(number.key) + u'=' + Written(*x);
        }
    }
    if (inputs.iecClass) {
        parts << QStringLiteral("class=") + QChar(u'A' + static_cast<int>(*inputs.iecClass));
    }
    if (inputs.generation) {
        parts << QStringLiteral("generation");
    }
    return settings.SetValue(ComplianceKey, parts.join(u' '));
}

// None when no readable choice is stored. A refusal by the check still gives a view, with the
// refusal inside it.
std::optional<ComplianceView> CheckChosenCompliance(const TFBazaXE& sheet) {
    const std::optional<ComplianceChoice> choice = ReadComplianceChoice(sheet.Settings());
    if (!choice) {
        return std::nullopt;
    }
    return ComplianceView{
        *choice, CheckCompliance(sheet.LetterValue(choice->row).Components(), choice->inputs)};
}
