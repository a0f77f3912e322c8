#include "window/harmonicsreport.h"

#include "sheet/numbertext.h"

HarmonicsReport MakeHarmonicsReport(const MAC& value, const NumberLocale& locale) {
    HarmonicsReport report;
    for (int k = 0; k < MAC::Size; ++k) {
        const MC component = value.Harmonic(k);
        HarmonicsReport::Component& row = report.components[k];
        row.order = QString::number(k);
        row.re = DisplayFormat(component.Re(), locale);
        row.im = DisplayFormat(component.Im(), locale);
        row.modulus = DisplayFormat(component.Modulus(), locale);
        row.angle = DisplayFormat(component.ArgumentDeg(), locale);
    }
    report.rms = DisplayFormat(value.Rms(), locale);
    report.distortionRms = DisplayFormat(value.DistortionRms(), locale);
    report.thdFundamental = DisplayFormat(value.ThdFundamental(), locale);
    report.thdRms = DisplayFormat(value.ThdRms(), locale);
    return report;
}
