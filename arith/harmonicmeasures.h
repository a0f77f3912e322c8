#pragma once

#include "arith/mac.h"
#include "arith/mc.h"
#include "arith/scaledsum.h"

#include <cstddef>
#include <optional>
#include <span>

// The harmonic measures of a letter as the user sees them, wherever they are shown (the
// Harmonics panel, the runner, the reports). Each sum of squares is scaled by its own largest
// term (ScaledSum), so that a measure is within a rounding error or two of its true value
// whenever that value is a finite double, however far apart the components' sizes are: MAC's
// own Rms and Thd routines square first and overflow past about 1e154, and they keep doing so,
// since they are the arithmetic's interface. Component 0 lies outside the harmonic set, as in
// MAC's measures. A measure whose true value lies beyond the doubles is infinite.

// The root of the sum of the squared moduli of components `from` to `last` (those the span
// holds), held scaled: finite for any finite components. Shared by the power quantities.
ScaledDouble ScaledRootSumSquares(std::span<const MC> components, std::size_t from,
                                  std::size_t last);

// Modulus of one component, without an intermediate square.
double HarmonicModulus(const MC& z);
// Angle (degrees, 0 to 360, counter-clockwise from the real axis) of one component.
double HarmonicAngleDeg(const MC& z);
// RMS of the harmonics 1 to the vector's highest order.
double HarmonicRms(const MAC& value);
// RMS of the harmonics 2 to the vector's highest order.
double HarmonicDistortionRms(const MAC& value);
// Distortion RMS in percent of the fundamental's modulus; none when the fundamental is zero.
std::optional<double> HarmonicThdFundamental(const MAC& value);
// Distortion RMS in percent of the RMS; none when every harmonic is zero.
std::optional<double> HarmonicThdRms(const MAC& value);

// Whether `value` holds one and the same value, not zero, at every order 1 to its highest (a
// value row of a constant such as 230): as a voltage or a current of the power quantities it
// is a source of that value at every harmonic, not of a fundamental only.
bool HoldsOneValueAtEveryOrder(const MAC& value);
