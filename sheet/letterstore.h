#pragma once

#include "arith/mac.h"

// The named values of the one sheet, process-wide like the sheet itself.
inline constexpr int LetterCount = 15; // A to O
inline constexpr int OrderCount = 51;  // harmonic orders 0 to 50

extern MAC LetterValues[LetterCount]; // index 0 = A
extern MAC RotationOperator;          // letter a: (0, a, a^2, ..., a^N), a = -0.5 + j0.866
extern MAC HarmonicOrders;            // letter n: (0, 1, 2, ..., N)
extern double PowerTableRe[OrderCount];
extern double PowerTableIm[OrderCount];
extern int CurrentOrder;           // the value of n in an order formula
extern int HighestOrder;           // N: vectors hold orders 0 to N (4 to 50; 4 by default)
extern MC OrderValues[OrderCount]; // a value row's value at each order

inline constexpr int DefaultHighestOrder = MAC::Size - 1;
inline constexpr int MaxHighestOrder = MAC::MaxOrder;

// Rebuilds a and n from the power tables, to order HighestOrder; every relationship evaluation
// starts with it.
void RebuildConstants();

// Back to the start-up state (all zero, N = 4); for tests and a fresh runner.
void ResetLetterStore();
