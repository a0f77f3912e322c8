// The scales beside the model's letters: what every view shows as zero (roundingscale.h).
#include "sheet/phasorlinescales.h"
#include "sheet/roundingscale.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

MAC TFBazaXE::ShownLetter(int row) const {
    return WithoutRoundingNoise(LetterValue(row), LetterScales(row));
}

const ComponentScales& TFBazaXE::LetterScales(int row) const {
    return scales_.Of(row, OwnLetters());
}

LetterScaleStore::Letters TFBazaXE::OwnLetters() const {
    return {letters_.LetterValues, letters_.RotationOperator, letters_.HarmonicOrders,
            letters_.HighestOrder};
}

LetterScaleStore::Letters TFBazaXE::ActiveLetters() const {
    return {LetterValues, RotationOperator, HarmonicOrders, letters_.HighestOrder};
}

// During RUN the letters are the active store's; the scales are the model's own.
void TFBazaXE::SetLetter(int row, const MAC& value, const ComponentScales& scales) {
    LetterValues[row - 1] = value;
    scales_.Set(row, scales, letters_.HighestOrder);
}

void TFBazaXE::NoteScales(int row, bool line) {
    const std::shared_ptr<const LineTree> tree =
        line ? lineRows_[row - 1].For(Text(Fields::Relationship(row)), locale_, 1).Tree() : nullptr;
    const ScanScaleReplay& scan = scales_.ScanOf(row);
    const std::uint16_t read = line ? LineTreeLettersRead(*tree) : scan.LettersRead();
    if (read >> (row - 1) == 0) { // only rows above
        if (line) {
            scales_.Note(row, tree, read);
        } else {
            scales_.NoteScan(row, read);
        }
        return;
    }
    // The rows above as this RUN left them, this row and those below as the last one did.
    std::array<ComponentScales, LetterCount> scales{};
    for (int r = 1; r <= LetterCount; ++r) {
        if ((read >> (r - 1)) & 1U) {
            scales[r - 1] =
                r < row ? scales_.Of(r, ActiveLetters()) : scales_.PreviousOf(r, OwnLetters());
        }
    }
    scales_.Set(row, line ? LineTreeScales(*tree, PhasorLineContext(LetterValues,
                                                                       letters_.HighestOrder),
                                           scales)
                          : scan.Relationship(LetterValues, RotationOperator, HarmonicOrders,
                                              letters_.HighestOrder, scales),
                letters_.HighestOrder);
}
