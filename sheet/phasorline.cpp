/*
 * Evaluates one line of text as a complex-valued calculation and returns a result for each
 * harmonic order from 0 to 4. Parsing and computing happen in one pass, without a syntax tree:
 * each grammar method reads its part of the text at a shared cursor and returns the vector it
 * stands for. From loosest to tightest binding, control runs Sum, Product, Signed, Polar, Power,
 * Postfix, Primary, and Primary goes back to Sum for parentheses and function arguments. The first
 * mistake throws an error with its position, so no partial result comes out. Only the final vector
 * is checked for being finite.
 */
#include "sheet/phasorline.h"

#include "arith/harmonicmeasures.h"

#include <QCoreApplication>
#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <string>

namespace {

// Must stay equal to the literal context in the QT_TRANSLATE_NOOP marks: the texts are extracted
// under that literal and looked up under this one, so a mismatch would leave them untranslated.
const char* const Context = "PhasorLine";

QString Tr(const char* text) {
    return QCoreApplication::translate(Context, text);
}

// The arithmetic is MC's own, so that what the line and a relationship both compute comes out
// the same to the last bit.
using Vector = std::array<MC, MAC::Size>;

// Plain numbers are spread over all components, so every operator can work component by component
// without a separate scalar type. Postfix also relies on this to recognise an index that is a
// single number.
Vector Uniform(const MC& z) {
    Vector v;
    v.fill(z);
    return v;
}

// An exact comparison without tolerance; -0 counts as zero too.
bool IsZero(const MC& z) {
    return z.Re() == 0 && z.Im() == 0;
}

// The sheet's letter a: (0, a, a^2, a^3, a^4), each power the running power times a, as the
// letter store builds it; the line computes it itself rather than touching the store.
Vector RotationPowers() {
    // Three decimals, not sqrt(3)/2, so the powers do not close exactly: a^3 comes out near
    // 0.999934 + 0.000038j rather than 1. Component 0 is left as constructed.
    const MC a(-0.5, 0.866);
    Vector v;
    MC p = a;
    v[1] = p;
    for (int k = 2; k < MAC::Size; ++k) {
        p = p.Multiply(a);
        v[k] = p;
    }
    return v;
}

// The letter n: component k holds k, so 2*n is (0, 2, 4, 6, 8) and a reactance can be scaled by
// its harmonic order.
Vector Orders() {
    Vector v;
    for (int k = 0; k < MAC::Size; ++k) {
        v[k] = MC(k, 0);
    }
    return v;
}

// z^x for a real x. A whole exponent is repeated multiplication, so that (1+j)^2 is 2j
// exactly; any other goes through the polar form.
MC RealPower(const MC& z, double x) {
    // The bound also keeps infinities out of the integer branch, where the cast to long would be
    // undefined. An exponent of 0 skips the loop and gives 1, even for a zero base.
    if (x == std::trunc(x) && std::fabs(x) <= 64) {
        MC result(1, 0);
        MC base = z;
        // Square and multiply over the bits of the exponent: for 5, binary 101, the result takes
        // z, skips z^2 and takes z^4.
        for (auto e = static_cast<long>(std::fabs(x)); e > 0; e >>= 1) {
            if (e & 1) {
                result = result.Multiply(base);
            }
            base = base.Multiply(base);
        }
        // A negative power is the reciprocal of the positive one. Power has already dealt with a
        // zero base before it calls this.
        return x < 0 ? MC(1, 0).Divide(result) : result;
    }
    // This is the principal value, so (-8)^(1/3) is about 1 + 1.732j and not -2.
    const std::complex<double> r = std::pow(std::complex<double>(z.Re(), z.Im()), x);
    return MC(r.real(), r.imag());
}

MAC ToMac(const Vector& v) {
    std::array<double, MAC::Size> re{};
    std::array<double, MAC::Size> im{};
    for (int k = 0; k < MAC::Size; ++k) {
        re[k] = v[k].Re();
        im[k] = v[k].Im();
    }
    return MAC(re.data(), im.data());
}

class Parser {
public:
    // The text and the letters are held as views, so both must outlive the parser; the separator
    // is converted from UTF-8 and owned here.
    Parser(QStringView text, const NumberLocale& locale, std::span<const MAC, LetterCount> letters)
        : text_(text), decimal_(QString::fromStdString(locale.decimal)), letters_(letters) {}

    // Sum stops without complaint at the first character it cannot use, so anything left over has
    // to be refused here. Without this check "2 3" would quietly evaluate to 2.
    Vector Line() {
        Vector v = Sum();
        SkipBlanks();
        if (i_ < text_.size()) {
            if (text_[i_] == u')') {
                Fail(i_, Tr(QT_TRANSLATE_NOOP("PhasorLine", "')' has no '(' before it")));
            }
            Fail(i_, Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' cannot stand here")).arg(text_[i_]));
        }
        return v;
    }

private:
    // Indexes are 0-based inside the parser and 1-based in the error, counted in UTF-16 units.
    [[noreturn]] void Fail(qsizetype index, const QString& reason) const {
        throw PhasorLineError(index + 1, reason);
    }

    void SkipBlanks() {
        while (i_ < text_.size() && (text_[i_] == u' ' || text_[i_] == u'\t')) {
            ++i_;
        }
    }

    // Moves the cursor past blanks as a side effect, so i_ is the index of the returned character
    // afterwards. The null character at the end matches no operator, which spares the callers an
    // end check.
    QChar Peek() {
        SkipBlanks();
        return i_ < text_.size() ? text_[i_] : QChar();
    }

    // The character at `index` whole, also one outside the BMP (two UTF-16 units).
    QString CharacterAt(qsizetype index) const {
        const qsizetype length = text_[index].isHighSurrogate() && index + 1 < text_.size() ? 2 : 1;
        return text_.sliced(index, length).toString();
    }

    // Unlike Peek, this neither skips blanks nor moves the cursor. Number uses it because its
    // pieces must touch: "2k" is 2000, but "2 k" is refused.
    QChar At(qsizetype index) const { return index < text_.size() ? text_[index] : QChar(); }

    static bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
    static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    // The index is clamped because sliced() requires one within the text, and callers may ask at
    // or past the end.
    bool IsDecimalAt(qsizetype index) const {
        return text_.sliced(std::min(index, text_.size())).startsWith(decimal_);
    }

    // Folding into v as it goes makes the operators left-associative: 7-2-1 is 4.
    Vector Sum() {
        Vector v = Product();
        for (;;) {
            const QChar c = Peek();
            if (c != u'+' && c != u'-') {
                return v;
            }
            ++i_;
            const Vector w = Product();
            for (int k = 0; k < MAC::Size; ++k) {
                v[k] = c == u'+' ? v[k].Add(w[k]) : v[k].Subtract(w[k]);
            }
        }
    }

    // The operators *, / and || share one level and run left to right: 6/2*3 is 9, and 2*3||6 is
    // 6||6, which is 3.
    Vector Product() {
        Vector v = Signed();
        for (;;) {
            const QChar c = Peek();
            // Kept so that a zero divisor is reported at the operator, although it is found only
            // after the right operand has been read.
            const qsizetype at = i_;
            if (c == u'*') {
                ++i_;
                const Vector w = Signed();
                for (int k = 0; k < MAC::Size; ++k) {
                    v[k] = v[k].Multiply(w[k]);
                }
            } else if (c == u'/') {
                ++i_;
                const Vector w = Signed();
                for (int k = 0; k < MAC::Size; ++k) {
                    v[k] = Divide(v[k], w[k], k, at);
                }
            } else if (c == u'|' && At(i_ + 1) == u'|') {
                i_ += 2;
                const Vector w = Signed();
                // Product over sum: 6||3 is 18/9 = 2. Only a pair of zeros needs the special case,
                // since 0||5 is 0/5 anyway. Impedances that cancel, such as j4||(-j4), have a zero
                // sum and fail at orders 1 to 4.
                for (int k = 0; k < MAC::Size; ++k) {
                    // Two short circuits in parallel are a short circuit.
                    v[k] = IsZero(v[k]) && IsZero(w[k])
                               ? MC()
                               : Divide(v[k].Multiply(w[k]), v[k].Add(w[k]), k, at);
                }
            } else {
                return v;
            }
        }
    }

    // Component 0 lies outside the harmonic set: letters carry 0 there, and a division of
    // two letters must not fail on it. It comes out 0; at orders 1 to 4 a zero divisor fails.
    MC Divide(const MC& x, const MC& y, int k, qsizetype at) const {
        // The test is on the squared modulus, so a divisor such as 1e-200, whose square underflows
        // to 0, also counts as zero.
        if (y.Re() * y.Re() + y.Im() * y.Im() != 0) {
            return x.Divide(y);
        }
        if (k == 0) {
            return MC();
        }
        Fail(at,
             Tr(QT_TRANSLATE_NOOP("PhasorLine", "division by zero at harmonic order %1")).arg(k));
    }

    // A sign binds more loosely than a power or an angle: -2^2 is -4. The recursion accepts runs
    // of signs, so --3 is 3.
    Vector Signed() {
        const QChar c = Peek();
        if (c == u'-' || c == u'+') {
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
        return Polar();
    }

    // The angle belongs to the factor right before it: 3*2∠30 is 3*(2∠30). It is applied per
    // component, so 1∠(30*n) turns each order by its own angle. Only one angle is read; in 1∠2∠3
    // the second sign is left over and Line refuses it.
    Vector Polar() {
        Vector v = Power();
        const QChar c = Peek();
        if (c != u'\u2220' && c != u'@') {
            return v;
        }
        ++i_;
        // Called only to skip blanks, so that the recorded position is that of the angle's first
        // character.
        Peek();
        const qsizetype angleAt = i_;
        bool negative = false;
        // Power accepts no leading sign, so signs are gathered here, and each '-' flips the
        // result.
        for (QChar sign = Peek(); sign == u'-' || sign == u'+'; sign = Peek()) {
            negative ^= sign == u'-';
            ++i_;
        }
        const Vector angle = Power();
        // The degree sign is optional and changes nothing: the angle is in degrees either way.
        if (Peek() == u'\u00B0') {
            ++i_;
        }
        for (int k = 0; k < MAC::Size; ++k) {
            if (angle[k].Im() != 0) {
                Fail(angleAt,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine", "an angle is a real number of degrees")));
            }
            const double degrees = negative ? -angle[k].Re() : angle[k].Re();
            // The working value's own conversion, with the program's Pi; for a real modulus
            // the product is exactly FromPolarDeg's, and a complex one is turned as well.
            v[k] = v[k].Multiply(MC(1, degrees).FromPolarDeg());
        }
        return v;
    }

    // The exponent is read by Signed, which leads back here. That permits 2^-3 and makes powers
    // right-associative: 2^3^2 is 2^9 = 512.
    Vector Power() {
        Vector v = Postfix();
        if (Peek() != u'^') {
            return v;
        }
        const qsizetype caret = i_;
        ++i_;
        Peek();
        const qsizetype exponentAt = i_;
        const Vector exponent = Signed();
        for (int k = 0; k < MAC::Size; ++k) {
            if (exponent[k].Im() != 0) {
                Fail(exponentAt,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine", "an exponent is a real number")));
            }
            // Each component has its own exponent: 2^n is (1, 2, 4, 8, 16).
            const double x = exponent[k].Re();
            // Caught before RealPower, which would divide by zero. Component 0 becomes 0 as in
            // Divide, so A^-1 and 1/A treat a letter's empty component alike.
            if (IsZero(v[k]) && x < 0) {
                if (k == 0) {
                    v[k] = MC();
                    continue;
                }
                Fail(caret,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine", "division by zero at harmonic order %1"))
                         .arg(k));
            }
            v[k] = RealPower(v[k], x);
        }
        return v;
    }

    // The chosen component is spread over all orders, so A/A[1] relates every harmonic of A to its
    // fundamental.
    Vector Postfix() {
        Vector v = Primary();
        while (Peek() == u'[') {
            const qsizetype open = i_;
            ++i_;
            Peek();
            const qsizetype indexAt = i_;
            const Vector index = Sum();
            if (Peek() != u']') {
                Fail(open, Tr(QT_TRANSLATE_NOOP("PhasorLine", "'[' has no ']' after it")));
            }
            ++i_;
            // Component 1 serves as the sample, and the loop below demands that the others equal
            // it. A[n] is therefore refused, since n differs from order to order.
            const MC k = index[1];
            const bool whole =
                k.Im() == 0 && k.Re() >= 0 && k.Re() <= 4 && k.Re() == std::trunc(k.Re());
            bool uniform = true;
            for (const MC& z : index) {
                uniform = uniform && z.Re() == k.Re() && z.Im() == k.Im();
            }
            if (!whole || !uniform) {
                Fail(indexAt,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                          "a component is chosen by a whole number from 0 to 4")));
            }
            // The checks above make this cast exact and keep the subscript within 0 to 4.
            v = Uniform(v[static_cast<int>(k.Re())]);
        }
        return v;
    }

    Vector Primary() {
        const QChar c = Peek();
        const qsizetype at = i_;
        if (c.isNull()) {
            Fail(at, Tr(QT_TRANSLATE_NOOP("PhasorLine", "a number, a letter or '(' is missing")));
        }
        if (c == u'(') {
            ++i_;
            Vector v = Sum();
            if (Peek() != u')') {
                Fail(at, Tr(QT_TRANSLATE_NOOP("PhasorLine", "'(' has no ')' after it")));
            }
            ++i_;
            return v;
        }
        // A number may begin with the separator, but only when a digit follows; a separator alone
        // falls through to the error for a misplaced character.
        if (IsDigit(c) || (IsDecimalAt(i_) && IsDigit(At(i_ + decimal_.size())))) {
            return Uniform(Number());
        }
        if (!IsLetter(c)) {
            if (c == u')') {
                Fail(at, Tr(QT_TRANSLATE_NOOP("PhasorLine", "')' has no '(' before it")));
            }
            if (c == u'+' || c == u'*' || c == u'/' || c == u'^' || c == u'|' || c == u'-' ||
                c == u'\u2220' || c == u'@' || c == u']' || c == u'[') {
                Fail(at,
                     Tr(QT_TRANSLATE_NOOP("PhasorLine", "a number, a letter or '(' is missing")));
            }
            Fail(at, Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' cannot stand here")).arg(c));
        }
        qsizetype end = i_;
        // The whole run of letters is one name: AB is an unknown name and not A times B, which has
        // to be written A*B.
        while (end < text_.size() && IsLetter(text_[end])) {
            ++end;
        }
        const QStringView name = text_.sliced(i_, end - i_);
        i_ = end;
        if (name.size() == 1) {
            const QChar letter = name[0];
            if (letter >= u'A' && letter <= u'O') {
                Vector v;
                // The letter's distance from A is its index: C is at 2, O at 14.
                const MAC& value = letters_[letter.unicode() - u'A'];
                for (int k = 0; k < MAC::Size; ++k) {
                    v[k] = value.Harmonic(k);
                }
                return v;
            }
            if (letter == u'a') {
                // Built at the first use and copied from then on, like the orders below.
                static const Vector rotation = RotationPowers();
                return rotation;
            }
            if (letter == u'n') {
                static const Vector orders = Orders();
                return orders;
            }
            if (letter == u'j' || letter == u'i') {
                // j4: the imaginary unit right before a number.
                if (IsDigit(At(i_)) || (IsDecimalAt(i_) && IsDigit(At(i_ + decimal_.size())))) {
                    const MC x = Number();
                    return Uniform(MC(-x.Im(), x.Re()));
                }
                return Uniform(MC(0, 1));
            }
            Fail(at, Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' is not a letter of the sheet"))
                         .arg(letter));
        }
        if (name == u"pi") {
            return Uniform(MC(std::numbers::pi, 0));
        }
        const Function function = FunctionNamed(name);
        if (function == Function::None) {
            Fail(
                at,
                Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' is not a name the line knows")).arg(name));
        }
        if (Peek() != u'(') {
            Fail(at, Tr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' needs its argument in parentheses"))
                         .arg(name));
        }
        // Kept apart from the position of the name: a missing ')' is reported at the parenthesis,
        // a failure of the function at its name.
        const qsizetype open = i_;
        ++i_;
        const Vector argument = Sum();
        if (Peek() != u')') {
            Fail(open, Tr(QT_TRANSLATE_NOOP("PhasorLine", "'(' has no ')' after it")));
        }
        ++i_;
        return Apply(function, argument, at);
    }

    // None stands for a name that was not found.
    enum class Function { None, Conj, Re, Im, Abs, Arg, Sqrt, Rms, Thd };

    // The match is exact and case-sensitive, so "Re" is not a function.
    static Function FunctionNamed(QStringView name) {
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

    // There are two kinds of function. Rms and Thd combine the harmonics into one number, spread
    // over all components, and return from the first switch; the others reach the loop and work on
    // each component alone.
    Vector Apply(Function function, const Vector& x, qsizetype at) const {
        Vector v;
        switch (function) {
        case Function::Rms:
        case Function::Thd: {
            const MAC value = ToMac(x);
            if (function == Function::Rms) {
                return Uniform(MC(HarmonicRms(value), 0));
            }
            const std::optional<double> thd = HarmonicThdFundamental(value);
            if (!thd) {
                Fail(at, Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                              "the fundamental is zero: THD has no value")));
            }
            return Uniform(MC(*thd, 0));
        }
        default:
            break;
        }
        for (int k = 0; k < MAC::Size; ++k) {
            const MC& z = x[k];
            switch (function) {
            case Function::Conj:
                v[k] = z.Conjugate();
                break;
            case Function::Re:
                v[k] = MC(z.Re(), 0);
                break;
            case Function::Im:
                v[k] = MC(z.Im(), 0);
                break;
            case Function::Abs:
                v[k] = MC(HarmonicModulus(z), 0);
                break;
            case Function::Arg:
                v[k] = MC(HarmonicAngleDeg(z), 0);
                break;
            case Function::Sqrt: {
                // A zero imaginary part counts as +0 whatever its sign: sqrt(conj(-4)) is 2j.
                const std::complex<double> r =
                    std::sqrt(std::complex<double>(z.Re(), z.Im() == 0 ? 0.0 : z.Im()));
                v[k] = MC(r.real(), r.imag());
                break;
            }
            default:
                break;
            }
        }
        return v;
    }

    // digits [separator digits] [e [sign] digits] [SI prefix] [j | i]
    MC Number() {
        // Collects a C-locale copy of the number, because from_chars knows only '.' as the
        // separator. The cursor moves past each piece as it is accepted.
        const qsizetype at = i_;
        std::string ascii;
        while (IsDigit(At(i_))) {
            ascii += static_cast<char>(text_[i_++].unicode());
        }
        if (IsDecimalAt(i_)) {
            i_ += decimal_.size();
            ascii += '.';
            while (IsDigit(At(i_))) {
                ascii += static_cast<char>(text_[i_++].unicode());
            }
        }
        long exponent = 0;
        // An 'e' right after the digits is taken as an exponent without exception, so "2e" is an
        // error and not 2 followed by a name.
        if (At(i_) == u'e' || At(i_) == u'E') {
            const qsizetype e = i_;
            qsizetype d = i_ + 1;
            const bool negative = At(d) == u'-';
            if (At(d) == u'-' || At(d) == u'+') {
                ++d;
            }
            if (!IsDigit(At(d))) {
                Fail(e, Tr(QT_TRANSLATE_NOOP("PhasorLine",
                                             "the exponent of the number has no digits")));
            }
            while (IsDigit(At(d))) {
                // Beyond any double's range either way; stop counting before it overflows.
                exponent = std::min(exponent * 10 + (text_[d].unicode() - u'0'), 100000L);
                ++d;
            }
            exponent = negative ? -exponent : exponent;
            i_ = d;
        }
        // Adding the prefix to the exponent lets the number be rounded once: 4.7k is read as
        // 4.7e3, and 2e3k as 2e6. Here "2n" means 2e-9; twice the order is written 2*n.
        if (const int prefix = PrefixExponent(At(i_)); prefix != 0 && !IsNameAfterPrefix()) {
            exponent += prefix;
            ++i_;
        }
        ascii += 'e';
        ascii += std::to_string(exponent);
        double value = 0;
        const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        if (error == std::errc::result_out_of_range) {
            if (exponent > 0) {
                Fail(at, Tr(QT_TRANSLATE_NOOP("PhasorLine", "the number is too large")));
            }
            value = 0; // too small to hold: zero
        }
        // The unit counts only if no letter follows, so the i in "2im" is not taken as one.
        if ((At(i_) == u'j' || At(i_) == u'i') && !IsLetter(At(i_ + 1))) {
            ++i_;
            return MC(0, value);
        }
        return MC(value, 0);
    }

    // Returns the power of ten, with 0 for no prefix. Case matters: M is a letter of the sheet, so
    // "2M" is refused rather than read as a multiple.
    static int PrefixExponent(QChar c) {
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

    // A prefix stands alone or before the imaginary unit; "2min" is no prefix but a name.
    bool IsNameAfterPrefix() const {
        const QChar next = At(i_ + 1);
        if (!IsLetter(next)) {
            return false;
        }
        // In "2mj" the m is a prefix, because the j ends the number; in "2min" the i has a letter
        // after it, so the m is left unread and Line refuses it.
        return !((next == u'j' || next == u'i') && !IsLetter(At(i_ + 2)));
    }

    QStringView text_;
    QString decimal_;
    std::span<const MAC, LetterCount> letters_;
    // Index of the next unread UTF-16 unit. It only moves forward; the parser looks ahead but
    // never backs up.
    qsizetype i_ = 0;
};

} // namespace

// The reason is filled in last, so that a percent sign and digit quoted from the user's text are
// not taken for a placeholder.
PhasorLineError::PhasorLineError(qsizetype position, const QString& reason)
    : QuenvarError(Tr(QT_TRANSLATE_NOOP("PhasorLine", "At %1: %2")).arg(position).arg(reason)),
      position_(position), reason_(reason) {}

MAC EvaluatePhasorLine(QStringView text, const NumberLocale& locale,
                       std::span<const MAC, LetterCount> letters) {
    Vector v = Parser(text, locale, letters).Line();
    // Overflow is not checked during the calculation; an infinity, or the NaN that follows from
    // one, is caught here if it reaches the result. Component 0 is checked as well. No single
    // character is to blame, so the position given is 1.
    for (const MC& z : v) {
        if (!std::isfinite(z.Re()) || !std::isfinite(z.Im())) {
            throw PhasorLineError(
                1, Tr(QT_TRANSLATE_NOOP("PhasorLine", "the result is too large to hold")));
        }
    }
    return ToMac(v);
}

// Lists by hand what Primary, FunctionNamed and PrefixExponent accept, so a change to any of them
// needs one here too.
QString PhasorLineSummary() {
    return Tr(QT_TRANSLATE_NOOP(
        "PhasorLine",
        "A calculation over the sheet's letters A to O (their values from the last RUN), "
        "a, n, pi and j, with + - * / ^, || for impedances in parallel, polar values "
        "M∠T° or M@T, SI prefixes p n u µ m k and the functions conj re im abs arg sqrt "
        "rms thd; X[k] is component k. Example: 230*conj(8∠-36.87°)"));
}
