#pragma once

#include "arith/mac.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"

#include <QString>
#include <QStringView>
#include <span>

// The phasor line: a one-line calculation with ordinary precedence, beside the sheet. Its own
// scanner and parser; the sheet's relationships keep their left-to-right scan.
//
//   line     := sum
//   sum      := parallel (('+' | '-') parallel)*
//   parallel := product ('||' product)*                 left-associative; a||b = ab/(a+b)
//   product  := signed (('*' | '/') signed)*
//   signed   := ('-' | '+') signed | polar               binds weaker than '^': -2^2 = -4
//   polar    := power (('∠' | '@') ('-' | '+')* power '°'?)?   the angle in degrees
//   power    := postfix ('^' signed)?                    right-associative, a real exponent
//   postfix  := primary ('[' sum ']')*                   component 0 to N as a number
//   primary  := number | 'j' | 'i' | 'j' number | letter | pi | function '(' sum ')' | '(' sum ')'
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
// Every value is a harmonic vector of orders 0 to N = HighestOrder (the letter store's: 4 unless
// the evaluation asks for more), computed elementwise; a number stands for the same value at
// every order, component 0 included. Blanks separate tokens and are otherwise ignored. A zero
// part counts as +0 wherever its sign would choose a branch (^, sqrt, arg, ∠).
//
// Parentheses, brackets, function arguments, signs and exponents nest at most
// PhasorLineNestingLimit levels deep; a deeper line is refused where it goes deeper, so that no
// line can exhaust the stack.
inline constexpr int PhasorLineNestingLimit = 100;

// A line that cannot be evaluated: what kind of fault, the place (1 = the first character,
// counted in characters) and why, in words.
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

// Evaluates `text` with `letters` as the values of A to O. Throws PhasorLineError. Writes
// nothing anywhere.
MAC EvaluatePhasorLine(QStringView text, const NumberLocale& locale,
                       std::span<const MAC, LetterCount> letters);

// The line's grammar in one sentence, with an example, for a tooltip and the help.
QString PhasorLineSummary();
