/*
 * Works out effective voltages, currents, powers and power factors from the harmonic phasors of a
 * three-phase system. Finite input is reduced to sums of squares for voltage and current, each
 * split into the fundamental and the higher orders; their roots give the totals and the apparent
 * and distortion powers. Active power is summed over phases and orders, and the fundamentals'
 * sequence components give the positive-sequence figures and the unbalanced power. The wiring
 * chooses weights, divisors, the voltages that active power uses and whether a neutral current is
 * given.
 */
#include "arith/threephasepower.h"

#include "arith/harmonicmeasures.h"
#include "arith/scaledsum.h"
#include "arith/sequencecomponents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

using Phases = std::array<MC, 3>;

MC At(std::span<const MC> v, std::size_t k) {
    return k < v.size() ? v[k] : MC();
}

Phases OrderOf(const ThreePhaseSet& set, std::size_t k) {
    return {At(set.a, k), At(set.b, k), At(set.c, k)};
}

// Element 0 is skipped because it takes no part in the figures, and the min keeps the start
// iterator within an empty vector.
bool AllFinite(std::span<const MC> v) {
    return std::all_of(v.begin() + std::min<std::size_t>(1, v.size()), v.end(),
                       [](const MC& z) { return std::isfinite(z.Re()) && std::isfinite(z.Im()); });
}

bool AllFinite(const ThreePhaseSet& set) {
    return AllFinite(set.a) && AllFinite(set.b) && AllFinite(set.c);
}

// x held as mantissa and exponent, for sums and products near the ends of the range.
ScaledDouble AsScaled(double x) {
    return ScaledDouble::Of(x);
}

// x + y + z or x − y of parts that may lie near the largest double, held scaled.
ScaledDouble SumOf(std::initializer_list<double> terms) {
    ScaledSum sum;
    for (double t : terms) {
        sum.Add(t);
    }
    return sum.Total();
}

ScaledDouble Plus(ScaledDouble x, ScaledDouble y) {
    ScaledSum sum;
    sum.Add(x);
    sum.Add(y);
    return sum.Total();
}

// The squares are formed as ScaledDouble, since a part of 1e200 has a square of 1e400, beyond the
// range of a double.
void AddSquaredModulus(ScaledSum& sum, ScaledDouble re, ScaledDouble im) {
    sum.Add(re * re);
    sum.Add(im * im);
}

enum class Kind { Voltage, Current };

// The square of the effective voltage or current over orders `from` to `last`.
ScaledDouble EffectiveSquare(const ThreePhaseSet& set, std::size_t from, std::size_t last,
                             Kind kind, Wiring wiring) {
    const int phaseWeight = kind == Kind::Voltage && wiring == Wiring::FourWire ? 3 : 1;
    ScaledSum sum;
    for (std::size_t k = from; k <= last; ++k) {
        const Phases p = OrderOf(set, k);
        for (std::size_t n = 0; n < 3; ++n) {
            // Four-wire voltages: 3·Va² + Vab², and so on.
            for (int times = 0; times < phaseWeight; ++times) {
                // Adding the square three times keeps AddSquare's exact product, where a
                // multiplication by 3 could round.
                sum.AddSquare(p[n].Re());
                sum.AddSquare(p[n].Im());
            }
            if (phaseWeight == 3) {
                // n = 2 wraps round to phase A, so the differences are Vab, Vbc and Vca.
                const MC& next = p[(n + 1) % 3];
                AddSquaredModulus(sum, SumOf({p[n].Re(), -next.Re()}),
                                  SumOf({p[n].Im(), -next.Im()}));
            }
        }
        // The four-wire neutral carries the phasor sum of the phases, so its square joins theirs.
        if (kind == Kind::Current && wiring == Wiring::FourWire) {
            AddSquaredModulus(sum, SumOf({p[0].Re(), p[1].Re(), p[2].Re()}),
                              SumOf({p[0].Im(), p[1].Im(), p[2].Im()}));
        }
    }
    // The divisors make balanced phase voltages of 1 give 1: four-wire, 3·3 for the phases plus
    // 3·3 for the line voltages of √3 is 18; three-wire, the line voltages alone give 9. Balanced
    // currents of 1 have no neutral part and give 3.
    const double divisor = kind == Kind::Current ? 3 : wiring == Wiring::FourWire ? 18 : 9;
    return sum.Total() / AsScaled(divisor);
}

// The voltages P is taken against at order k: the phase voltages as given four-wire, those to
// the artificial star point three-wire, Va = (Vab − Vca)/3 and so on.
Phases PhaseVoltages(const ThreePhaseSet& voltage, std::size_t k, Wiring wiring) {
    const Phases p = OrderOf(voltage, k);
    if (wiring == Wiring::FourWire) {
        return p;
    }
    Phases star;
    for (std::size_t n = 0; n < 3; ++n) {
        // Phase potentials 2, -1, -1 give line voltages 3, 0, -3; the first star voltage is then
        // (3 + 3)/3 = 2, and the others come back as -1.
        const MC& before = p[(n + 2) % 3];
        star[n] = MC((SumOf({p[n].Re(), -before.Re()}) / AsScaled(3)).Value(),
                     (SumOf({p[n].Im(), -before.Im()}) / AsScaled(3)).Value());
    }
    return star;
}

// Re(V conj I) is the product of the real parts plus that of the imaginary parts: V = 3 + j4 and I
// = 1 + j2 give 11. Terms keep their sign, so the total may be negative.
ScaledDouble ActivePower(const ThreePhaseSet& voltage, const ThreePhaseSet& current,
                         std::size_t last, Wiring wiring) {
    ScaledSum sum;
    for (std::size_t k = 1; k <= last; ++k) {
        const Phases v = PhaseVoltages(voltage, k, wiring);
        const Phases i = OrderOf(current, k);
        for (std::size_t n = 0; n < 3; ++n) {
            sum.AddProduct(v[n].Re(), i[n].Re());
            sum.AddProduct(v[n].Im(), i[n].Im());
        }
    }
    return sum.Total();
}

// Takes both powers still scaled, so their ratio is found even where neither fits a double. The
// sign of the active power is kept.
std::optional<double> PowerFactor(ScaledDouble active, ScaledDouble apparent) {
    if (apparent.IsZero()) {
        return std::nullopt;
    }
    // The apparent power bounds the active power (Cauchy-Schwarz); rounding may not.
    return std::clamp((active / apparent).Value(), -1.0, 1.0);
}

double SequenceModulus(Sequence sequence, const Phases& p) {
    return HarmonicModulus(SequenceComponent(sequence, p[0], p[1], p[2]));
}

// The fundamentals' positive sequence, and the parts of Ve1 and Ie1 outside it: Ve1² is
// V1+² + Vu², Ie1² is I1+² + Iu² (four-wire Vu² = V1-² + V10²/2 and Iu² = I1-² + 4·I10²;
// three-wire Vu² = V1-² + L10²/3, L10 the line voltages' zero sequence, and Iu² = I1-² + I10²).
struct FundamentalSequences {
    MC vPlus;
    MC iPlus;
    double vUnbalance = 0;
    double iUnbalance = 0;
};

FundamentalSequences SequencesOfFundamentals(const ThreePhaseSet& voltage,
                                             const ThreePhaseSet& current, Wiring wiring) {
    const Phases v = PhaseVoltages(voltage, 1, wiring);
    const Phases i = OrderOf(current, 1);
    FundamentalSequences s;
    s.vPlus = SequenceComponent(Sequence::Positive, v[0], v[1], v[2]);
    s.iPlus = SequenceComponent(Sequence::Positive, i[0], i[1], i[2]);
    const double vNegative = SequenceModulus(Sequence::Negative, v);
    const double iNegative = SequenceModulus(Sequence::Negative, i);
    const double iZero = SequenceModulus(Sequence::Zero, i);
    if (wiring == Wiring::FourWire) {
        // Equal phase voltages of 1 have no line voltages, so Ve1² is 9/18 = 1/2, hence the √2.
        const double vZero = SequenceModulus(Sequence::Zero, v);
        s.vUnbalance = std::hypot(vNegative, vZero / std::numbers::sqrt2);
        // Equal currents of 1 add a neutral of 3, so Ie1² is (3 + 9)/3 = 4, hence the factor 2.
        s.iUnbalance = std::hypot(iNegative, 2 * iZero);
    } else {
        // The star voltages hold no zero sequence beyond rounding, so it is read from the line
        // voltages as given: three equal ones of 1 make Ve1² 3/9 = 1/3.
        const double lineZero = SequenceModulus(Sequence::Zero, OrderOf(voltage, 1));
        s.vUnbalance = std::hypot(vNegative, lineZero / std::numbers::sqrt3);
        s.iUnbalance = std::hypot(iNegative, iZero);
    }
    return s;
}

void SetPositiveSequencePower(ThreePhasePower& q, const FundamentalSequences& s, ScaledDouble ie1) {
    ScaledSum re;
    ScaledSum im;
    re.AddProduct(s.vPlus.Re(), s.iPlus.Re());
    re.AddProduct(s.vPlus.Im(), s.iPlus.Im());
    // Im(V conj I) is positive for a lagging current: V = 1 and I = -j give 0 - 1·(-1) = 1.
    im.AddProduct(s.vPlus.Im(), s.iPlus.Re());
    im.AddProduct(-s.vPlus.Re(), s.iPlus.Im());
    const ScaledDouble three = AsScaled(3);
    const ScaledDouble active = three * re.Total();
    const ScaledDouble apparent =
        three * AsScaled(HarmonicModulus(s.vPlus)) * AsScaled(HarmonicModulus(s.iPlus));
    q.P1plus = active.Value();
    q.Q1plus = (three * im.Total()).Value();
    q.S1plus = apparent.Value();
    q.PF1plus = PowerFactor(active, apparent);
    // Putting V1+² + Vu² for Ve1² and I1+² + Iu² for Ie1² leaves two terms that are not negative.
    // With V1+ = 1, Vu = 0, I1+ = 3, Iu = 4 and Ie1 = 5, SU1 is 3·4 = 12, the same as √(15² - 9²).
    const ScaledDouble a = AsScaled(HarmonicModulus(s.vPlus)) * AsScaled(s.iUnbalance);
    const ScaledDouble b = AsScaled(s.vUnbalance) * ie1;
    q.SU1 = (three * Sqrt(Plus(a * a, b * b))).Value();
}

// Phases are added within an order before squaring, orders only as squares: third harmonics of 1
// in phase give 3² = 9, while a balanced fundamental cancels.
ScaledDouble NeutralSquare(const ThreePhaseSet& current, std::size_t last) {
    ScaledSum sum;
    for (std::size_t k = 1; k <= last; ++k) {
        const Phases p = OrderOf(current, k);
        AddSquaredModulus(sum, SumOf({p[0].Re(), p[1].Re(), p[2].Re()}),
                          SumOf({p[0].Im(), p[1].Im(), p[2].Im()}));
    }
    return sum.Total();
}

} // namespace

ThreePhasePower ComputeThreePhasePower(const ThreePhaseSet& voltage, const ThreePhaseSet& current,
                                       Wiring wiring) {
    ThreePhasePower q;
    if (!AllFinite(voltage) || !AllFinite(current)) {
        return q;
    }
    // At least 2, so that last is 1 or more and order 1 is worked out even for empty vectors,
    // which count as zero.
    const std::size_t size =
        std::max({std::size_t{2}, voltage.a.size(), voltage.b.size(), voltage.c.size(),
                  current.a.size(), current.b.size(), current.c.size()});
    const std::size_t last = size - 1;
    // Every figure is worked out scaled and rounded to a double once, at the end.
    const ScaledDouble ve1 = Sqrt(EffectiveSquare(voltage, 1, 1, Kind::Voltage, wiring));
    const ScaledDouble veh = Sqrt(EffectiveSquare(voltage, 2, last, Kind::Voltage, wiring));
    const ScaledDouble ie1 = Sqrt(EffectiveSquare(current, 1, 1, Kind::Current, wiring));
    const ScaledDouble ieh = Sqrt(EffectiveSquare(current, 2, last, Kind::Current, wiring));
    const ScaledDouble ve = Sqrt(Plus(ve1 * ve1, veh * veh));
    const ScaledDouble ie = Sqrt(Plus(ie1 * ie1, ieh * ieh));
    const ScaledDouble three = AsScaled(3);
    const ScaledDouble se = three * ve * ie;
    const ScaledDouble dei = three * ve1 * ieh;
    const ScaledDouble dev = three * veh * ie1;
    const ScaledDouble seh = three * veh * ieh;
    q.Ve = ve.Value();
    q.Ve1 = ve1.Value();
    q.VeH = veh.Value();
    q.Ie = ie.Value();
    q.Ie1 = ie1.Value();
    q.IeH = ieh.Value();
    q.Se = se.Value();
    q.Se1 = (three * ve1 * ie1).Value();
    q.DeI = dei.Value();
    q.DeV = dev.Value();
    q.SeH = seh.Value();
    q.SeN = Sqrt(Plus(Plus(dei * dei, dev * dev), seh * seh)).Value();

    const ScaledDouble active = ActivePower(voltage, current, last, wiring);
    q.P = active.Value();
    q.PF = PowerFactor(active, se);
    SetPositiveSequencePower(q, SequencesOfFundamentals(voltage, current, wiring), ie1);
    if (wiring == Wiring::FourWire) {
        q.In = Sqrt(NeutralSquare(current, last)).Value();
    }
    return q;
}

std::span<const ThreePhaseQuantityInfo> ThreePhaseQuantityList() {
    using Q = ThreePhasePower;
    // Static, because the returned span points into it after the call. VeH and IeH are computed
    // but not listed, so a loop over this list does not reach them.
    static constexpr ThreePhaseQuantityInfo List[] = {
        {"Ve", "V", &Q::Ve},        {"Ie", "A", &Q::Ie},       {"Ve1", "V", &Q::Ve1},
        {"Ie1", "A", &Q::Ie1},      {"Se", "VA", &Q::Se},      {"Se1", "VA", &Q::Se1},
        {"SeN", "VA", &Q::SeN},     {"P", "W", &Q::P},         {"P1+", "W", &Q::P1plus},
        {"Q1+", "var", &Q::Q1plus}, {"S1+", "VA", &Q::S1plus}, {"SU1", "VA", &Q::SU1},
        {"PF", "", &Q::PF},         {"PF1+", "", &Q::PF1plus}, {"DeI", "var", &Q::DeI},
        {"DeV", "var", &Q::DeV},    {"SeH", "VA", &Q::SeH},    {"In", "A", &Q::In},
    };
    return List;
}
