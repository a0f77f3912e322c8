#pragma once

#include "arith/mc.h"

class LineFunctionCall;

// The elementary functions of the line, each of one component; degrees with the true π.

// sin, cos and tan of an angle in degrees; of a real angle exact where UnitPhasorDeg is
// (sin 30° is 1/2, cos 90° is 0), of a complex one through the radians z·π/180.
MC SineDeg(const MC& z);
MC CosineDeg(const MC& z);
MC TangentDeg(const MC& z);

// The inverse functions on the principal branch, giving degrees (as ∠ and arg take them);
// asin 2 is complex, as the principal branch has it.
MC ArcSineDeg(const MC& z);
MC ArcCosineDeg(const MC& z);
MC ArcTangentDeg(const MC& z);

MC Exponential(const MC& z);

// ln and log10 on the principal branch, order by order; the logarithm of zero has no value.
void NaturalLog(const LineFunctionCall& call);
void CommonLog(const LineFunctionCall& call);
