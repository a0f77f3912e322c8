#include "sheet/phasorline.h"

#include "arith/harmonicmeasures.h"
#include "sheet/quotedtext.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = PhasorLineError::Kind;

const char* const Context = "PhasorLine";

QString Tr(const char* text) {
    return QCoreApplication::translate(Context, text);
}

// The arithmetic is MC's own, so that what the line and a relationship both compute comes out
// the same to the last bit. A vector holds orders 0 to the evaluation's highest order
// (HighestOrder). The default five live in the vector itself, as they always did; more go to the
// heap, so that the recursion's frames stay small enough for PhasorLineNestingLimit levels.
class Vector {
public:
    Vector() : count_(std::clamp(HighestOrder, MAC::Size - 1, MAC::MaxOrder) + 1) {
        if (count_ > MAC::Size) {
            heap_.resize(static_cast<std::size_t>(count_));
        }
    }
    Vector(const Vector&) = default;
    Vector(Vector&&) noexcept = default;
    Vector& operator=(const Vector&) = default;
    Vector& operator=(Vector&&) noexcept = default;
    MC* begin() { return heap_.empty() ? inline_.data() : heap_.data(); }
    MC* end() { return begin() + count_; }
    const MC* begin() const { return heap_.empty() ? inline_.data() : heap_.data(); }
    const MC* end() const { return begin() + count_; }
    MC& operator[](int k) { return begin()[k]; }
    const MC& operator[](int k) const { return begin()[k]; }
    int size() const { return count_; }
    void fill(const MC& z) { std::fill(begin(), end(), z); }

private:
    int count_;
    std::array<MC, MAC::Size> inline_;
    std::vector<MC> heap_;
};

Vector Uniform(const MC& z) {
    Vector v;
    v.fill(z);
    return v;
}

bool IsZero(const MC& z) {
    return z.Re() == 0 && z.Im() == 0;
}

bool IsFinite(const MC& z) {
    return std::isfinite(z.Re()) && std::isfinite(z.Im());
}

// A value whose larger part is normal: its reciprocal can be formed from it without loss.
bool IsNormalSize(const MC& z) {
    return IsFinite(z) &&
           std::max(std::fabs(z.Re()), std::fabs(z.Im())) >= std::numeric_limits<double>::min();
}

// The same value with +0 for a zero part: -4 - j0 (a division's or conj's result) is -4, and
// must not pick the other side of a branch cut.
MC PlusZeros(const MC& z) {
    return MC(z.Re() == 0 ? 0.0 : z.Re(), z.Im() == 0 ? 0.0 : z.Im());
}

MC Scaled(const MC& z, int exponent) {
    return MC(std::scalbn(z.Re(), exponent), std::scalbn(z.Im(), exponent));
}

int LargestExponent(const MC& x, const MC& y) {
    return std::ilogb(
        std::max({std::fabs(x.Re()), std::fabs(x.Im()), std::fabs(y.Re()), std::fabs(y.Im())}));
}

// The rotation operator 1∠120°: (0, a, a², a³, a⁴, …) with a = -0.5 + j√3/2, each power exact
// to the nearest double (they repeat every third order). The sheet's letter store keeps its own
// a = -0.5 + j0.866.
Vector RotationPowers() {
    constexpr double half = std::numbers::sqrt3 / 2;
    const MC period[3] = {MC(1, 0), MC(-0.5, half), MC(-0.5, -half)};
    Vector v;
    for (int k = 1; k < v.size(); ++k) {
        v[k] = period[k % 3];
    }
    return v;
}

Vector Orders() {
    Vector v;
    for (int k = 0; k < v.size(); ++k) {
        v[k] = MC(k, 0);
    }
    return v;
}

MC WholePower(const MC& z, unsigned long n) {
    MC result(1, 0);
    MC base = z;
    for (; n > 0; n >>= 1) {
        if (n & 1) {
            result = result.Multiply(base);
        }
        base = base.Multiply(base);
    }
    return result;
}

// z^x for a real x and a z that is not zero. A whole exponent is repeated multiplication, so
// that (1+j)^2 is 2j exactly; a negative one is the reciprocal of that power, or, where that
// power leaves the range of doubles, the power of the reciprocal. Any other exponent goes
// through the polar form.
MC RealPower(const MC& z, double x) {
    if (x == std::trunc(x) && std::fabs(x) <= 64) {
        const auto n = static_cast<unsigned long>(std::fabs(x));
        const MC power = WholePower(z, n);
        if (x >= 0) {
            return power;
        }
        return IsNormalSize(power) ? Quotient(MC(1, 0), power)
                                   : WholePower(Quotient(MC(1, 0), z), n);
    }
    const std::complex<double> r = std::pow(std::complex<double>(z.Re(), z.Im()), x);
    return MC(r.real(), r.imag());
}

// x ∥ y = x·y / (x + y) for a sum that is not zero; where the product or the sum leaves the
// range of doubles, both are scaled by a power of two first (x ∥ y scales as they do).
MC ParallelOf(const MC& x, const MC& y) {
    const MC product = x.Multiply(y);
    const MC sum = x.Add(y);
    if (IsFinite(sum) && (IsNormalSize(product) || IsZero(x) || IsZero(y))) {
        return Quotient(product, sum);
    }
    const int exponent = LargestExponent(x, y);
    const MC xs = Scaled(x, -exponent);
    const MC ys = Scaled(y, -exponent);
    return Scaled(Quotient(xs.Multiply(ys), xs.Add(ys)), exponent);
}

MAC ToMac(const Vector& v) {
    return MAC(std::span<const MC>(v.begin(), v.end()));
}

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
    switch (c.unicode()) {
    case u'p':
        return -12;
    case u'n':
        return -9;
    case u'u':
    case u'\u00B5': // micro sign
    case u'\u03BC': // Greek mu
        return -6;
    case u'm':
        return -3;
    case u'k':
        return 3;
    default:
        return 0;
    }
}

bool IsImaginaryUnit(QChar c) {
    return c == u'j' || c == u'i';
}

// Units an engineer writes after a value; none is read, each is named in the refusal.
bool IsUnit(QStringView word) {
    static const char16_t* const units[] = {u"H",  u"F",  u"A",   u"V",      u"W",      u"s",
                                            u"Hz", u"VA", u"var", u"\u03A9", u"\u2126", u"ohm"};
    return std::any_of(std::begin(units), std::end(units),
                       [word](const char16_t* unit) { return word == QStringView(unit); });
}

// A character as a message shows it: quoted, or by its code point when it cannot be seen (a
// blank other than the space, a control or format character, a lone surrogate, a mark).
QString Shown(char32_t c) {
    const QChar::Category category = QChar::category(c);
    switch (category) {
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

// A name or number as a message shows it: whole, or its first characters and "…".
QString Cut(QStringView text) {
    return text.size() <= QuotedLength ? text.toString()
                                       : text.first(QuotedLength).toString() + QChar(0x2026);
}

// A decimal number as scanned: 0.digits × 10^exponent, digits without leading zeros.
struct Decimal {
    std::string digits;
    long long exponent = 0;
};

// Beyond any double either way, and far from overflowing a long long however long the line.
constexpr long long ExponentCap = 1'000'000'000'000'000LL;

enum class Magnitude { InRange, TooLarge, TooSmall };

// The nearest double to a scanned number, or why there is none.
Magnitude ToDouble(const Decimal& d, double& value) {
    value = 0;
    if (d.digits.empty()) {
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

enum class Function { None, Conj, Re, Im, Abs, Arg, Sqrt, Rms, Thd };

Function FunctionNamed(QStringView name) {
    static const std::pair<const char16_t*, Function> names[] = {
        {u"conj", Function::Conj}, {u"re", Function::Re},   {u"im", Function::Im},
        {u"abs", Function::Abs},   {u"arg", Function::Arg}, {u"sqrt", Function::Sqrt},
        {u"rms", Function::Rms},   {u"thd", Function::Thd},
    };
    for (const auto& [text, function] : names) {
        if (name == QStringView(text)) {
            return function;
        }
    }
    return Function::None;
}

// One component through a function of one argument that works component by component.
MC ApplyToComponent(Function function, const MC& z) {
    switch (function) {
    case Function::Conj:
        return z.Conjugate();
    case Function::Re:
        return MC(z.Re(), 0);
    case Function::Im:
        return MC(z.Im(), 0);
    case Function::Abs:
        return MC(HarmonicModulus(z), 0);
    case Function::Arg:
        return MC(HarmonicAngleDeg(PlusZeros(z)), 0);
    case Function::Sqrt: {
        const std::complex<double> r =
            std::sqrt(std::complex<double>(PlusZeros(z).Re(), PlusZeros(z).Im()));
        return MC(r.real(), r.imag());
    }
    default:
        return z;
    }
}

class Parser {
public:
    Parser(QStringView text, const NumberLocale& locale, std::span<const MAC, LetterCount> letters)
        : text_(text), decimal_(QString::fromStdString(locale.decimal)), letters_(letters) {}

    Vector Line() {
        Vector v = Sum();
        if (Peek() == u')') {
            Fail(Kind::UnopenedParenthesis, i_,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "')' has no '(' before it")));
        }
        if (i_ < text_.size()) {
            FailUnexpected(i_);
        }
        return v;
    }

private:
    // One level of nesting, counted while it lasts; the one past the limit is refused at its
    // opening token.
    class Nest {
    public:
        Nest(Parser& parser, qsizetype at) : parser_(parser) {
            if (++parser_.depth_ > PhasorLineNestingLimit) {
                parser_.Fail(
                    Kind::NestingTooDeep, at,
                    Tr(QT_TRANSLATE_NOOP("PhasorLine", "the line nests deeper than %1 levels"))
                        .arg(PhasorLineNestingLimit));
            }
        }
        ~Nest() { --parser_.depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Parser& parser_;
    };

    // The place as the user counts it: characters from 1, a pair of surrogates being one.
    qsizetype PositionOf(qsizetype index) const {
        qsizetype position = 1;
        for (qsizetype k = 0; k < index && k < text_.size(); ++k) {
            if (!(text_[k].isLowSurrogate() && k > 0 && text_[k - 1].isHighSurrogate())) {
                ++position;
            }
        }
        return position;
    }

    [[noreturn]] void Fail(Kind kind, qsizetype index, const QString& reason) const {
        throw PhasorLineError(kind, PositionOf(index), reason);
    }

    char32_t CodePointAt(qsizetype index) const {
        if (text_[index].isHighSurrogate() && index + 1 < text_.size() &&
            text_[index + 1].isLowSurrogate()) {
            return QChar::surrogateToUcs4(text_[index], text_[index + 1]);
        }
        return text_[index].unicode();
    }

    // What stands at `index` cannot stand there: a name is named whole, anything else by its
    // character; a '.' where numbers have a decimal comma gets the advice.
    [[noreturn]] void FailUnexpected(qsizetype index) const {
        if (text_[index] == u'.' && decimal_ == QStringLiteral(",")) {
            Fail(Kind::DecimalPoint, index,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "'.' cannot stand here: numbers are written "
                                                    "with a decimal comma, as 1,5")));
        }
        QString shown;
        if (IsLetter(text_[index])) {
            qsizetype end = index;
            while (end < text_.size() && IsLetter(text_[end])) {
                ++end;
            }
            shown = QLatin1Char('\'') + Cut(text_.sliced(index, end - index)) + QLatin1Char('\'');
        } else {
            shown = Shown(CodePointAt(index));
        }
        Fail(Kind::UnexpectedToken, index,
             Tr(QT_TRANSLATE_NOOP("PhasorLine", "%1 cannot stand here")).arg(shown));
    }

    // An operand should start at `at`.
    [[noreturn]] void FailNoOperand(qsizetype at) const {
        const QChar c = At(at);
        if (c == u')' && openParentheses_ == 0) {
            Fail(Kind::UnopenedParenthesis, at,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "')' has no '(' before it")));
        }
        static const QStringView operators = u"+-*/^|)][\u2220@";
        if (c.isNull() || operators.contains(c)) {
            Fail(Kind::MissingOperand, at,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "a number, a letter or '(' is missing")));
        }
        FailUnexpected(at);
    }

    // The closing `close` of what opened at `open`: missing at the end of the line, anything
    // else in its place is what cannot stand there.
    void Close(QChar close, qsizetype open) {
        if (Peek() == close) {
            ++i_;
            return;
        }
        if (i_ < text_.size()) {
            FailUnexpected(i_);
        }
        if (close == u']') {
            Fail(Kind::UnclosedBracket, open,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "'[' has no ']' after it")));
        }
        Fail(Kind::UnclosedParenthesis, open,
             Tr(QT_TRANSLATE_NOOP("PhasorLine", "'(' has no ')' after it")));
    }

    void CheckFinite(const Vector& v, qsizetype at, const QString& operation) const {
        for (const MC& z : v) {
            if (!IsFinite(z)) {
                Fail(Kind::Overflow, at,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine", "the result of '%1' is too large to hold"))
                         .arg(operation));
            }
        }
    }

    [[noreturn]] void FailDivisionByZero(qsizetype at, int order) const {
        Fail(Kind::DivisionByZero, at,
             Tr(QT_TRANSLATE_NOOP("PhasorLine", "division by zero at harmonic order %1"))
                 .arg(order));
    }

    void SkipBlanks() {
        while (i_ < text_.size() && (text_[i_] == u' ' || text_[i_] == u'\t')) {
            ++i_;
        }
    }

    QChar Peek() {
        SkipBlanks();
        return At(i_);
    }

    QChar At(qsizetype index) const { return index < text_.size() ? text_[index] : QChar(); }

    bool IsDecimalAt(qsizetype index) const {
        return text_.sliced(std::min(index, text_.size())).startsWith(decimal_);
    }

    bool StartsNumber(qsizetype index) const {
        return IsDigit(At(index)) || (IsDecimalAt(index) && IsDigit(At(index + decimal_.size())));
    }

    Vector Sum() {
        Vector v = Parallel();
        for (QChar c = Peek(); c == u'+' || c == u'-'; c = Peek()) {
            const qsizetype at = i_++;
            const Vector w = Parallel();
            for (int k = 0; k < v.size(); ++k) {
                v[k] = c == u'+' ? v[k].Add(w[k]) : v[k].Subtract(w[k]);
            }
            CheckFinite(v, at, QString(c));
        }
        return v;
    }

    Vector Parallel() {
        Vector v = Product();
        while (Peek() == u'|' && At(i_ + 1) == u'|') {
            const qsizetype at = i_;
            i_ += 2;
            const Vector w = Product();
            for (int k = 0; k < v.size(); ++k) {
                if (IsZero(v[k]) && IsZero(w[k])) {
                    v[k] = MC(); // two short circuits in parallel are a short circuit
                } else if (!IsZero(v[k].Add(w[k]))) {
                    v[k] = ParallelOf(v[k], w[k]);
                } else if (k == 0) {
                    v[k] = MC();
                } else {
                    FailDivisionByZero(at, k);
                }
            }
            CheckFinite(v, at, QStringLiteral("||"));
        }
        return v;
    }

    Vector Product() {
        Vector v = Signed();
        for (QChar c = Peek(); c == u'*' || c == u'/'; c = Peek()) {
            const qsizetype at = i_++;
            const Vector w = Signed();
            for (int k = 0; k < v.size(); ++k) {
                v[k] = c == u'*' ? v[k].Multiply(w[k]) : Divide(v[k], w[k], k, at);
            }
            CheckFinite(v, at, QString(c));
        }
        return v;
    }

    // Component 0 lies outside the harmonic set: letters carry 0 there, and a division of
    // two letters must not fail on it. It comes out 0; at every other order a zero divisor fails.
    MC Divide(const MC& x, const MC& y, int k, qsizetype at) const {
        if (!IsZero(y)) {
            return Quotient(x, y);
        }
        if (k == 0) {
            return MC();
        }
        FailDivisionByZero(at, k);
    }

    Vector Signed() {
        const QChar c = Peek();
        if (c != u'-' && c != u'+') {
            return Polar();
        }
        const Nest nest(*this, i_);
        ++i_;
        Vector v = Signed();
        if (c == u'-') {
            // 0 - z, not (-re, -im): a negative zero would put sqrt(-4) on the wrong side
            // of its branch cut.
            for (MC& z : v) {
                z = MC().Subtract(z);
            }
        }
        return v;
    }

    Vector Polar() {
        Vector v = Power();
        const QChar c = Peek();
        if (c != u'\u2220' && c != u'@') {
            return v;
        }
        const qsizetype at = i_++;
        Peek();
        const qsizetype angleAt = i_;
        bool negative = false;
        for (QChar sign = Peek(); sign == u'-' || sign == u'+'; sign = Peek()) {
            negative ^= sign == u'-';
            ++i_;
        }
        const Vector angle = Power();
        if (Peek() == u'\u00B0') {
            ++i_;
        }
        for (int k = 0; k < v.size(); ++k) {
            if (angle[k].Im() != 0) {
                Fail(Kind::ComplexAngle, angleAt,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine", "an angle is a real number of degrees")));
            }
            const double degrees = negative ? -angle[k].Re() : angle[k].Re();
            // The working value's own conversion, with the program's Pi; for a real modulus
            // the product is exactly FromPolarDeg's, and a complex one is turned as well.
            v[k] = v[k].Multiply(MC(1, degrees == 0 ? 0.0 : degrees).FromPolarDeg());
        }
        CheckFinite(v, at, QString(c));
        return v;
    }

    Vector Power() {
        Vector v = Postfix();
        const qsizetype after = i_;
        if (Peek() != u'^') {
            return v;
        }
        const qsizetype caret = i_;
        if (piEnd_ >= 0 && piEnd_ <= after &&
            text_.sliced(piEnd_, after - piEnd_).trimmed().isEmpty()) {
            const QString glued =
                Cut(text_.sliced(piStart_, piEnd_ - piStart_ - 2)) + QStringLiteral("pi");
            Fail(Kind::AmbiguousPower, caret,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                      "'%1^' can be read two ways: write (%1)^ or %2*pi^"))
                     .arg(glued, glued.chopped(2)));
        }
        const Nest nest(*this, caret);
        ++i_;
        Peek();
        const qsizetype exponentAt = i_;
        const Vector exponent = Signed();
        for (int k = 0; k < v.size(); ++k) {
            if (exponent[k].Im() != 0) {
                Fail(Kind::ComplexExponent, exponentAt,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine", "an exponent is a real number")));
            }
            v[k] = Raise(v[k], exponent[k].Re(), k, caret);
        }
        CheckFinite(v, caret, QStringLiteral("^"));
        return v;
    }

    MC Raise(const MC& base, double x, int k, qsizetype caret) const {
        const MC z = PlusZeros(base);
        if (!IsZero(z)) {
            return RealPower(z, x);
        }
        if (x > 0) {
            return MC();
        }
        if (x == 0) {
            return MC(1, 0);
        }
        if (k == 0) {
            return MC();
        }
        FailDivisionByZero(caret, k);
    }

    Vector Postfix() {
        Vector v = Primary();
        while (Peek() == u'[') {
            const qsizetype open = i_;
            const Nest nest(*this, open);
            ++i_;
            Peek();
            const qsizetype indexAt = i_;
            const Vector index = Sum();
            Close(u']', open);
            const MC k = index[1];
            const int highest = v.size() - 1;
            const bool whole =
                k.Im() == 0 && k.Re() >= 0 && k.Re() <= highest && k.Re() == std::trunc(k.Re());
            bool uniform = true;
            for (const MC& z : index) {
                uniform = uniform && z.Re() == k.Re() && z.Im() == k.Im();
            }
            if (!whole || !uniform) {
                Fail(Kind::ComponentIndex, indexAt,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                          "a component is chosen by a whole number from 0 to %1"))
                         .arg(highest));
            }
            v = Uniform(v[static_cast<int>(k.Re())]);
        }
        return v;
    }

    Vector Primary() {
        const QChar c = Peek();
        if (c == u'(') {
            const qsizetype open = i_;
            const Nest nest(*this, open);
            ++i_;
            ++openParentheses_;
            const Vector v = Sum();
            Close(u')', open);
            --openParentheses_;
            return v;
        }
        if (StartsNumber(i_)) {
            return Uniform(Number());
        }
        if (IsLetter(c)) {
            return Named();
        }
        FailNoOperand(i_);
    }

    Vector Named() {
        const qsizetype at = i_;
        qsizetype end = i_;
        while (end < text_.size() && IsLetter(text_[end])) {
            ++end;
        }
        const QStringView name = text_.sliced(i_, end - i_);
        i_ = end;
        if (name.size() == 1) {
            return Letter(name[0], at);
        }
        if (name == u"pi") {
            return Uniform(MC(std::numbers::pi, 0));
        }
        return Call(name, at);
    }

    Vector Letter(QChar letter, qsizetype at) {
        if (letter >= u'A' && letter <= u'O') {
            Vector v;
            const MAC& value = letters_[letter.unicode() - u'A'];
            for (int k = 0; k < v.size(); ++k) {
                v[k] = value.Harmonic(k);
                if (!IsFinite(v[k])) {
                    Fail(Kind::LetterNotFinite, at,
                         Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                              "'%1' is not a finite number since the last RUN"))
                             .arg(letter));
                }
            }
            return v;
        }
        if (letter == u'a') {
            return RotationPowers();
        }
        if (letter == u'n') {
            return Orders();
        }
        if (IsImaginaryUnit(letter)) {
            // j4: the imaginary unit right before a number.
            if (StartsNumber(i_)) {
                const MC x = Number();
                return Uniform(MC(-x.Im(), x.Re()));
            }
            return Uniform(MC(0, 1));
        }
        Fail(Kind::UnknownLetter, at,
             Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' is not a letter of the sheet")).arg(letter));
    }

    Vector Call(QStringView name, qsizetype at) {
        const Function function = FunctionNamed(name);
        if (function == Function::None) {
            Fail(Kind::UnknownName, at,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' is not a name the line knows"))
                     .arg(Cut(name)));
        }
        if (Peek() != u'(') {
            Fail(Kind::ArgumentWithoutParentheses, at,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' needs its argument in parentheses"))
                     .arg(name));
        }
        const qsizetype open = i_;
        const Nest nest(*this, open);
        ++i_;
        ++openParentheses_;
        const Vector argument = Sum();
        Close(u')', open);
        --openParentheses_;
        Vector v = Apply(function, argument, at);
        CheckFinite(v, at, name.toString());
        return v;
    }

    Vector Apply(Function function, const Vector& x, qsizetype at) const {
        if (function == Function::Rms || function == Function::Thd) {
            return Measure(function, x, at);
        }
        Vector v;
        for (int k = 0; k < v.size(); ++k) {
            v[k] = ApplyToComponent(function, x[k]);
        }
        return v;
    }

    // rms or thd; apart, so that the harmonic vector it makes takes no room in every nested
    // call's frame.
    [[gnu::noinline]] Vector Measure(Function function, const Vector& x, qsizetype at) const {
        if (function == Function::Rms) {
            return Uniform(MC(HarmonicRms(ToMac(x)), 0));
        }
        const std::optional<double> thd = HarmonicThdFundamental(ToMac(x));
        if (!thd) {
            Fail(Kind::ZeroFundamental, at,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "the fundamental is zero: THD has no value")));
        }
        return Uniform(MC(*thd, 0));
    }

    // digits [separator digits] [e [sign] digits] [SI prefix] [j | i | pi]
    MC Number() {
        const qsizetype at = i_;
        Decimal decimal = ScanDigits();
        ScanExponent(decimal);
        const qsizetype wordAt = i_;
        qsizetype end = i_;
        while (end < text_.size() && IsGlueLetter(text_[end])) {
            ++end;
        }
        const QStringView word = text_.sliced(wordAt, end - wordAt);
        // pi before pico-i: 2pi is 2π.
        const bool pi = word == u"pi";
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
        i_ = end;
        double value = 0;
        switch (ToDouble(decimal, value)) {
        case Magnitude::TooLarge:
            Fail(Kind::NumberTooLarge, at,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "the number is too large")));
        case Magnitude::TooSmall:
            Fail(Kind::NumberTooSmall, at,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "the number is too small to hold")));
        case Magnitude::InRange:
            break;
        }
        if (pi) {
            piStart_ = at;
            piEnd_ = i_;
            value *= std::numbers::pi;
            if (std::isinf(value)) {
                Fail(Kind::NumberTooLarge, at,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine", "the number is too large")));
            }
        }
        return imaginary ? MC(0, value) : MC(value, 0);
    }

    // The digits and the decimal separator: 0.digits × 10^exponent, leading zeros dropped.
    Decimal ScanDigits() {
        Decimal d;
        while (IsDigit(At(i_))) {
            const char digit = static_cast<char>(text_[i_++].unicode());
            if (!d.digits.empty() || digit != '0') {
                d.digits += digit;
                ++d.exponent;
            }
        }
        if (IsDecimalAt(i_)) {
            i_ += decimal_.size();
            while (IsDigit(At(i_))) {
                const char digit = static_cast<char>(text_[i_++].unicode());
                if (!d.digits.empty() || digit != '0') {
                    d.digits += digit;
                } else {
                    --d.exponent;
                }
            }
        }
        return d;
    }

    void ScanExponent(Decimal& d) {
        if (At(i_) != u'e' && At(i_) != u'E') {
            return;
        }
        const qsizetype e = i_;
        qsizetype k = i_ + 1;
        const bool negative = At(k) == u'-';
        if (At(k) == u'-' || At(k) == u'+') {
            ++k;
        }
        if (!IsDigit(At(k))) {
            Fail(Kind::ExponentWithoutDigits, e,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "the exponent of the number has no digits")));
        }
        long long exponent = 0;
        for (; IsDigit(At(k)); ++k) {
            exponent = std::min(exponent * 10 + (text_[k].unicode() - u'0'), ExponentCap);
        }
        d.exponent += negative ? -exponent : exponent;
        i_ = k;
    }

    // A number glued to letters that are neither a prefix, nor j, nor pi: 2A, 47mH, 3min.
    [[noreturn]] void FailGlued(qsizetype numberAt, qsizetype wordAt, QStringView word) const {
        // A prefix before a unit is kept with the number: 47mH is 47m and H.
        const bool unitAfterPrefix =
            word.size() > 1 && PrefixExponent(word[0]) != 0 && IsUnit(word.sliced(1));
        const qsizetype split = unitAfterPrefix ? wordAt + 1 : wordAt;
        const QString number = Cut(text_.sliced(numberAt, split - numberAt));
        const QString name = Cut(text_.sliced(split, wordAt + word.size() - split));
        Fail(Kind::GluedName, split,
             Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                  "'%1' joins a number to a name: write %2*%3 for a product, "
                                  "or %2 alone (the line reads no units)"))
                 .arg(number + name, number, name));
    }

    QStringView text_;
    QString decimal_;
    std::span<const MAC, LetterCount> letters_;
    qsizetype i_ = 0;
    int depth_ = 0;
    int openParentheses_ = 0;
    qsizetype piStart_ = -1; // the last number glued to pi
    qsizetype piEnd_ = -1;
};

} // namespace

PhasorLineError::PhasorLineError(Kind kind, qsizetype position, const QString& reason)
    : QuenvarError(Tr(QT_TRANSLATE_NOOP("PhasorLine", "At %1: %2")).arg(position).arg(reason)),
      kind_(kind), position_(position), reason_(reason) {}

MAC EvaluatePhasorLine(QStringView text, const NumberLocale& locale,
                       std::span<const MAC, LetterCount> letters) {
    return ToMac(Parser(text, locale, letters).Line());
}

QString PhasorLineSummary() {
    return Tr(QT_TRANSLATE_NOOP(
                  "PhasorLine",
                  "A calculation over the sheet's letters A to O (their values from the last RUN), "
                  "a (1∠120°), n, pi and j, with + - * / ^ and || for impedances in parallel "
                  "(weaker than "
                  "* and /, stronger than + and -), polar values M∠T° or M@T, SI prefixes p n u µ "
                  "m k "
                  "right after a number (2pi is 2π), the functions conj re im abs arg sqrt rms thd "
                  "and "
                  "X[k], component k; at most %1 levels deep. Example: 230*conj(8∠-36.87°)"))
        .arg(PhasorLineNestingLimit);
}
