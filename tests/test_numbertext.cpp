/*
 * Checks the passage of numbers between text and value in both directions. ConvertNumber is the
 * strict reader, and StrictRead and LenientRead add trimming and narrowing to float;
 * DisplayFormat, FullPrecisionFormat and RoundTripFormat write. The round-trip tests join the two
 * sides: what a format writes must be read back under the same locale, by ConvertNumber and, for
 * the two precise formats, by the order formula's evaluator too. The last tests cover the hint
 * about the wrong decimal convention, the quoting of texts in messages and the SI prefix table.
 */
#include "sheet/errors.h"
#include "sheet/evaluator.h"
#include "sheet/letterstore.h"
#include "sheet/numbertext.h"
#include "sheet/quotedtext.h"
#include "sheet/relationshipreading.h"
#include "sheet/siprefix.h"
#include "sheet/tonarrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

const NumberLocale kEnglish = NumberLocale::English();
// The decimal mark comes first and the group separator second, so "1.234,5679" is 1234.5679 here.
const NumberLocale kComma{",", "."};
// French style: comma decimals, narrow no-break space (U+202F) between groups.
const NumberLocale kNarrowSpace{",", "\u202F"};

// The message a refused text must carry, or "" when nothing was thrown.
std::string RefusalOf(std::string_view text, const NumberLocale& locale) {
    // The converted value is dropped because only the refusal matters. A text that is wrongly
    // accepted yields "", which matches neither expected message, so the caller's comparison
    // fails.
    try {
        ConvertNumber(text, locale);
    } catch (const ConversionError& e) {
        return e.what();
    }
    return "";
}

std::string Message(const std::string& text) {
    return "'" + text + "' is not a valid number";
}

// Separate from Message because a well-formed number beyond the range is refused for a different
// reason than a text that is no number, and the tests tell the two apart.
std::string TooLarge(const std::string& text) {
    return "'" + text + "' is too large";
}

// ---- ConvertNumber: accepted texts ----

struct Accepted {
    const char* text;
    double value;
};

// Group separators are accepted only in the shape DisplayFormat writes: full groups of three and
// exactly four decimals. Ungrouped numbers are free in their number of decimals and may carry an
// exponent.
TEST(ConvertNumber, AcceptsEnglishForms) {
    const Accepted rows[] = {
        {"0", 0.0},
        {"230", 230.0},
        {"007", 7.0},
        {"-0.002", -0.002},
        {"+1.5", 1.5},
        {"1.", 1.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"2e-3", 2e-3},
        {"1E5", 1e5},
        {"1e+5", 1e5},
        {"-2.5E-3", -2.5e-3},
        {"0.1", 0.1},
        {"1.79", 1.79},
        {"123456.789", 123456.789},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"4.9e-324", 4.9e-324},     // subnormal
        {"1e-400", 0.0},            // underflow gives zero
        {"0e999999999999999", 0.0}, // zero with a huge exponent is still zero
        // The grouped shape the display format writes.
        {"1,234.5679", 1234.5679},
        {"-5,000.0000", -5000.0},
        {"123,456,789.1000", 123456789.1},
        {"9,999,999,999.0000", 9999999999.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_DOUBLE_EQ(ConvertNumber(row.text, kEnglish), row.value);
    }
}

TEST(ConvertNumber, AcceptsCommaDecimalForms) {
    const Accepted rows[] = {
        {"1,5", 1.5},
        {"-0,5", -0.5},
        {",25", 0.25},
        {"2,5e-3", 2.5e-3},
        {"1.234,5679", 1234.5679},
        {"-1.000.000,0000", -1e6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_DOUBLE_EQ(ConvertNumber(row.text, kComma), row.value);
    }
    // U+202F takes three bytes in UTF-8, so these rows also show that a separator may be longer
    // than one char.
    EXPECT_DOUBLE_EQ(ConvertNumber("1\u202F234,5000", kNarrowSpace), 1234.5);
    EXPECT_DOUBLE_EQ(ConvertNumber("-12\u202F345\u202F678,9000", kNarrowSpace), -12345678.9);
}

TEST(ConvertNumber, ReadsNegativeZeroAndUnderflowWithSign) {
    // Negative zero compares equal to zero, so only signbit can show that the minus survived.
    EXPECT_TRUE(std::signbit(ConvertNumber("-0", kEnglish)));
    EXPECT_TRUE(std::signbit(ConvertNumber("-1e-400", kEnglish)));
    EXPECT_EQ(ConvertNumber("-1e-400", kEnglish), 0.0);
}

TEST(ConvertNumber, ReadsLongTexts) {
    // The 200 zeros put the digit 1 in decimal place 201, which gives 1.5e-201. The 300 nines
    // below are 1e300 less one, which as a double is 1e300.
    const std::string longZeros = "0." + std::string(200, '0') + "15";
    EXPECT_DOUBLE_EQ(ConvertNumber(longZeros, kEnglish), 1.5e-201);
    const std::string longDigits = std::string(300, '9');
    EXPECT_DOUBLE_EQ(ConvertNumber(longDigits, kEnglish), 1e300);
}

// ---- ConvertNumber: refused texts ----

struct Refused {
    const char* text;
    const NumberLocale* locale;
};

// Blanks are refused here because trimming belongs to StrictRead. Under the comma locale "1.500"
// is refused rather than read as 1500: without four decimals a separator could just as well be a
// misplaced decimal mark.
TEST(ConvertNumber, RefusesEverythingElseNamingTheText) {
    const Refused rows[] = {
        {"B*2", &kEnglish},
        {"", &kEnglish},
        {" 1", &kEnglish},
        {"1 ", &kEnglish},
        {"1 2", &kEnglish},
        {"- 1", &kEnglish},
        {"inf", &kEnglish},
        {"-inf", &kEnglish},
        {"infinity", &kEnglish},
        {"nan", &kEnglish},
        {"0x10", &kEnglish},
        {"1.2.3", &kEnglish},
        {"1e", &kEnglish},
        {"1e+", &kEnglish},
        {"1e-", &kEnglish},
        {"e5", &kEnglish},
        {".e5", &kEnglish},
        {"1e5.5", &kEnglish},
        {"1e5e5", &kEnglish},
        {".", &kEnglish},
        {"-", &kEnglish},
        {"+", &kEnglish},
        {"--1", &kEnglish},
        {"+-1", &kEnglish},
        {"1-", &kEnglish},
        {"1d", &kEnglish},
        {"1,5", &kEnglish},
        {"1.5", &kComma},
        {"A*1.5", &kComma},
        // Grouped texts that are not the display shape.
        {"1,234", &kEnglish},
        {"1,234.5", &kEnglish},
        {"1,234.56789", &kEnglish},
        {"12,34.5000", &kEnglish},
        {"1,2345.6789", &kEnglish},
        {"1234,567.0000", &kEnglish},
        {",234.5000", &kEnglish},
        {"1,,234.5000", &kEnglish},
        {"1,234,.5000", &kEnglish},
        {"+1,234.5000", &kEnglish},
        {"1,234.5000e2", &kEnglish},
        {"0,123.0000", &kEnglish}, // a leading zero group
        {"000,000.0000", &kEnglish},
        {"-0,000.0000", &kEnglish},
        {"10,000,000,000.0000", &kEnglish}, // 11 integer digits: the display uses an exponent
        {"1,234,567,890,123,456.0000", &kEnglish},
        {"0.123,0000", &kComma},
        {"1.500", &kComma},
        {"1.234,56", &kComma},
        {"1.234.5000", &kComma},
        {"1 234,5000", &kNarrowSpace}, // ordinary space is not the locale's separator
        {"1,5 ", &kNarrowSpace},
        {"\xEF\xBC\x91", &kEnglish}, // fullwidth digit one
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(RefusalOf(row.text, *row.locale), Message(row.text));
    }
    // Numbers, only too large for a double.
    for (const char* text : {"1e309", "-1e400", "1.7976931348623159e308"}) {
        // The last text lies just above the largest double, 1.7976931348623157e308, which the
        // accepted forms include, so the two rows together pin the limit from both sides.
        EXPECT_EQ(RefusalOf(text, kEnglish), TooLarge(text));
    }
}

TEST(ConvertNumber, RefusesEmbeddedNul) {
    // The explicit length keeps the NUL in the string; built from the literal alone it would be
    // "1" and would be accepted. The check uses Text() because what() is a C string and a
    // comparison through it would stop at the NUL.
    const std::string text("1\0", 2);
    try {
        ConvertNumber(text, kEnglish);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Text(), text);
    }
}

// ---- StrictRead and LenientRead ----

TEST(StrictRead, TrimsBlanksAndNarrowsToFloat) {
    EXPECT_EQ(StrictRead(" 230 ", kEnglish), 230.0f);
    EXPECT_EQ(StrictRead("\t-1.5\t", kEnglish), -1.5f);
    EXPECT_EQ(StrictRead("0.1", kEnglish), 0.1f);
    // Floats of this size lie 1/128 apart, and 123456.7890625 is the one nearest to 123456.789.
    EXPECT_EQ(StrictRead("123456.789", kEnglish), 123456.7890625f);
    EXPECT_EQ(StrictRead("1,5", kComma), 1.5f);
    EXPECT_EQ(StrictRead("5,000.0000", kEnglish), 5000.0f);
}

TEST(StrictRead, RefusesEmptyAndBadTexts) {
    // The message quotes the trimmed text, as " 1 2 " shows, except that a text of blanks alone is
    // quoted as it was typed. The range tested is that of float, so 1e39 is too large here
    // although ConvertNumber would accept it.
    const struct {
        const char* text;
        std::string message;
    } rows[] = {
        {"", Message("")},
        {"   ", Message("   ")},
        {"abc", Message("abc")},
        {" 1 2 ", Message("1 2")},
        {"1e39", TooLarge("1e39")}, // beyond single precision
        {"-1e39", TooLarge("-1e39")},
        {"1e400", TooLarge("1e400")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            StrictRead(QString::fromUtf8(row.text), kEnglish);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
    // This lies slightly below the largest float and rounds to it, so the range check must not
    // refuse it.
    EXPECT_EQ(StrictRead("3.4028234e38", kEnglish), std::numeric_limits<float>::max());
}

// Differs from StrictRead only for an empty or blank text, which counts as zero. Anything else
// that is no number still throws, so a typing error is not silently read as 0.
TEST(LenientRead, EmptyGivesZeroOtherwiseStrict) {
    EXPECT_EQ(LenientRead("", kEnglish), 0.0f);
    EXPECT_EQ(LenientRead("  \t", kEnglish), 0.0f);
    EXPECT_EQ(LenientRead(" 230 ", kEnglish), 230.0f);
    EXPECT_EQ(LenientRead("0.0001", kEnglish), 0.0001f);
    EXPECT_THROW(LenientRead("x", kEnglish), ConversionError);
    EXPECT_THROW(LenientRead("1.5", kComma), ConversionError);
}

// ---- DisplayFormat ----

struct Shown {
    // One value and its text under the English locale, used for both the display and the
    // full-precision tables.
    double value;
    const char* english;
};

// A value keeps at most four decimals and at most ten significant digits. 9999999.6789 has seven
// integer digits, so three decimals remain, 9999999.679, and a zero fills the fourth place.
// Grouping and the choice of notation follow the rounding: 999.99996 gains a separator as
// 1,000.0000, and 9999999999.6 rounds up to eleven integer digits and becomes 1E10. A negative
// value that rounds to zero loses its minus.
const Shown kDisplayRows[] = {
    {0.0, "0.0000"},
    {-0.0, "0.0000"},
    {-0.00001, "0.0000"},
    {-0.00005, "-0.0001"},
    {3.0, "3.0000"},
    {-0.5, "-0.5000"},
    {0.8660000000000001, "0.8660"},
    {1234.56789, "1,234.5679"},
    {5000.0, "5,000.0000"},
    {-5000.0, "-5,000.0000"},
    {999.99996, "1,000.0000"},
    {123456.7890625, "123,456.7891"},
    {999999.99996, "1,000,000.0000"},
    {9999999.6789, "9,999,999.6790"},
    {123456789.123, "123,456,789.1000"},
    {9999999999.4, "9,999,999,999.0000"},
    {1e-5, "0.0000"},
    {0.99999, "1.0000"},
    // Exponent notation past ten integer digits.
    {9999999999.6, "1E10"},
    {12345678901.0, "1.23456789E10"},
    {-2e15, "-2E15"},
    {1.5e300, "1.5E300"},
    {-98765432109876.0, "-9.876543211E13"},
};

TEST(DisplayFormat, EnglishTable) {
    for (const auto& row : kDisplayRows) {
        SCOPED_TRACE(row.english);
        EXPECT_EQ(DisplayFormat(row.value, kEnglish).toStdString(), row.english);
    }
}

TEST(DisplayFormat, UsesTheLocaleSeparators) {
    EXPECT_EQ(DisplayFormat(1234.56789, kComma), "1.234,5679");
    EXPECT_EQ(DisplayFormat(-123456789.123, kComma), "-123.456.789,1000");
    EXPECT_EQ(DisplayFormat(12345678901.0, kComma), "1,23456789E10");
    EXPECT_EQ(DisplayFormat(0.5, kComma), "0,5000");
    EXPECT_EQ(DisplayFormat(1234567.5, kNarrowSpace),
              QString::fromUtf8("1\u202F234\u202F567,5000"));
}

// Non-finite values are written as words, without decimals or separators. They are left out of the
// round-trip values below.
TEST(DisplayFormat, NonFiniteValues) {
    EXPECT_EQ(DisplayFormat(std::numeric_limits<double>::quiet_NaN(), kEnglish), "NAN");
    EXPECT_EQ(DisplayFormat(std::numeric_limits<double>::infinity(), kEnglish), "INF");
    EXPECT_EQ(DisplayFormat(-std::numeric_limits<double>::infinity(), kEnglish), "-INF");
}

// ---- FullPrecisionFormat ----

constexpr double kPi = 3.141592653589;

// Fifteen significant digits are kept, without trailing zeros. Plain notation runs from 0.00001 up
// to fifteen integer digits; 1e-6 and 1e15 are the first values on either side to take an
// exponent. The float rows show the digits of the widened float, so 2π·50 appears as
// 314.159271240234.
TEST(FullPrecisionFormat, Table) {
    const Shown rows[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {460.0, "460"},
        {-0.5, "-0.5"},
        {0.866, "0.866"},
        {0.00001, "0.00001"},
        {0.000015, "0.000015"},
        {1e-6, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-2.5e16, "-2.5E16"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {static_cast<float>(2 * kPi * 50 * 1.0), "314.159271240234"},
        {static_cast<float>(2 * kPi * 50 * 0.1f), "31.4159278869629"},
        {static_cast<float>(-1 / (2 * kPi * 50 * 0.0001f)), "-31.8309898376465"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.english);
        EXPECT_EQ(FullPrecisionFormat(row.value, kEnglish).toStdString(), row.english);
    }
}

TEST(FullPrecisionFormat, ReactancesFromReadTexts) {
    // The panel's inputs arrive as floats read from the field.
    const float inductance = StrictRead("0.1", kEnglish);
    const float capacitance = LenientRead("0.0001", kEnglish);
    // The cast to float is part of the expected text. The product is computed in double, and
    // without narrowing it the digits after the seventh would differ from 31.4159278869629.
    EXPECT_EQ(FullPrecisionFormat(static_cast<float>(2 * kPi * 50 * inductance), kEnglish),
              "31.4159278869629");
    EXPECT_EQ(FullPrecisionFormat(static_cast<float>(-1 / (2 * kPi * 50 * capacitance)), kEnglish),
              "-31.8309898376465");
}

// Unlike DisplayFormat this writes no group separators, so -1234567.25 changes only its decimal
// mark.
TEST(FullPrecisionFormat, UsesTheLocaleDecimalAndNoGroups) {
    EXPECT_EQ(FullPrecisionFormat(-1234567.25, kComma), "-1234567,25");
    EXPECT_EQ(FullPrecisionFormat(1.5e-7, kComma), "1,5E-7");
    EXPECT_EQ(FullPrecisionFormat(1234567.25, kNarrowSpace), "1234567,25");
}

// ---- Round trips ----

TEST(RoundTrip, LargestDoubleIsWrittenTowardZero) {
    // Rounding it up would write a text past the range that no read accepts.
    const double max = std::numeric_limits<double>::max();
    // The largest double begins 1.7976931348623157. Rounded to fifteen digits it would end in 232,
    // above the range, so the last digit is cut to 231; at ten digits 1.797693134 is likewise kept
    // instead of 1.797693135.
    EXPECT_EQ(FullPrecisionFormat(max, kEnglish), "1.79769313486231E308");
    EXPECT_EQ(FullPrecisionFormat(-max, kComma), "-1,79769313486231E308");
    EXPECT_EQ(DisplayFormat(max, kEnglish), "1.797693134E308");
    EXPECT_DOUBLE_EQ(ConvertNumber("1.79769313486231E308", kEnglish), 1.79769313486231e308);
    EXPECT_DOUBLE_EQ(ConvertNumber("1.797693134E308", kEnglish), 1.797693134e308);
}

// Covers zeros of both signs, carries in rounding, both notations, the smallest subnormal and
// values widened from float. Four tests share the list, so a value added here must be finite and
// must survive each format's round trip.
const double kRoundTripValues[] = {
    0.0,
    -0.0,
    1.0,
    -0.5,
    0.1,
    0.8660000000000001,
    1.0 / 3.0,
    -2.0 / 3.0,
    3.14159265358979,
    999.99996,
    1234.56789,
    -5000.0,
    123456.7890625,
    999999.99996,
    9999999.6789,
    123456789.123,
    9999999999.4,
    9999999999.6,
    12345678901.0,
    -98765432109876.0,
    1.5e300,
    1e-5,
    1.5e-7,
    -4.9e-324,
    static_cast<float>(2 * kPi * 50 * 1.0),
    static_cast<float>(-1 / (2 * kPi * 50 * 0.0001f)),
};

const NumberLocale* const kLocales[] = {&kEnglish, &kComma, &kNarrowSpace};

TEST(RoundTrip, DisplayTextReadsBackToTheValueShown) {
    for (const NumberLocale* locale : kLocales) {
        for (double value : kRoundTripValues) {
            const QString text = DisplayFormat(value, *locale);
            SCOPED_TRACE(text.toStdString());
            // Converting through UTF-8 keeps the narrow no-break space, which the reader expects
            // in that encoding.
            const double shown = ConvertNumber(text.toUtf8().toStdString(), *locale);
            // The value shown is locale-independent and writes the same text again.
            const double english =
                ConvertNumber(DisplayFormat(value, kEnglish).toStdString(), kEnglish);
            EXPECT_EQ(shown, english);
            EXPECT_EQ(DisplayFormat(shown, *locale), text);
            // It lies within half a unit of the last place kept (4 decimals or 10 digits).
            const double unit = std::max(1e-4, std::fabs(value) * 1e-9);
            EXPECT_LE(std::fabs(shown - value), unit / 2 * (1 + 1e-9));
        }
    }
}

TEST(RoundTrip, FullPrecisionTextReadsBackToFifteenDigits) {
    for (const NumberLocale* locale : kLocales) {
        for (double value : kRoundTripValues) {
            const QString text = FullPrecisionFormat(value, *locale);
            SCOPED_TRACE(text.toStdString());
            // Precision 14 in scientific form means one digit before the point and fourteen after
            // it, fifteen in all. Reading that back gives a reference that does not depend on
            // FullPrecisionFormat. The longest such text, with sign and three-digit exponent, has
            // 22 characters, so the buffer suffices.
            char digits[32];
            const auto end = std::to_chars(digits, digits + sizeof digits, value,
                                           std::chars_format::scientific, 14);
            double fifteen = 0;
            std::from_chars(digits, end.ptr, fifteen);
            EXPECT_EQ(ConvertNumber(text.toUtf8().toStdString(), *locale), fifteen);
        }
    }
}

// A grid row of M to O, or a reactance stored into a row, comes back as an order formula when
// its row is a value row; the formula's scan must read the whole number, however small.
TEST(RoundTrip, FullPrecisionTextReadsBackAsAnOrderFormula) {
    std::vector<double> values(std::begin(kRoundTripValues), std::end(kRoundTripValues));
    // The extra values are mostly tiny and several are negative, because the minus of an exponent
    // is where a formula scan could mistake part of a number for an operator.
    values.insert(values.end(), {1.25e-7, -1.5e-7, -1e-6, 1.0 / 3.0 * 1e-8, -2.5e-300,
                                 static_cast<float>(2 * kPi * 50 * 1e-9f)});
    // EvaluateOrderFormula is given only a text and a locale, so the letter store and its current
    // order are set up beside it. The object letters is not used by name but stays alive through
    // both loops.
    LetterStore store;
    store.CurrentOrder = 1;
    const ActiveLetterStore letters(store);
    for (const NumberLocale* locale : kLocales) {
        for (double value : values) {
            const QString text = FullPrecisionFormat(value, *locale);
            SCOPED_TRACE(text.toStdString());
            // The two readers must agree on the text. Neither is compared with the original value,
            // because fifteen digits do not always identify a double.
            EXPECT_EQ(EvaluateOrderFormula(ToNarrow(text), *locale),
                      ConvertNumber(text.toUtf8().toStdString(), *locale));
        }
    }
}

// The working value after the phasor line: every digit the double needs, and no more, in a
// form both reads of the sheet take back without a note.
TEST(RoundTripFormat, ShortestTextThatReadsBackExactly) {
    std::vector<double> values(std::begin(kRoundTripValues), std::end(kRoundTripValues));
    // 5/(2.2k + j·2π·50·22n) and 1/470k, by python3: the old 4-decimal texts were 0.0023 and
    // 0.0000.
    values.insert(values.end(),
                  {0.0022727272727272726, -7.139983303613166e-12, 2.1276595744680853e-06, -1e-9,
                   1e20, -1.5e300, std::numeric_limits<double>::max(),
                   -std::numeric_limits<double>::denorm_min()});
    LetterStore store;
    store.CurrentOrder = 1;
    const ActiveLetterStore letters(store);
    for (const NumberLocale* locale : kLocales) {
        for (double value : values) {
            const QString text = RoundTripFormat(value, *locale);
            SCOPED_TRACE(text.toStdString());
            const std::string utf8 = text.toUtf8().toStdString();
            // Here the original value itself must come back, unlike in the fifteen-digit test
            // above, through both the plain reader and the order formula, and the latter must
            // raise no diagnostic.
            EXPECT_EQ(ConvertNumber(utf8, *locale), value);
            EXPECT_EQ(EvaluateOrderFormula(ToNarrow(text), *locale), value);
            EXPECT_EQ(ReadOrderFormula(text, *locale).State(), Diagnostic::None);
            // No digit more than reading back needs.
            char shortest[32];
            // Without a precision, to_chars writes the fewest digits that read back to the same
            // double, which makes it the reference for the length. The exponent is cut off so that
            // only the mantissa's digits are counted.
            const auto end = std::to_chars(shortest, shortest + sizeof shortest, value,
                                           std::chars_format::scientific);
            const std::string mantissa(shortest, std::find(shortest, end.ptr, 'e'));
            // Counts the digits from the first non-zero one to the last, skipping the decimal
            // mark, so leading zeros and a padding zero do not matter. Both 2.12765957446808530E-6
            // and its shortest form 2.1276595744680853e-06 count 17. Zero has no such digit and
            // counts 0, which also keeps npos out of the iterator arithmetic.
            const auto significant = [](const std::string& t) {
                const std::string digits = t.substr(0, t.find_first_of("eE"));
                const std::size_t first = digits.find_first_of("123456789");
                const std::size_t last = digits.find_last_of("123456789");
                return first == std::string::npos
                           ? 0
                           : std::count_if(digits.begin() + static_cast<long>(first),
                                           digits.begin() + static_cast<long>(last) + 1,
                                           [](char c) { return c >= '0' && c <= '9'; });
            };
            EXPECT_EQ(significant(utf8), significant(mantissa));
            // Negative values are written out in full, however long: -1e20 becomes a minus and 21
            // digits, while 1e20 stays 1E20.
            if (value < 0) {
                EXPECT_FALSE(text.contains(QLatin1Char('E'))) << "a negative number's exponent";
            }
        }
    }
}

// Pins the exact texts, which the round-trip test leaves open. The locale changes the decimal mark
// alone, and no group separators appear even in 1471.998027793435.
TEST(RoundTripFormat, Shapes) {
    const struct {
        double value;
        const char* english;
        const char* comma;
    } rows[] = {
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {0.0022727272727272726, "0.0022727272727272726", "0,0022727272727272726"},
        {-7.139983303613166e-12, "-0.000000000007139983303613166",
         "-0,000000000007139983303613166"},
        // A zero more puts the exponent's sign where the order formula's scan takes no
        // operator.
        {2.1276595744680853e-06, "2.12765957446808530E-6", "2,12765957446808530E-6"},
        {1471.998027793435, "1471.998027793435", "1471,998027793435"},
        {-5000.0, "-5000", "-5000"},
        {1e20, "1E20", "1E20"},
        {-1e20, "-100000000000000000000", "-100000000000000000000"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(RoundTripFormat(row.value, kEnglish).toStdString(), row.english);
        EXPECT_EQ(RoundTripFormat(row.value, kComma).toStdString(), row.comma);
    }
}

} // namespace

namespace {

// ---- Quoting a text in a message ----

// A text refused for want of a number, that the other decimal convention reads: the message
// says which convention the text seems to use. Anything else gets no such message.
TEST(WrongConventionMessage, OnlyForTextsTheOtherConventionReads) {
    // A hint needs two things: the text is refused under its own locale, and the opposite point or
    // comma convention reads it. "1,2.3" and "1e400" fail under both, so they get none. The last
    // row uses a locale with neither mark, for which there is no opposite convention to name.
    const struct {
        const char* name;
        const char* text;
        NumberLocale locale;
        const char* expected; // "" for no hint
    } cases[] = {
        {"point text, comma locale", "6.4000", kComma,
         "'q' is not a valid number with a decimal comma; the sheet seems to be written with a "
         "decimal point (advice)"},
        {"comma text, point locale", "6,4", kEnglish,
         "'q' is not a valid number with a decimal point; the sheet seems to be written with a "
         "decimal comma (advice)"},
        {"grouped comma display, point locale", "1.234,5000", kEnglish,
         "'q' is not a valid number with a decimal point; the sheet seems to be written with a "
         "decimal comma (advice)"},
        {"grouped point display, comma locale", "-1,234.5000", kComma,
         "'q' is not a valid number with a decimal comma; the sheet seems to be written with a "
         "decimal point (advice)"},
        {"no number in either", "12x", kEnglish, ""},
        {"bad in both", "1,2.3", kComma, ""},
        {"too large in both", "1e400", kEnglish, ""},
        {"neither point nor comma decimals", "6.4", NumberLocale{"\u066B", "\u066C"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NumberLocale& locale = c.locale;
        try {
            // The text must be refused first, because the hint is built from the exception. If it
            // were read, the case would prove nothing, hence the added failure.
            ConvertNumber(c.text, locale);
            ADD_FAILURE() << "read";
        } catch (const ConversionError& e) {
            // The quoted text and the advice are passed in by the caller, so the message holds 'q'
            // and "advice" rather than the text under test.
            EXPECT_EQ(
                WrongConventionMessage(e, QStringLiteral("'q'"), locale, QStringLiteral("advice"))
                    .toStdString(),
                c.expected);
        }
    }
}

TEST(QuotedText, CutsAfterSixtyWholeCharactersAndShowsControls) {
    // With 59 letters before it this is the sixtieth character but occupies units 60 and 61. A cut
    // counted in UTF-16 units would split the pair, whereas the expected text keeps it whole and
    // drops only the b.
    const QString grinning = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const struct {
        const char* name;
        QString text;
        QString quoted;
    } rows[] = {
        {"short", "1x", "'1x'"},
        {"sixty", QString(60, 'a'), "'" + QString(60, 'a') + "'"},
        {"sixty-one", QString(61, 'a'), "'" + QString(60, 'a') + "\u2026'"},
        {"pair at the cut", QString(59, 'a') + grinning + "b",
         "'" + QString(59, 'a') + grinning + "\u2026'"},
        {"controls", "a\tb\nc\rd\x01\x7f", "'a\\tb\\nc\\rd\\x01\\x7f'"},
        {"C1 and separators", "\u0085\u2028", "'\\u0085\\u2028'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QuotedText(row.text), row.quoted);
    }
}

} // namespace

// One prefix table, three users: values are written with y ... Y (µ for micro), the phasor line
// reads p n u µ μ m k, the L,C panel the same without k.
TEST(SiPrefix, EachUserHasItsOwnSetFromTheOneTable) {
    // The expected power of ten for one letter under each reader, where 0 means that the reader
    // does not take the letter as a prefix.
    struct Case {
        char16_t letter;
        int line;
        int lc;
    };
    // Micro is read in three spellings, the letter u, U+00B5 and U+03BC, which look alike or stand
    // in for one another. Case matters: m is -3, but M is no prefix for either reader. The letter
    // k is the one on which the two readers differ.
    const Case cases[] = {{u'p', -12, -12},    {u'n', -9, -9}, {u'u', -6, -6}, {u'\u00B5', -6, -6},
                          {u'\u03BC', -6, -6}, {u'm', -3, -3}, {u'k', 3, 0},   {u'M', 0, 0},
                          {u'f', 0, 0},        {u'G', 0, 0},   {u'x', 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(QChar(c.letter)).toStdString());
        EXPECT_EQ(SiPrefixExponent(QChar(c.letter), SiPrefixReader::PhasorLine), c.line);
        EXPECT_EQ(SiPrefixExponent(QChar(c.letter), SiPrefixReader::LCValue), c.lc);
    }
    // Writing covers more exponents than either reader accepts. Exponent 0 gives an empty string,
    // a valid prefix that adds nothing.
    EXPECT_STREQ(WrittenSiPrefix(-24), "y");
    EXPECT_STREQ(WrittenSiPrefix(-6), "\u00B5");
    EXPECT_STREQ(WrittenSiPrefix(0), "");
    EXPECT_STREQ(WrittenSiPrefix(24), "Y");
    // A null pointer means that no prefix exists, either because the exponent is past the table's
    // end or because it is no multiple of three. A caller must test for it before using the result
    // as text.
    EXPECT_EQ(WrittenSiPrefix(27), nullptr);
    EXPECT_EQ(WrittenSiPrefix(-4), nullptr);
}
