#pragma once

#include "arith/mac.h"
#include "sheet/numberlocale.h"

// Both scan a writable NUL-terminated narrow text (a ToNarrow copy) at fixed positions and
// may shift it in place. A number that cannot be converted throws ConversionError.
// Places past the terminator count as NUL and are never read or written, so a caller's own
// text needs no bytes beyond its terminator.

class ScanObserver;

// A relationship such as O*1.79 or A+B*C over the letter values, a and n. An observer, if
// given, hears every step of the scan.
MAC EvaluateRelationship(char* s, const NumberLocale& locale, ScanObserver* observer = nullptr);

// An order formula such as 230 or n*50, for the harmonic order in CurrentOrder. An observer
// hears its steps as for a relationship; a formula that does not start with n is converted
// whole first, heard as a number (or a failure) at position 0 with no operator.
double EvaluateOrderFormula(char* s, const NumberLocale& locale, ScanObserver* observer = nullptr);
