#include "sheet/numbertext.h"

#include "sheet/errors.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Kept out of line so that the hot path of ConvertNumber stays small.
[[noreturn, gnu::noinline, gnu::cold]] void
Refuse(std::string_view utf8Text,
       ConversionError::Reason reason = ConversionError::Reason::NotANumber) {
    throw ConversionError(std::string(utf8Text), reason);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A cursor over the text being validated. The separators may be several bytes long.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos == text.size(); }
    bool Peek(char c) const { return pos < text.size() && text[pos] == c; }
    bool PeekDigit() const { return pos < text.size() && IsDigit(text[pos]); }
    bool Take(char c) {
        if (!Peek(c)) {
            return false;
        }
        ++pos;
        return true;
    }
    bool Take(std::string_view s) {
        if (s.empty() || text.substr(pos).substr(0, s.size()) != s) {
            return false;
        }
        pos += s.size();
        return true;
    }
    // Returns the run of digits starting here, possibly empty.
    std::string_view Digits() {
        const std::size_t start = pos;
        while (PeekDigit()) {
            ++pos;
        }
        return text.substr(start, pos - start);
    }
};

// The pieces of a number once its shape is known to be valid. The digit runs may be empty
// (but not both); `exponent` holds the exponent digits without their sign.
struct NumberParts {
    bool negative = false;
    bool exponentNegative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::string_view exponent;
    // The grouped display shape: integerDigits then spans the digits with separators in
    // between, which the copy drops.
    bool grouped = false;
};

// Sign, digits, at most one decimal separator, optional exponent: the ordinary shape.
bool ParsePlain(std::string_view text, const NumberLocale& locale, NumberParts& parts) {
    Cursor c{text};
    if (!c.Take('+')) {
        parts.negative = c.Take('-');
    }
    parts.integerDigits = c.Digits();
    if (c.Take(locale.decimal)) {
        parts.fractionDigits = c.Digits();
    }
    if (parts.integerDigits.empty() && parts.fractionDigits.empty()) {
        return false;
    }
    if (c.Take('e') || c.Take('E')) {
        if (!c.Take('+')) {
            parts.exponentNegative = c.Take('-');
        }
        parts.exponent = c.Digits();
        if (parts.exponent.empty()) {
            return false;
        }
    }
    return c.AtEnd();
}

// Exactly what DisplayFormat writes with grouping: [-]d{1,3}(G ddd)+ D dddd, with no leading
// zero and at most 10 integer digits (past that the display switches to an exponent).
bool ParseGrouped(std::string_view text, const NumberLocale& locale, NumberParts& parts) {
    if (locale.group.empty() || locale.group == locale.decimal) {
        return false;
    }
    Cursor c{text};
    parts.negative = c.Take('-');
    const std::size_t start = c.pos;
    const std::string_view lead = c.Digits();
    if (lead.empty() || lead.size() > 3 || lead.front() == '0') {
        return false;
    }
    int groups = 0;
    while (c.Take(locale.group)) {
        if (c.Digits().size() != 3) {
            return false;
        }
        ++groups;
    }
    constexpr std::size_t MaxIntegerDigits = 10;
    if (groups == 0 || lead.size() + 3 * static_cast<std::size_t>(groups) > MaxIntegerDigits) {
        return false;
    }
    parts.integerDigits = text.substr(start, c.pos - start);
    if (!c.Take(locale.decimal)) {
        return false;
    }
    parts.fractionDigits = c.Digits();
    parts.grouped = true;
    return parts.fractionDigits.size() == 4 && c.AtEnd();
}

// Writes the C-locale form of the parts (at most as long as the original text) into `out`.
std::size_t WriteAscii(const NumberParts& parts, char* out) {
    char* p = out;
    if (parts.negative) {
        *p++ = '-';
    }
    for (char ch : parts.integerDigits) {
        if (IsDigit(ch)) {
            *p++ = ch;
        }
    }
    if (!parts.fractionDigits.empty()) {
        *p++ = '.';
        for (char ch : parts.fractionDigits) {
            *p++ = ch;
        }
    }
    if (!parts.exponent.empty()) {
        *p++ = 'e';
        if (parts.exponentNegative) {
            *p++ = '-';
        }
        for (char ch : parts.exponent) {
            *p++ = ch;
        }
    }
    return static_cast<std::size_t>(p - out);
}

// from_chars reports both overflow and underflow as out of range. Tells them apart by the
// decimal magnitude of the text: a value of at least 1 can only have overflowed.
bool IsOverflow(const NumberParts& parts) {
    if (parts.grouped) {
        return true; // no exponent, at least 1000
    }
    long long magnitude = 0;
    const std::size_t firstInt = parts.integerDigits.find_first_not_of('0');
    if (firstInt != std::string_view::npos) {
        magnitude = static_cast<long long>(parts.integerDigits.size() - firstInt);
    } else {
        const std::size_t firstFrac = parts.fractionDigits.find_first_not_of('0');
        magnitude = firstFrac == std::string_view::npos ? 0 : -static_cast<long long>(firstFrac);
    }
    long long exponent = 0;
    for (char ch : parts.exponent) {
        exponent = std::min(exponent * 10 + (ch - '0'), 1'000'000'000LL);
    }
    return magnitude + (parts.exponentNegative ? -exponent : exponent) > 0;
}

double ConvertAscii(const char* first, const char* last, const NumberParts& parts,
                    std::string_view utf8Text) {
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (IsOverflow(parts)) {
            Refuse(utf8Text, ConversionError::Reason::TooLarge);
        }
        return parts.negative ? -0.0 : 0.0;
    }
    if (ec != std::errc() || ptr != last) {
        Refuse(utf8Text);
    }
    return value;
}

// The pieces of a scientific rendering to a number of digits (at most 17) or to the fewest
// that read back: significant digits with trailing zeros removed, and the decimal exponent of
// the first one.
struct Scientific {
    bool negative = false;
    std::array<char, 24> digits{};
    int count = 0;
    int exponent = 0;
};

// Splits what to_chars wrote in scientific notation into sign, digits and exponent.
Scientific SplitScientific(const char* first, const char* last) {
    Scientific s;
    const char* p = first;
    if (*p == '-') {
        s.negative = true;
        ++p;
    }
    for (; p != last && *p != 'e'; ++p) {
        if (IsDigit(*p)) {
            s.digits[static_cast<std::size_t>(s.count++)] = *p;
        }
    }
    ++p; // 'e'
    const bool expNegative = *p == '-';
    ++p;
    std::from_chars(p, last, s.exponent);
    if (expNegative) {
        s.exponent = -s.exponent;
    }
    return s;
}

Scientific ToScientific(double value, int significant) {
    std::array<char, 40> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, significant - 1);
    Scientific s = SplitScientific(buf.data(), res.ptr);
    // Next to the largest double, rounding up gives a text that reads as an overflow; round
    // toward zero there instead so that every text written reads back.
    if (s.exponent == 308) {
        std::array<char, 32> text{};
        text[0] = s.digits[0];
        text[1] = '.';
        std::copy_n(s.digits.data() + 1, s.count - 1, text.data() + 2);
        const auto end = std::copy_n("e308", 4, text.data() + s.count + 1);
        double check = 0.0;
        if (std::from_chars(text.data(), end, check).ec == std::errc::result_out_of_range) {
            for (int i = s.count - 1; i >= 0; --i) {
                auto& digit = s.digits[static_cast<std::size_t>(i)];
                if (digit != '0') {
                    --digit;
                    break;
                }
                digit = '9';
            }
        }
    }
    while (s.count > 1 && s.digits[static_cast<std::size_t>(s.count - 1)] == '0') {
        --s.count;
    }
    return s;
}

// Mantissa with the separator only when there are fractional digits, then E and the exponent
// without '+' or leading zeros: a '+' would read as an operator in a formula. For the same
// reason the '-' of a negative exponent must not stand at an odd place (counted in bytes, as
// the order formula's scan counts), where it would split the number; the mantissa then gets
// trailing zeros until it stands at an even one.
QString ExponentText(const Scientific& s, const NumberLocale& locale) {
    std::string out;
    if (s.negative) {
        out += '-';
    }
    out += s.digits[0];
    bool fraction = s.count > 1;
    if (fraction) {
        out += locale.decimal;
        out.append(s.digits.data() + 1, static_cast<std::size_t>(s.count - 1));
    }
    // The 'E' takes one place before the sign.
    while (s.exponent < 0 && out.size() % 2 == 0) {
        if (!fraction) {
            out += locale.decimal;
            fraction = true;
        }
        out += '0';
    }
    out += 'E';
    out += std::to_string(s.exponent);
    return QString::fromStdString(out);
}

// The digits in fixed-point notation: as many zeros as the exponent asks for, the separator
// only before fractional digits.
QString FixedText(const Scientific& s, const NumberLocale& locale) {
    const std::string_view digits(s.digits.data(), static_cast<std::size_t>(s.count));
    std::string out;
    if (s.negative) {
        out += '-';
    }
    if (s.exponent >= 0) {
        const auto wholeCount = static_cast<std::size_t>(s.exponent) + 1;
        out.append(digits.substr(0, std::min(wholeCount, digits.size())));
        if (digits.size() < wholeCount) {
            out.append(wholeCount - digits.size(), '0');
        } else if (digits.size() > wholeCount) {
            out += locale.decimal;
            out.append(digits.substr(wholeCount));
        }
    } else {
        out += '0';
        out += locale.decimal;
        out.append(static_cast<std::size_t>(-s.exponent - 1), '0');
        out.append(digits);
    }
    return QString::fromStdString(out);
}

QString NonFiniteText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Beyond this a double narrows to an infinite float (FLT_MAX plus half its last unit).
constexpr double kFloatOverflow = 0x1.ffffffp127;

} // namespace

double ConvertNumber(std::string_view utf8Text, const NumberLocale& locale) {
    NumberParts parts;
    if (!ParsePlain(utf8Text, locale, parts)) {
        parts = NumberParts{};
        if (!ParseGrouped(utf8Text, locale, parts)) {
            Refuse(utf8Text);
        }
    }
    // The ASCII copy is never longer than the text ('+' and group separators are dropped, a
    // separator becomes '.'), so short texts fit on the stack.
    std::array<char, 64> small;
    if (utf8Text.size() <= small.size()) {
        const std::size_t n = WriteAscii(parts, small.data());
        return ConvertAscii(small.data(), small.data() + n, parts, utf8Text);
    }
    std::string large(utf8Text.size(), '\0');
    const std::size_t n = WriteAscii(parts, large.data());
    return ConvertAscii(large.data(), large.data() + n, parts, utf8Text);
}

float StrictRead(const QString& text, const NumberLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        Refuse(text.toStdString());
    }
    const QByteArray utf8 = trimmed.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const double value = ConvertNumber(view, locale);
    // A number no float can hold is refused like one no double can hold.
    if (std::fabs(value) >= kFloatOverflow) {
        Refuse(view, ConversionError::Reason::TooLarge);
    }
    return static_cast<float>(value);
}

float LenientRead(const QString& text, const NumberLocale& locale) {
    if (text.trimmed().isEmpty()) {
        return 0.0f;
    }
    return StrictRead(text, locale);
}

QString DisplayFormat(double value, const NumberLocale& locale) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const double magnitude = std::fabs(value);
    // Integer digits before rounding; powers of ten up to 1e10 are exact doubles.
    int integerDigits = 1;
    for (double power = 10.0; integerDigits <= 10 && magnitude >= power; power *= 10.0) {
        ++integerDigits;
    }
    std::array<char, 48> buf{};
    std::size_t length = 0;
    if (integerDigits <= 10) {
        const int decimals = std::min(4, 10 - integerDigits);
        const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                       std::chars_format::fixed, decimals);
        length = static_cast<std::size_t>(res.ptr - buf.data());
    }
    const std::string_view fixed(buf.data(), length);
    const std::size_t point = std::min(fixed.find('.'), fixed.size());
    // Rounding may carry into a new integer digit; past ten of them, exponent notation.
    if (integerDigits > 10 || point > 10) {
        return ExponentText(ToScientific(value, 10), locale);
    }
    const std::string_view whole = fixed.substr(0, point);
    // After a carry the decimals are all zero, so cutting them keeps the value exact.
    const std::size_t kept = std::min<std::size_t>(
        point < fixed.size() ? fixed.size() - point - 1 : 0, 10 - whole.size());
    const std::string_view decimals = fixed.substr(std::min(point + 1, fixed.size()), kept);
    const bool showsZero = fixed.find_first_not_of("0.") == std::string_view::npos;

    std::string out;
    if (value < 0 && !showsZero) {
        out += '-';
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            out += locale.group;
        }
        out += whole[i];
    }
    out += locale.decimal;
    out.append(decimals);
    out.append(4 - decimals.size(), '0');
    return QString::fromStdString(out);
}

QString FullPrecisionFormat(double value, const NumberLocale& locale) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    const Scientific s = ToScientific(value, 15);
    if (s.exponent >= 15 || s.exponent < -5) {
        return ExponentText(s, locale);
    }
    return FixedText(s, locale);
}

DecimalDigits RoundedDigits(double value, int significant) {
    const Scientific s = ToScientific(value, std::clamp(significant, 1, 17));
    return {s.negative, std::string(s.digits.data(), static_cast<std::size_t>(s.count)),
            s.exponent};
}

QString RoundTripFormat(double value, const NumberLocale& locale) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    // Shortest scientific: the fewest digits that read back to the same double.
    std::array<char, 40> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    const Scientific s = SplitScientific(buf.data(), res.ptr);
    if (!s.negative && (s.exponent >= 15 || s.exponent < -5)) {
        return ExponentText(s, locale);
    }
    return FixedText(s, locale);
}

QString WrongConventionMessage(const ConversionError& error, const QString& quoted,
                               const NumberLocale& locale, const QString& advice) {
    const std::optional<NumberLocale> other = OtherDecimalConvention(locale);
    if (!other || error.Why() != ConversionError::Reason::NotANumber || error.Text().empty()) {
        return {};
    }
    try {
        ConvertNumber(error.Text(), *other);
    } catch (const ConversionError&) {
        return {};
    }
    return (other->decimal == "."
                ? QCoreApplication::translate("ConversionError",
                                              "%1 is not a valid number with a decimal comma; "
                                              "the sheet seems to be written with a decimal "
                                              "point (%2)")
                : QCoreApplication::translate("ConversionError",
                                              "%1 is not a valid number with a decimal point; "
                                              "the sheet seems to be written with a decimal "
                                              "comma (%2)"))
        .arg(quoted, advice);
}
