#pragma once

#include "arith/mac.h"
#include "sheet/constantsource.h"
#include "sheet/numberlocale.h"
#include "sheet/valuetext.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The power quantities of a voltage and a current letter as value texts write them, each with
// its name and its formula, in the order of PowerQuantityList: what the Power panel, the report
// and the runner show. Computed over the components as shown (those below the options' noise
// floor as zero), as the harmonic measures are.
struct PowerFigure {
    QString symbol;  // "PF1", as IEEE 1459 names it; also the runner's JSON key
    QString unit;    // "W", "var", "VA", "V", "A", "%", or empty for a ratio
    QString name;    // "Displacement power factor", in the program's language
    QString formula; // "PF1 = P1 / S1", with the orders its sums run over
    std::optional<double> value;
    QString text; // the value as shown, "—" when it has none
};

// A figure's text: "—" without a value; a ratio (no unit, or %) never with an SI prefix.
QString PowerFigureText(const std::optional<double>& value, const QString& unit,
                        const NumberLocale& locale, const ValueTextOptions& options);

std::vector<PowerFigure> MakePowerReport(const MAC& voltage, const MAC& current,
                                         const NumberLocale& locale,
                                         const ValueTextOptions& options);

// A note for each of the pair's letters that holds one value at every order, naming the
// fundamental-only form "=230*h(1)"; none when neither does. The panel, the report and the
// runner's --power show them beside the figures.
QStringList ConstantSourceNotes(QChar voltageLetter, const MAC& voltage, QChar currentLetter,
                                const MAC& current);
