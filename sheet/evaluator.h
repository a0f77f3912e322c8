#pragma once

#include "arith/mac.h"
#include "sheet/numberlocale.h"

#include <cstddef>
#include <string_view>

// Both scan a writable NUL-terminated narrow text (a ToNarrow copy) at fixed positions and
// may shift it in place. A number that cannot be converted throws ConversionError.
// Places past the terminator count as NUL and are never read or written, so a caller's own
// text needs no bytes beyond its terminator.

// The scanners' steps, reported as they go, so that a view can explain a text exactly as it is
// evaluated rather than by a second parser that could disagree.
// A `position` is the index, in the text as handed in (before any number shifted it), of the
// operand place of a pair; its operator place is position - 1. Places past the end read NUL.
class ScanObserver {
public:
    virtual ~ScanObserver() = default;
    // The first character: an operand letter, or not (a relationship then starts from zero, an
    // order formula is converted whole and a Number or a Failure at position 0 follows).
    virtual void Start(char first, bool isOperandLetter) = 0;
    // The running value combined by `op` with an operand letter.
    virtual void Letter(std::size_t position, char op, char letter) = 0;
    // The running value combined by `op` with a number converted from `text`: everything from
    // the third character of the text as it then stands to its end.
    virtual void Number(std::size_t position, char op, std::string_view text, double value) = 0;
    // A pair whose operator place holds no operator; `c` is the character after it. Pairs at
    // or past the end of the text are reported too.
    virtual void Skip(std::size_t position, char op, char c) = 0;
    // The number conversion of `text` is about to fail; the conversion error follows.
    virtual void Failure(std::size_t position, char op, std::string_view text) = 0;
};

// A relationship such as O*1.79 or A+B*C over the letter values, a and n. An observer, if
// given, hears every step of the scan.
MAC EvaluateRelationship(char* s, const NumberLocale& locale, ScanObserver* observer = nullptr);

// An order formula such as 230 or n*50, for the harmonic order in CurrentOrder. An observer
// hears its steps as for a relationship; a formula that does not start with n is converted
// whole first, heard as a number (or a failure) at position 0 with no operator.
double EvaluateOrderFormula(char* s, const NumberLocale& locale, ScanObserver* observer = nullptr);
