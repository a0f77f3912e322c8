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
//   line    := sum
//   sum     := product (('+' | '-') product)*
//   product := signed (('*' | '/' | '||') signed)*        left-associative; a||b = ab/(a+b)
//   signed  := ('-' | '+') signed | polar                  binds weaker than '^': -2^2 = -4
//   polar   := power (('∠' | '@') ('-' | '+')* power '°'?)?   the angle in degrees
//   power   := postfix ('^' signed)?                       right-associative, a real exponent
//   postfix := primary ('[' sum ']')*                      component 0 to 4 as a number
//   primary := number | 'j' | 'i' | 'j' number | letter | pi | function '(' sum ')' | '(' sum ')'
//
// A number is digits with the locale's decimal separator, an optional exponent, an optional SI
// prefix (p n u µ m k) and an optional j or i right after it. Every value is a harmonic vector
// computed elementwise; a number stands for the same value at every order, component 0
// included. Blanks separate tokens and are otherwise ignored.

// A line that cannot be evaluated: the place (1 = the first character) and why.
class PhasorLineError : public QuenvarError {
public:
    PhasorLineError(qsizetype position, const QString& reason);
    qsizetype Position() const { return position_; }
    const QString& Reason() const { return reason_; }

private:
    qsizetype position_;
    QString reason_;
};

// Evaluates `text` with `letters` as the values of A to O. Throws PhasorLineError.
MAC EvaluatePhasorLine(QStringView text, const NumberLocale& locale,
                       std::span<const MAC, LetterCount> letters);

// The line's grammar in one sentence, with an example, for a tooltip and the help.
QString PhasorLineSummary();
