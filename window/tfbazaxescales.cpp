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

void TFBazaXE::NoteScales(int row, bool line) {
    if (line) {
        scales_.Note(row, lineRows_[row - 1].Last().Tree()); // the line RUN just evaluated
    } else {
        scales_.NoteScan(row);
    }
    const std::uint16_t read = scales_.Read(row);
    // This row's letter and those below as the last RUN left them, which the row read, with
    // their scales where they are known. Those not yet computed count as typed (their own
    // magnitude): computing them would walk a row that reads itself once at every RUN, and
    // reach back through every RUN before.
    for (int r = row; r <= LetterCount; ++r) {
        if ((read >> (r - 1)) & 1U) {
            scales_.Before(row, r, LetterValues[r - 1], scales_.PreviousKnown(r));
        }
    }
}

QStringList TFBazaXE::RowNotes(int row) const {
    const QString text = Text(Fields::Relationship(row));
    const CompiledPhasorLine& line = lineRows_[row - 1].Last();
    if (!IsLineRow(text) || !line.Holds(text, locale_, 1)) {
        return {};
    }
    return line.Notes(PhasorLineContext(letters_.LetterValues, letters_.HighestOrder));
}
