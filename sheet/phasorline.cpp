#include "sheet/phasorline.h"

#include "arith/harmonicmeasures.h"
#include "arith/powerquantities.h"
#include "arith/rotation.h"
#include "arith/waveform.h"
#include "sheet/quotedtext.h"
#include "sheet/siprefix.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = PhasorLineError::Kind;

const char* const Context = "PhasorLine";

QString Tr(const char* text) {
    return QCoreApplication::translate(Context, text);
}

// The number of orders the line's vectors hold: 0 to the evaluation's highest order,
// HighestOrder of the active letter store (4 unless asked for more).
int VectorSize() {
    return std::clamp(HighestOrder, MAC::Size - 1, MAC::MaxOrder) + 1;
}

// The arithmetic is MC's own, so that what the line and a relationship both compute comes out
// the same to the last bit. A vector holds VectorSize() orders: the default five live in the
// vector itself, as they always did; more go to the heap, so that the recursion's frames stay
// small enough for PhasorLineNestingLimit levels.
class Vector {
public:
    Vector() : count_(VectorSize()) {
        if (count_ > MAC::Size) {
            more_ = std::make_unique<MC[]>(static_cast<std::size_t>(count_));
        }
    }
    Vector(const Vector& other) : inline_(other.inline_), count_(other.count_) {
        if (other.more_) {
            more_ = std::make_unique<MC[]>(static_cast<std::size_t>(count_));
            std::copy_n(other.more_.get(), count_, more_.get());
        }
    }
    Vector(Vector&& other) noexcept
        : inline_(other.inline_), more_(std::move(other.more_)), count_(other.count_) {}
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            *this = Vector(other);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        inline_ = other.inline_;
        more_ = std::move(other.more_);
        count_ = other.count_;
        return *this;
    }
    MC* begin() { return more_ ? more_.get() : inline_.data(); }
    MC* end() { return begin() + count_; }
    const MC* begin() const { return more_ ? more_.get() : inline_.data(); }
    const MC* end() const { return begin() + count_; }
    MC& operator[](int k) { return begin()[k]; }
    const MC& operator[](int k) const { return begin()[k]; }
    int size() const { return count_; }
    void fill(const MC& z) { std::fill(begin(), end(), z); }

private:
    std::array<MC, MAC::Size> inline_;
    std::unique_ptr<MC[]> more_;
    int count_;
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

// The rotation operator 1∠120°, exact; the sheet's letter store keeps its own a = -0.5 + j0.866.
Vector RotationPowers() {
    Vector v;
    for (int k = 0, size = VectorSize(); k < size; ++k) {
        v[k] = ExactRotationPower(k);
    }
    return v;
}

Vector Orders() {
    Vector v;
    for (int k = 0, size = VectorSize(); k < size; ++k) {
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
    return SiPrefixExponent(c, SiPrefixReader::PhasorLine);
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

enum class Function {
    None,
    Conj,
    Re,
    Im,
    Abs,
    Arg,
    Sqrt,
    Rms,
    Thd,
    Order,
    ActivePower,
    ReactivePower,
    ApparentPower,
    PowerFactor,
    DisplacementFactor,
    Peak,
};

Function FunctionNamed(QStringView name) {
    static const std::pair<const char16_t*, Function> names[] = {
        {u"conj", Function::Conj},
        {u"re", Function::Re},
        {u"im", Function::Im},
        {u"abs", Function::Abs},
        {u"arg", Function::Arg},
        {u"sqrt", Function::Sqrt},
        {u"rms", Function::Rms},
        {u"thd", Function::Thd},
        {u"h", Function::Order},
        {u"p", Function::ActivePower},
        {u"q1", Function::ReactivePower},
        {u"s", Function::ApparentPower},
        {u"pf", Function::PowerFactor},
        {u"pf1", Function::DisplacementFactor},
        {u"peak", Function::Peak},
    };
    for (const auto& [text, function] : names) {
        if (name == QStringView(text)) {
            return function;
        }
    }
    return Function::None;
}

// The power functions take a voltage and a current; every other function one argument.
int ArgumentCount(Function function) {
    switch (function) {
    case Function::ActivePower:
    case Function::ReactivePower:
    case Function::ApparentPower:
    case Function::PowerFactor:
    case Function::DisplacementFactor:
        return 2;
    default:
        return 1;
    }
}

// A measure answers one number about a whole vector; the other functions work order by order.
bool IsMeasure(Function function) {
    switch (function) {
    case Function::Rms:
    case Function::Thd:
    case Function::Peak:
        return true;
    default:
        return ArgumentCount(function) == 2;
    }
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

// How tightly a part of the line holds together, for the reading that shows it: an operand
// looser than its operator is shown in parentheses.
enum class Group { Sum, Parallel, Product, Signed, Polar, Power, Atom };

// A value of the line: its components; whether it involves no harmonic vector (no letter, n,
// a or h), so that as a result or a measure's argument it is a phasor at the fundamental only;
// whether it depends on a letter's value; and, when the line is being read, its text as read.
struct Value {
    Vector v{};
    bool plain = true;
    bool fromLetters = false;
    QString shown;
    Group group = Group::Atom;
};

Vector FundamentalOnly(const Vector& v) {
    Vector w{};
    w[1] = v[1];
    return w;
}

// A plain value as a result or a measure's argument: the phasor at the fundamental only.
Vector AsVector(const Value& x) {
    return x.plain ? FundamentalOnly(x.v) : x.v;
}

class Parser {
public:
    enum class Mode { Evaluate, Read };

    Parser(QStringView text, const NumberLocale& locale, std::span<const MAC, LetterCount> letters,
           qsizetype from, Mode mode)
        : text_(text), decimal_(QString::fromStdString(locale.decimal)), letters_(letters),
          i_(from), reading_(mode == Mode::Read) {}

    Value Line() {
        Value x = Sum();
        if (Peek() == u')') {
            Fail(Kind::UnopenedParenthesis, i_,
                 Tr(QT_TRANSLATE_NOOP("PhasorLine", "')' has no '(' before it")));
        }
        if (i_ < text_.size()) {
            FailUnexpected(i_);
        }
        return x;
    }

    // When reading: the letters A to O the line read (1 = A), each with its place (from 1),
    // in reading order.
    std::vector<std::pair<int, qsizetype>> LettersRead() const {
        // The indices rise: one pass counts every place.
        std::vector<std::pair<int, qsizetype>> letters = lettersRead_;
        qsizetype index = 0;
        qsizetype position = 1;
        for (auto& [row, at] : letters) {
            for (; index < at; ++index) {
                if (!IsSecondHalf(index)) {
                    ++position;
                }
            }
            at = position;
        }
        return letters;
    }

private:
    // The highest harmonic order this evaluation holds: h(k) takes k from 0 to it.
    static int HighestOrder() { return VectorSize() - 1; }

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
            if (!IsSecondHalf(k)) {
                ++position;
            }
        }
        return position;
    }

    // The second half of a pair of surrogates, which is no character of its own.
    bool IsSecondHalf(qsizetype k) const {
        return text_[k].isLowSurrogate() && k > 0 && text_[k - 1].isHighSurrogate();
    }

    [[noreturn]] void Fail(Kind kind, qsizetype index, const QString& reason) const {
        throw PhasorLineError(kind, PositionOf(index), reason);
    }

    // A fault of the values rather than of the text. Read before RUN, the letters have no
    // values yet: a fault that depends on one is not the text's, and the reading goes on.
    void FailValue(Kind kind, qsizetype index, const QString& reason, bool fromLetters) const {
        if (!(reading_ && fromLetters)) {
            Fail(kind, index, reason);
        }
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
        static const QStringView operators = u"+-*/^|)][\u2220@;";
        if (c.isNull() || operators.contains(c) || (c == u',' && decimal_ != QStringLiteral(","))) {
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

    void CheckFinite(const Value& x, qsizetype at, const QString& operation) const {
        for (const MC& z : x.v) {
            if (!IsFinite(z)) {
                FailValue(
                    Kind::Overflow, at,
                    Tr(QT_TRANSLATE_NOOP("PhasorLine", "the result of '%1' is too large to hold"))
                        .arg(operation),
                    x.fromLetters);
                return;
            }
        }
    }

    void FailDivisionByZero(qsizetype at, int order, bool fromLetters) const {
        FailValue(
            Kind::DivisionByZero, at,
            Tr(QT_TRANSLATE_NOOP("PhasorLine", "division by zero at harmonic order %1")).arg(order),
            fromLetters);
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

    // Arguments are separated by ';', and by ',' where ',' is not the decimal separator.
    bool IsSeparator(QChar c) const {
        return c == u';' || (c == u',' && decimal_ != QStringLiteral(","));
    }

    // The reading of an operand of an operator of `group`: every operand that is itself an
    // operation stands in parentheses, so that the reading shows which way the precedence
    // went, but for the left one of a chain at one level: a - b - c, a - (b - c).
    QString Operand(const Value& x, Group group, bool left) const {
        const bool bare = x.group == Group::Atom || (left && x.group == group);
        return bare ? x.shown : QLatin1Char('(') + x.shown + QLatin1Char(')');
    }

    // Joins the readings and the kinds of two operands into `x`.
    void Combine(Value& x, const Value& y, Group group, const QString& op) const {
        x.plain = x.plain && y.plain;
        x.fromLetters = x.fromLetters || y.fromLetters;
        if (reading_) {
            // Appended in place: a long chain at one level is read in linear time.
            if (x.group != Group::Atom && x.group != group) {
                x.shown = QLatin1Char('(') + x.shown + QLatin1Char(')');
            }
            x.shown += op;
            x.shown += Operand(y, group, false);
        }
        x.group = group;
    }

    Value Sum() {
        Value x = Parallel();
        for (QChar c = Peek(); c == u'+' || c == u'-'; c = Peek()) {
            const qsizetype at = i_++;
            const Value y = Parallel();
            for (int k = 0, size = VectorSize(); k < size; ++k) {
                x.v[k] = c == u'+' ? x.v[k].Add(y.v[k]) : x.v[k].Subtract(y.v[k]);
            }
            Combine(x, y, Group::Sum, QLatin1Char(' ') + c + QLatin1Char(' '));
            CheckFinite(x, at, QString(c));
        }
        return x;
    }

    Value Parallel() {
        Value x = Product();
        while (Peek() == u'|' && At(i_ + 1) == u'|') {
            const qsizetype at = i_;
            i_ += 2;
            const Value y = Product();
            const bool fromLetters = x.fromLetters || y.fromLetters;
            for (int k = 0, size = VectorSize(); k < size; ++k) {
                if (IsZero(x.v[k]) && IsZero(y.v[k])) {
                    x.v[k] = MC(); // two short circuits in parallel are a short circuit
                } else if (!IsZero(x.v[k].Add(y.v[k]))) {
                    x.v[k] = ParallelOf(x.v[k], y.v[k]);
                } else {
                    if (k != 0) {
                        FailDivisionByZero(at, k, fromLetters);
                    }
                    x.v[k] = MC();
                }
            }
            Combine(x, y, Group::Parallel, QStringLiteral(" || "));
            CheckFinite(x, at, QStringLiteral("||"));
        }
        return x;
    }

    Value Product() {
        Value x = Signed();
        for (QChar c = Peek(); c == u'*' || c == u'/'; c = Peek()) {
            const qsizetype at = i_++;
            const Value y = Signed();
            const bool fromLetters = x.fromLetters || y.fromLetters;
            for (int k = 0, size = VectorSize(); k < size; ++k) {
                x.v[k] =
                    c == u'*' ? x.v[k].Multiply(y.v[k]) : Divide(x.v[k], y, k, at, fromLetters);
            }
            Combine(x, y, Group::Product,
                    c == u'*' ? QStringLiteral(" \u00D7 ") : QStringLiteral(" / "));
            CheckFinite(x, at, QString(c));
        }
        return x;
    }

    // Component 0 lies outside the harmonic set: letters carry 0 there, and a division of
    // two letters must not fail on it. It comes out 0; at every other order a zero divisor fails,
    // but for an order that neither a spectrum divisor nor the dividend holds: the quotient of
    // two fundamentals only, V/I, is a fundamental only. A plain zero divides nothing.
    MC Divide(const MC& x, const Value& divisor, int k, qsizetype at, bool fromLetters) const {
        const MC& y = divisor.v[k];
        if (!IsZero(y)) {
            return Quotient(x, y);
        }
        if (k != 0 && (divisor.plain || !IsZero(x))) {
            FailDivisionByZero(at, k, fromLetters);
        }
        return MC();
    }

    Value Signed() {
        const QChar c = Peek();
        if (c != u'-' && c != u'+') {
            return Polar();
        }
        const Nest nest(*this, i_);
        ++i_;
        Value x = Signed();
        if (c == u'-') {
            // 0 - z, not (-re, -im): a negative zero would put sqrt(-4) on the wrong side
            // of its branch cut.
            for (MC& z : x.v) {
                z = MC().Subtract(z);
            }
        }
        if (reading_) {
            x.shown = QString(c) + Operand(x, Group::Signed, false);
            x.group = Group::Signed;
        }
        return x;
    }

    Value Polar() {
        Value x = Power();
        const QChar c = Peek();
        if (c != u'\u2220' && c != u'@') {
            return x;
        }
        const qsizetype at = i_++;
        Peek();
        const qsizetype angleAt = i_;
        bool negative = false;
        for (QChar sign = Peek(); sign == u'-' || sign == u'+'; sign = Peek()) {
            negative ^= sign == u'-';
            ++i_;
        }
        const Value angle = Power();
        if (Peek() == u'\u00B0') {
            ++i_;
        }
        for (int k = 0, size = VectorSize(); k < size; ++k) {
            if (angle.v[k].Im() != 0) {
                FailValue(
                    Kind::ComplexAngle, angleAt,
                    Tr(QT_TRANSLATE_NOOP("PhasorLine", "an angle is a real number of degrees")),
                    angle.fromLetters);
            }
            const double degrees = negative ? -angle.v[k].Re() : angle.v[k].Re();
            // The working value's own conversion, with the program's Pi; for a real modulus
            // the product is exactly FromPolarDeg's, and a complex one is turned as well.
            x.v[k] = x.v[k].Multiply(MC(1, degrees == 0 ? 0.0 : degrees).FromPolarDeg());
        }
        Value shownAngle = angle;
        if (reading_ && negative) {
            shownAngle.shown = QLatin1Char('-') + Operand(angle, Group::Signed, false);
            shownAngle.group = Group::Signed;
        }
        Combine(x, shownAngle, Group::Polar, QStringLiteral("\u2220"));
        if (reading_) {
            x.shown += QChar(0x00B0);
        }
        CheckFinite(x, at, QString(c));
        return x;
    }

    Value Power() {
        Value x = Postfix();
        const qsizetype after = i_;
        if (Peek() != u'^') {
            return x;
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
        const Value exponent = Signed();
        const bool fromLetters = x.fromLetters || exponent.fromLetters;
        for (int k = 0, size = VectorSize(); k < size; ++k) {
            if (exponent.v[k].Im() != 0) {
                FailValue(Kind::ComplexExponent, exponentAt,
                          Tr(QT_TRANSLATE_NOOP("PhasorLine", "an exponent is a real number")),
                          exponent.fromLetters);
            }
            x.v[k] = Raise(x.v[k], exponent.v[k].Re(), k, caret, fromLetters);
        }
        Combine(x, exponent, Group::Power, QStringLiteral("^"));
        CheckFinite(x, caret, QStringLiteral("^"));
        return x;
    }

    MC Raise(const MC& base, double x, int k, qsizetype caret, bool fromLetters) const {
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
        if (k != 0) {
            FailDivisionByZero(caret, k, fromLetters);
        }
        return MC();
    }

    Value Postfix() {
        Value x = Primary();
        while (Peek() == u'[') {
            x = Component(x);
        }
        return x;
    }

    // X[k]: component k of X, a measure of it, so a plain number.
    Value Component(const Value& x) {
        const qsizetype open = i_;
        const Nest nest(*this, open);
        ++i_;
        Peek();
        const qsizetype indexAt = i_;
        const Value index = Sum();
        Close(u']', open);
        const MC k = index.v[1];
        const bool whole =
            k.Im() == 0 && k.Re() >= 0 && k.Re() <= HighestOrder() && k.Re() == std::trunc(k.Re());
        bool uniform = true;
        for (const MC& z : index.v) {
            uniform = uniform && z.Re() == k.Re() && z.Im() == k.Im();
        }
        if (!uniform || !whole) {
            // A vector is never an index; a letter's value may be none only when it has one.
            FailValue(Kind::ComponentIndex, indexAt,
                      Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                           "a component is chosen by a whole number from 0 to %1"))
                          .arg(HighestOrder()),
                      uniform && index.fromLetters);
        }
        Value y;
        y.v = Uniform(whole && uniform ? AsVector(x)[static_cast<int>(k.Re())] : MC());
        y.fromLetters = x.fromLetters || index.fromLetters;
        if (reading_) {
            y.shown =
                Operand(x, Group::Atom, true) + QLatin1Char('[') + index.shown + QLatin1Char(']');
        }
        return y;
    }

    Value Primary() {
        const QChar c = Peek();
        if (c == u'(') {
            return Parenthesized();
        }
        if (StartsNumber(i_)) {
            return NumberValue();
        }
        if (IsLetter(c)) {
            return Named();
        }
        FailNoOperand(i_);
    }

    // ( sum ): the reading keeps the grouping of what is inside.
    Value Parenthesized() {
        const qsizetype open = i_;
        const Nest nest(*this, open);
        ++i_;
        ++openParentheses_;
        Value x = Sum();
        Close(u')', open);
        --openParentheses_;
        return x;
    }

    Value NumberValue() {
        const qsizetype at = i_;
        Value x;
        x.v = Uniform(Number());
        if (reading_) {
            x.shown = text_.sliced(at, i_ - at).toString();
        }
        return x;
    }

    Value Named() {
        const qsizetype at = i_;
        qsizetype end = i_;
        while (end < text_.size() && (IsLetter(text_[end]) || IsDigit(text_[end]))) {
            ++end;
        }
        // Names end in a digit only as pf1 and q1; a letter glued to a number (j4) is a letter.
        const QStringView word = text_.sliced(i_, end - i_);
        if (!(word == u"pf1" || word == u"q1")) {
            end = i_;
            while (end < text_.size() && IsLetter(text_[end])) {
                ++end;
            }
        }
        const QStringView name = text_.sliced(i_, end - i_);
        i_ = end;
        if (name.size() == 1 && FunctionNamed(name) == Function::None) {
            return Letter(name[0], at);
        }
        if (name == u"pi") {
            return Atom(Uniform(MC(std::numbers::pi, 0)), name);
        }
        // h and s are names only before '(': a lone h or s is no letter of the sheet either.
        if (name.size() == 1 && Peek() != u'(') {
            return Letter(name[0], at);
        }
        return Call(name, at);
    }

    Value Atom(const Vector& v, QStringView text, bool plain = true) const {
        Value x;
        x.v = v;
        x.plain = plain;
        if (reading_) {
            x.shown = text.toString();
        }
        return x;
    }

    Value Letter(QChar letter, qsizetype at) {
        if (letter >= u'A' && letter <= u'O') {
            return SheetLetter(letter, at);
        }
        if (letter == u'a') {
            // Made once for each N: the same powers every time.
            static Vector rotation = RotationPowers();
            if (rotation.size() != VectorSize()) {
                rotation = RotationPowers();
            }
            return Atom(rotation, u"a", false);
        }
        if (letter == u'n') {
            static Vector orders = Orders();
            if (orders.size() != VectorSize()) {
                orders = Orders();
            }
            return Atom(orders, u"n", false);
        }
        if (IsImaginaryUnit(letter)) {
            // j4: the imaginary unit right before a number.
            if (StartsNumber(i_)) {
                const MC x = Number();
                return Atom(Uniform(MC(-x.Im(), x.Re())), text_.sliced(at, i_ - at));
            }
            return Atom(Uniform(MC(0, 1)), text_.sliced(at, 1));
        }
        Fail(Kind::UnknownLetter, at,
             Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' is not a letter of the sheet")).arg(letter));
    }

    Value SheetLetter(QChar letter, qsizetype at) {
        const int index = letter.unicode() - u'A';
        if (reading_) {
            lettersRead_.emplace_back(index + 1, at);
        }
        Value x = Atom({}, QStringView(&letter, 1), false);
        x.fromLetters = true;
        const MAC& value = letters_[index];
        for (int k = 0, size = VectorSize(); k < size; ++k) {
            x.v[k] = value.Harmonic(k);
            if (!IsFinite(x.v[k])) {
                Fail(Kind::LetterNotFinite, at,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                          "'%1' is not a finite number since the last RUN"))
                         .arg(letter));
            }
        }
        return x;
    }

    // name ( sum [separator sum] )
    Value Call(QStringView name, qsizetype at) {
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
        std::array<Value, 2> arguments;
        const int count = ArgumentCount(function);
        for (int n = 0; n < count; ++n) {
            if (n > 0 && !IsSeparator(Peek())) {
                FailArgumentCount(name, at);
            }
            if (n > 0) {
                ++i_;
            }
            arguments[n] = Sum();
        }
        Close(u')', open);
        --openParentheses_;
        Value x = Apply(function, arguments, count, at);
        x.fromLetters = arguments[0].fromLetters || (count == 2 && arguments[1].fromLetters);
        if (reading_) {
            x.shown = name.toString() + QLatin1Char('(') + arguments[0].shown +
                      (count == 2 ? QStringLiteral(", ") + arguments[1].shown : QString()) +
                      QLatin1Char(')');
            x.group = Group::Atom;
        }
        CheckFinite(x, at, name.toString());
        return x;
    }

    [[noreturn]] void FailArgumentCount(QStringView name, qsizetype at) const {
        const QString separator =
            decimal_ == QStringLiteral(",") ? QStringLiteral(";") : QStringLiteral(",");
        Fail(Kind::ArgumentCount, at,
             Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' takes a voltage and a current: %1(V%2 I)"))
                 .arg(name, separator));
    }

    Value Apply(Function function, const std::array<Value, 2>& arguments, int count,
                qsizetype at) const {
        const Value& x = arguments[0];
        if (function == Function::Order) {
            return OrderVector(x, at);
        }
        Value result;
        result.plain = IsMeasure(function) || x.plain;
        if (count == 2) {
            result.v = Uniform(MC(PowerFunction(function, x, arguments[1], at), 0));
        } else if (IsMeasure(function)) {
            result.v = Uniform(MC(Measure(function, x, at), 0));
        } else {
            for (int k = 0, size = VectorSize(); k < size; ++k) {
                result.v[k] = ApplyToComponent(function, x.v[k]);
            }
        }
        return result;
    }

    // h(k): 1 at order k and 0 at every other order, component 0 included.
    Value OrderVector(const Value& order, qsizetype at) const {
        const MC k = order.v[1];
        const bool whole = order.plain && k.Im() == 0 && k.Re() >= 0 && k.Re() <= HighestOrder() &&
                           k.Re() == std::trunc(k.Re());
        Value x;
        x.plain = false;
        if (!whole) {
            FailValue(
                Kind::OrderOutOfRange, at,
                Tr(QT_TRANSLATE_NOOP("PhasorLine", "h(k) takes a whole number k from 0 to %1"))
                    .arg(HighestOrder()),
                order.plain && order.fromLetters);
            return x;
        }
        x.v[static_cast<int>(k.Re())] = MC(1, 0);
        return x;
    }

    double Measure(Function function, const Value& x, qsizetype at) const {
        const Vector v = AsVector(x);
        if (function == Function::Rms) {
            return HarmonicRms(ToMac(v));
        }
        if (function == Function::Thd) {
            const std::optional<double> thd = HarmonicThdFundamental(ToMac(v));
            if (!thd) {
                FailValue(Kind::ZeroFundamental, at,
                          Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                               "the fundamental is zero: THD has no value")),
                          x.fromLetters);
            }
            return thd.value_or(0);
        }
        // The peak does not depend on the frequency: one period is as good as any.
        const std::optional<WaveformPeak> peak = FindWaveformPeak(v, 50);
        return peak ? peak->peak : 0;
    }

    double PowerFunction(Function function, const Value& voltage, const Value& current,
                         qsizetype at) const {
        const Vector v = AsVector(voltage);
        const Vector i = AsVector(current);
        const PowerQuantities q = ComputePowerQuantities(v, i);
        std::optional<double> value;
        switch (function) {
        case Function::ActivePower:
            value = q.P;
            break;
        case Function::ReactivePower:
            value = q.Q1;
            break;
        case Function::ApparentPower:
            value = q.S;
            break;
        case Function::PowerFactor:
            value = q.PF;
            break;
        default:
            value = q.PF1;
            break;
        }
        if (!value) {
            FailValue(Kind::NoValue, at,
                      function == Function::PowerFactor
                          ? Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                                 "the apparent power is zero: pf has no value"))
                          : Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                                 "a fundamental is zero: pf1 has no value")),
                      voltage.fromLetters || current.fromLetters);
        }
        return value.value_or(0);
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
    bool reading_ = false;
    std::vector<std::pair<int, qsizetype>> lettersRead_;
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
                       std::span<const MAC, LetterCount> letters, qsizetype from) {
    Parser parser(text, locale, letters, from, Parser::Mode::Evaluate);
    return ToMac(AsVector(parser.Line()));
}

PhasorLineReading ReadPhasorLine(QStringView text, const NumberLocale& locale, qsizetype from) {
    // The letters have no values before RUN; faults that depend on them are not looked for.
    static const std::array<MAC, LetterCount> unknown{};
    Parser parser(text, locale, unknown, from, Parser::Mode::Read);
    PhasorLineReading reading;
    try {
        reading.expression = parser.Line().shown;
    } catch (const PhasorLineError& e) {
        reading.failure = e.Message();
        reading.failurePosition = e.Position();
    }
    reading.letters = parser.LettersRead();
    return reading;
}

QString PhasorLineSummary() {
    return Tr(QT_TRANSLATE_NOOP(
                  "PhasorLine",
                  "A calculation over the sheet's letters A to O (their values from the last RUN), "
                  "a (1∠120°), n, h(k) (1 at order k only), pi and j, with + - * / ^ and || for "
                  "impedances in parallel (weaker than * and /, stronger than + and -), polar "
                  "values M∠T° or M@T, SI prefixes p n u µ m k right after a number (2pi is 2π), "
                  "the functions conj re im abs arg sqrt rms thd peak, p q1 s pf pf1 of a voltage "
                  "and a current, and X[k], component k; a value without a letter, n, a or h is a "
                  "phasor at the fundamental. At most %1 levels deep. Example: "
                  "230*conj(8∠-36.87°)"))
        .arg(PhasorLineNestingLimit);
}
