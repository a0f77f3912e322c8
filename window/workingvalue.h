#pragma once

#include "arith/mc.h"

class TFBazaXE;

// The working value as a complex number: (a, b) as typed, or modulus and angle when the
// (module, angle) choice is selected. Throws FieldError naming a field that holds no number.
MC WorkingValue(const TFBazaXE& model);
// Whether WorkingValue can read the fields in the selected choice: not for modulus and power
// factor, nor L,C, whose fields hold no complex number.
bool WorkingValueIsComplex(const TFBazaXE& model);
