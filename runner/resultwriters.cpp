/*
 * Turns evaluated values into output, as space-separated text or as JSON objects of one line. Each
 * JSON writer builds an object, adds the highest order through InsertOrders and hands it to
 * PrintJsonLine; sheet rows and single evaluations share ValueJson for their components and
 * measures. The text writers print the fundamental or ready-made figure texts instead. No function
 * here flushes the stream or looks at its status, so a failed write shows only when the caller
 * does so, as FinishOutput does.
 */
#include "runner/resultwriters.h"

#include "arith/harmonicmeasures.h"
#include "persistence/nativefile.h"
#include "runner/sheetpreparation.h"
#include "sheet/numbertext.h"
#include "window/tfbazaxe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

ValueTextOptions PrintedValues() {
    ValueTextOptions options;
    options.digits = 15;
    return options;
}

QJsonValue JsonNumber(double x) {
    // JSON has no notation for infinity or NaN; a default QJsonValue is null, so the key stays in
    // the object.
    return std::isfinite(x) ? QJsonValue(x) : QJsonValue();
}

QJsonValue JsonNumber(std::optional<double> x) {
    return x ? JsonNumber(*x) : QJsonValue();
}

QJsonObject ValueJson(const MAC& value) {
    QJsonArray components;
    for (const MC& h : value.Components()) {
        // One [real, imaginary] pair per component; the order is not written, so a pair's place in
        // the array has to tell it.
        components.append(QJsonArray{JsonNumber(h.Re()), JsonNumber(h.Im())});
    }
    return {
        {QStringLiteral("components"), components},
        {QStringLiteral("rms"), JsonNumber(HarmonicRms(value))},
        {QStringLiteral("distortionRms"), JsonNumber(HarmonicDistortionRms(value))},
        {QStringLiteral("thdFundamental"), JsonNumber(HarmonicThdFundamental(value))},
        {QStringLiteral("thdRms"), JsonNumber(HarmonicThdRms(value))},
    };
}

void InsertOrders(QJsonObject& object, int highestOrder) {
    object.insert(QStringLiteral("orders"), highestOrder);
}

void PrintJsonLine(const QJsonObject& object, QTextStream& out) {
    // Compact output has no line breaks of its own, and those inside strings are escaped, so the
    // '\n' added here is the only one.
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}

void PrintSheetText(const TFBazaXE& model, QTextStream& out) {
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const MC h = model.LetterValue(row).Harmonic(1);
        out << QLatin1Char(Fields::RowLetter(row)) << ' '
            << (IsRelationshipRow(model, row) ? "relationship" : "value") << ' '
            << NumberText(h.Re(), model.Locale(), PrintedValues()) << ' '
            << NumberText(h.Im(), model.Locale(), PrintedValues()) << '\n';
    }
}

void PrintSheetJson(const TFBazaXE& model, const QString& file, QTextStream& out) {
    QJsonObject sheet{{QStringLiteral("file"), ShownPath(file)}};
    InsertOrders(sheet, model.HighestOrder());
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        QJsonObject letter = ValueJson(model.LetterValue(row));
        letter.insert(QStringLiteral("kind"), IsRelationshipRow(model, row)
                                                  ? QStringLiteral("relationship")
                                                  : QStringLiteral("value"));
        letter.insert(QStringLiteral("relationship"), model.Text(Fields::Relationship(row)));
        // The row's two texts as strings, real part first; the computed numbers are in
        // "components".
        letter.insert(QStringLiteral("real"), model.ValueTexts(row)[0]);
        letter.insert(QStringLiteral("imaginary"), model.ValueTexts(row)[1]);
        // Row keys are single letters, so they cannot collide with "file" or "orders" in the same
        // object.
        sheet.insert(QString(QLatin1Char(Fields::RowLetter(row))), letter);
    }
    PrintJsonLine(sheet, out);
}

void PrintEvaluation(const MAC& value, const NumberLocale& locale, bool json, QTextStream& out) {
    if (json) {
        QJsonObject object = ValueJson(value);
        InsertOrders(object, value.HighestOrder());
        PrintJsonLine(object, out);
        return;
    }
    // Text output has room for order 1 only; the other orders are printed with JSON alone.
    const MC h = value.Harmonic(1);
    out << NumberText(h.Re(), locale, PrintedValues()) << ' '
        << NumberText(h.Im(), locale, PrintedValues()) << '\n';
}

namespace {

void PrintFiguresText(const std::vector<PowerFigure>& figures, QTextStream& out) {
    for (const PowerFigure& figure : figures) {
        // An empty unit would leave a space at the end: "PF", "0.8" and "" join to "PF 0.8 ",
        // which trimmed() cuts to "PF 0.8".
        out << QStringList{figure.symbol, figure.text, figure.unit}.join(QLatin1Char(' ')).trimmed()
            << '\n';
    }
}

} // namespace

void PrintPowerText(const PowerResult& result, QTextStream& out) {
    PrintFiguresText(result.figures, out);
}

void PrintPowerJson(const PowerResult& result, QTextStream& out) {
    QJsonObject object{{QStringLiteral("file"), ShownPath(result.file)},
                       {QStringLiteral("voltage"), QString(result.voltage)},
                       {QStringLiteral("current"), QString(result.current)}};
    InsertOrders(object, result.highestOrder);
    for (const PowerFigure& figure : result.figures) {
        // The number itself, not the figure's text; a symbol that came twice would keep its last
        // value.
        object.insert(figure.symbol, JsonNumber(figure.value));
    }
    PrintJsonLine(object, out);
}

void PrintThreePhasePowerText(const ThreePhasePowerResult& result, QTextStream& out) {
    PrintFiguresText(result.figures, out);
}

void PrintThreePhasePowerJson(const ThreePhasePowerResult& result, QTextStream& out) {
    QJsonObject object{{QStringLiteral("file"), ShownPath(result.file)},
                       {QStringLiteral("voltage"), QJsonArray::fromStringList(result.voltage)},
                       {QStringLiteral("current"), QJsonArray::fromStringList(result.current)},
                       {QStringLiteral("wiring"), result.threeWire ? QStringLiteral("three-wire")
                                                                   : QStringLiteral("four-wire")}};
    InsertOrders(object, result.highestOrder);
    for (const PowerFigure& figure : result.figures) {
        object.insert(figure.symbol, JsonNumber(figure.value));
    }
    PrintJsonLine(object, out);
}
