#include "window/letterscales.h"

#include "sheet/phasorline.h"
#include "sheet/phasorlinescales.h"

#include <utility>

LetterScaleStore::LetterScaleStore()
    : current_(std::make_unique<Generation>()), previous_(std::make_unique<Generation>()) {}

void LetterScaleStore::BeginRun() {
    std::swap(current_, previous_);
    current_->noted.fill(false);
}

void LetterScaleStore::KeepFrom(int row, const Letters& previous) {
    for (int r = row; r <= LetterCount; ++r) {
        current_->scales[r - 1] = Force(*previous_, r, previous);
        current_->noted[r - 1] = false;
    }
}

void LetterScaleStore::Set(int row, const ComponentScales& scales, int highest) {
    ComponentScales& kept = current_->scales[row - 1];
    for (int k = 0; k <= highest; ++k) {
        kept[k] = KeptScale(scales[k]);
    }
    current_->noted[row - 1] = false;
}

ScanScaleReplay& LetterScaleStore::ScanOf(int row) {
    Recipe& recipe = current_->recipes[row - 1];
    if (!recipe.scan) {
        recipe.scan.emplace();
    }
    return *recipe.scan;
}

void LetterScaleStore::NoteScan(int row, std::uint16_t read) {
    Recipe& recipe = current_->recipes[row - 1];
    recipe.line = nullptr;
    recipe.read = read;
    current_->noted[row - 1] = true;
}

void LetterScaleStore::Note(int row, std::shared_ptr<const LineTree> tree, std::uint16_t read) {
    Recipe& recipe = current_->recipes[row - 1];
    recipe.line = std::move(tree);
    recipe.read = read;
    current_->noted[row - 1] = true;
}

const ComponentScales& LetterScaleStore::Of(int row, const Letters& letters) const {
    return Force(*current_, row, letters);
}

const ComponentScales& LetterScaleStore::PreviousOf(int row, const Letters& previous) const {
    return Force(*previous_, row, previous);
}

// A noted row read only rows above it: those it read first, then the row.
const ComponentScales& LetterScaleStore::Force(Generation& generation, int row,
                                               const Letters& letters) {
    if (!generation.noted[row - 1]) {
        return generation.scales[row - 1];
    }
    const Recipe& recipe = generation.recipes[row - 1];
    for (int r = 1; r < row; ++r) {
        if ((recipe.read >> (r - 1)) & 1U) {
            Force(generation, r, letters);
        }
    }
    const ComponentScales scales =
        recipe.line ? LineTreeScales(*recipe.line,
                                     PhasorLineContext(letters.values, letters.highest),
                                     generation.scales)
        : recipe.scan ? recipe.scan->Relationship(letters.values, letters.a, letters.n,
                                                  letters.highest, generation.scales)
                      : ComponentScales{};
    ComponentScales& kept = generation.scales[row - 1];
    for (int k = 0; k <= letters.highest; ++k) {
        kept[k] = KeptScale(scales[k]);
    }
    generation.noted[row - 1] = false;
    return kept;
}
