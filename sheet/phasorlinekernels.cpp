#include "sheet/phasorlinekernels.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace {

// A value whose larger part is normal: its reciprocal can be formed from it without loss.
bool IsNormalSize(const MC& z) {
    return IsFinite(z) &&
           std::max(std::fabs(z.Re()), std::fabs(z.Im())) >= std::numeric_limits<double>::min();
}

MC Scaled(const MC& z, int exponent) {
    return MC(std::scalbn(z.Re(), exponent), std::scalbn(z.Im(), exponent));
}

int LargestExponent(const MC& x, const MC& y) {
    return std::ilogb(
        std::max({std::fabs(x.Re()), std::fabs(x.Im()), std::fabs(y.Re()), std::fabs(y.Im())}));
}

MC WholePower(const MC& z, unsigned long n) {
    MC result(1, 0);
    MC base = z;
    for (; n > 0; n >>= 1) {
        if (n & 1) {
            result = result.Multiply(base);
        }
        base = base.Multiply(base);
    }
    return result;
}

} // namespace

bool IsZero(const MC& z) {
    return z.Re() == 0 && z.Im() == 0;
}

bool IsFinite(const MC& z) {
    return std::isfinite(z.Re()) && std::isfinite(z.Im());
}

MC PlusZeros(const MC& z) {
    return MC(z.Re() == 0 ? 0.0 : z.Re(), z.Im() == 0 ? 0.0 : z.Im());
}

// A whole exponent is repeated multiplication, so that (1+j)^2 is 2j exactly; a negative one is
// the reciprocal of that power, or, where that power leaves the range of doubles, the power of
// the reciprocal. Any other exponent goes through the polar form.
MC RealPower(const MC& z, double x) {
    if (x == std::trunc(x) && std::fabs(x) <= 64) {
        const auto n = static_cast<unsigned long>(std::fabs(x));
        const MC power = WholePower(z, n);
        if (x >= 0) {
            return power;
        }
        return IsNormalSize(power) ? Quotient(MC(1, 0), power)
                                   : WholePower(Quotient(MC(1, 0), z), n);
    }
    const std::complex<double> r = std::pow(std::complex<double>(z.Re(), z.Im()), x);
    return MC(r.real(), r.imag());
}

// Where the product or the sum leaves the range of doubles, both are scaled by a power of two
// first (x ∥ y scales as they do).
MC ParallelOf(const MC& x, const MC& y) {
    const MC product = x.Multiply(y);
    const MC sum = x.Add(y);
    if (IsFinite(sum) && (IsNormalSize(product) || IsZero(x) || IsZero(y))) {
        return Quotient(product, sum);
    }
    const int exponent = LargestExponent(x, y);
    const MC xs = Scaled(x, -exponent);
    const MC ys = Scaled(y, -exponent);
    return Scaled(Quotient(xs.Multiply(ys), xs.Add(ys)), exponent);
}
