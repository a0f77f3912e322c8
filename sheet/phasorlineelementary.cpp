/*
 * Evaluates sines, exponentials, logarithms and their like on one complex component at a time,
 * taking and giving angles in degrees. A value goes from MC to std::complex, through the standard
 * library and back, and zero parts lose their sign on the way. Real angles and real exponents take
 * a shorter path that keeps the imaginary part exactly 0. The logarithms receive the whole call
 * instead of one component, because a fault must name its harmonic order.
 */
#include "sheet/phasorlineelementary.h"

#include "sheet/phasorlinefunctions.h"
#include "sheet/phasorlinekernels.h"
#include "sheet/phasorlinewords.h"

#include <cmath>
#include <complex>

namespace {

using Complex = std::complex<double>;

// The same value with +0 for a zero part, so that no branch is chosen by a zero's sign.
Complex ToComplex(const MC& z) {
    const MC plus = PlusZeros(z);
    return {plus.Re(), plus.Im()};
}

// Adding 0.0 turns a part of -0 into +0 and leaves other values alone, so a later branch cut does
// not see a stray sign.
MC FromComplex(const Complex& z) {
    return MC(z.real() + 0.0, z.imag() + 0.0);
}

Complex InRadians(const MC& z) {
    return {Radians(z.Re()), Radians(z.Im())};
}

MC InDegrees(const Complex& radians) {
    return MC(Degrees(radians.real()) + 0.0, Degrees(radians.imag()) + 0.0);
}

// A vector fails at its first zero, order 0 included: ln(h(1)) stops at order 0. A plain 0 passes
// order 0 and fails at order 1.
template <Complex (*F)(const Complex&)> void Logarithm(const LineFunctionCall& call) {
    const std::span<const MC> x = call.Argument(0);
    const std::span<MC> result = call.Result();
    for (int k = 0, size = call.Size(); k < size; ++k) {
        // A plain value is the same at every order: its fault is told once, without an order.
        if (IsZero(x[k]) && (!call.IsPlain(0) || k == 1)) {
            call.Fail(
                PhasorLineError::Kind::NoValue,
                call.IsPlain(0)
                    ? LineTr(QT_TRANSLATE_NOOP("PhasorLine", "the logarithm of 0 has no value"))
                    : LineTr(QT_TRANSLATE_NOOP(
                                 "PhasorLine",
                                 "the logarithm of 0 has no value, at harmonic order %1"))
                          .arg(k));
        }
        // Fail throws, so the zero case is reached only at order 0 of a plain 0, just before order
        // 1 reports it.
        result[k] = IsZero(x[k]) ? MC() : FromComplex(F(ToComplex(x[k])));
    }
}

Complex Ln(const Complex& z) {
    return std::log(z);
}

Complex Log10(const Complex& z) {
    return std::log10(z);
}

} // namespace

MC SineDeg(const MC& z) {
    if (z.Im() == 0) {
        return MC(UnitPhasorDeg(z.Re()).Im(), 0);
    }
    return FromComplex(std::sin(InRadians(z)));
}

MC CosineDeg(const MC& z) {
    if (z.Im() == 0) {
        return MC(UnitPhasorDeg(z.Re()).Re(), 0);
    }
    return FromComplex(std::cos(InRadians(z)));
}

MC TangentDeg(const MC& z) {
    if (z.Im() == 0) {
        // At 90° the cosine is exactly 0: the tangent is too large to hold, and says so.
        const MC u = UnitPhasorDeg(z.Re());
        // The infinity at 90° is left for the evaluator's finiteness check to report. Adding 0.0
        // matters where a sine of 0 is divided by a cosine of -1, which gives -0.
        return MC(u.Im() / u.Re() + 0.0, 0);
    }
    return FromComplex(std::tan(InRadians(z)));
}

// Both parts are scaled to degrees: asin 2 is about 90 + j75.5, on the side of the cut that an
// imaginary part of +0 selects.
MC ArcSineDeg(const MC& z) {
    return InDegrees(std::asin(ToComplex(z)));
}

MC ArcCosineDeg(const MC& z) {
    return InDegrees(std::acos(ToComplex(z)));
}

MC ArcTangentDeg(const MC& z) {
    return InDegrees(std::atan(ToComplex(z)));
}

// A real exponent that is too large, such as 1000, gives infinity here, and the evaluator reports
// it as an overflow.
MC Exponential(const MC& z) {
    if (z.Im() == 0) {
        return MC(std::exp(z.Re()), 0);
    }
    return FromComplex(std::exp(ToComplex(z)));
}

void NaturalLog(const LineFunctionCall& call) {
    Logarithm<&Ln>(call);
}

void CommonLog(const LineFunctionCall& call) {
    Logarithm<&Log10>(call);
}
