#include "arith/powerquantities.h"

#include "arith/harmonicmeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Order k of a vector, zero past its end.
MC At(std::span<const MC> v, std::size_t k) {
    return k < v.size() ? v[k] : MC();
}

bool AllFinite(std::span<const MC> v) {
    return std::all_of(v.begin() + std::min<std::size_t>(1, v.size()), v.end(),
                       [](const MC& z) { return std::isfinite(z.Re()) && std::isfinite(z.Im()); });
}

// A power of two that brings the largest part of orders 1 to `last` into [0.5, 1): scaling by
// it is exact, and products and sums of the scaled parts stay far from overflow.
int ScaleExponent(std::span<const MC> v, std::size_t last) {
    double largest = 0;
    for (std::size_t k = 1; k <= last; ++k) {
        const MC z = At(v, k);
        largest = std::max({largest, std::fabs(z.Re()), std::fabs(z.Im())});
    }
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
}

MC Scaled(const MC& z, int exponent) {
    return MC(std::ldexp(z.Re(), -exponent), std::ldexp(z.Im(), -exponent));
}

// The root of the sum of the squared moduli of orders `from` to `last`, scaled by 2^-exponent,
// through hypot so that neither a large nor a small component is lost to an intermediate square.
double RootSumSquares(std::span<const MC> v, std::size_t from, std::size_t last, int exponent = 0) {
    double sum = 0;
    for (std::size_t k = from; k <= last; ++k) {
        sum = std::hypot(sum, HarmonicModulus(Scaled(At(v, k), exponent)));
    }
    return sum;
}

// Re and Im of V conj I over orders `from` to `last`, in the scaled units.
struct ScaledProduct {
    double re = 0;
    double im = 0;
};

ScaledProduct SumOfProducts(std::span<const MC> v, int ev, std::span<const MC> i, int ei,
                            std::size_t from, std::size_t last) {
    ScaledProduct sum;
    for (std::size_t k = from; k <= last; ++k) {
        const MC a = Scaled(At(v, k), ev);
        const MC b = Scaled(At(i, k), ei);
        sum.re += a.Re() * b.Re() + a.Im() * b.Im();
        sum.im += a.Im() * b.Re() - a.Re() * b.Im();
    }
    return sum;
}

std::optional<double> Percent(double part, double whole) {
    if (whole == 0) {
        return std::nullopt;
    }
    return part / whole * 100;
}

} // namespace

PowerQuantities ComputePowerQuantities(std::span<const MC> voltage, std::span<const MC> current) {
    PowerQuantities q;
    if (!AllFinite(voltage) || !AllFinite(current)) {
        return q;
    }
    const std::size_t size = std::max(voltage.size(), current.size());
    const std::size_t last = size == 0 ? 0 : size - 1;

    const double v1 = HarmonicModulus(At(voltage, 1));
    const double i1 = HarmonicModulus(At(current, 1));
    const double vh = RootSumSquares(voltage, 2, last);
    const double ih = RootSumSquares(current, 2, last);
    q.VH = vh;
    q.IH = ih;
    q.S = std::hypot(v1, vh) * std::hypot(i1, ih);
    q.S1 = v1 * i1;
    q.DI = v1 * ih;
    q.DV = vh * i1;
    q.SH = vh * ih;
    q.SN = std::hypot(std::hypot(*q.DI, *q.DV), *q.SH);
    q.THDV = Percent(vh, v1);
    q.THDI = Percent(ih, i1);

    const int ev = ScaleExponent(voltage, last);
    const int ei = ScaleExponent(current, last);
    const ScaledProduct fundamental = SumOfProducts(voltage, ev, current, ei, 1, 1);
    const ScaledProduct harmonics = SumOfProducts(voltage, ev, current, ei, 2, last);
    const double active = fundamental.re + harmonics.re;
    q.P = std::ldexp(active, ev + ei);
    q.P1 = std::ldexp(fundamental.re, ev + ei);
    q.Q1 = std::ldexp(fundamental.im, ev + ei);
    q.PH = std::ldexp(harmonics.re, ev + ei);

    // S in the same units: zero exactly when S is, even where S itself is too small or too
    // large to be represented.
    const double scaledApparent =
        RootSumSquares(voltage, 1, last, ev) * RootSumSquares(current, 1, last, ei);
    if (scaledApparent != 0) {
        // Cauchy-Schwarz bounds a power factor by 1; rounding may not.
        q.PF = std::clamp(active / scaledApparent, -1.0, 1.0);
    }
    // The cosine of the angle between the fundamentals, from their unit phasors: defined
    // whenever both are nonzero, however far apart their sizes are from the rest.
    if (v1 != 0 && i1 != 0) {
        const MC v = At(voltage, 1);
        const MC i = At(current, 1);
        q.PF1 = std::clamp(v.Re() / v1 * (i.Re() / i1) + v.Im() / v1 * (i.Im() / i1), -1.0, 1.0);
    }
    return q;
}

std::span<const PowerQuantityInfo> PowerQuantityList() {
    static constexpr PowerQuantityInfo List[] = {
        {"P", "W", &PowerQuantities::P},       {"P1", "W", &PowerQuantities::P1},
        {"PH", "W", &PowerQuantities::PH},     {"Q1", "var", &PowerQuantities::Q1},
        {"S", "VA", &PowerQuantities::S},      {"S1", "VA", &PowerQuantities::S1},
        {"SN", "VA", &PowerQuantities::SN},    {"DI", "var", &PowerQuantities::DI},
        {"DV", "var", &PowerQuantities::DV},   {"SH", "VA", &PowerQuantities::SH},
        {"PF", "", &PowerQuantities::PF},      {"PF1", "", &PowerQuantities::PF1},
        {"VH", "V", &PowerQuantities::VH},     {"IH", "A", &PowerQuantities::IH},
        {"THDV", "%", &PowerQuantities::THDV}, {"THDI", "%", &PowerQuantities::THDI},
    };
    return List;
}
