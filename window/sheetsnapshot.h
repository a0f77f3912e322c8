#pragma once

#include "arith/mac.h"
#include "sheet/letterstore.h"
#include "window/fields.h"
#include "window/sheetimage.h"

#include <QString>
#include <array>

// Everything a command of the sheet can change, as it stood at one moment: every field text,
// the choice, the hidden grid, the sheet image and the letter values. Undo puts one back.
struct SheetSnapshot {
    std::array<QString, Fields::Count> texts;
    Choice choice = Choice::AB;
    bool lcPanel = false; // shown with its choice, hidden by its buttons
    std::array<std::array<QString, Fields::GridColumns>, Fields::GridRows> grid;
    SheetImage memo;
    std::array<MAC, LetterCount> letters;

    bool operator==(const SheetSnapshot& other) const;
};
