#include "sheet/phasorlinetokens.h"

#include "sheet/phasorlinefunctions.h"
#include "sheet/quotedtext.h"
#include "sheet/siprefix.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string>

namespace {

using Kind = PhasorLineError::Kind;

bool IsLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Letters that may stand glued to a number: ASCII letters, the micro signs and the ohm signs.
bool IsGlueLetter(QChar c) {
    return IsLetter(c) || c == u'\u00B5' || c == u'\u03BC' || c == u'\u03A9' || c == u'\u2126';
}

int PrefixExponent(QChar c) {
    return SiPrefixExponent(c, SiPrefixReader::PhasorLine);
}

bool IsImaginaryUnit(QChar c) {
    return c == u'j' || c == u'i';
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsSymbol(QChar c) {
    switch (c.unicode()) {
    case u'+':
    case u'-':
    case u'*':
    case u'/':
    case u'^':
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'\u2220':
    case u'@':
    case u'\u00B0':
    case u';':
    case u',':
        return true;
    default:
        return false;
    }
}

// Units an engineer writes after a value; none is read, each is named in the refusal.
bool IsUnit(QStringView word) {
    static const char16_t* const units[] = {u"H",  u"F",  u"A",   u"V",      u"W",      u"s",
                                            u"Hz", u"VA", u"var", u"\u03A9", u"\u2126", u"ohm"};
    return std::any_of(std::begin(units), std::end(units),
                       [word](const char16_t* unit) { return word == QStringView(unit); });
}

// The second half of a pair of surrogates, which is no character of its own.
bool IsSecondHalf(QStringView text, qsizetype k) {
    return text[k].isLowSurrogate() && k > 0 && text[k - 1].isHighSurrogate();
}

char32_t CodePointAt(QStringView text, qsizetype index) {
    if (text[index].isHighSurrogate() && index + 1 < text.size() &&
        text[index + 1].isLowSurrogate()) {
        return QChar::surrogateToUcs4(text[index], text[index + 1]);
    }
    return text[index].unicode();
}

// A character as a message shows it: quoted, or by its code point when it cannot be seen (a
// blank other than the space, a control or format character, a lone surrogate, a mark).
QString Shown(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        if (c != U' ') {
            return QStringLiteral("U+") + QStringLiteral("%1")
                                              .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                                              .toUpper();
        }
        break;
    default:
        break;
    }
    return QLatin1Char('\'') + QString::fromUcs4(&c, 1) + QLatin1Char('\'');
}

using Decimal = LineDecimal;

// Beyond any double either way, and far from overflowing a long long however long the line.
constexpr long long ExponentCap = 1'000'000'000'000'000LL;

enum class Magnitude { InRange, TooLarge, TooSmall };

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The nearest double to a scanned number, or why there is none.
Magnitude ToDouble(const Decimal& d, double& value) {
    value = 0;
    if (d.digits.empty()) {
        return Magnitude::InRange;
    }
    // Up to 15 digits times or over an exact power of ten: one correctly rounded operation,
    // the same double as the general way below.
    const long long scale = d.exponent - static_cast<long long>(d.digits.size());
    if (d.digits.size() <= 15 && scale >= -22 && scale <= 22) {
        // Below 10^15, so exact as an integer and as a double alike.
        std::uint64_t whole = 0;
        for (const char digit : d.digits) {
            whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
        }
        const auto exact = static_cast<double>(whole);
        value = scale < 0 ? exact / ExactPowersOfTen[-scale] : exact * ExactPowersOfTen[scale];
        return Magnitude::InRange;
    }
    if (d.exponent > 400 || d.exponent < -400) {
        return d.exponent > 0 ? Magnitude::TooLarge : Magnitude::TooSmall;
    }
    const std::string text = "0." + d.digits + "e" + std::to_string(d.exponent);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        return d.exponent > 0 ? Magnitude::TooLarge : Magnitude::TooSmall;
    }
    return Magnitude::InRange;
}

// A number's fault, thrown inside the scanner and kept as the Fault token's.
struct NumberFault {
    PhasorLineError error;
};

// The locale's decimal separator; the two usual ones without an allocation.
QString DecimalSeparator(const NumberLocale& locale) {
    if (locale.decimal == ".") {
        return QStringLiteral(".");
    }
    return locale.decimal == "," ? QStringLiteral(",") : QString::fromStdString(locale.decimal);
}

} // namespace

// Past blanks or a token that was read: every character of those is one of the Basic
// Multilingual Plane (digits, letters, µ, Ω, the symbols), never half of a pair of surrogates.
inline void LineScanner::MoveTo(qsizetype index) {
    position_ += index - i_;
    i_ = index;
}

inline void LineScanner::SkipBlanks() {
    qsizetype k = i_;
    while (k < text_.size() && IsBlank(text_[k])) {
        ++k;
    }
    MoveTo(k);
}

inline bool LineScanner::IsDecimalAt(qsizetype index) const {
    if (!decimalChar_.isNull()) {
        return index < text_.size() && text_[index] == decimalChar_;
    }
    return text_.sliced(std::min(index, text_.size())).startsWith(decimal_);
}

inline bool LineScanner::StartsNumber(qsizetype index) const {
    return IsDigit(At(index)) || (IsDecimalAt(index) && IsDigit(At(index + decimal_.size())));
}

LineScanner::LineScanner(QStringView text, const NumberLocale& locale, qsizetype from)
    : text_(text), decimal_(DecimalSeparator(locale)),
      decimalChar_(decimal_.size() == 1 ? decimal_.at(0) : QChar()), i_(from) {
    for (qsizetype k = 0; k < from && k < text_.size(); ++k) {
        if (!IsSecondHalf(text_, k)) {
            ++position_;
        }
    }
    Scan();
}

void LineScanner::Advance() {
    if (token_.kind == LineTokenKind::End || token_.kind == LineTokenKind::Other ||
        token_.kind == LineTokenKind::Fault) {
        return;
    }
    MoveTo(token_.end);
    ++passed_;
    Scan();
}

void LineScanner::Scan() {
    SkipBlanks();
    token_ = LineToken();
    token_.index = i_;
    token_.position = position_;
    try {
        Next(token_);
    } catch (const NumberFault& fault) {
        token_.kind = LineTokenKind::Fault;
        fault_ = fault.error;
    }
}

void LineScanner::Next(LineToken& token) {
    const QChar c = At(i_);
    token.end = i_ + 1;
    if (i_ >= text_.size()) {
        token.kind = LineTokenKind::End;
        token.end = i_;
    } else if (StartsNumber(i_)) {
        token.kind = LineTokenKind::Number;
        token.digitIndex = i_;
        token.value = Number(i_, token.end, token.pi);
    } else if (IsLetter(c)) {
        Name(token);
    } else if (c == u'|' && At(i_ + 1) == u'|') {
        token.kind = LineTokenKind::Bars;
        token.end = i_ + 2;
    } else if (IsSymbol(c)) {
        token.kind = LineTokenKind::Symbol;
        token.symbol = c;
    } else {
        token.kind = LineTokenKind::Other;
    }
}

// Letters; letters and digits only where that is a function's name (pf1, q1); j or i right
// before a number is the imaginary unit times it (j4).
void LineScanner::Name(LineToken& token) {
    qsizetype end = i_;
    while (end < text_.size() && IsLetter(text_[end])) {
        ++end;
    }
    qsizetype withDigits = end;
    while (withDigits < text_.size() &&
           (IsLetter(text_[withDigits]) || IsDigit(text_[withDigits]))) {
        ++withDigits;
    }
    if (withDigits > end && FindLineFunction(text_.sliced(i_, withDigits - i_))) {
        end = withDigits;
    }
    token.kind = LineTokenKind::Name;
    token.end = end;
    if (end == i_ + 1 && IsImaginaryUnit(text_[i_]) && StartsNumber(end)) {
        token.kind = LineTokenKind::Number;
        token.digitIndex = end;
        const MC x = Number(end, token.end, token.pi);
        token.value = MC(-x.Im(), x.Re());
    }
}

// digits [separator digits] [e [sign] digits] [SI prefix] [j | i | pi]
MC LineScanner::Number(qsizetype at, qsizetype& end, bool& pi) {
    qsizetype k = at;
    Decimal decimal = ScanDigits(k);
    ScanExponent(k, decimal);
    const qsizetype wordAt = k;
    end = k;
    while (end < text_.size() && IsGlueLetter(text_[end])) {
        ++end;
    }
    const QStringView word = text_.sliced(wordAt, end - wordAt);
    // pi before pico-i: 2pi is 2π.
    pi = word.size() == 2 && word[0] == u'p' && word[1] == u'i';
    const int prefix = word.isEmpty() || pi ? 0 : PrefixExponent(word[0]);
    const bool prefixed =
        prefix != 0 && (word.size() == 1 || (word.size() == 2 && IsImaginaryUnit(word[1])));
    const bool imaginary =
        word.size() == 1 ? IsImaginaryUnit(word[0]) : prefixed && word.size() == 2;
    if (!word.isEmpty() && !prefixed && !imaginary && !pi) {
        FailGlued(at, wordAt, word);
    }
    if (prefixed && decimal.exponent > -ExponentCap && decimal.exponent < ExponentCap) {
        decimal.exponent += prefix;
    }
    double value = 0;
    switch (ToDouble(decimal, value)) {
    case Magnitude::TooLarge:
        Fail(Kind::NumberTooLarge, at,
             LineTr(QT_TRANSLATE_NOOP("PhasorLine", "the number is too large")));
    case Magnitude::TooSmall:
        Fail(Kind::NumberTooSmall, at,
             LineTr(QT_TRANSLATE_NOOP("PhasorLine", "the number is too small to hold")));
    case Magnitude::InRange:
        break;
    }
    if (pi) {
        value *= std::numbers::pi;
        if (std::isinf(value)) {
            Fail(Kind::NumberTooLarge, at,
                 LineTr(QT_TRANSLATE_NOOP("PhasorLine", "the number is too large")));
        }
    }
    return imaginary ? MC(0, value) : MC(value, 0);
}

// The digits and the decimal separator: 0.digits × 10^exponent, leading zeros dropped.
Decimal LineScanner::ScanDigits(qsizetype& k) const {
    Decimal d;
    while (IsDigit(At(k))) {
        const char digit = static_cast<char>(text_[k++].unicode());
        if (!d.digits.empty() || digit != '0') {
            d.digits += digit;
            ++d.exponent;
        }
    }
    if (IsDecimalAt(k)) {
        k += decimal_.size();
        while (IsDigit(At(k))) {
            const char digit = static_cast<char>(text_[k++].unicode());
            if (!d.digits.empty() || digit != '0') {
                d.digits += digit;
            } else {
                --d.exponent;
            }
        }
    }
    return d;
}

void LineScanner::ScanExponent(qsizetype& at, Decimal& d) const {
    if (At(at) != u'e' && At(at) != u'E') {
        return;
    }
    const qsizetype e = at;
    qsizetype k = at + 1;
    const bool negative = At(k) == u'-';
    if (At(k) == u'-' || At(k) == u'+') {
        ++k;
    }
    if (!IsDigit(At(k))) {
        Fail(Kind::ExponentWithoutDigits, e,
             LineTr(
                 QT_TRANSLATE_NOOP("PhasorLine", "the exponent of the number has no digits")));
    }
    long long exponent = 0;
    for (; IsDigit(At(k)); ++k) {
        exponent = std::min(exponent * 10 + (text_[k].unicode() - u'0'), ExponentCap);
    }
    d.exponent += negative ? -exponent : exponent;
    at = k;
}

// A number glued to letters that are neither a prefix, nor j, nor pi: 2A, 47mH, 3min.
[[noreturn]] void LineScanner::FailGlued(qsizetype numberAt, qsizetype wordAt, QStringView word) const {
    // A prefix before a unit is kept with the number: 47mH is 47m and H.
    const bool unitAfterPrefix =
        word.size() > 1 && PrefixExponent(word[0]) != 0 && IsUnit(word.sliced(1));
    const qsizetype split = unitAfterPrefix ? wordAt + 1 : wordAt;
    const QString number = CutForMessage(text_.sliced(numberAt, split - numberAt));
    const QString name = CutForMessage(text_.sliced(split, wordAt + word.size() - split));
    Fail(Kind::GluedName, split,
         LineTr(QT_TRANSLATE_NOOP("PhasorLine",
                                  "'%1' joins a number to a name: write %2*%3 for a product, "
                                  "or %2 alone (the line reads no units)"))
             .arg(number + name, number, name));
}

// A fault within the token that starts at i_.
[[noreturn]] void LineScanner::Fail(Kind kind, qsizetype index, const QString& reason) const {
    qsizetype position = position_;
    for (qsizetype k = i_; k < index && k < text_.size(); ++k) {
        if (!IsSecondHalf(text_, k)) {
            ++position;
        }
    }
    throw NumberFault{PhasorLineError(kind, position, reason)};
}

QString CutForMessage(QStringView text) {
    return text.size() <= QuotedLength ? text.toString()
                                       : text.first(QuotedLength).toString() + QChar(0x2026);
}

PhasorLineError UnexpectedAt(QStringView text, const NumberLocale& locale, qsizetype index,
                             qsizetype position) {
    if (index >= text.size()) {
        // Nothing stands there: what is missing is said by the caller; this is a safe default.
        return PhasorLineError(
            Kind::UnexpectedToken, position,
            LineTr(QT_TRANSLATE_NOOP("PhasorLine", "%1 cannot stand here")).arg(QString()));
    }
    if (text[index] == u'.' && locale.decimal == ",") {
        return PhasorLineError(
            Kind::DecimalPoint, position,
            LineTr(QT_TRANSLATE_NOOP("PhasorLine", "'.' cannot stand here: numbers are written "
                                                   "with a decimal comma, as 1,5")));
    }
    QString shown;
    if (IsLetter(text[index])) {
        qsizetype end = index;
        while (end < text.size() && IsLetter(text[end])) {
            ++end;
        }
        shown =
            QLatin1Char('\'') + CutForMessage(text.sliced(index, end - index)) + QLatin1Char('\'');
    } else {
        shown = Shown(CodePointAt(text, index));
    }
    return PhasorLineError(
        Kind::UnexpectedToken, position,
        LineTr(QT_TRANSLATE_NOOP("PhasorLine", "%1 cannot stand here")).arg(shown));
}
