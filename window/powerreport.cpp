/*
 * Turns a voltage and a current into the figures of a power report. MakePowerReport reduces both
 * to their shown values, computes the quantities once from these and walks PowerQuantityList,
 * finding each quantity's wording by symbol in the table here. ConstantSourceNotes stands apart
 * and looks at the values as they are passed in, without that reduction.
 */
#include "window/powerreport.h"

#include "arith/powerquantities.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// The wording of one quantity, found by its symbol. Names and formulas are stored untranslated, as
// QT_TRANSLATE_NOOP only marks them for the translation files; each report translates them when it
// is made, so the table can stay constexpr.
struct Description {
    const char* symbol;
    const char* name;
    const char* formula; // %1 stands for the highest order N
};

// The formulas in IEEE 1459's notation, with V and I the RMS values and Vh, Ih the phasors.
constexpr Description Descriptions[] = {
    {"P", QT_TRANSLATE_NOOP("PowerReport", "Active power"),
     QT_TRANSLATE_NOOP("PowerReport", "P = Σ Re(Vh·conj(Ih)), h = 1 to %1")},
    {"P1", QT_TRANSLATE_NOOP("PowerReport", "Fundamental active power"),
     QT_TRANSLATE_NOOP("PowerReport", "P1 = Re(V1·conj(I1))")},
    {"PH", QT_TRANSLATE_NOOP("PowerReport", "Harmonic active power"),
     QT_TRANSLATE_NOOP("PowerReport", "PH = P − P1")},
    {"Q1", QT_TRANSLATE_NOOP("PowerReport", "Fundamental reactive power"),
     QT_TRANSLATE_NOOP("PowerReport", "Q1 = Im(V1·conj(I1))")},
    {"S", QT_TRANSLATE_NOOP("PowerReport", "Apparent power"),
     QT_TRANSLATE_NOOP("PowerReport", "S = V·I, the RMS values over orders 1 to %1")},
    {"S1", QT_TRANSLATE_NOOP("PowerReport", "Fundamental apparent power"),
     QT_TRANSLATE_NOOP("PowerReport", "S1 = |V1|·|I1|")},
    {"SN", QT_TRANSLATE_NOOP("PowerReport", "Non-fundamental apparent power"),
     QT_TRANSLATE_NOOP("PowerReport", "SN = √(S² − S1²)")},
    {"DI", QT_TRANSLATE_NOOP("PowerReport", "Current distortion power"),
     QT_TRANSLATE_NOOP("PowerReport", "DI = |V1|·IH")},
    {"DV", QT_TRANSLATE_NOOP("PowerReport", "Voltage distortion power"),
     QT_TRANSLATE_NOOP("PowerReport", "DV = VH·|I1|")},
    {"SH", QT_TRANSLATE_NOOP("PowerReport", "Harmonic apparent power"),
     QT_TRANSLATE_NOOP("PowerReport", "SH = VH·IH")},
    {"PF", QT_TRANSLATE_NOOP("PowerReport", "True power factor"),
     QT_TRANSLATE_NOOP("PowerReport", "PF = P / S; none when S is 0")},
    {"PF1", QT_TRANSLATE_NOOP("PowerReport", "Displacement power factor"),
     QT_TRANSLATE_NOOP("PowerReport", "PF1 = P1 / S1; none when a fundamental is 0")},
    {"VH", QT_TRANSLATE_NOOP("PowerReport", "Harmonic voltage"),
     QT_TRANSLATE_NOOP("PowerReport", "VH = √(V² − |V1|²), orders 2 to %1")},
    {"IH", QT_TRANSLATE_NOOP("PowerReport", "Harmonic current"),
     QT_TRANSLATE_NOOP("PowerReport", "IH = √(I² − |I1|²), orders 2 to %1")},
    {"THDV", QT_TRANSLATE_NOOP("PowerReport", "THD of the voltage"),
     QT_TRANSLATE_NOOP("PowerReport", "THDV = VH / |V1| · 100 %; none when V1 is 0")},
    {"THDI", QT_TRANSLATE_NOOP("PowerReport", "THD of the current"),
     QT_TRANSLATE_NOOP("PowerReport", "THDI = IH / |I1| · 100 %; none when I1 is 0")},
};

// strcmp compares whole texts, so "P" does not find "P1"; comparing the pointers could fail for
// equal literals held at different addresses. Gives nullptr for a symbol the table lacks.
const Description* Describe(const char* symbol) {
    for (const Description& description : Descriptions) {
        if (std::strcmp(description.symbol, symbol) == 0) {
            return &description;
        }
    }
    return nullptr;
}

} // namespace

QString PowerFigureText(const std::optional<double>& value, const QString& unit,
                        const NumberLocale& locale, const ValueTextOptions& options) {
    if (!value) {
        return NoValue;
    }
    // With a prefix a power factor of 0.005 could read as 5 m, hence the separate options for
    // ratios.
    const bool ratio = unit.isEmpty() || unit == QLatin1String("%");
    return NumberText(*value, locale, ratio ? RatioOptions(options) : options);
}

std::vector<PowerFigure> MakePowerReport(const MAC& voltage, const MAC& current,
                                         const NumberLocale& locale,
                                         const ValueTextOptions& options) {
    // This comes before the computation so that the figures agree with the components on show: a
    // fundamental taken as zero here counts as zero in the ratios that divide by it.
    const MAC v = ShownValue(voltage, options);
    const MAC i = ShownValue(current, options);
    const PowerQuantities q = ComputePowerQuantities(v.Components(), i.Components());
    // Used in the formula texts only: with orders up to 4 in one and 50 in the other, they say 50.
    const int highest = std::max(v.HighestOrder(), i.HighestOrder());
    std::vector<PowerFigure> figures;
    for (const PowerQuantityInfo& info : PowerQuantityList()) {
        PowerFigure figure;
        figure.symbol = QString::fromLatin1(info.symbol);
        figure.unit = QString::fromUtf8(info.unit);
        // A quantity without an entry still gets its figure, with name and formula left empty.
        if (const Description* description = Describe(info.symbol)) {
            figure.name = QCoreApplication::translate("PowerReport", description->name);
            QString formula = QCoreApplication::translate("PowerReport", description->formula);
            // Only some formulas have the marker, and arg on a text without one logs a warning.
            // The bare sign in "100 %" is no marker.
            figure.formula = formula.contains(QLatin1String("%1")) ? formula.arg(highest) : formula;
        }
        figure.value = q.*info.value;
        figure.text = PowerFigureText(figure.value, figure.unit, locale, options);
        figures.push_back(std::move(figure));
    }
    return figures;
}

QStringList ConstantSourceNotes(QChar voltageLetter, const MAC& voltage, QChar currentLetter,
                                const MAC& current) {
    QStringList notes;
    // Pointers keep the tuples from copying the two values. Voltage goes first, so its note
    // precedes the current's.
    for (const auto& [letter, value, role] :
         {std::tuple{voltageLetter, &voltage, PowerRole::Voltage},
          std::tuple{currentLetter, &current, PowerRole::Current}}) {
        if (const QString note = ConstantSourceNote(letter, *value, role); !note.isEmpty()) {
            notes << note;
        }
    }
    return notes;
}
