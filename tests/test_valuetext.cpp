// Values as the user reads them: one set of rules for the panel, the history, the copies, the
// report and the runner. Expected values worked out with python3 (cmath, '%.6g').

#include "sheet/valuetext.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const NumberLocale kEnglish = NumberLocale::English();
const NumberLocale kComma = NumberLocale::DecimalComma();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The angle range and the noise floor keep their defaults, so a test that uses this varies just
// notation and digits.
ValueTextOptions Options(ValueTextOptions::Notation notation, int digits = 6) {
    ValueTextOptions options;
    options.notation = notation;
    options.digits = digits;
    return options;
}

ValueTextOptions Signed() {
    ValueTextOptions options;
    options.angles = ValueTextOptions::AngleRange::Signed;
    return options;
}

constexpr auto Plain = ValueTextOptions::Notation::Plain;
constexpr auto Engineering = ValueTextOptions::Notation::Engineering;

// Plain text uses an exponent below 1e-5 and from 1E6 up. Engineering text takes the exponent in
// steps of three and writes it as a prefix where there is one, so 2.5e28, past the prefixes,
// becomes 25E27. The exponent is settled after rounding: 999999.6 to six digits is 1.00000E6 and
// turns into 1E6, and 999.9996 becomes 1k rather than 1000.
TEST(NumberText, SixSignificantDigitsPlainOrWithPrefixes) {
    const struct {
        const char* name;
        double value;
        const char* plain;
        const char* engineering;
    } rows[] = {
        {"zero, and a negative zero without its sign", 0.0, "0", "0"},
        {"negative zero", -0.0, "0", "0"},
        // 5/(2.2k + j·2π·50·22n): the old 4-decimal display showed 0.0023.
        {"a current in mA", 0.0022727272727272726, "0.00227273", "2.27273m"},
        // 1/470k: the old display showed 0.0000.
        {"1/470k", 2.1276595744680853e-06, "2.12766E-6", "2.12766\u00B5"},
        {"rounded to six digits", 1471.998027793256, "1472", "1.472k"},
        {"an exact value keeps no trailing zeros", 230.0, "230", "230"},
        {"negative", -4700.0, "-4700", "-4.7k"},
        {"below one", 0.5, "0.5", "500m"},
        {"the smallest fixed value", 1e-5, "0.00001", "10\u00B5"},
        {"past six integer digits", 1234567.0, "1.23457E6", "1.23457M"},
        {"rounding carries into a new digit", 999999.6, "1E6", "1M"},
        {"rounding carries into the next prefix", 999.9996, "1000", "1k"},
        {"nano", 47e-9, "4.7E-8", "47n"},
        {"negative and tiny", -1e-9, "-1E-9", "-1n"},
        {"the smallest prefix", 1e-24, "1E-24", "1y"},
        {"past the prefixes", 1.5e-27, "1.5E-27", "1.5E-27"},
        {"past the largest prefix", 2.5e28, "2.5E28", "25E27"},
        {"not a number", kNaN, "NAN", "NAN"},
        {"infinite", -kInf, "-INF", "-INF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NumberText(row.value, kEnglish, Options(Plain)).toStdString(), row.plain);
        EXPECT_EQ(NumberText(row.value, kEnglish, Options(Engineering)).toStdString(),
                  row.engineering);
    }
}

TEST(NumberText, DigitsAndDecimalSeparatorAreOptions) {
    EXPECT_EQ(NumberText(1.0 / 3.0, kEnglish, Options(Plain, 15)), "0.333333333333333");
    // Fifteen digits are still few enough to hide the binary rounding of 1e-9; seventeen would
    // show it as 1.0000000000000001E-9.
    EXPECT_EQ(NumberText(-1e-9, kEnglish, Options(Plain, 15)), "-1E-9");
    EXPECT_EQ(NumberText(0.0022727272727272726, kComma, Options(Plain)), "0,00227273");
    EXPECT_EQ(NumberText(0.0022727272727272726, kComma, Options(Engineering)), "2,27273m");
    EXPECT_EQ(NumberText(1234.5, kComma, Options(Plain)), "1234,5"); // no group separator
}

// Angles are rounded to four decimals, not to six digits, so 306.8699 keeps seven. The positive
// range runs from 0 to below 360, the signed one from above -180 to 180: atan2 gives -180 for the
// negative real axis from below, and both ranges show 180. In the fourth quadrant they differ by a
// full turn, 360 - 53.1301 = 306.8699. A part that is not finite gives a dash.
TEST(AngleText, InTheChosenRangeAndNeverRoundedOutOfIt) {
    const struct {
        const char* name;
        MC z;
        const char* positive;
        const char* signedAngle;
    } rows[] = {
        // atan2(-1e-9, 1) is -5.7e-8°: the panel showed 360.0000 and the copy 0.
        {"just below the positive real axis", MC(1, -1e-9), "0", "0"},
        {"first quadrant", MC(3, 4), "53.1301", "53.1301"},
        {"fourth quadrant", MC(3, -4), "306.8699", "-53.1301"},
        {"negative imaginary axis", MC(0, -1), "270", "-90"},
        {"negative real axis", MC(-1, 0), "180", "180"},
        {"negative real axis from below", MC(-1, -0.0), "180", "180"},
        {"zero", MC(), "0", "0"},
        {"a part not finite", MC(kNaN, 1), "—", "—"},
    };
    ValueTextOptions positive;
    positive.angles = ValueTextOptions::AngleRange::Positive;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AngleText(row.z, kEnglish, positive).toStdString(), row.positive);
        EXPECT_EQ(AngleText(row.z, kEnglish, Signed()).toStdString(), row.signedAngle);
    }
    EXPECT_EQ(AngleText(MC(3, 4), kComma, positive), "53,1301");
}

// The sign of the imaginary part becomes the joining sign and its magnitude follows the j. For 1 -
// j1E-9 the two forms differ in what they keep: the small part has its own significant digits,
// while the angle it causes, about -5.7E-8 degrees, rounds to 0.
TEST(ValueText, RectangularAndPolarTexts) {
    const struct {
        const char* name;
        MC z;
        const char* rectangular;
        const char* polar;
    } rows[] = {
        // 230 × conj(8∠-36.87°), by python3: 1471.998027793256 + j1104.002629604099,
        // 1840∠36.87°.
        {"power", MC(1471.998027793256, 1104.002629604099), "1472 + j1104", "1840∠36.87°"},
        {"a negative imaginary part", MC(3, -4), "3 - j4", "5∠-53.1301°"},
        {"the same value everywhere", MC(1, -1e-9), "1 - j1E-9", "1∠0°"},
        {"negative zeros", MC(-0.0, -0.0), "0 + j0", "0∠0°"},
    };
    // Default options give signed angles, as the expected 5∠-53.1301° shows.
    const ValueTextOptions options;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RectangularText(row.z, kEnglish, options).toStdString(), row.rectangular);
        EXPECT_EQ(PolarText(row.z, kEnglish, options).toStdString(), row.polar);
    }
    ValueTextOptions positive;
    positive.angles = ValueTextOptions::AngleRange::Positive;
    EXPECT_EQ(PolarText(MC(3, -4), kEnglish, positive), "5∠306.8699°");
    // Each part takes the prefix of its own size, so milli and pico stand side by side.
    EXPECT_EQ(RectangularText(MC(0.0022727272727272726, -7.139983303613166e-12), kEnglish,
                              Options(Engineering)),
              "2.27273m - j7.13998p");
}

// The series-RL sample's A - D: a residual of 1e-14 beside values of about 10 is noise.
TEST(NoiseFloor, ComponentsBelowItShowAsZeroWithAngleZero) {
    MC a[MAC::Size] = {MC(), MC(10, 3.1415926536), MC(10, 6.2831853072), MC(), MC()};
    MC residual[MAC::Size] = {MC(), MC(1e-14, -2e-15), MC(0, 1.7763568394002505e-15), MC(),
                              MC(-3.552713678800501e-15, 0)};
    MC broken[MAC::Size] = {MC(), MC(kInf, 0), MC(), MC(), MC()};
    const MAC letters[] = {MAC(a), MAC(residual), MAC(broken)};
    // A floor of a caller's: 1e-12 of |10 + j6.2831853072| = 11.810098120024827, by python3.
    const double floor = 11.810098120024827e-12;

    ValueTextOptions options;
    options.noiseFloor = floor;
    // Both parts, 1E-14 and -2E-15, lie under the floor of about 1.18E-11 and are shown as zero.
    // The angle has to follow the zeroed parts, or noise would still show a direction.
    const MC noise = residual[1];
    EXPECT_EQ(RectangularText(noise, kEnglish, options), "0 + j0");
    EXPECT_EQ(PolarText(noise, kEnglish, options), "0∠0°");
    // Without the floor it is a number like any other, with its own angle (-11.31°).
    EXPECT_EQ(PolarText(noise, kEnglish, ValueTextOptions()), "1.0198E-14∠-11.3099°");
    // Above the floor a small value stays.
    EXPECT_EQ(NumberText(ShownComponent(MC(1e-10, 0), options).Re(), kEnglish, options), "1E-10");
    // The floor is applied order by order. The largest part in this letter is 1E-14, so nothing of
    // it remains.
    const MAC shown = ShownValue(letters[1], options);
    for (int k = 0; k < MAC::Size; ++k) {
        EXPECT_TRUE(shown.Harmonic(k).Equals(MC())) << k;
    }
}

} // namespace

namespace {

// Significant digits are counted in the text from the first digit other than 0: "0.0012" has two,
// "0.0010" has two since the trailing zero counts, and "0.0001" has one and so hides 5.359e-5. The
// sign and the kind of decimal separator make no difference. A value of exactly 0 hides nothing,
// while 1e-300 shown as "0.0000" does.
TEST(TextHidesValue, FewerThanTwoSignificantDigitsOfANonZeroValue) {
    const struct {
        const char* text;
        double value;
        bool hides;
    } rows[] = {
        {"0.0001", 5.359e-5, true},  {"0.0000", 1e-7, true},    {"-0.0001", -1.2e-4, true},
        {"0,0001", 5.359e-5, true},  {"0.0012", 0.00123, false}, {"0.0000", 0, false},
        {"1.0000", 1, false},        {"230.0000", 230, false},  {"0.0010", 0.001, false},
        {"0.0000", 1e-300, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TextHidesValue(QString::fromLatin1(row.text), row.value), row.hides);
    }
}

} // namespace
