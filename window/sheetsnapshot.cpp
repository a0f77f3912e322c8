#include "window/sheetsnapshot.h"

#include <algorithm>
#include <cmath>

namespace {

// A letter that came out NaN counts as unchanged when it comes out NaN again.
bool SameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameValue(const MAC& a, const MAC& b) {
    if (a.HighestOrder() != b.HighestOrder()) {
        return false;
    }
    for (int k = 0; k <= a.HighestOrder(); ++k) {
        const MC x = a.Harmonic(k);
        const MC y = b.Harmonic(k);
        if (!SameNumber(x.Re(), y.Re()) || !SameNumber(x.Im(), y.Im())) {
            return false;
        }
    }
    return true;
}

} // namespace

bool SheetSnapshot::SameTexts(const SheetSnapshot& other) const {
    // Grid rows A to L only mirror their fields, and RUN writes them more precisely: rows M to
    // O are the grid's own texts.
    return texts == other.texts &&
           std::equal(grid.begin() + Fields::VisibleRows + 1, grid.end(),
                      other.grid.begin() + Fields::VisibleRows + 1) &&
           memo.encoding == other.memo.encoding && memo.finalLineEnd == other.memo.finalLineEnd &&
           memo.lines == other.memo.lines && settings == other.settings;
}

bool SheetSnapshot::operator==(const SheetSnapshot& other) const {
    if (!SameTexts(other) || grid != other.grid || choice != other.choice ||
        polarTexts != other.polarTexts || lcPanel != other.lcPanel) {
        return false;
    }
    for (int i = 0; i < LetterCount; ++i) {
        if (!SameValue(letters[i], other.letters[i])) {
            return false;
        }
    }
    return true;
}
