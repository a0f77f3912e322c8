#pragma once

#include "arith/mc.h"

// The rotation operator a of symmetrical components, in the program's two forms, which stay
// different values on purpose.

// The sheet's letter a: -0.5 + j0.866 as written, each power the previous one times a, so that
// the powers drift slightly from the unit circle as sheets' results always have. Fills
// re[1..count-1] and im[1..count-1] with a^1 ... a^(count-1); entry 0 is 0, not a^0: component
// 0 lies outside the harmonic set.
void SheetRotationPowers(double* re, double* im, int count);

// The phasor line's a = 1∠120°, each power exact to the nearest double (a^k by k mod 3); 0 for
// k = 0, as in every harmonic vector.
MC ExactRotationPower(int k);
