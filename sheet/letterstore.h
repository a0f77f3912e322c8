#pragma once

#include "arith/mac.h"
#include "arith/mc.h"

inline constexpr int LetterCount = 15; // A to O
inline constexpr int OrderCount = 51;  // harmonic orders 0 to 50

// The named values one sheet's evaluation reads and writes. Each window model and each sheet
// the runner evaluates owns one; a fresh store is all zero, as at start-up.
struct LetterStore {
    MAC LetterValues[LetterCount]; // index 0 = A
    MAC RotationOperator;          // letter a: (0, a, a^2, ..., a^N), a = -0.5 + j0.866
    MAC HarmonicOrders;            // letter n: (0, 1, 2, ..., N)
    double PowerTableRe[OrderCount] = {};
    double PowerTableIm[OrderCount] = {};
    int CurrentOrder = 0;             // the value of n in an order formula
    int HighestOrder = MAC::Size - 1; // N: vectors hold orders 0 to N (4 to 50; 4 by default)
    MC OrderValues[OrderCount];       // a value row's value at each order
};

// The active store: the evaluators read their letters by these names. Outside an activation it
// is a store of nobody's, all zero unless a caller wrote it.
extern MAC (&LetterValues)[LetterCount];
extern MAC& RotationOperator;
extern MAC& HarmonicOrders;
extern double (&PowerTableRe)[OrderCount];
extern double (&PowerTableIm)[OrderCount];
extern int& CurrentOrder;
extern MC (&OrderValues)[OrderCount];

// Makes a store the active one for as long as it lives: copies it in, and at the end copies what
// the evaluation left back into it (unless it was handed as read-only) and brings back the store
// that was active before. An evaluation that throws leaves its store as far as it got.
class ActiveLetterStore {
public:
    explicit ActiveLetterStore(LetterStore& store);
    // For a reading that must see a store's letters and change nothing of it.
    explicit ActiveLetterStore(const LetterStore& store);
    ~ActiveLetterStore();
    ActiveLetterStore(const ActiveLetterStore&) = delete;
    ActiveLetterStore& operator=(const ActiveLetterStore&) = delete;

private:
    LetterStore* writeBack_;
    LetterStore previous_;
};

inline constexpr int DefaultHighestOrder = MAC::Size - 1;
inline constexpr int MaxHighestOrder = MAC::MaxOrder;

// The highest order N of the active store, to which the sheet's scan computes.
int ActiveHighestOrder();

// Rebuilds a and n from the power tables, to order N of the active store; every relationship
// evaluation starts with it.
void RebuildConstants();
