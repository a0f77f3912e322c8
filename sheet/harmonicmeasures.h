#pragma once

#include "arith/mac.h"

#include <optional>

// The measures of a harmonic vector as the program shows them, computed in one place for the
// Harmonics panel, the phasor line and the runner. Modulus and measures are taken without
// intermediate squares, so that every finite value has a finite modulus and a true angle.

// Modulus and angle (degrees, 0 to 360, counter-clockwise from the real axis) of one component.
double HarmonicModulus(const MC& z);
double HarmonicAngleDeg(const MC& z);

// Component 0 lies outside the harmonic set, as in MAC's own measures.
struct HarmonicMeasures {
    double rms = 0;           // orders 1 to 4
    double distortionRms = 0; // orders 2 to 4
    // Percent of the fundamental; none when the fundamental is zero.
    std::optional<double> thdFundamental;
    // Percent of the RMS value; none when every harmonic is zero.
    std::optional<double> thdRms;
};

HarmonicMeasures MeasureHarmonics(const MAC& value);
