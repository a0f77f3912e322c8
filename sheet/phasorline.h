#pragma once

#include "arith/mac.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/roundingscale.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The phasor line: a one-line calculation with ordinary precedence, beside the sheet. A text is
// scanned into tokens (phasorlinetokens.h), parsed into a tree (phasorlinetree.h), printed as
// its reading, and evaluated over a context (phasorlineevaluator.h); its functions are one table
// (phasorlinefunctions.h). The sheet's relationships keep their left-to-right scan.
//
//   line     := sum
//   sum      := parallel (('+' | '-') parallel)*
//   parallel := product ('||' product)*                 left-associative; a||b = ab/(a+b)
//   product  := signed (('*' | '/') signed)*
//   signed   := ('-' | '+') signed | polar               binds weaker than '^': -2^2 = -4
//   polar    := power (('∠' | '@') ('-' | '+')* power '°'?)?   the angle in degrees
//   power    := postfix ('^' signed)?                    right-associative, a real exponent
//   postfix  := primary ('[' sum ']')*                   component 0 to N as a number
//   primary  := number | 'j' | 'i' | 'j' number | letter | pi | call | '(' sum ')'
//   call     := function '(' sum ')' | power '(' sum separator sum ')'
//
// The power functions p q1 s pf pf1 take a voltage and a current, separated by ';', or by ','
// where ',' is not the decimal separator.
//
// So `||` binds weaker than `*` and `/` and tighter than `+` and `-`: R1 + R2||R3 is
// R1 + (R2 ∥ R3), and 2*3||6 is 3.
//
// A number is digits with the locale's decimal separator and an optional exponent; right after
// it (no blank) may stand an SI prefix (p n u µ m k), the imaginary unit j or i (also after a
// prefix: 2.2kj), or pi (2pi is 2π, one value: 1/2pi is 1/(2π); 2pi^2 is refused as ambiguous).
// Any other letters glued to a number (2A, 47mH, 3min) are refused with the way to write them:
// a number is never split into a prefix and a name.
//
// `a` is the rotation operator 1∠120° exactly (-0.5 + j√3/2), its k-th power at order k and 0
// at order 0; the sheet's relationships keep their own a = -0.5 + j0.866.
//
// h(k) is the harmonic vector 1 at order k and 0 at every other order (component 0 included).
//
// Every value is a harmonic vector of orders 0 to N, the highest order the evaluation is handed
// (4 unless it asks for more), computed elementwise. A value that involves no harmonic
// vector (no letter, n, a or h) is plain: combined with a vector it stands for the same value
// at every order, component 0 included (A*2, A+10), but as the line's result and as the
// argument of a measure (rms, thd, peak, X[k], p, q1, s, pf, pf1) it is that phasor at the
// fundamental only, so rms(230) is 230. A measure is itself plain; conj re im abs arg sqrt
// keep a vector a vector and a plain value plain. Blanks separate tokens and are otherwise ignored.
// A zero part counts as +0 wherever its sign would choose a branch (^, sqrt, arg, ∠).
//
// Parentheses, brackets, function arguments, signs and exponents nest at most
// PhasorLineNestingLimit levels deep; a deeper line is refused where it goes deeper, so that no
// line can exhaust the stack.
inline constexpr int PhasorLineNestingLimit = 100;

// A line that cannot be evaluated: what kind of fault, the place (1 = the first character,
// counted in characters) and why, in words. A line is parsed whole before it is evaluated, so
// that a fault of its text is the one reported even where a fault of its values stands earlier.
class PhasorLineError : public QuenvarError {
public:
    enum class Kind {
        MissingOperand,      // a number, a letter or '(' is missing
        UnexpectedToken,     // this cannot stand here
        UnopenedParenthesis, // ')' with no '(' before it
        UnclosedParenthesis, // '(' with no ')' after it
        UnclosedBracket,     // '[' with no ']' after it
        DecimalPoint,        // '.' where the numbers are written with a decimal comma
        GluedName,           // a number glued to a name: 2A, 47mH
        AmbiguousPower,      // 2pi^2
        UnknownLetter,
        UnknownName,
        ArgumentWithoutParentheses,
        ExponentWithoutDigits,
        NumberTooLarge,
        NumberTooSmall, // not zero, yet nearer to 0 than to any other double
        NestingTooDeep,
        LetterNotFinite, // a letter whose last RUN gave an infinite or undefined value
        DivisionByZero,
        Overflow, // an operation whose result is too large to hold; names the operation
        ComplexExponent,
        ComplexAngle,
        ComponentIndex,
        ZeroFundamental, // thd of a vector without fundamental
        ArgumentCount,   // a power function without its two arguments
        OrderOutOfRange, // h(k) for a k that is no order
        NoValue,         // pf or pf1 where the apparent power is zero
    };

    PhasorLineError(Kind kind, qsizetype position, const QString& reason);
    Kind Why() const { return kind_; }
    qsizetype Position() const { return position_; }
    const QString& Reason() const { return reason_; }

private:
    Kind kind_;
    qsizetype position_;
    QString reason_;
};

// A relationship of the sheet whose text starts with "=" holds a line's expression after it;
// every other text is read by the sheet's own scan and never by the line.
inline bool IsLineRow(QStringView text) {
    return text.startsWith(u'=');
}

// What an evaluation reads: the values of A to O and the highest order N, the vectors holding
// orders 0 to N (clamped to 4 to 50).
struct PhasorLineContext {
    PhasorLineContext(std::span<const MAC, LetterCount> values, int highest = DefaultHighestOrder)
        : letters(values), highestOrder(highest) {}
    // A store's letters at the store's own N.
    PhasorLineContext(const LetterStore& store)
        : letters(store.LetterValues), highestOrder(store.HighestOrder) {}
    std::span<const MAC, LetterCount> letters;
    int highestOrder;
};

// How the line reads `text` from index `from` on, before any value is known: the expression
// with its grouping in parentheses, "(A + B) / 2"; or the fault of the text itself (of its
// syntax, or of a part that depends on no letter: 1/0, h(5) at N = 4), a fault that depends on
// a letter's value not being one; and the letters A to O it reads (row 1 = A), each with its
// place.
struct PhasorLineReading {
    QString expression;
    QString failure; // "At 5: ..."
    qsizetype failurePosition = 0;
    std::vector<std::pair<int, qsizetype>> letters;
};

struct LineTree;

// A line parsed once and kept: evaluating it again over other letters parses nothing. Holds
// the tree, or the fault of the text that kept it from being parsed.
class CompiledPhasorLine {
public:
    CompiledPhasorLine() = default;
    CompiledPhasorLine(QStringView text, const NumberLocale& locale, qsizetype from = 0);

    // Whether this was parsed from exactly this text, locale and start.
    bool Holds(QStringView text, const NumberLocale& locale, qsizetype from = 0) const;

    // Throws PhasorLineError: the text's fault, or one of the values. Writes nothing anywhere.
    MAC Evaluate(const PhasorLineContext& context) const;
    // The notes beside what Evaluate gives over the same letters: a letter that holds one
    // value at every order as the voltage or current of p, q1, s, pf or pf1 (ConstantSourceNote).
    QStringList Notes(const PhasorLineContext& context) const;
    // The tree parsed, shared; none for a text that did not parse.
    const std::shared_ptr<const LineTree>& Tree() const { return tree_; }
    // The scales of what Evaluate gave over the same letters (phasorlinescales.h).
    ComponentScales Scales(const PhasorLineContext& context,
                           std::span<const ComponentScales, LetterCount> letterScales) const;
    PhasorLineReading Read(int highestOrder = DefaultHighestOrder) const;

private:
    QString text_;
    std::string decimal_;
    qsizetype from_ = 0;
    std::shared_ptr<const LineTree> tree_;
    std::shared_ptr<const PhasorLineError> fault_;
    std::vector<std::pair<int, qsizetype>> letters_;
};

// Keeps the compiled line of the last text it was asked for: a text evaluated again with other
// letters is not parsed again.
class PhasorLineCache {
public:
    const CompiledPhasorLine& For(QStringView text, const NumberLocale& locale, qsizetype from = 0);
    // The line For gave last.
    const CompiledPhasorLine& Last() const { return line_; }

private:
    CompiledPhasorLine line_;
    bool filled_ = false;
};

// Evaluates `text` from index `from` on (a sheet row's text after its "=") over `context`;
// places count from the text's start. Throws PhasorLineError. Writes nothing anywhere.
MAC EvaluatePhasorLine(QStringView text, const NumberLocale& locale,
                       const PhasorLineContext& context, qsizetype from = 0);
// The same over `letters` at the default highest order.
MAC EvaluatePhasorLine(QStringView text, const NumberLocale& locale,
                       std::span<const MAC, LetterCount> letters, qsizetype from = 0);

// The reading of `text` (see PhasorLineReading), its letter-free parts checked at `highestOrder`.
PhasorLineReading ReadPhasorLine(QStringView text, const NumberLocale& locale, qsizetype from = 0,
                                 int highestOrder = DefaultHighestOrder);

// The names of the line's functions, separated by blanks: those of one argument but h (which
// the help names on its own), or those of a voltage and a current. For the help's lists.
QString PhasorLineFunctionNames(int arity, bool measuresOnly = false);

// Each function with its arguments and a line of what it gives, for --help.
QString PhasorLineFunctionHelp();

// The line's grammar in one sentence, with an example, for a tooltip and the help.
QString PhasorLineSummary();
