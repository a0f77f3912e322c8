/*
 * Keeps component scales for each letter row in two generations, the present run and the one
 * before, and works them out only on demand. After BeginRun a row either receives finished scales
 * through Set or KeepFrom, or a recipe through one of the Note methods, which marks it as noted.
 * Of and PreviousOf go through Force, which computes a noted row after the rows it read, stores
 * the result and clears the mark. They are const, yet may write to the generation behind the
 * pointer.
 */
#include "window/letterscales.h"

#include "sheet/phasorline.h"
#include "sheet/phasorlinescales.h"

#include <algorithm>
#include <utility>

LetterScaleStore::LetterScaleStore()
    : current_(std::make_unique<Generation>()), previous_(std::make_unique<Generation>()) {}

// The swap reuses the storage of two runs ago. Its old recipes stay for reuse, but the cleared
// marks keep them from being computed. Marks in the generation that becomes the previous one
// survive, so its rows can still be forced.
void LetterScaleStore::BeginRun() {
    std::swap(current_, previous_);
    current_->noted.fill(false);
}

void LetterScaleStore::KeepFrom(int row, const Letters& previous) {
    for (int r = row; r <= LetterCount; ++r) {
        // An old recipe must be computed over the letters of its own run, so `previous` has to be
        // those. Clearing the mark stops a recipe in the current slot from replacing the copied
        // scales.
        current_->scales[r - 1] = Force(*previous_, r, previous);
        current_->noted[r - 1] = false;
    }
}

void LetterScaleStore::Set(int row, const ComponentScales& scales, int highest) {
    ComponentScales& kept = current_->scales[row - 1];
    // Orders above `highest` keep what the slot held before.
    for (int k = 0; k <= highest; ++k) {
        kept[k] = KeptScale(scales[k]);
    }
    current_->noted[row - 1] = false;
}

ScanScaleReplay& LetterScaleStore::ScanOf(int row) {
    Recipe& recipe = current_->recipes[row - 1];
    // Created at first use and then kept with the slot, so later runs find the same object.
    // NoteScan dereferences it, so ScanOf must have been called for the row before.
    if (!recipe.scan) {
        recipe.scan.emplace();
    }
    return *recipe.scan;
}

ScanScaleReplay& LetterScaleStore::PartOf(int row, int part) {
    // Part 0 is the real part and 1 the imaginary, the order in which NoteValueRow stores its
    // flags.
    return current_->recipes[row - 1].parts[static_cast<std::size_t>(part)];
}

void LetterScaleStore::NoteValueRow(int row, bool real, bool imaginary) {
    Recipe& recipe = current_->recipes[row - 1];
    recipe.line = nullptr;
    // A value row reads no other letters, so Force has none to compute first.
    recipe.read = 0;
    recipe.before.clear();
    recipe.hasPart = {real, imaginary};
    recipe.valueRow = true;
    current_->noted[row - 1] = true;
}

void LetterScaleStore::NoteScan(int row) {
    Recipe& recipe = current_->recipes[row - 1];
    recipe.valueRow = false;
    recipe.line = nullptr;
    recipe.read = recipe.scan->LettersRead();
    recipe.before.clear();
    current_->noted[row - 1] = true;
}

// Records a letter as this row read it, for Force to use in place of the one it is given. Call it
// after the row's Note method, which empties the list. Null `scales` means that they are derived
// from the value itself.
void LetterScaleStore::Before(int row, int readRow, const MAC& value,
                              const ComponentScales* scales) {
    std::vector<Recipe::Letter>& before = current_->recipes[row - 1].before;
    before.push_back({readRow, value, {}, scales == nullptr});
    if (scales != nullptr) {
        before.back().scales = *scales;
    }
}

// The same tree as this slot held two RUNs ago (the text unchanged) keeps what was read of it.
void LetterScaleStore::Note(int row, const std::shared_ptr<const LineTree>& tree) {
    Recipe& recipe = current_->recipes[row - 1];
    recipe.valueRow = false;
    // Compares pointers, not contents. The recipe shares ownership of its tree, so a new tree
    // cannot turn up at the old address and pass for it.
    if (recipe.line != tree) {
        recipe.line = tree;
        recipe.read = LineTreeLettersRead(*tree);
    }
    recipe.before.clear();
    current_->noted[row - 1] = true;
}

std::uint16_t LetterScaleStore::Read(int row) const {
    return current_->recipes[row - 1].read;
}

// `letters` matters only while the row is noted; afterwards the stored scales are returned
// whatever is passed.
const ComponentScales& LetterScaleStore::Of(int row, const Letters& letters) const {
    return Force(*current_, row, letters);
}

const ComponentScales& LetterScaleStore::PreviousOf(int row, const Letters& previous) const {
    return Force(*previous_, row, previous);
}

ComponentScales LetterScaleStore::Compute(const Recipe& recipe, const Letters& letters,
                                          const std::array<ComponentScales, LetterCount>& scales) {
    // The order of the tests matters: a slot keeps its scan when it later becomes a value row or a
    // line, so the scan may only be tried last.
    if (recipe.valueRow) {
        // A component's error is at most its two parts' errors together.
        ComponentScales out{};
        // Starts at 1, so order 0 keeps the zero it was initialized with.
        for (int order = 1; order <= letters.highest; ++order) {
            for (std::size_t part = 0; part < 2; ++part) {
                out[order] += recipe.hasPart[part] ? recipe.parts[part].OrderFormula(order)[1] : 0;
            }
        }
        return out;
    }
    if (recipe.line) {
        return LineTreeScales(*recipe.line, PhasorLineContext(letters.values, letters.highest),
                              scales);
    }
    return recipe.scan ? recipe.scan->Relationship(letters.values, letters.a, letters.n,
                                                   letters.highest, scales)
                       : ComponentScales{};
}

const ComponentScales* LetterScaleStore::PreviousKnown(int row) const {
    // Null means not computed yet. Nothing is forced here, so the caller needs no letters.
    return previous_->noted[row - 1] ? nullptr : &previous_->scales[row - 1];
}

// The rows above a noted row that it read first, then the row, over the letters as it read
// them.
const ComponentScales& LetterScaleStore::Force(Generation& generation, int row,
                                               const Letters& letters) {
    // A row without a mark is final. This also ends the recursion early, so a row read by several
    // others is computed once.
    if (!generation.noted[row - 1]) {
        return generation.scales[row - 1];
    }
    const Recipe& recipe = generation.recipes[row - 1];
    for (int r = 1; r < row; ++r) {
        // Bit r - 1 stands for row r: a mask of binary 101 forces rows 1 and 3. Their scales must
        // be in place before Compute reads them. Only rows above are visited, so the recursion
        // ends.
        if ((recipe.read >> (r - 1)) & 1U) {
            Force(generation, r, letters);
        }
    }
    ComponentScales scales;
    if (recipe.before.empty()) {
        scales = Compute(recipe, letters, generation.scales);
    } else {
        // Works on copies, so the recorded letters count for this row alone. When a row was
        // recorded twice, the later entry wins.
        std::array<MAC, LetterCount> values;
        std::copy(letters.values.begin(), letters.values.end(), values.begin());
        std::array<ComponentScales, LetterCount> read = generation.scales;
        for (const Recipe::Letter& letter : recipe.before) {
            values[letter.row - 1] = letter.value;
            read[letter.row - 1] = letter.own ? OwnScales(letter.value) : letter.scales;
        }
        scales = Compute(recipe, {values, letters.a, letters.n, letters.highest}, read);
    }
    ComponentScales& kept = generation.scales[row - 1];
    for (int k = 0; k <= letters.highest; ++k) {
        kept[k] = KeptScale(scales[k]);
    }
    generation.noted[row - 1] = false;
    return kept;
}
