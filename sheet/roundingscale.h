#pragma once

#include "arith/mac.h"
#include "arith/mc.h"
#include "sheet/evaluator.h"
#include "sheet/letterstore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// How much rounding a value's components carry. A component's scale bounds the error the
// operations that made it may have left in it, in units of the double's epsilon (within a
// small factor: sizes are counted as ScaleMagnitude, without roots): a typed
// number carries its own magnitude, a sum the scales of its operands and its own magnitude, a
// product each operand's magnitude times the other's scale. A difference of two equal 230 V
// phasors has a scale of about 690 whatever it comes out as (0 or 5.7e-14); 10 pF has 1e-11.
// Scales only decide what shows as 0; no result is computed from them.
using ComponentScales = std::array<double, OrderCount>;

// What a component's own rounding may amount to, in scales: MC's complex products and
// quotients round up to about four times, the library's functions a few units, and each
// operation is counted once at its own magnitude; 16 covers these with room, and still
// shows every value that its inputs, as typed to 16 digits, decide.
inline constexpr double RoundingUnits = 16;

// Whether `z` lies within the rounding its scale allows: a difference of equal phasors, a
// product of such a difference. Never for a component whose parts are not finite.
bool IsRoundingNoise(const MC& z, double scale);

// `z` with what is rounding noise as zero: the whole component, or a part of it.
MC WithoutRoundingNoise(const MC& z, double scale);
// `value` with every component that is rounding noise as zero, and every such part.
MAC WithoutRoundingNoise(const MAC& value, const ComponentScales& scales);

// The scale of a value that carries nothing but its own magnitude, order by order (a typed
// value, or a letter whose scales are not known).
ComponentScales OwnScales(const MAC& value);

// The smallest power of two at or above `scale`: what a letter keeps, so that an undo step
// can store each scale as an exponent and give back the very same number.
double KeptScale(double scale);

// A component's size as scales count it: |re| + |im|, at most √2 times its modulus and never
// below it, without a root.
double ScaleMagnitude(const MC& z);

// The rules of scales for one operation of two components, shared by the sheet's scan and the
// phasor line: x op y with scales sx, sy and result r.
double SumScale(const MC& r, double sx, double sy);
double ProductScale(const MC& r, const MC& x, double sx, const MC& y, double sy);
double QuotientScale(const MC& r, double sx, const MC& y, double sy);

// The scales of what a relationship or an order formula computes, replayed from its scan.
// The scan goes the same way at every order, so one hearing serves all of them (as
// OrderFormulaReplay does for values); the values are computed again beside their scales,
// with the scan's own operations.
class ScanScaleReplay : public ScanObserver {
public:
    void Start(char first, bool isOperandLetter) override;
    void Letter(std::size_t position, char op, char letter) override;
    void Number(std::size_t position, char op, std::string_view text, double value) override;
    void Skip(std::size_t position, char op, char c) override;
    void Failure(std::size_t position, char op, std::string_view text) override;

    // A relationship's scales at orders 0 to `highest` over `letters`, a and n as the scan read
    // them, with `letterScales` beside the letters. Only after a scan that ended without
    // failure.
    ComponentScales Relationship(std::span<const MAC, LetterCount> letters, const MAC& a,
                                 const MAC& n, int highest,
                                 std::span<const ComponentScales, LetterCount> letterScales) const;
    // The letters A to O the scan read, bit 0 = A.
    std::uint16_t LettersRead() const;
    // An order formula's value and scale at `order`.
    std::array<double, 2> OrderFormula(int order) const;

private:
    struct Step {
        char op;     // '*', '+', '-' or '/'; '\0' for what the text starts with
        char letter; // the operand letter, or '\0' for the number x
        double x;
    };
    std::vector<Step> steps_;
};

// Two observers hearing one scan: a value row's replay of values and of scales.
class ObserverPair final : public ScanObserver {
public:
    ObserverPair(ScanObserver& first, ScanObserver& second) : first_(first), second_(second) {}
    void Start(char first, bool isOperandLetter) override {
        first_.Start(first, isOperandLetter);
        second_.Start(first, isOperandLetter);
    }
    void Letter(std::size_t position, char op, char letter) override {
        first_.Letter(position, op, letter);
        second_.Letter(position, op, letter);
    }
    void Number(std::size_t position, char op, std::string_view text, double value) override {
        first_.Number(position, op, text, value);
        second_.Number(position, op, text, value);
    }
    void Skip(std::size_t position, char op, char c) override {
        first_.Skip(position, op, c);
        second_.Skip(position, op, c);
    }
    void Failure(std::size_t position, char op, std::string_view text) override {
        first_.Failure(position, op, text);
        second_.Failure(position, op, text);
    }

private:
    ScanObserver& first_;
    ScanObserver& second_;
};
