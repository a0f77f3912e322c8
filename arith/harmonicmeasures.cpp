#include "arith/harmonicmeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

double HarmonicModulus(const MC& z) {
    return std::hypot(z.Re(), z.Im());
}

// Two-argument hypot only: the three-argument one makes NaN of an infinite part. The fold
// starts at 0, and hypot(0, m) is m exactly, so orders 2 to 4 come out as they always did.
double HarmonicDistortionRms(const MAC& value) {
    double sum = 0;
    for (const MC& z :
         value.Components().subspan(std::min<std::size_t>(2, value.Components().size()))) {
        sum = std::hypot(sum, HarmonicModulus(z));
    }
    return sum;
}

double HarmonicRms(const MAC& value) {
    return std::hypot(HarmonicModulus(value.Harmonic(1)), HarmonicDistortionRms(value));
}

std::optional<double> HarmonicThdFundamental(const MAC& value) {
    const double fundamental = HarmonicModulus(value.Harmonic(1));
    if (fundamental == 0) {
        return std::nullopt;
    }
    return HarmonicDistortionRms(value) / fundamental * 100;
}

std::optional<double> HarmonicThdRms(const MAC& value) {
    const double rms = HarmonicRms(value);
    if (rms == 0) {
        return std::nullopt;
    }
    return HarmonicDistortionRms(value) / rms * 100;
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
