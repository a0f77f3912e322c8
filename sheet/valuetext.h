#pragma once

#include "arith/mac.h"
#include "arith/mc.h"
#include "sheet/numberlocale.h"

#include <QString>
#include <cstddef>

// Values as the user reads them: the Harmonics panel, the phasor line's history, the copies,
// the report and the runner all write them here, so that one value reads the same in each.
// These texts only show a value; the working value and the rows keep their own formats.
struct ValueTextOptions {
    enum class Notation {
        Plain,       // 0.00227273, 1.23457E-6
        Engineering, // 2.27273m: an exponent that is a multiple of 3, as an SI prefix
    };
    enum class AngleRange {
        Positive, // 0 to 360 degrees, the arithmetic's own range
        Signed,   // -180 to 180 degrees
    };

    int digits = 6; // significant digits of a number (1 to 17); angles to digits - 2 decimals
    Notation notation = Notation::Plain;
    // Every view of values reads angles in one range, as an engineer writes a lagging current:
    // -36.87°, not 323.13°.
    AngleRange angles = AngleRange::Signed;
    // A component whose modulus lies below this shows as 0 with angle 0. 0 shows every value
    // as it is; the sheet's letters come to the views with their rounding noise already zero
    // (TFBazaXE::ShownLetter), never by a floor of the whole sheet.
    double noiseFloor = 0;
};

// The options for a ratio (a power factor, a crest factor, a THD in %, a K-factor): never an
// SI prefix, since "906.464m" reads as a thousandth of something, not as 0.906.
ValueTextOptions RatioOptions(ValueTextOptions options);

// Whether a number's text shows fewer than two significant digits of `value`, which is not zero:
// a row's four decimals, "0.0001" for 5.36e-5 or "0.0000" for 1e-7, which a reader takes for
// 100 µ or for nothing.
bool TextHidesValue(const QString& text, double value);

// `z` as it is shown: zero when its modulus lies below the options' noise floor.
MC ShownComponent(const MC& z, const ValueTextOptions& options);
// `value` with every component as it is shown, for measures of what the user sees.
MAC ShownValue(const MAC& value, const ValueTextOptions& options);

// The text of a measure or an angle that has no value.
inline const QString NoValue = QStringLiteral("—");

// A number: "0", "-1.5", "2.27273m", "1.23457E-6"; "INF", "-INF" or "NAN" when not finite.
// No group separators: a copied number reads back as it is.
QString NumberText(double value, const NumberLocale& locale, const ValueTextOptions& options);
// The angle of a component as shown, in degrees in the options' range, without the degree
// sign: "36.8699", "-90". The rounded text stays in range (an angle just below 360 is "0", one
// of -180 is "180"); a zero component's angle is "0"; "—" when a part is not finite.
QString AngleText(const MC& z, const NumberLocale& locale, const ValueTextOptions& options);

// "1472 + j1104", "3 - j4".
QString RectangularText(const MC& z, const NumberLocale& locale, const ValueTextOptions& options);
// "1840∠36.8699°".
QString PolarText(const MC& z, const NumberLocale& locale, const ValueTextOptions& options);
