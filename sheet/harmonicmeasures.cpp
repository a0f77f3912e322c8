#include "sheet/harmonicmeasures.h"

#include <array>
#include <cmath>

double HarmonicModulus(const MC& z) {
    return std::hypot(z.Re(), z.Im());
}

double HarmonicAngleDeg(const MC& z) {
    // A zero has no direction; the arithmetic calls it 0, whatever the signs of its zeros.
    if (z.Re() == 0 && z.Im() == 0) {
        return 0;
    }
    // The arithmetic's rule: degrees through the program's Pi, never negative.
    double angle = std::atan2(z.Im(), z.Re()) * 180 / Pi;
    if (angle < 0) {
        angle += 360;
    }
    return angle;
}

HarmonicMeasures MeasureHarmonics(const MAC& value) {
    std::array<double, MAC::Size> modulus{};
    for (int k = 1; k < MAC::Size; ++k) {
        modulus[k] = HarmonicModulus(value.Harmonic(k));
    }
    HarmonicMeasures measures;
    // Two-argument hypot only: the three-argument one makes NaN of an infinite part.
    measures.distortionRms = std::hypot(std::hypot(modulus[2], modulus[3]), modulus[4]);
    measures.rms = std::hypot(modulus[1], measures.distortionRms);
    if (modulus[1] != 0) {
        measures.thdFundamental = measures.distortionRms / modulus[1] * 100;
    }
    if (measures.rms != 0) {
        measures.thdRms = measures.distortionRms / measures.rms * 100;
    }
    return measures;
}
