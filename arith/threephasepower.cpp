#include "arith/threephasepower.h"

#include "arith/harmonicmeasures.h"
#include "arith/sequencecomponents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace {

using Phases = std::array<MC, 3>;
using PhaseVectors = std::array<std::vector<MC>, 3>;

MC At(std::span<const MC> v, std::size_t k) {
    return k < v.size() ? v[k] : MC();
}

Phases OrderOf(const ThreePhaseSet& set, std::size_t k) {
    return {At(set.a, k), At(set.b, k), At(set.c, k)};
}

Phases OrderOf(const PhaseVectors& set, std::size_t k) {
    return {At(set[0], k), At(set[1], k), At(set[2], k)};
}

bool AllFinite(std::span<const MC> v) {
    return std::all_of(v.begin() + std::min<std::size_t>(1, v.size()), v.end(),
                       [](const MC& z) { return std::isfinite(z.Re()) && std::isfinite(z.Im()); });
}

bool AllFinite(const ThreePhaseSet& set) {
    return AllFinite(set.a) && AllFinite(set.b) && AllFinite(set.c);
}

// The power of two that brings the largest part into [0.5, 1); 0 for zeros.
int LargestExponent(std::span<const MC> parts) {
    double largest = 0;
    for (const MC& z : parts) {
        largest = std::max({largest, std::fabs(z.Re()), std::fabs(z.Im())});
    }
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
}

int LargestExponent(const PhaseVectors& set) {
    int exponent = 0;
    bool any = false;
    for (const std::vector<MC>& v : set) {
        for (std::size_t k = 1; k < v.size(); ++k) {
            if (v[k].Re() != 0 || v[k].Im() != 0) {
                const int e = LargestExponent(std::span<const MC>(&v[k], 1));
                exponent = any ? std::max(exponent, e) : e;
                any = true;
            }
        }
    }
    return exponent;
}

MC Scaled(const MC& z, int exponent) {
    return MC(std::ldexp(z.Re(), exponent), std::ldexp(z.Im(), exponent));
}

double Square(const MC& z) {
    return z.Re() * z.Re() + z.Im() * z.Im();
}

enum class Kind { Voltage, Current };

// One order's effective voltage or current, times 2^shift, computed in units scaled to the
// order's largest part.
double EffectiveOfOrder(const Phases& p, Kind kind, Wiring wiring, int shift) {
    const int e = LargestExponent(p);
    const MC x = Scaled(p[0], -e);
    const MC y = Scaled(p[1], -e);
    const MC z = Scaled(p[2], -e);
    const double phases = Square(x) + Square(y) + Square(z);
    double mean = 0;
    if (kind == Kind::Voltage && wiring == Wiring::FourWire) {
        const double lines = Square(x.Subtract(y)) + Square(y.Subtract(z)) + Square(z.Subtract(x));
        mean = (3 * phases + lines) / 18;
    } else if (kind == Kind::Voltage) {
        mean = phases / 9;
    } else if (wiring == Wiring::FourWire) {
        mean = (phases + Square(x.Add(y).Add(z))) / 3;
    } else {
        mean = phases / 3;
    }
    return std::ldexp(std::sqrt(mean), e + shift);
}

struct Effective {
    double fundamental = 0;
    double harmonic = 0;
    double Total() const { return std::hypot(fundamental, harmonic); }
};

Effective EffectiveRms(const ThreePhaseSet& set, std::size_t size, Kind kind, Wiring wiring,
                       int shift = 0) {
    Effective result;
    result.fundamental = EffectiveOfOrder(OrderOf(set, 1), kind, wiring, shift);
    for (std::size_t k = 2; k < size; ++k) {
        result.harmonic =
            std::hypot(result.harmonic, EffectiveOfOrder(OrderOf(set, k), kind, wiring, shift));
    }
    return result;
}

// The voltages P is taken against: the phase voltages as given four-wire, those to the
// artificial star point three-wire.
PhaseVectors PhaseVoltages(const ThreePhaseSet& voltage, std::size_t size, Wiring wiring) {
    PhaseVectors v;
    for (std::vector<MC>& phase : v) {
        phase.resize(size);
    }
    for (std::size_t k = 1; k < size; ++k) {
        const Phases p = OrderOf(voltage, k);
        if (wiring == Wiring::FourWire) {
            for (std::size_t n = 0; n < 3; ++n) {
                v[n][k] = p[n];
            }
            continue;
        }
        const int e = LargestExponent(p);
        for (std::size_t n = 0; n < 3; ++n) {
            const MC d = Scaled(p[n], -e).Subtract(Scaled(p[(n + 2) % 3], -e));
            v[n][k] = Scaled(MC(d.Re() / 3, d.Im() / 3), e);
        }
    }
    return v;
}

// A figure as a mantissa and a power of two.
struct ScaledFigure {
    double value = 0;
    int exponent = 0;
    double Value() const { return std::ldexp(value, exponent); }
};

ScaledFigure Product(double x, double y, double factor) {
    int ex = 0;
    int ey = 0;
    const double mx = std::frexp(x, &ex);
    const double my = std::frexp(y, &ey);
    return {factor * mx * my, ex + ey};
}

// 3·x·y without an intermediate overflow or underflow.
double ThreeTimes(double x, double y) {
    return Product(x, y, 3).Value();
}

// 3·√(a² + b²) of two products.
double ThreeTimesHypot(ScaledFigure a, ScaledFigure b) {
    if (a.value == 0) {
        return ScaledFigure{3 * b.value, b.exponent}.Value();
    }
    if (b.value == 0) {
        return ScaledFigure{3 * a.value, a.exponent}.Value();
    }
    const int e = std::max(a.exponent, b.exponent);
    const double h =
        std::hypot(std::ldexp(a.value, a.exponent - e), std::ldexp(b.value, b.exponent - e));
    return std::ldexp(3 * h, e);
}

PhaseVectors Copied(const ThreePhaseSet& set, std::size_t size) {
    PhaseVectors v;
    const std::array<std::span<const MC>, 3> phases = {set.a, set.b, set.c};
    for (std::size_t n = 0; n < 3; ++n) {
        v[n].resize(size);
        std::copy_n(phases[n].begin(), std::min(size, phases[n].size()), v[n].begin());
    }
    return v;
}

} // namespace

namespace {

// The fundamentals' positive sequence, and the parts of Ve1 and Ie1 outside it: Ve1² is
// V1+² + Vu², Ie1² is I1+² + Iu² (four-wire Vu² = V1-² + V10²/2 and Iu² = I1-² + 4·I10²;
// three-wire Vu² = V1-² + L10²/3, L10 the line voltages' zero sequence, and Iu² = I1-² + I10²).
struct FundamentalSequences {
    MC vPlus;
    MC iPlus;
    double vUnbalance = 0;
    double iUnbalance = 0;
};

double SequenceModulus(Sequence sequence, const Phases& p) {
    return HarmonicModulus(SequenceComponent(sequence, p[0], p[1], p[2]));
}

FundamentalSequences SequencesOfFundamentals(const ThreePhaseSet& voltage,
                                             const PhaseVectors& phaseVoltage,
                                             const ThreePhaseSet& current, Wiring wiring) {
    const Phases v = OrderOf(phaseVoltage, 1);
    const Phases i = OrderOf(current, 1);
    FundamentalSequences s;
    s.vPlus = SequenceComponent(Sequence::Positive, v[0], v[1], v[2]);
    s.iPlus = SequenceComponent(Sequence::Positive, i[0], i[1], i[2]);
    const double vNegative = SequenceModulus(Sequence::Negative, v);
    const double iNegative = SequenceModulus(Sequence::Negative, i);
    const double iZero = SequenceModulus(Sequence::Zero, i);
    if (wiring == Wiring::FourWire) {
        s.vUnbalance =
            std::hypot(vNegative, SequenceModulus(Sequence::Zero, v) / std::numbers::sqrt2);
        s.iUnbalance = std::hypot(iNegative, 2 * iZero);
    } else {
        const double lineZero = SequenceModulus(Sequence::Zero, OrderOf(voltage, 1));
        s.vUnbalance = std::hypot(vNegative, lineZero / std::numbers::sqrt3);
        s.iUnbalance = std::hypot(iNegative, iZero);
    }
    return s;
}

void SetPositiveSequencePower(ThreePhasePower& q, const FundamentalSequences& s) {
    const int ev = LargestExponent(std::span<const MC>(&s.vPlus, 1));
    const int ei = LargestExponent(std::span<const MC>(&s.iPlus, 1));
    const MC v = Scaled(s.vPlus, -ev);
    const MC i = Scaled(s.iPlus, -ei);
    q.P1plus = std::ldexp(3 * (v.Re() * i.Re() + v.Im() * i.Im()), ev + ei);
    q.Q1plus = std::ldexp(3 * (v.Im() * i.Re() - v.Re() * i.Im()), ev + ei);
    q.S1plus = std::ldexp(3 * HarmonicModulus(v) * HarmonicModulus(i), ev + ei);
    // The cosine between the two phasors, from their unit phasors: defined whenever both are
    // nonzero, however small or large.
    const double vm = HarmonicModulus(v);
    const double im = HarmonicModulus(i);
    if (vm != 0 && im != 0) {
        q.PF1plus =
            std::clamp(v.Re() / vm * (i.Re() / im) + v.Im() / vm * (i.Im() / im), -1.0, 1.0);
    }
    q.SU1 = ThreeTimesHypot(Product(HarmonicModulus(s.vPlus), s.iUnbalance, 1),
                            Product(s.vUnbalance, *q.Ie1, 1));
}

void SetActivePower(ThreePhasePower& q, const ThreePhaseSet& voltage, const PhaseVectors& v,
                    const ThreePhaseSet& current, Wiring wiring) {
    const PhaseVectors i = Copied(current, v[0].size());
    const int ev = LargestExponent(v);
    const int ei = LargestExponent(i);
    double sum = 0;
    for (std::size_t n = 0; n < 3; ++n) {
        for (std::size_t k = 1; k < v[n].size(); ++k) {
            const MC a = Scaled(v[n][k], -ev);
            const MC b = Scaled(i[n][k], -ei);
            sum += a.Re() * b.Re() + a.Im() * b.Im();
        }
    }
    q.P = std::ldexp(sum, ev + ei);
    // Se in the same units: zero exactly when Se is, however small or large Se itself is.
    const std::size_t size = v[0].size();
    const double apparent = 3 * EffectiveRms(voltage, size, Kind::Voltage, wiring, -ev).Total() *
                            EffectiveRms(current, size, Kind::Current, wiring, -ei).Total();
    if (apparent != 0) {
        // Se bounds |P| (Cauchy-Schwarz); rounding may not.
        q.PF = std::clamp(sum / apparent, -1.0, 1.0);
    }
}

double NeutralRms(const ThreePhaseSet& current) {
    double rms = 0;
    const std::vector<MC> neutral = PhaseSum(current.a, current.b, current.c);
    for (std::size_t k = 1; k < neutral.size(); ++k) {
        rms = std::hypot(rms, HarmonicModulus(neutral[k]));
    }
    return rms;
}

} // namespace

ThreePhasePower ComputeThreePhasePower(const ThreePhaseSet& voltage, const ThreePhaseSet& current,
                                       Wiring wiring) {
    ThreePhasePower q;
    if (!AllFinite(voltage) || !AllFinite(current)) {
        return q;
    }
    const std::size_t size =
        std::max({std::size_t{2}, voltage.a.size(), voltage.b.size(), voltage.c.size(),
                  current.a.size(), current.b.size(), current.c.size()});
    const Effective ve = EffectiveRms(voltage, size, Kind::Voltage, wiring);
    const Effective ie = EffectiveRms(current, size, Kind::Current, wiring);
    q.Ve = ve.Total();
    q.Ve1 = ve.fundamental;
    q.VeH = ve.harmonic;
    q.Ie = ie.Total();
    q.Ie1 = ie.fundamental;
    q.IeH = ie.harmonic;
    q.Se = ThreeTimes(*q.Ve, *q.Ie);
    q.Se1 = ThreeTimes(*q.Ve1, *q.Ie1);
    q.DeI = ThreeTimes(*q.Ve1, *q.IeH);
    q.DeV = ThreeTimes(*q.VeH, *q.Ie1);
    q.SeH = ThreeTimes(*q.VeH, *q.IeH);
    q.SeN = std::hypot(std::hypot(*q.DeI, *q.DeV), *q.SeH);

    const PhaseVectors phaseVoltage = PhaseVoltages(voltage, size, wiring);
    SetActivePower(q, voltage, phaseVoltage, current, wiring);
    SetPositiveSequencePower(q, SequencesOfFundamentals(voltage, phaseVoltage, current, wiring));
    if (wiring == Wiring::FourWire) {
        q.In = NeutralRms(current);
    }
    return q;
}

std::span<const ThreePhaseQuantityInfo> ThreePhaseQuantityList() {
    using Q = ThreePhasePower;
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
