/*
 * Turns numbers, angles and complex components into display text. A number is rounded to decimal
 * digits first, then laid out in plain or engineering notation, with the locale's separator
 * inserted as the digits are placed. Component texts first pass through the noise floor, so
 * magnitude and angle agree on what counts as zero, and then combine the number and angle texts.
 */
#include "sheet/valuetext.h"

#include "arith/harmonicmeasures.h"
#include "sheet/numbertext.h"
#include "sheet/siprefix.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string>

namespace {

// NaN must be tested first: it is not below zero, so the sign test alone would write it as INF.
QString NonFinite(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// `digits` with the decimal separator after the first `whole` of them, padded with zeros
// where the digits end before it.
std::string Placed(const std::string& digits, int whole, const NumberLocale& locale) {
    std::string out;
    // With no digit before the separator, -whole zeros follow it: digits 227273 with whole -2 give
    // 0.00227273.
    if (whole <= 0) {
        out = "0" + locale.decimal + std::string(static_cast<std::size_t>(-whole), '0') + digits;
        return out;
    }
    const auto count = static_cast<std::size_t>(whole);
    out = digits.substr(0, std::min(count, digits.size()));
    if (digits.size() < count) {
        out.append(count - digits.size(), '0');
    } else if (digits.size() > count) {
        out += locale.decimal;
        out.append(digits.substr(count));
    }
    return out;
}

// With 6 significant digits, exponent 5 is the last written in fixed notation (123456); exponent 6
// switches to E.
std::string PlainText(const DecimalDigits& d, int significant, const NumberLocale& locale) {
    // Exponent notation where fixed notation would need made-up zeros, or many leading ones.
    if (d.exponent >= significant || d.exponent < -5) {
        return Placed(d.digits, 1, locale) + 'E' + std::to_string(d.exponent);
    }
    return Placed(d.digits, d.exponent + 1, locale);
}

// Integer division truncates toward zero, so negative exponents get 2 added in size first to round
// down: -4 becomes -6, leaving three digits before the separator, and -3 stays -3, leaving one.
// Exponents without a prefix, such as 27, fall back to E notation.
std::string EngineeringText(const DecimalDigits& d, const NumberLocale& locale) {
    // The exponent down to a multiple of 3: one to three digits before the separator.
    const int exponent3 = d.exponent >= 0 ? d.exponent / 3 * 3 : -((2 - d.exponent) / 3 * 3);
    const std::string mantissa = Placed(d.digits, d.exponent - exponent3 + 1, locale);
    const char* prefix = WrittenSiPrefix(exponent3);
    if (prefix == nullptr) {
        return mantissa + 'E' + std::to_string(exponent3);
    }
    return mantissa + prefix;
}

// The angle of `z` in degrees, in the options' range, before rounding.
double AngleIn(const MC& z, ValueTextOptions::AngleRange range) {
    // An angle of 323.13 becomes -36.87 in the signed range, while exactly 180 stays 180.
    const double angle = HarmonicAngleDeg(z);
    return range == ValueTextOptions::AngleRange::Signed && angle > 180 ? angle - 360 : angle;
}

} // namespace

ValueTextOptions RatioOptions(ValueTextOptions options) {
    options.notation = ValueTextOptions::Notation::Plain;
    return options;
}

bool TextHidesValue(const QString& text, double value) {
    if (value == 0 || !std::isfinite(value)) {
        return false;
    }
    // Leading zeros don't count, but zeros after the first other digit do: "0.0001" shows one
    // digit and hides the value, "0.0010" shows two and does not.
    int significant = 0;
    for (const QChar c : text) {
        if (c.isDigit() && (significant > 0 || c != u'0')) {
            ++significant;
        } else if (c == u'e' || c == u'E') {
            break; // an exponent's digits are no digits of the value
        }
    }
    return significant < 2;
}

MC ShownComponent(const MC& z, const ValueTextOptions& options) {
    // The comparison is strict, so a floor of 0 changes nothing, and a NaN modulus fails it and
    // stays visible.
    return HarmonicModulus(z) < options.noiseFloor ? MC() : z;
}

MAC ShownValue(const MAC& value, const ValueTextOptions& options) {
    MC h[MAC::MaxOrder + 1];
    const std::span<const MC> components = value.Components();
    for (std::size_t k = 0; k < components.size(); ++k) {
        h[k] = ShownComponent(components[k], options);
    }
    return MAC(std::span<const MC>(h, components.size()));
}

QString NumberText(double value, const NumberLocale& locale, const ValueTextOptions& options) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // Catches negative zero too, which therefore gets no minus sign.
    if (value == 0) {
        return QStringLiteral("0");
    }
    const int significant = std::clamp(options.digits, 1, 17);
    const DecimalDigits d = RoundedDigits(value, significant);
    const std::string text = options.notation == ValueTextOptions::Notation::Engineering
                                 ? EngineeringText(d, locale)
                                 : PlainText(d, significant, locale);
    return QString::fromStdString(d.negative ? '-' + text : text);
}

QString AngleText(const MC& z, const NumberLocale& locale, const ValueTextOptions& options) {
    const MC shown = ShownComponent(z, options);
    if (!std::isfinite(shown.Re()) || !std::isfinite(shown.Im())) {
        return NoValue;
    }
    const int decimals = std::clamp(options.digits - 2, 0, 13);
    const double scale = std::pow(10.0, decimals);
    // Rounding comes before the range correction because it can reach the end itself: with 4
    // decimals 359.99996 becomes 360, which is then written as 0.
    double angle = std::round(AngleIn(shown, options.angles) * scale) / scale;
    // What rounds to the far end of the range is its near end.
    if (options.angles == ValueTextOptions::AngleRange::Positive && angle >= 360) {
        angle -= 360;
    } else if (options.angles == ValueTextOptions::AngleRange::Signed && angle <= -180) {
        angle += 360;
    }
    if (angle == 0) {
        return QStringLiteral("0"); // no minus sign on a zero
    }
    std::array<char, 48> buf{};
    // to_chars ignores the locale and writes a point, so the trimming below can look for '.'; the
    // locale's separator goes in last.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), angle,
                                   std::chars_format::fixed, decimals);
    std::string text(buf.data(), res.ptr);
    if (text.find('.') != std::string::npos) {
        // Stops at the point at the latest, so zeros of the whole part survive: "-90.0000" becomes
        // "-90." and then "-90".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, locale.decimal);
    }
    return QString::fromStdString(text);
}

QString RectangularText(const MC& z, const NumberLocale& locale, const ValueTextOptions& options) {
    const MC shown = ShownComponent(z, options);
    const double im = shown.Im();
    // The size is formatted without its sign, because the sign stands before the j: an imaginary
    // part of -4 gives "- j4".
    const QString magnitude = NumberText(std::fabs(im), locale, options);
    const bool negative = im < 0 && magnitude != QStringLiteral("0");
    return QStringLiteral("%1 %2 j%3")
        .arg(NumberText(shown.Re(), locale, options),
             negative ? QStringLiteral("-") : QStringLiteral("+"), magnitude);
}

QString PolarText(const MC& z, const NumberLocale& locale, const ValueTextOptions& options) {
    const MC shown = ShownComponent(z, options);
    return NumberText(HarmonicModulus(shown), locale, options) + QChar(0x2220) +
           AngleText(shown, locale, options) + QChar(0x00B0);
}
