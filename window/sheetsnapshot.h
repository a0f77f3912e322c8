#pragma once

#include "arith/mac.h"
#include "sheet/letterstore.h"
#include "sheet/roundingscale.h"
#include "window/fields.h"
#include "window/sheetimage.h"
#include "window/sheetsettings.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The letter values as an undo step keeps them: the parts of each letter's orders as plain
// numbers (no vector's own overhead), without the zeros above its last nonzero order, held
// once and shared by every snapshot whose letters are the same (SnapshotLetters). Beside each
// kept order its scale (roundingscale.h) as the power of two it is, so that a sheet put back
// shows what it showed; letters without scales show every component as it is.
class LetterImage {
public:
    using Scales = std::array<ComponentScales, LetterCount>;
    explicit LetterImage(const MAC (&letters)[LetterCount], const Scales* scales = nullptr);
    MAC Letter(int index) const;
    ComponentScales LetterScales(int index) const;
    // Bit for bit: what two images may share.
    bool Identical(const LetterImage& other) const;

private:
    std::vector<double> parts_; // re and im of each kept order, letter after letter
    std::vector<std::int16_t> scales_; // the exponent of each kept order's scale
    std::array<std::uint16_t, LetterCount + 1>
        start_{}; // letter i: parts_[start_[i], start_[i + 1])
    std::array<std::int8_t, LetterCount> highest_{};
};

// A snapshot's letters, shared until one of them is set.
class SnapshotLetters {
public:
    SnapshotLetters();
    explicit SnapshotLetters(std::shared_ptr<const LetterImage> image) : image_(std::move(image)) {}
    MAC operator[](int index) const { return image_->Letter(index); }
    ComponentScales Scales(int index) const { return image_->LetterScales(index); }
    void Set(int index, const MAC& value);
    const std::shared_ptr<const LetterImage>& Image() const { return image_; }

private:
    std::shared_ptr<const LetterImage> image_;
};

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
    SnapshotLetters letters;

    bool operator==(const SheetSnapshot& other) const;
    // Whether every text of the sheet is as in `other`: the fields, the grid rows of M to O,
    // the image and the sheet's settings. The letter values, the choice, the L,C panel and the hidden copies of
    // rows A to L in the grid may differ.
    bool SameTexts(const SheetSnapshot& other) const;
};
