#pragma once

#include "arith/mac.h"
#include "sheet/numberlocale.h"
#include "sheet/valuetext.h"
#include "window/powerreport.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <vector>

class TFBazaXE;

// What the runner prints, as text for a reader and as JSON Lines for a program: one place, so
// that every command names a value, its measures and N alike.

// The printed values: every digit the grid keeps, written as every value text is.
ValueTextOptions PrintedValues();

// A number as JSON; null for one that is not finite, or a measure without a value (a
// percentage of zero), as the panel shows it "—".
QJsonValue JsonNumber(double x);
QJsonValue JsonNumber(std::optional<double> x);

// A value's components (orders 0 to N) and its measures (over orders 1 to N).
QJsonObject ValueJson(const MAC& value);

// Says N, at the default too: every RMS and THD beside it is over orders 1 to N, and a reader
// must not have to know what the default was.
void InsertOrders(QJsonObject& object, int highestOrder);

// One object on one line (JSON Lines), so that many results read one by one.
void PrintJsonLine(const QJsonObject& object, QTextStream& out);

// An evaluated sheet: one line per row A to O (letter, kind, fundamental), or one JSON object.
void PrintSheetText(const TFBazaXE& model, QTextStream& out);
void PrintSheetJson(const TFBazaXE& model, const QString& file, QTextStream& out);

// One value of the phasor line: its fundamental, or its components and measures.
void PrintEvaluation(const MAC& value, const NumberLocale& locale, bool json, QTextStream& out);

// The power quantities of a voltage and a current letter of the sheet `file`: a line each
// (symbol, value, unit), or one JSON object that names the file, the letters and N.
struct PowerResult {
    QString file;
    QChar voltage;
    QChar current;
    int highestOrder;
    std::vector<PowerFigure> figures;
};
void PrintPowerText(const PowerResult& result, QTextStream& out);
void PrintPowerJson(const PowerResult& result, QTextStream& out);

// The effective three-phase quantities of three voltage and three current letters: a line each
// as above, or one JSON object naming the file, the letters (as arrays), the wiring and N.
struct ThreePhasePowerResult {
    QString file;
    QStringList voltage;
    QStringList current;
    bool threeWire;
    int highestOrder;
    std::vector<PowerFigure> figures;
};
void PrintThreePhasePowerText(const ThreePhasePowerResult& result, QTextStream& out);
void PrintThreePhasePowerJson(const ThreePhasePowerResult& result, QTextStream& out);
