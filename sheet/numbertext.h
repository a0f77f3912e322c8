#pragma once

#include "sheet/numberlocale.h"

#include <QString>
#include <string>
#include <string_view>

class ConversionError;

// The number conversion of the evaluators: optional sign, digits, at most one decimal
// separator of the locale, optional exponent (E or e, optional sign, digits); nothing else.
// Also reads exactly the grouped texts that DisplayFormat writes, to the value they show.
// Throws ConversionError naming `text` on anything else.
double ConvertNumber(std::string_view utf8Text, const NumberLocale& locale);

// The working value's reads: ConvertNumber with blanks around the number allowed, narrowed to
// the nearest single-precision value. LenientRead gives 0 for an empty text.
float StrictRead(const QString& text, const NumberLocale& locale);
float LenientRead(const QString& text, const NumberLocale& locale);

// Fixed with exactly 4 decimals, at most 10 significant digits, group separators; exponent
// notation past 10 integer digits. A value that shows as zero has no minus sign.
QString DisplayFormat(double value, const NumberLocale& locale);

// General format with 15 significant digits, no group separators.
QString FullPrecisionFormat(double value, const NumberLocale& locale);

// A finite, non-zero `value` rounded to `significant` digits (1 to 17): its digits without
// trailing zeros, and the decimal exponent of the first one (1234.5 to 3 digits: "123", 3).
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
DecimalDigits RoundedDigits(double value, int significant);

// The shortest text that ConvertNumber reads back to `value` itself, for a result the sheet
// computes on with: no group separators; a negative number in fixed notation, since its
// exponent's sign could stand where the order formula's scan takes an operator; a positive
// one in exponent notation only where the general format takes it. Zero is "0".
QString RoundTripFormat(double value, const NumberLocale& locale);

// When `error`, a failed ConvertNumber of a text in `locale`, would not have happened in the
// other decimal convention: "'6.4000' is not a valid number with a decimal comma; the sheet
// seems to be written with a decimal point (ADVICE)", `quoted` standing for the text and
// `advice` naming the way to change the format. Empty otherwise. Nothing is read in the other
// convention but to say so.
QString WrongConventionMessage(const ConversionError& error, const QString& quoted,
                               const NumberLocale& locale, const QString& advice);
