#pragma once

#include "arith/harmonicmeasures.h"
#include "arith/mac.h"
#include "sheet/numberlocale.h"
#include "sheet/valuetext.h"

#include <QString>
#include <vector>

// A letter's components (orders 0 to its highest order N) and its harmonic measures (over orders
// 1 to N) as value texts write them. The
// components are those handed in (the views hand TFBazaXE::ShownLetter, rounding noise as
// zero), those below the options' noise floor, if any, as zero; modulus and
// measures are those of harmonicmeasures.h over the components as shown, without intermediate
// squares, so that every finite value has a finite modulus and a true angle.
struct HarmonicsReport {
    struct Component {
        QString order;
        QString re;
        QString im;
        QString modulus;
        QString angle; // degrees, -180 to 180; "—" when a part is not finite
        // The modulus in % of the fundamental's; "—" when the fundamental is zero or noise.
        QString percentOfFundamental;
    };
    std::vector<Component> components; // element k: order k
    int highestOrder = MAC::Size - 1;  // N: the measures are over orders 1 to N
    QString rms;
    QString distortionRms;
    // Percent of the fundamental; "—" when the fundamental is zero, or only noise.
    QString thdFundamental;
    QString thdRms; // percent of the RMS value; "—" when every harmonic is zero
    // Why a measure shows "—"; empty when it shows a number.
    QString thdFundamentalNote;
    QString thdRmsNote;
};

HarmonicsReport MakeHarmonicsReport(const MAC& value, const NumberLocale& locale,
                                    const ValueTextOptions& options);
// The same of a letter `raw` as it is `shown` (TFBazaXE::ShownLetter): a measure without a value
// whose reference is rounding noise says so.
HarmonicsReport MakeHarmonicsReport(const MAC& raw, const MAC& shown, const NumberLocale& locale,
                                    const ValueTextOptions& options);

// The words every view gives the measures and the component columns (the Harmonics panel, the
// report, the sheet as text), in the user's language.
enum class HarmonicMeasure { Rms, DistortionRms, ThdFundamental, ThdRms };
QString MeasureCaption(HarmonicMeasure measure);
enum class ComponentColumn { Order, Re, Im, Modulus, Angle, PercentOfFundamental };
QString ComponentColumnTitle(ComponentColumn column);
