#include "arith/powerquantities.h"

#include "arith/harmonicmeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace {

// Order k of a vector, zero past its end.
MC At(std::span<const MC> v, std::size_t k) {
    return k < v.size() ? v[k] : MC();
}

bool AllFinite(std::span<const MC> v) {
    return std::all_of(v.begin() + std::min<std::size_t>(1, v.size()), v.end(),
                       [](const MC& z) { return std::isfinite(z.Re()) && std::isfinite(z.Im()); });
}

// Re and Im of the sum of V conj I over orders `from` to `last`, each sum scaled by its own
// largest product.
struct ProductSums {
    ScaledDouble re;
    ScaledDouble im;
};

ProductSums SumOfProducts(std::span<const MC> v, std::span<const MC> i, std::size_t from,
                          std::size_t last) {
    ScaledSum re;
    ScaledSum im;
    for (std::size_t k = from; k <= last; ++k) {
        const MC a = At(v, k);
        const MC b = At(i, k);
        re.AddProduct(a.Re(), b.Re());
        re.AddProduct(a.Im(), b.Im());
        im.AddProduct(a.Im(), b.Re());
        im.AddProduct(-a.Re(), b.Im());
    }
    return {re.Total(), im.Total()};
}

ScaledDouble RootSumOfSquares(std::initializer_list<ScaledDouble> terms) {
    ScaledSum sum;
    for (const ScaledDouble& t : terms) {
        sum.Add(t * t);
    }
    return Sqrt(sum.Total());
}

std::optional<double> Ratio(ScaledDouble part, ScaledDouble whole) {
    if (whole.IsZero()) {
        return std::nullopt;
    }
    return (part / whole).Value();
}

// Cauchy-Schwarz bounds a power factor by 1; rounding may not.
std::optional<double> PowerFactor(ScaledDouble active, ScaledDouble apparent) {
    const std::optional<double> ratio = Ratio(active, apparent);
    if (!ratio) {
        return std::nullopt;
    }
    return std::clamp(*ratio, -1.0, 1.0);
}

std::optional<double> Percent(ScaledDouble part, ScaledDouble whole) {
    const std::optional<double> ratio = Ratio(part, whole);
    if (!ratio) {
        return std::nullopt;
    }
    return *ratio * 100;
}

} // namespace

PowerQuantities ComputePowerQuantities(std::span<const MC> voltage, std::span<const MC> current) {
    PowerQuantities q;
    if (!AllFinite(voltage) || !AllFinite(current)) {
        return q;
    }
    const std::size_t size = std::max(voltage.size(), current.size());
    const std::size_t last = size == 0 ? 0 : size - 1;

    // Every figure is worked out scaled and rounded to a double once, at the end: a figure
    // beyond the doubles is infinite, and no other is lost to an intermediate that is.
    const ScaledDouble v1 = ScaledRootSumSquares(voltage, 1, 1);
    const ScaledDouble i1 = ScaledRootSumSquares(current, 1, 1);
    const ScaledDouble vh = ScaledRootSumSquares(voltage, 2, last);
    const ScaledDouble ih = ScaledRootSumSquares(current, 2, last);
    const ScaledDouble s =
        ScaledRootSumSquares(voltage, 1, last) * ScaledRootSumSquares(current, 1, last);
    const ScaledDouble s1 = v1 * i1;
    const ScaledDouble di = v1 * ih;
    const ScaledDouble dv = vh * i1;
    const ScaledDouble sh = vh * ih;
    q.VH = vh.Value();
    q.IH = ih.Value();
    q.S = s.Value();
    q.S1 = s1.Value();
    q.DI = di.Value();
    q.DV = dv.Value();
    q.SH = sh.Value();
    q.SN = RootSumOfSquares({di, dv, sh}).Value();
    q.THDV = Percent(vh, v1);
    q.THDI = Percent(ih, i1);

    // P as one sum of its own, not P1 + PH: one rounding.
    const ScaledDouble active = SumOfProducts(voltage, current, 1, last).re;
    const ProductSums fundamental = SumOfProducts(voltage, current, 1, 1);
    const ProductSums harmonics = SumOfProducts(voltage, current, 2, last);
    q.P = active.Value();
    q.P1 = fundamental.re.Value();
    q.Q1 = fundamental.im.Value();
    q.PH = harmonics.re.Value();
    q.PF = PowerFactor(active, s);
    q.PF1 = PowerFactor(fundamental.re, s1);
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
