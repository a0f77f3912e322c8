/*
 * Writes a letter's components and harmonic measures as texts, and supplies the captions for them.
 * The shorter overload derives the shown value from the raw one and passes both on. The longer one
 * takes its figures from the shown value and consults the raw one only to explain a missing
 * percentage: noise shown as 0, or a true zero.
 */
#include "window/harmonicsreport.h"

#include <QCoreApplication>
#include <cmath>
#include <optional>

HarmonicsReport MakeHarmonicsReport(const MAC& raw, const NumberLocale& locale,
                                    const ValueTextOptions& options) {
    return MakeHarmonicsReport(raw, ShownValue(raw, options), locale, options);
}

HarmonicsReport MakeHarmonicsReport(const MAC& raw, const MAC& value, const NumberLocale& locale,
                                    const ValueTextOptions& options) {
    const auto number = [&locale, &options](double x) { return NumberText(x, locale, options); };
    // Expects a number already in percent and scales nothing; only the options differ from those
    // of `number`.
    const auto percent = [&locale, &options](double x) {
        return NumberText(x, locale, RatioOptions(options));
    };
    HarmonicsReport report;
    report.highestOrder = value.HighestOrder();
    // One element more than the highest order, because order 0 has a row too: highest order 50
    // gives 51 rows.
    report.components.resize(static_cast<std::size_t>(value.HighestOrder()) + 1);
    for (int k = 0; k <= value.HighestOrder(); ++k) {
        const MC component = value.Harmonic(k);
        HarmonicsReport::Component& row = report.components[static_cast<std::size_t>(k)];
        row.order = QString::number(k);
        row.re = number(component.Re());
        row.im = number(component.Im());
        row.modulus = number(HarmonicModulus(component));
        row.angle = AngleText(component, locale, options);
        const double fundamental = HarmonicModulus(value.Harmonic(1));
        row.percentOfFundamental =
            fundamental > 0 && std::isfinite(fundamental)
                ? percent(HarmonicModulus(component) / fundamental * 100)
                : NoValue;
    }
    report.rms = number(HarmonicRms(value));
    report.distortionRms = number(HarmonicDistortionRms(value));
    // Why a percentage has no value: nothing to take it of, or only rounding noise.
    const auto why = [](bool noise, const char* zero) {
        // `zero` is a literal marked at the call, so it can be translated here through the
        // pointer.
        return noise ? QCoreApplication::translate(
                           "HarmonicsReport",
                           "Within the rounding of the operations that made them, values are "
                           "rounding noise and shown as 0: there is nothing to take a percentage "
                           "of.")
                     : QCoreApplication::translate("HarmonicsReport", zero);
    };
    // Without a value the note depends on the raw letter. If that still yields a THD, its
    // fundamental was there and only became 0 as noise; if it yields none either, the note says
    // that the fundamental is zero. The note stays empty when there is a number.
    if (const std::optional<double> thd = HarmonicThdFundamental(value)) {
        report.thdFundamental = percent(*thd);
    } else {
        report.thdFundamental = NoValue;
        report.thdFundamentalNote =
            why(HarmonicThdFundamental(raw).has_value(),
                QT_TRANSLATE_NOOP("HarmonicsReport", "The fundamental is zero: there is nothing "
                                                     "to take a percentage of."));
    }
    // The same choice with the RMS value as reference, which is missing only when no harmonic is
    // left.
    if (const std::optional<double> thd = HarmonicThdRms(value)) {
        report.thdRms = percent(*thd);
    } else {
        report.thdRms = NoValue;
        report.thdRmsNote =
            why(HarmonicThdRms(raw).has_value(),
                QT_TRANSLATE_NOOP("HarmonicsReport", "Every harmonic is zero: there is nothing "
                                                     "to take a percentage of."));
    }
    return report;
}

QString MeasureCaption(HarmonicMeasure measure) {
    // Indexed by the enumerator's value, so the order must follow HarmonicMeasure: ThdFundamental
    // is 2 and finds the third caption. The array holds sources only and the lookup happens at
    // each call, so a change of language takes effect.
    static const char* const captions[] = {
        QT_TRANSLATE_NOOP("HarmonicsReport", "RMS"),
        QT_TRANSLATE_NOOP("HarmonicsReport", "Distortion RMS"),
        QT_TRANSLATE_NOOP("HarmonicsReport", "THD (% of fundamental)"),
        QT_TRANSLATE_NOOP("HarmonicsReport", "THD (% of RMS)"),
    };
    return QCoreApplication::translate("HarmonicsReport", captions[static_cast<int>(measure)]);
}

// "Re" and "Im" are not looked up; the other titles are. Angle is the case that leaves the switch
// for the last return.
QString ComponentColumnTitle(ComponentColumn column) {
    switch (column) {
    case ComponentColumn::Order:
        return QCoreApplication::translate("HarmonicsReport", "Order");
    case ComponentColumn::Re:
        return QStringLiteral("Re");
    case ComponentColumn::Im:
        return QStringLiteral("Im");
    case ComponentColumn::Modulus:
        return QCoreApplication::translate("HarmonicsReport", "Modulus");
    case ComponentColumn::PercentOfFundamental:
        return QCoreApplication::translate("HarmonicsReport", "% of fundamental");
    case ComponentColumn::Angle:
        break;
    }
    return QCoreApplication::translate("HarmonicsReport", "Angle (°)");
}
