#pragma once

#include "arith/mc.h"

#include <complex>
#include <limits>
#include <numbers>

// A phasor from its modulus and angle in degrees, with the true pi (as python's cmath.rect),
// so that expected figures worked out in python need no correction for the program's Pi.
inline MC Polar(double modulus, double degrees) {
    const std::complex<double> z = std::polar(modulus, degrees * std::numbers::pi / 180);
    return MC(z.real(), z.imag());
}

inline const double Inf = std::numeric_limits<double>::infinity();
inline const double NaN = std::numeric_limits<double>::quiet_NaN();
