#pragma once

#include "arith/mc.h"

// The phasor line's arithmetic on one component. Every operation is MC's own, so that what
// the line and a relationship both compute comes out the same to the last bit.

bool IsZero(const MC& z);
bool IsFinite(const MC& z);

// The same value with +0 for a zero part: -4 - j0 (a division's or conj's result) is -4, and
// must not pick the other side of a branch cut.
MC PlusZeros(const MC& z);

// z^x for a real x and a z that is not zero.
MC RealPower(const MC& z, double x);

// x ∥ y = x·y / (x + y) for a sum that is not zero.
MC ParallelOf(const MC& x, const MC& y);
