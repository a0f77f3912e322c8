#pragma once

#include "arith/mc.h"
#include "sheet/numberlocale.h"

#include <QString>

class TFBazaXE;

// Values as text to paste elsewhere, in the sheet's number locale.

// "1472 + j1104", "3 - j4": both parts in the full-precision format.
QString ComplexText(const MC& z, const NumberLocale& locale);
// "1840∠36.8699°": the modulus in the full-precision format, the angle (0 to 360 degrees)
// to four decimals.
QString PolarText(const MC& z, const NumberLocale& locale);

// The whole sheet as a tab-separated table with a header row, one line per letter A to O:
// letter, relationship, Re, Im, modulus and angle of the fundamental, RMS, THD (% of the
// fundamental), comment. Numbers in the full-precision format; a measure without a value
// is an empty cell. Lines end with "\n".
QString SheetAsTable(const TFBazaXE& sheet);
