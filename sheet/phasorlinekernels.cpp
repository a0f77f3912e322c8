#include "sheet/phasorlinekernels.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace {

// A value whose larger part is normal: its reciprocal can be formed from it without loss.
bool IsNormalSize(const MC& z) {
    return IsFinite(z) &&
           std::max(std::fabs(z.Re()), std::fabs(z.Im())) >= std::numeric_limits<double>::min();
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
    const MC xs = TimesPowerOfTwo(x, -exponent);
    const MC ys = TimesPowerOfTwo(y, -exponent);
    return TimesPowerOfTwo(Quotient(xs.Multiply(ys), xs.Add(ys)), exponent);
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

MC UnitPhasorDeg(double degrees) {
    // θ = 90°·q + r with |r| <= 45°: both exact (fmod is exact, and so is the subtraction of a
    // multiple of 90° near θ), so that the quarter turns cost no rounding.
    const double turn = std::fmod(degrees, 360.0);
    const double quarters = std::nearbyint(turn / 90);
    const double r = turn - 90 * quarters;
    double c = 0;
    double s = 0;
    if (std::fabs(r) == 30) {
        c = std::sqrt(3.0) / 2;
        s = 0.5;
    } else if (std::fabs(r) == 45) {
        c = std::sqrt(0.5);
        s = c;
    } else {
        c = std::cos(Radians(std::fabs(r)));
        s = std::sin(Radians(std::fabs(r)));
    }
    s = r < 0 ? -s : s;
    const int quarter = std::isfinite(quarters) ? ((static_cast<int>(quarters) % 4) + 4) % 4 : 0;
    // Adding +0 turns a negative zero into +0: 1∠90° is j, not -0 + j.
    switch (quarter) {
    case 1:
        return MC(-s + 0.0, c + 0.0);
    case 2:
        return MC(-c + 0.0, -s + 0.0);
    case 3:
        return MC(s + 0.0, -c + 0.0);
    default:
        return MC(c + 0.0, s + 0.0);
    }
}

double AngleDeg(const MC& z) {
    const double x = z.Re();
    const double y = z.Im();
    if (x == 0 && y == 0) {
        return 0; // a zero has no direction
    }
    double angle = 0;
    if (y == 0) {
        angle = x > 0 ? 0 : 180;
    } else if (x == 0) {
        angle = y > 0 ? 90 : 270;
    } else if (std::fabs(x) == std::fabs(y)) {
        angle = x > 0 ? (y > 0 ? 45 : 315) : (y > 0 ? 135 : 225);
    } else {
        angle = Degrees(std::atan2(y, x));
        if (angle < 0) {
            angle += 360;
        }
    }
    // Below 360: a tiny negative angle is 0, not 360.
    return angle >= 360 ? 0 : angle;
}
