/*
 * Weighs a load current's squared harmonics by a function of their order and divides by the total
 * square, giving two loss factors directly and a third under a root. Each factor first rejects a
 * current that is zero or not finite, which also keeps the divisor above zero. Squares and weights
 * stay scaled until the ratio is taken.
 */
#include "arith/transformerfactors.h"

#include "arith/harmonicmeasures.h"
#include "arith/scaledsum.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

bool Usable(std::span<const MC> current) {
    bool any = false;
    for (std::size_t h = 1; h < current.size(); ++h) {
        const MC& z = current[h];
        if (!std::isfinite(z.Re()) || !std::isfinite(z.Im())) {
            return false;
        }
        any = any || z.Re() != 0 || z.Im() != 0;
    }
    return any;
}

// h^q held scaled, so that a large exponent cannot overflow before the small harmonic it
// weighs brings the product back.
ScaledDouble PowerOf(double h, double q) {
    // h = 5 and q = 2 give 4.64, split into 2^4 and 2^0.64 = 1.5625, together 25. The clamp keeps
    // the whole part within an int.
    const double exponent = std::clamp(q * std::log2(h), -1e6, 1e6);
    const double whole = std::floor(exponent);
    return ScaledDouble::Of(std::exp2(exponent - whole), static_cast<int>(whole));
}

// Σ weight(h)·Ih² over orders `from` to the last, divided by Σ Ih² over orders 1 to the last.
template <class Weight>
double WeightedShare(std::span<const MC> current, std::size_t from, Weight weight) {
    ScaledSum total;
    ScaledSum weighted;
    for (std::size_t h = 1; h < current.size(); ++h) {
        const ScaledDouble re = ScaledDouble::Of(current[h].Re());
        const ScaledDouble im = ScaledDouble::Of(current[h].Im());
        const ScaledDouble square = [&] {
            ScaledSum s;
            s.Add(re * re);
            s.Add(im * im);
            return s.Total();
        }();
        total.Add(square);
        // Orders below from count in the divisor only.
        if (h >= from && !square.IsZero()) {
            weighted.Add(weight(static_cast<double>(h)) * square);
        }
    }
    return (weighted.Total() / total.Total()).Value();
}

} // namespace

std::optional<double> KFactor(std::span<const MC> current) {
    if (!Usable(current)) {
        return std::nullopt;
    }
    // Currents of 1 at order 1 and 0.2 at order 5 give (1 + 25·0.04)/(1 + 0.04) = 1.92.
    return WeightedShare(current, 1, [](double h) { return ScaledDouble::Of(h * h); });
}

std::optional<double> StrayLossFactor(std::span<const MC> current) {
    if (!Usable(current)) {
        return std::nullopt;
    }
    return WeightedShare(current, 1, [](double h) { return PowerOf(h, 0.8); });
}

std::optional<double> FactorK(std::span<const MC> current, double e, double q) {
    // The order of the tests matters: Usable is false for a vector without order 1, so current[1]
    // is read only when it exists.
    if (!std::isfinite(e) || e < 0 || !std::isfinite(q) || !Usable(current) ||
        HarmonicModulus(current[1]) == 0) {
        return std::nullopt;
    }
    const double share = WeightedShare(current, 2, [q](double h) { return PowerOf(h, q); });
    return std::sqrt(1 + e / (1 + e) * share);
}
