#include "window/harmonicsreport.h"

#include <QCoreApplication>

#include "sheet/numbertext.h"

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

HarmonicsReport MakeHarmonicsReport(const MAC& value, const NumberLocale& locale) {
    HarmonicsReport report;
    std::array<double, MAC::Size> modulus{};
    for (int k = 0; k < MAC::Size; ++k) {
        const MC component = value.Harmonic(k);
        const bool finite = std::isfinite(component.Re()) && std::isfinite(component.Im());
        modulus[k] = HarmonicModulus(component);
        HarmonicsReport::Component& row = report.components[k];
        row.order = QString::number(k);
        row.re = DisplayFormat(component.Re(), locale);
        row.im = DisplayFormat(component.Im(), locale);
        row.modulus = DisplayFormat(modulus[k], locale);
        row.angle = finite ? DisplayFormat(HarmonicAngleDeg(component), locale) : NoValue;
    }
    // Component 0 lies outside the harmonic set, as in MAC's measures.
    // Two-argument hypot only: the three-argument one makes NaN of an infinite part.
    const double distortion = std::hypot(std::hypot(modulus[2], modulus[3]), modulus[4]);
    const double rms = std::hypot(modulus[1], distortion);
    report.rms = DisplayFormat(rms, locale);
    report.distortionRms = DisplayFormat(distortion, locale);
    if (modulus[1] == 0) {
        report.thdFundamental = NoValue;
        report.thdFundamentalNote = QCoreApplication::translate(
            "HarmonicsReport",
            "The fundamental is zero: there is nothing to take a percentage of.");
    } else {
        report.thdFundamental = DisplayFormat(distortion / modulus[1] * 100, locale);
    }
    if (rms == 0) {
        report.thdRms = NoValue;
        report.thdRmsNote = QCoreApplication::translate(
            "HarmonicsReport", "Every harmonic is zero: there is nothing to take a percentage of.");
    } else {
        report.thdRms = DisplayFormat(distortion / rms * 100, locale);
    }
    return report;
}
