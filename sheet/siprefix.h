#pragma once

#include <QChar>

// The one table of SI prefixes: which letter stands for which power of ten, which one a value
// text is written with, and which letters each reader takes after a number.
enum class SiPrefixReader {
    PhasorLine, // p n u µ μ m k
    LCValue,    // p n u µ μ m: the panel's inductances and capacitances are small
};

// The prefix a value text is written with for a power of ten that is a multiple of 3 from -24
// to 24, as UTF-8 ("" for 0, "\u00B5" for -6); nullptr for any other.
const char* WrittenSiPrefix(int exponent);

// The power of ten `c` stands for after a number read by `reader`; 0 when it is no prefix
// there.
int SiPrefixExponent(QChar c, SiPrefixReader reader);
