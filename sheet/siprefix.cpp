/*
 * Converts between powers of ten and prefix letters through one constant table, searched row by
 * row in both directions. Writing takes an exponent and considers the rows flagged as written;
 * reading takes a character and considers the rows flagged for the given reader.
 */
#include "sheet/siprefix.h"

namespace {

struct SiPrefix {
    char16_t letter;
    const char* utf8;
    int exponent;
    // Three rows share -6, so a single one of them may set this, or the written form would depend
    // on row order.
    bool written; // the one value texts use for its power
    bool phasorLine;
    bool lcValue;
};

// Micro is read as u, as the micro sign and as the Greek mu, and written as the micro sign.
constexpr SiPrefix Prefixes[] = {
    {u'y', "y", -24, true, false, false},         {u'z', "z", -21, true, false, false},
    {u'a', "a", -18, true, false, false},         {u'f', "f", -15, true, false, false},
    {u'p', "p", -12, true, true, true},           {u'n', "n", -9, true, true, true},
    {u'\u00B5', "\u00B5", -6, true, true, true},  {u'u', "u", -6, false, true, true},
    {u'\u03BC', "\u03BC", -6, false, true, true}, {u'm', "m", -3, true, true, true},
    {u'\0', "", 0, true, false, false},           {u'k', "k", 3, true, true, false},
    {u'M', "M", 6, true, false, false},           {u'G', "G", 9, true, false, false},
    {u'T', "T", 12, true, false, false},          {u'P', "P", 15, true, false, false},
    {u'E', "E", 18, true, false, false},          {u'Z', "Z", 21, true, false, false},
    {u'Y', "Y", 24, true, false, false},
};

} // namespace

const char* WrittenSiPrefix(int exponent) {
    for (const SiPrefix& prefix : Prefixes) {
        if (prefix.written && prefix.exponent == exponent) {
            return prefix.utf8;
        }
    }
    return nullptr;
}

int SiPrefixExponent(QChar c, SiPrefixReader reader) {
    for (const SiPrefix& prefix : Prefixes) {
        const bool read = reader == SiPrefixReader::PhasorLine ? prefix.phasorLine : prefix.lcValue;
        if (read && prefix.letter == c.unicode()) {
            return prefix.exponent;
        }
    }
    // A NUL character also ends here: the row with the empty prefix has both reader flags off.
    return 0;
}
