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
    const HarmonicMeasures measures = MeasureHarmonics(value);
    report.rms = DisplayFormat(measures.rms, locale);
    report.distortionRms = DisplayFormat(measures.distortionRms, locale);
    if (!measures.thdFundamental) {
        report.thdFundamental = NoValue;
        report.thdFundamentalNote = QCoreApplication::translate(
            "HarmonicsReport",
            "The fundamental is zero: there is nothing to take a percentage of.");
    } else {
        report.thdFundamental = DisplayFormat(*measures.thdFundamental, locale);
    }
    if (!measures.thdRms) {
        report.thdRms = NoValue;
        report.thdRmsNote = QCoreApplication::translate(
            "HarmonicsReport", "Every harmonic is zero: there is nothing to take a percentage of.");
    } else {
        report.thdRms = DisplayFormat(*measures.thdRms, locale);
    }
    return report;
}
