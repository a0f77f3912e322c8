#pragma once

#include "arith/harmonicmeasures.h"
#include "arith/mac.h"
#include "sheet/numberlocale.h"

#include <QString>
#include <array>

// A letter's five components and its harmonic measures as the display format writes them.
// The components are MAC's own; modulus and measures are those of harmonicmeasures.h, without
// intermediate squares, so that every finite value has a finite modulus and a true angle.
struct HarmonicsReport {
    struct Component {
        QString order;
        QString re;
        QString im;
        QString modulus;
        QString angle; // degrees, 0 to 360; "—" when a part is not finite
    };
    std::array<Component, MAC::Size> components;
    QString rms;
    QString distortionRms;
    QString thdFundamental; // percent of the fundamental; "—" when the fundamental is zero
    QString thdRms;         // percent of the RMS value; "—" when every harmonic is zero
    // Why a measure shows "—"; empty when it shows a number.
    QString thdFundamentalNote;
    QString thdRmsNote;
};

// The text of a measure that has no value.
inline const QString NoValue = QStringLiteral("—");

HarmonicsReport MakeHarmonicsReport(const MAC& value, const NumberLocale& locale);
