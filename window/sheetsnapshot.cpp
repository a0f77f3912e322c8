/*
 * Packs the sheet's letter values into compact images that undo snapshots share, and compares
 * snapshots. The LetterImage constructor lays the letters end to end in one array, with one scale
 * code for each pair of parts; Letter and LetterScales unpack them by the same offsets. An image
 * is not changed once built: SnapshotLetters::Set builds a new one, so other snapshots holding the
 * old one are unaffected. Snapshot equality asks for equal values, while Identical asks for equal
 * bits.
 */
#include "window/sheetsnapshot.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// Kept orders end at the last one that is not a plain zero: a -0 or a NaN is kept as it is.
bool PlainZero(const MC& z) {
    return z.Re() == 0 && z.Im() == 0 && !std::signbit(z.Re()) && !std::signbit(z.Im());
}

// A kept scale is 0, a power of two or infinite; a letter put in without scales has none.
constexpr std::int16_t NoScale = INT16_MIN;
// A finite double's exponent lies between -1074 and 1023, so codes at the ends of the 16-bit range
// cannot collide with one.
constexpr std::int16_t InfiniteScale = INT16_MAX;
constexpr std::int16_t UnknownScale = INT16_MIN + 1;

// Only the exponent is kept: 8 gives 3 and comes back as 8, but 12 would also give 3. Infinity is
// sorted out before ilogb, whose result for it is no usable exponent.
std::int16_t ScaleCode(double scale) {
    if (!(scale > 0)) {
        return NoScale;
    }
    if (std::isinf(scale)) {
        return InfiniteScale;
    }
    return static_cast<std::int16_t>(std::ilogb(scale));
}

double ScaleOfCode(std::int16_t code, const MC& z) {
    switch (code) {
    case NoScale:
        return 0;
    case InfiniteScale:
        return HUGE_VAL;
    case UnknownScale:
        return std::hypot(z.Re(), z.Im());
    default:
        return std::ldexp(1.0, code);
    }
}

} // namespace

LetterImage::LetterImage(const MAC (&letters)[LetterCount], const Scales* scales) {
    for (int i = 0; i < LetterCount; ++i) {
        const std::span<const MC> orders = letters[i].Components();
        std::size_t kept = orders.size();
        // Only zeros at the end may go: an order is found by its position, so zeros between others
        // stay.
        while (kept > 0 && PlainZero(orders[kept - 1])) {
            --kept;
        }
        start_[i] = static_cast<std::uint16_t>(parts_.size());
        // N is stored by itself because the trimmed parts no longer tell it.
        highest_[i] = static_cast<std::int8_t>(letters[i].HighestOrder());
        for (std::size_t k = 0; k < kept; ++k) {
            parts_.push_back(orders[k].Re());
            parts_.push_back(orders[k].Im());
            scales_.push_back(scales ? ScaleCode(KeptScale((*scales)[i][k])) : UnknownScale);
        }
    }
    start_[LetterCount] = static_cast<std::uint16_t>(parts_.size());
    parts_.shrink_to_fit();
    scales_.shrink_to_fit();
}

// Offsets count doubles, two to an order, so p / 2 finds the scale: offset 4 has scale 2. Orders
// beyond the kept ones come out with scale 0.
ComponentScales LetterImage::LetterScales(int index) const {
    ComponentScales scales{};
    for (int p = start_[index], k = 0; p < start_[index + 1]; p += 2, ++k) {
        scales[k] = ScaleOfCode(scales_[p / 2], MC(parts_[p], parts_[p + 1]));
    }
    return scales;
}

MAC LetterImage::Letter(int index) const {
    std::array<double, OrderCount> re{};
    std::array<double, OrderCount> im{};
    for (int p = start_[index], k = 0; p < start_[index + 1]; p += 2, ++k) {
        re[k] = parts_[p];
        im[k] = parts_[p + 1];
    }
    return MAC(re.data(), im.data(), highest_[index]);
}

// Equal start_ arrays mean equally long parts_, which memcmp relies on for its length. Comparing
// bits tells 0 from -0 and lets a NaN match itself.
bool LetterImage::Identical(const LetterImage& other) const {
    return start_ == other.start_ && highest_ == other.highest_ && scales_ == other.scales_ &&
           (parts_.empty() ||
            std::memcmp(parts_.data(), other.parts_.data(), parts_.size() * sizeof(double)) == 0);
}

namespace {

const MAC ZeroLetters[LetterCount];

} // namespace

SnapshotLetters::SnapshotLetters() {
    // Default-made objects share this one zero image, so comparing two of them ends at the pointer
    // test in operator==.
    static const std::shared_ptr<const LetterImage> zero =
        std::make_shared<LetterImage>(ZeroLetters);
    image_ = zero;
}

void SnapshotLetters::Set(int index, const MAC& value) {
    MAC letters[LetterCount];
    LetterImage::Scales scales;
    for (int i = 0; i < LetterCount; ++i) {
        letters[i] = i == index ? value : image_->Letter(i);
        scales[i] = i == index ? OwnScales(value) : image_->LetterScales(i);
    }
    image_ = std::make_shared<LetterImage>(letters, &scales);
}

// Grid rows count from A = 1, so VisibleRows + 1 = 13 is row M. The image's keptLines take no
// part.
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
    if (letters.Image() == other.letters.Image()) {
        return true;
    }
    // Different images can still be equal: SameValue takes 0 and -0 as the same, and scales are
    // not compared.
    for (int i = 0; i < LetterCount; ++i) {
        if (!SameValue(letters[i], other.letters[i])) {
            return false;
        }
    }
    return true;
}
