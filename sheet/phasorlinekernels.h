#pragma once

#include "arith/mc.h"

#include <cmath>

// The phasor line's arithmetic on one component. Every operation is MC's own, so that what
// the line and a relationship both compute comes out the same to the last bit.

inline bool IsZero(const MC& z) {
    return z.Re() == 0 && z.Im() == 0;
}
inline bool IsFinite(const MC& z) {
    return std::isfinite(z.Re()) && std::isfinite(z.Im());
}

// The same value with +0 for a zero part: -4 - j0 (a division's or conj's result) is -4, and
// must not pick the other side of a branch cut.
MC PlusZeros(const MC& z);

// z^x for a real x and a z that is not zero.
MC RealPower(const MC& z, double x);

// x ∥ y = x·y / (x + y) for a sum that is not zero.
MC ParallelOf(const MC& x, const MC& y);

// The line's degrees are exact, with the true π (the sheet keeps its own 13-digit Pi).

// cos θ + j sin θ for θ in degrees: exact at multiples of 90° (0 and ±1), of 30° (±1/2 and
// √3/2, as the rotation operator a is) and of 45° (√½), correctly rounded elsewhere as far as the
// library's sin and cos are; never a negative zero.
MC UnitPhasorDeg(double degrees);

// The angle of z in degrees, 0 to below 360 (0 for a zero), exact on the axes and diagonals.
double AngleDeg(const MC& z);

// Radians to degrees and back with the true π.
double Degrees(double radians);
double Radians(double degrees);
