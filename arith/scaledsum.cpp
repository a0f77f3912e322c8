#include "arith/scaledsum.h"

#include <cmath>
#include <tuple>
#include <utility>

ScaledDouble ScaledDouble::Of(double x) {
    ScaledDouble s;
    s.mantissa = std::frexp(x, &s.exponent);
    if (s.mantissa == 0) {
        s.exponent = 0;
    }
    return s;
}

ScaledDouble ScaledDouble::Of(double mantissa, int exponent) {
    ScaledDouble s = Of(mantissa);
    if (!s.IsZero()) {
        s.exponent += exponent;
    }
    return s;
}

double ScaledDouble::Value() const {
    return std::ldexp(mantissa, exponent);
}

ScaledDouble operator*(ScaledDouble a, ScaledDouble b) {
    return ScaledDouble::Of(a.mantissa * b.mantissa, a.exponent + b.exponent);
}

ScaledDouble operator/(ScaledDouble a, ScaledDouble b) {
    return ScaledDouble::Of(a.mantissa / b.mantissa, a.exponent - b.exponent);
}

ScaledDouble Sqrt(ScaledDouble a) {
    // An even exponent halves exactly; the mantissa then lies in [0.5, 2).
    if (a.exponent % 2 != 0) {
        a.mantissa *= 2;
        a.exponent -= 1;
    }
    return ScaledDouble::Of(std::sqrt(a.mantissa), a.exponent / 2);
}

void ScaledSum::Add(ScaledDouble term) {
    if (term.IsZero()) {
        return;
    }
    if (empty_ || term.exponent > exponent_) {
        // Exact but for bits below 2^-1074 of the new largest term.
        const int shift = empty_ ? 0 : exponent_ - term.exponent;
        sum_ = std::ldexp(sum_, shift);
        compensation_ = std::ldexp(compensation_, shift);
        exponent_ = term.exponent;
        empty_ = false;
    }
    AddScaled(std::ldexp(term.mantissa, term.exponent - exponent_));
}

namespace {

// a + b as the rounded sum and its exact error (Knuth's TwoSum).
std::pair<double, double> TwoSum(double a, double b) {
    const double sum = a + b;
    const double b1 = sum - a;
    return {sum, (a - (sum - b1)) + (b - b1)};
}

} // namespace

// The total is held as two doubles, the second below half a unit of the first's last place,
// so that terms that cancel each other leave no residue in the second.
void ScaledSum::AddScaled(double term) {
    const auto [sum, error] = TwoSum(sum_, term);
    std::tie(sum_, compensation_) = TwoSum(sum, compensation_ + error);
}

void ScaledSum::AddProduct(double a, double b) {
    const ScaledDouble x = ScaledDouble::Of(a);
    const ScaledDouble y = ScaledDouble::Of(b);
    // Mantissas in [0.5, 1): the product and its error are exact, far from underflow.
    const double product = x.mantissa * y.mantissa;
    const double error = std::fma(x.mantissa, y.mantissa, -product);
    Add(ScaledDouble::Of(product, x.exponent + y.exponent));
    Add(ScaledDouble::Of(error, x.exponent + y.exponent));
}

ScaledDouble ScaledSum::Total() const {
    if (empty_) {
        return {};
    }
    return ScaledDouble::Of(sum_ + compensation_, exponent_);
}
