#include "arith/scaledsum.h"

#include <algorithm>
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

namespace {

// Whether x, zero or not, may take part in the unscaled sum.
bool Unscalable(double x) {
    const double magnitude = std::fabs(x);
    return magnitude == 0 || (magnitude >= 0x1p-200 && magnitude <= 0x1p200);
}

} // namespace

void ScaledSum::Add(double term) {
    if (!scaled_ && Unscalable(term)) {
        if (term != 0) {
            AddUnscaled(term);
        }
        return;
    }
    Add(ScaledDouble::Of(term));
}

void ScaledSum::AddUnscaled(double term) {
    largest_ = std::max(largest_, std::fabs(term));
    AddScaled(term);
}

// The unscaled total as the scaled form holds it: times 2^-(the largest term's exponent),
// exactly, since every part of it is far inside the normal range.
void ScaledSum::LeaveUnscaled() {
    scaled_ = true;
    if (largest_ == 0) {
        return;
    }
    std::frexp(largest_, &exponent_);
    sum_ = std::ldexp(sum_, -exponent_);
    compensation_ = std::ldexp(compensation_, -exponent_);
    empty_ = false;
}

void ScaledSum::Add(ScaledDouble term) {
    if (term.IsZero()) {
        return;
    }
    if (!scaled_) {
        LeaveUnscaled();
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
    if (!scaled_ && Unscalable(a) && Unscalable(b)) {
        if (a == 0 || b == 0) {
            return;
        }
        const double product = a * b;
        const double error = std::fma(a, b, -product);
        AddUnscaled(product);
        if (error != 0) {
            AddUnscaled(error);
        }
        return;
    }
    const ScaledDouble x = ScaledDouble::Of(a);
    const ScaledDouble y = ScaledDouble::Of(b);
    // Mantissas in [0.5, 1): the product and its error are exact, far from underflow.
    const double product = x.mantissa * y.mantissa;
    const double error = std::fma(x.mantissa, y.mantissa, -product);
    Add(ScaledDouble::Of(product, x.exponent + y.exponent));
    Add(ScaledDouble::Of(error, x.exponent + y.exponent));
}

ScaledDouble ScaledSum::Total() const {
    if (!scaled_) {
        return largest_ == 0 ? ScaledDouble{} : ScaledDouble::Of(sum_ + compensation_);
    }
    if (empty_) {
        return {};
    }
    return ScaledDouble::Of(sum_ + compensation_, exponent_);
}
