/*
 * Builds the figures of the three-phase power report and the table of sequence components by
 * harmonic order. Both first pass the letters through Shown, so everything is computed from the
 * values ShownValue gives for the options, not from the raw letters. The report computes its
 * quantities in one call, then walks the quantity list and joins each entry to its wording by
 * symbol. The wiring steers both the computation and the formula text. The table's titles are made
 * apart from its rows, so the two must keep the same column order. Nothing is kept between calls.
 */
#include "window/threephasereport.h"

#include "arith/harmonicmeasures.h"
#include "arith/sequencecomponents.h"
#include "sheet/roundingscale.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace {

// The wording of one quantity, found by its symbol. The macros around the texts only mark them for
// translation; the lookup happens when a report is made, under the same "PowerReport" context.
struct Description {
    const char* symbol;
    const char* name;
    const char* formula;             // four-wire; %1 stands for the highest order N
    // Null means that one formula serves both wirings, as for PF.
    const char* threeWire = nullptr; // where three-wire differs
};

// The formulas in IEEE 1459's notation: Va the RMS of a letter, Vah its phasor of order h.
constexpr Description Descriptions[] = {
    {"Ve", QT_TRANSLATE_NOOP("PowerReport", "Effective voltage"),
     QT_TRANSLATE_NOOP("PowerReport",
                       "Ve = √((3·(Va² + Vb² + Vc²) + Vab² + Vbc² + Vca²)/18), h = 1 to %1"),
     QT_TRANSLATE_NOOP("PowerReport", "Ve = √((Vab² + Vbc² + Vca²)/9), h = 1 to %1")},
    {"Ie", QT_TRANSLATE_NOOP("PowerReport", "Effective current"),
     QT_TRANSLATE_NOOP("PowerReport", "Ie = √((Ia² + Ib² + Ic² + In²)/3), h = 1 to %1"),
     QT_TRANSLATE_NOOP("PowerReport", "Ie = √((Ia² + Ib² + Ic²)/3), h = 1 to %1")},
    {"Ve1", QT_TRANSLATE_NOOP("PowerReport", "Fundamental effective voltage"),
     QT_TRANSLATE_NOOP("PowerReport", "Ve1: Ve of the fundamentals")},
    {"Ie1", QT_TRANSLATE_NOOP("PowerReport", "Fundamental effective current"),
     QT_TRANSLATE_NOOP("PowerReport", "Ie1: Ie of the fundamentals")},
    {"Se", QT_TRANSLATE_NOOP("PowerReport", "Effective apparent power"),
     QT_TRANSLATE_NOOP("PowerReport", "Se = 3·Ve·Ie")},
    {"Se1", QT_TRANSLATE_NOOP("PowerReport", "Fundamental effective apparent power"),
     QT_TRANSLATE_NOOP("PowerReport", "Se1 = 3·Ve1·Ie1")},
    {"SeN", QT_TRANSLATE_NOOP("PowerReport", "Non-fundamental effective apparent power"),
     QT_TRANSLATE_NOOP("PowerReport", "SeN = √(Se² − Se1²)")},
    {"P", QT_TRANSLATE_NOOP("PowerReport", "Active power"),
     QT_TRANSLATE_NOOP("PowerReport", "P = Σ Re(Vh·conj(Ih)) of the three phases, h = 1 to %1"),
     QT_TRANSLATE_NOOP("PowerReport",
                       "P = Σ Re(Vh·conj(Ih)) of the three phases, h = 1 to %1, V to the "
                       "artificial star point")},
    {"P1+", QT_TRANSLATE_NOOP("PowerReport", "Positive-sequence active power"),
     QT_TRANSLATE_NOOP("PowerReport", "P1+ = Re(S1+)")},
    {"Q1+", QT_TRANSLATE_NOOP("PowerReport", "Positive-sequence reactive power"),
     QT_TRANSLATE_NOOP("PowerReport", "Q1+ = Im(S1+)")},
    {"S1+", QT_TRANSLATE_NOOP("PowerReport", "Positive-sequence apparent power"),
     QT_TRANSLATE_NOOP("PowerReport", "S1+ = 3·V1+·conj(I1+), the fundamentals")},
    {"SU1", QT_TRANSLATE_NOOP("PowerReport", "Fundamental unbalance power"),
     QT_TRANSLATE_NOOP("PowerReport", "SU1 = √(Se1² − |S1+|²)")},
    {"PF", QT_TRANSLATE_NOOP("PowerReport", "Power factor"),
     QT_TRANSLATE_NOOP("PowerReport", "PF = P / Se; none when Se is 0")},
    {"PF1+", QT_TRANSLATE_NOOP("PowerReport", "Positive-sequence power factor"),
     QT_TRANSLATE_NOOP("PowerReport", "PF1+ = P1+ / |S1+|; none when S1+ is 0")},
    {"DeI", QT_TRANSLATE_NOOP("PowerReport", "Current distortion power"),
     QT_TRANSLATE_NOOP("PowerReport", "DeI = 3·Ve1·IeH")},
    {"DeV", QT_TRANSLATE_NOOP("PowerReport", "Voltage distortion power"),
     QT_TRANSLATE_NOOP("PowerReport", "DeV = 3·VeH·Ie1")},
    {"SeH", QT_TRANSLATE_NOOP("PowerReport", "Harmonic apparent power"),
     QT_TRANSLATE_NOOP("PowerReport", "SeH = 3·VeH·IeH")},
    {"In", QT_TRANSLATE_NOOP("PowerReport", "Neutral current"),
     QT_TRANSLATE_NOOP("PowerReport", "In: RMS of Ia + Ib + Ic, h = 1 to %1"),
     QT_TRANSLATE_NOOP("PowerReport", "In: none, three-wire")},
};

// Compares the characters, not the pointers, since the symbol asked for comes from another table.
// An unknown symbol gives null, which the caller has to check.
const Description* Describe(const char* symbol) {
    for (const Description& description : Descriptions) {
        if (std::strcmp(description.symbol, symbol) == 0) {
            return &description;
        }
    }
    return nullptr;
}

// Keeps the order of the phases, on which the positive and negative sequences depend.
std::array<MAC, 3> Shown(const std::array<MAC, 3>& letters, const ValueTextOptions& options) {
    return {ShownValue(letters[0], options), ShownValue(letters[1], options),
            ShownValue(letters[2], options)};
}

int HighestOf(const std::array<MAC, 3>& letters) {
    return std::max(
        {letters[0].HighestOrder(), letters[1].HighestOrder(), letters[2].HighestOrder()});
}

QString FormulaOf(const Description& description, Wiring wiring, int highest) {
    // Three-wire falls back to the common formula when the description has none of its own.
    const char* formula = wiring == Wiring::ThreeWire && description.threeWire
                              ? description.threeWire
                              : description.formula;
    // The translation is looked up with %1 still in the text, because the unfilled text is the
    // key. Filling in the number first would find no translation.
    const QString text = QCoreApplication::translate("PowerReport", formula);
    // Many formulas have no %1, and calling arg on those would make Qt log a warning.
    return text.contains(QLatin1String("%1")) ? text.arg(highest) : text;
}

} // namespace

std::vector<PowerFigure> MakeThreePhasePowerReport(const std::array<MAC, 3>& voltage,
                                                   const std::array<MAC, 3>& current, Wiring wiring,
                                                   const NumberLocale& locale,
                                                   const ValueTextOptions& options) {
    const std::array<MAC, 3> v = Shown(voltage, options);
    const std::array<MAC, 3> i = Shown(current, options);
    // Only the components enter the computation, so voltage and current keep their phase order
    // here: index 0 of one is paired with index 0 of the other.
    const ThreePhasePower q =
        ComputeThreePhasePower({v[0].Components(), v[1].Components(), v[2].Components()},
                               {i[0].Components(), i[1].Components(), i[2].Components()}, wiring);
    // The N printed in the formulas is the highest order among all six letters: voltages up to 4
    // with one current up to 10 read "h = 1 to 10".
    const int highest = std::max(HighestOf(v), HighestOf(i));
    std::vector<PowerFigure> figures;
    // The quantity list sets which figures appear and in what order; the descriptions above only
    // add words.
    for (const ThreePhaseQuantityInfo& info : ThreePhaseQuantityList()) {
        PowerFigure figure;
        figure.symbol = QString::fromLatin1(info.symbol);
        figure.unit = QString::fromUtf8(info.unit);
        // A quantity without a description still gets its row, with symbol, unit and value, but an
        // empty name and formula.
        if (const Description* description = Describe(info.symbol)) {
            figure.name = QCoreApplication::translate("PowerReport", description->name);
            figure.formula = FormulaOf(*description, wiring, highest);
        }
        // The list entry holds a pointer to a member of the result, so a quantity added to the
        // list needs no new case here.
        figure.value = q.*info.value;
        figure.text = PowerFigureText(figure.value, figure.unit, locale, options);
        figures.push_back(std::move(figure));
    }
    return figures;
}

// Gives one row per harmonic order from 1 up, each with the moduli of the positive, negative and
// zero sequences and of the sum of the phases.
std::vector<SequenceRow> MakeSequenceTable(const std::array<MAC, 3>& letters,
                                           const ValueTextOptions& options) {
    const std::array<MAC, 3> shown = Shown(letters, options);
    const auto a = shown[0].Components();
    const auto b = shown[1].Components();
    const auto c = shown[2].Components();
    const auto positive = SequenceComponents(Sequence::Positive, a, b, c);
    const auto negative = SequenceComponents(Sequence::Negative, a, b, c);
    const auto zero = SequenceComponents(Sequence::Zero, a, b, c);
    const auto sum = PhaseSum(a, b, c);
    std::vector<SequenceRow> rows;
    // Order 0 is left out: a constant part has no phase rotation to split into sequences. Five
    // components give rows 1 to 4. The size of the positive sequence bounds every index below, so
    // the other arrays must be at least as long.
    for (std::size_t k = 1; k < positive.size(); ++k) {
        // Computed components, shown as every component is: within the rounding of their sums
        // of the three phases, zero.
        const double scale = HarmonicModulus(a[k]) + HarmonicModulus(b[k]) + HarmonicModulus(c[k]);
        // The scale is the sum of the phases' moduli, not the result's own size. Three balanced
        // phases of modulus 10 give 30, and the tiny remainder of their sum is judged against
        // that. This lambda hides the array of the same name, which is no longer needed once a, b
        // and c are taken.
        const auto shown = [scale](const MC& z) {
            return IsRoundingNoise(z, scale) ? 0.0 : HarmonicModulus(z);
        };
        // The order of these values must match the titles that SequenceColumnTitles returns.
        rows.push_back({static_cast<int>(k), shown(positive[k]), shown(negative[k]), shown(zero[k]),
                        shown(sum[k])});
    }
    return rows;
}

namespace {

// Entries 0 to 3 head the fixed columns; 4 and 5 are alternatives for the last one.
// SequenceColumnTitles picks them by index, so a reordering here has to be followed there.
constexpr const char* SequenceTitles[] = {
    QT_TRANSLATE_NOOP("PowerReport", "Order"),    QT_TRANSLATE_NOOP("PowerReport", "Positive"),
    QT_TRANSLATE_NOOP("PowerReport", "Negative"), QT_TRANSLATE_NOOP("PowerReport", "Zero"),
    QT_TRANSLATE_NOOP("PowerReport", "Sum"),      QT_TRANSLATE_NOOP("PowerReport", "Neutral (%1)"),
};

QString Translated(const char* text) {
    return QCoreApplication::translate("PowerReport", text);
}

} // namespace

QStringList SequenceColumnTitles(const QString& letters, bool currents) {
    QStringList titles;
    for (int k = 0; k < 4; ++k) {
        titles << Translated(SequenceTitles[k]);
    }
    // With no letters the last title is "Sum", even for currents. Given "DEF", currents read
    // "Neutral (DEF)", while voltages show "DEF" alone, untranslated.
    titles << (letters.isEmpty() ? Translated(SequenceTitles[4])
               : currents        ? Translated(SequenceTitles[5]).arg(letters)
                                 : letters);
    return titles;
}

QString WiringName(Wiring wiring) {
    // Each name stands as a literal inside its own translate call, so that Qt's extraction tool
    // can find it.
    return wiring == Wiring::FourWire ? QCoreApplication::translate("PowerReport", "four-wire")
                                      : QCoreApplication::translate("PowerReport", "three-wire");
}
