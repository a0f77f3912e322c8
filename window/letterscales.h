#pragma once

#include "arith/mac.h"
#include "sheet/letterstore.h"
#include "sheet/roundingscale.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct LineTree;

// The scales beside a model's letters (roundingscale.h), as KeptScale keeps them. RUN notes how
// a relationship row's scales are had (its scan's steps, or its line's tree) and they are
// computed when first asked for, over the letters the row read: those of the rows above it,
// which no later row of the RUN changes. A row that reads its own letter or a lower one (their
// values of the last RUN) has its scales computed at once, over those values and scales.
class LetterScaleStore {
public:
    LetterScaleStore();

    // The letters a row's scales are computed over: values, a, n and N.
    struct Letters {
        std::span<const MAC, LetterCount> values;
        const MAC& a;
        const MAC& n;
        int highest;
    };

    // At the start of RUN: what the last RUN left becomes the previous scales.
    void BeginRun();
    // A RUN that stopped at `row` (1 = A): that row and those below keep the last RUN's letters
    // and so its scales, computed over `previous`, the letters as they stood before the RUN.
    void KeepFrom(int row, const Letters& previous);

    // Orders 0 to `highest` of `scales`, kept.
    void Set(int row, const ComponentScales& scales, int highest);
    // Where RUN's scan of a relationship row records its steps, kept from RUN to RUN.
    ScanScaleReplay& ScanOf(int row);
    void NoteScan(int row);
    // The letters a noted row read, bit 0 = A.
    std::uint16_t Read(int row) const;
    // Where a value row's scans of its real and imaginary part record theirs; a part without
    // text has none. Its scales are computed when asked, from its steps alone.
    ScanScaleReplay& PartOf(int row, int part);
    void NoteValueRow(int row, bool real, bool imaginary);
    // A row's scales to compute when asked, from the letters it read: from its line's tree,
    // or from the steps its scan recorded in ScanOf. A letter it read of its own
    // row or below is kept with the row (Before), as it stood before the row changed it.
    void Note(int row, const std::shared_ptr<const LineTree>& tree);
    // `scales` none: the letter counts as typed (OwnScales), computed only when asked.
    void Before(int row, int readRow, const MAC& value, const ComponentScales* scales);

    // Row's scales of this RUN over `letters`, the letters as it left them; of the last RUN over
    // the letters as they stood before this one.
    const ComponentScales& Of(int row, const Letters& letters) const;
    const ComponentScales& PreviousOf(int row, const Letters& previous) const;
    // The last RUN's scales of `row` if they are known without computing them.
    const ComponentScales* PreviousKnown(int row) const;

private:
    struct Recipe {
        std::optional<ScanScaleReplay> scan;
        std::shared_ptr<const LineTree> line;
        std::uint16_t read = 0;
        struct Letter {
            int row;
            MAC value;
            ComponentScales scales;
            bool own; // scales not known: its own size
        };
        std::vector<Letter> before; // letters of this row or below, as the row read them
        std::array<ScanScaleReplay, 2> parts; // a value row's, with whether each has text
        std::array<bool, 2> hasPart{};
        bool valueRow = false;
    };
    static ComponentScales Compute(const Recipe& recipe, const Letters& letters,
                                   const std::array<ComponentScales, LetterCount>& scales);
    struct Generation {
        std::array<ComponentScales, LetterCount> scales{};
        std::array<Recipe, LetterCount> recipes;
        std::array<bool, LetterCount> noted{};
    };
    static const ComponentScales& Force(Generation& generation, int row, const Letters& letters);

    // Swapped at each RUN, so that neither is copied.
    mutable std::unique_ptr<Generation> current_;
    mutable std::unique_ptr<Generation> previous_;
};
