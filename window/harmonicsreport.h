#pragma once

#include "arith/mac.h"
#include "sheet/numberlocale.h"

#include <QString>
#include <array>

// A letter's five components and its harmonic measures as the display format writes them.
// Everything is computed by MC and MAC; this only formats.
struct HarmonicsReport {
    struct Component {
        QString order;
        QString re;
        QString im;
        QString modulus;
        QString angle; // degrees, 0 to 360
    };
    std::array<Component, MAC::Size> components;
    QString rms;
    QString distortionRms;
    QString thdFundamental; // percent of the fundamental
    QString thdRms;         // percent of the RMS value
};

HarmonicsReport MakeHarmonicsReport(const MAC& value, const NumberLocale& locale);
