#pragma once

#include "arith/mac.h"
#include "arith/threephasepower.h"
#include "sheet/numberlocale.h"
#include "sheet/valuetext.h"
#include "window/powerreport.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The effective three-phase quantities of three voltage and three current letters as value
// texts write them, each with its name and formula, in the order of ThreePhaseQuantityList:
// what the Power panel, the report and the runner show. Computed over the components as shown,
// as the single-phase figures are.
std::vector<PowerFigure> MakeThreePhasePowerReport(const std::array<MAC, 3>& voltage,
                                                   const std::array<MAC, 3>& current, Wiring wiring,
                                                   const NumberLocale& locale,
                                                   const ValueTextOptions& options);

// One order of three letters' symmetrical components: the moduli of the positive, negative
// and zero sequence and of A + B + C (the neutral current of three line currents).
struct SequenceRow {
    int order = 0;
    double positive = 0;
    double negative = 0;
    double zero = 0;
    double sum = 0;
};

// Orders 1 to the longest letter's highest, over the components as shown; each sequence
// component shown as a component is (within the rounding of its sum of the phases, zero).
std::vector<SequenceRow> MakeSequenceTable(const std::array<MAC, 3>& letters,
                                           const ValueTextOptions& options);

// The sequence table's column titles: order, positive, negative, zero, and A + B + C of the
// letters ("A + B + C"), which for currents is the neutral ("Neutral (D + E + F)"); "Sum"
// when no letters are chosen.
QStringList SequenceColumnTitles(const QString& letters, bool currents);

// The wiring's name as the views say it: "four-wire" or "three-wire", in the program's language.
QString WiringName(Wiring wiring);
