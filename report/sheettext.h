#pragma once

#include <QString>

class TFBazaXE;

// The sheet as text to paste elsewhere, in the sheet's number locale. A value's own copies
// are RectangularText and PolarText (sheet/valuetext.h).

// The whole sheet as a tab-separated table with a header row, one line per letter A to O:
// letter, relationship, Re, Im, modulus and angle of the fundamental, RMS, THD (% of the
// fundamental), comment. Numbers as the sheet shows values (TFBazaXE::ShownValueOptions); a
// measure without a value is an empty cell. Lines end with "\n".
QString SheetAsTable(const TFBazaXE& sheet);
