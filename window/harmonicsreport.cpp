#include "window/harmonicsreport.h"

#include <QCoreApplication>

#include "sheet/numbertext.h"

#include <cmath>

HarmonicsReport MakeHarmonicsReport(const MAC& value, const NumberLocale& locale) {
    HarmonicsReport report;
    for (int k = 0; k < MAC::Size; ++k) {
        const MC component = value.Harmonic(k);
        const bool finite = std::isfinite(component.Re()) && std::isfinite(component.Im());
        HarmonicsReport::Component& row = report.components[k];
        row.order = QString::number(k);
        row.re = DisplayFormat(component.Re(), locale);
        row.im = DisplayFormat(component.Im(), locale);
        row.modulus = DisplayFormat(HarmonicModulus(component), locale);
        row.angle = finite ? DisplayFormat(HarmonicAngleDeg(component), locale) : NoValue;
    }
    report.rms = DisplayFormat(HarmonicRms(value), locale);
    report.distortionRms = DisplayFormat(HarmonicDistortionRms(value), locale);
    if (const std::optional<double> thd = HarmonicThdFundamental(value)) {
        report.thdFundamental = DisplayFormat(*thd, locale);
    } else {
        report.thdFundamental = NoValue;
        report.thdFundamentalNote = QCoreApplication::translate(
            "HarmonicsReport",
            "The fundamental is zero: there is nothing to take a percentage of.");
    }
    if (const std::optional<double> thd = HarmonicThdRms(value)) {
        report.thdRms = DisplayFormat(*thd, locale);
    } else {
        report.thdRms = NoValue;
        report.thdRmsNote = QCoreApplication::translate(
            "HarmonicsReport", "Every harmonic is zero: there is nothing to take a percentage of.");
    }
    return report;
}
