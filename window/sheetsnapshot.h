#pragma once

#include "arith/mac.h"
#include "sheet/letterstore.h"
#include "window/fields.h"
#include "window/sheetimage.h"
#include "window/sheetsettings.h"

#include <QString>
#include <array>

// Everything a command of the sheet can change, as it stood at one moment: every field text,
// the choice, the hidden grid, the sheet image and the letter values. Undo puts one back.
struct SheetSnapshot {
    std::array<QString, Fields::Count> texts;
    Choice choice = Choice::AB;
    bool polarTexts = false; // the working value holds modulus and angle
    bool lcPanel = false;    // shown with its choice, hidden by its buttons
    std::array<std::array<QString, Fields::GridColumns>, Fields::GridRows> grid;
    SheetImage memo;
    SheetSettings settings; // the sheet's own, which a save writes into the image
    std::array<MAC, LetterCount> letters;

    bool operator==(const SheetSnapshot& other) const;
    // Whether every text of the sheet is as in `other`: the fields, the grid rows of M to O,
    // the image and the sheet's settings. The letter values, the choice, the L,C panel and the hidden copies of
    // rows A to L in the grid may differ.
    bool SameTexts(const SheetSnapshot& other) const;
};
