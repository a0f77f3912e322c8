#include "arith/harmonicmeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr std::size_t LastOrder = static_cast<std::size_t>(-1);

std::optional<double> PercentOf(ScaledDouble part, ScaledDouble whole) {
    if (whole.IsZero()) {
        return std::nullopt;
    }
    return (part / whole).Value() * 100;
}

} // namespace

ScaledDouble ScaledRootSumSquares(std::span<const MC> components, std::size_t from,
                                  std::size_t last) {
    ScaledSum sum;
    bool finite = true;
    for (std::size_t k = from; k <= last && k < components.size(); ++k) {
        const MC& z = components[k];
        finite = finite && std::isfinite(z.Re()) && std::isfinite(z.Im());
        sum.AddSquare(z.Re());
        sum.AddSquare(z.Im());
    }
    if (finite) {
        return Sqrt(sum.Total());
    }
    // An infinite or NaN part has no scaled form: it stays what hypot makes of it (infinity
    // where any part is infinite, else NaN), and so does every measure built on it.
    double unscaled = 0;
    for (std::size_t k = from; k <= last && k < components.size(); ++k) {
        unscaled = std::hypot(unscaled, HarmonicModulus(components[k]));
    }
    return {unscaled, 0};
}

double HarmonicModulus(const MC& z) {
    return std::hypot(z.Re(), z.Im());
}

double HarmonicDistortionRms(const MAC& value) {
    return ScaledRootSumSquares(value.Components(), 2, LastOrder).Value();
}

double HarmonicRms(const MAC& value) {
    return ScaledRootSumSquares(value.Components(), 1, LastOrder).Value();
}

std::optional<double> HarmonicThdFundamental(const MAC& value) {
    return PercentOf(ScaledRootSumSquares(value.Components(), 2, LastOrder),
                     ScaledRootSumSquares(value.Components(), 1, 1));
}

std::optional<double> HarmonicThdRms(const MAC& value) {
    return PercentOf(ScaledRootSumSquares(value.Components(), 2, LastOrder),
                     ScaledRootSumSquares(value.Components(), 1, LastOrder));
}

double HarmonicAngleDeg(const MC& z) {
    // A zero has no direction; the arithmetic calls it 0, whatever the signs of its zeros.
    if (z.Re() == 0 && z.Im() == 0) {
        return 0;
    }
    // The arithmetic's rule: degrees through the program's Pi, never negative.
    double angle = std::atan2(z.Im(), z.Re()) * 180 / Pi;
    if (angle < 0) {
        angle += 360;
    }
    return angle;
}

bool HoldsOneValueAtEveryOrder(const MAC& value) {
    const MC first = value.Harmonic(1);
    if (value.HighestOrder() < 2 || (first.Re() == 0 && first.Im() == 0)) {
        return false;
    }
    for (int k = 2; k <= value.HighestOrder(); ++k) {
        const MC z = value.Harmonic(k);
        if (z.Re() != first.Re() || z.Im() != first.Im()) {
            return false;
        }
    }
    return true;
}
