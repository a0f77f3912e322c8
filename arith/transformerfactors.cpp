#include "arith/transformerfactors.h"

#include "arith/harmonicmeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// |Ih|² of every order in units scaled to the largest part, so that the largest square lies
// in [0.25, 2): a square too small to be represented then is too small to matter beside it.
// Empty for a zero current or one with a part that is not finite.
std::optional<std::vector<double>> ScaledSquares(std::span<const MC> current) {
    double largest = 0;
    for (std::size_t h = 1; h < current.size(); ++h) {
        largest = std::max({largest, std::fabs(current[h].Re()), std::fabs(current[h].Im())});
    }
    if (largest == 0 || !std::isfinite(largest)) {
        return std::nullopt;
    }
    int exponent = 0;
    std::frexp(largest, &exponent);
    std::vector<double> squares(current.size());
    for (std::size_t h = 1; h < current.size(); ++h) {
        const double re = std::ldexp(current[h].Re(), -exponent);
        const double im = std::ldexp(current[h].Im(), -exponent);
        squares[h] = re * re + im * im;
    }
    return squares;
}

// Σ weight(h)·Ih² / Σ Ih² over orders `from` to the last.
template <class Weight>
double WeightedShare(const std::vector<double>& squares, std::size_t from, Weight weight) {
    double total = 0;
    double weighted = 0;
    for (std::size_t h = 1; h < squares.size(); ++h) {
        total += squares[h];
        if (h >= from && squares[h] != 0) {
            weighted += weight(static_cast<double>(h), squares[h]);
        }
    }
    return weighted / total;
}

// h^q·s, through logarithms where h^q alone would overflow although the product need not.
double PowerTimes(double h, double q, double s) {
    const double power = std::pow(h, q);
    if (std::isfinite(power)) {
        return power * s;
    }
    return std::exp(q * std::log(h) + std::log(s));
}

} // namespace

std::optional<double> KFactor(std::span<const MC> current) {
    const auto squares = ScaledSquares(current);
    if (!squares) {
        return std::nullopt;
    }
    return WeightedShare(*squares, 1, [](double h, double s) { return h * h * s; });
}

std::optional<double> StrayLossFactor(std::span<const MC> current) {
    const auto squares = ScaledSquares(current);
    if (!squares) {
        return std::nullopt;
    }
    return WeightedShare(*squares, 1, [](double h, double s) { return PowerTimes(h, 0.8, s); });
}

std::optional<double> FactorK(std::span<const MC> current, double e, double q) {
    if (!std::isfinite(e) || e < 0 || !std::isfinite(q)) {
        return std::nullopt;
    }
    const auto squares = ScaledSquares(current);
    if (!squares || HarmonicModulus(current[1]) == 0) {
        return std::nullopt;
    }
    const double share =
        WeightedShare(*squares, 2, [q](double h, double s) { return PowerTimes(h, q, s); });
    return std::sqrt(1 + e / (1 + e) * share);
}
