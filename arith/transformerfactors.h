#pragma once

#include "arith/mc.h"

#include <optional>
#include <span>

// A transformer's derating figures from its load current's spectrum (element h is the RMS
// phasor of order h, h = 1 to the vector's last; element 0 takes no part). Each is a ratio
// of sums of squares, each sum scaled by its own largest term (ScaledSum), so that any
// finite current gives its figure. None for a current that is zero or not finite.

// UL 1561's K-factor, Σ Ih²·h² / Σ Ih² (numerically IEEE C57.110's F_HL).
std::optional<double> KFactor(std::span<const MC> current);

// IEEE C57.110's harmonic loss factor for other stray losses, Σ Ih²·h^0.8 / Σ Ih².
std::optional<double> StrayLossFactor(std::span<const MC> current);

// The factor K of BS 7821 (IEC 61378-1's method):
//   √(1 + e/(1 + e) · (I1/I)² · Σ_{h=2..N} h^q · (Ih/I1)²)
// with I the RMS, e the eddy-current loss ratio and q its exponent. I1 cancels, so the root is
// taken of 1 + e/(1 + e) · Σ_{h≥2} h^q Ih² / Σ Ih²; none also when the fundamental is zero
// (the factor is defined relative to it), e is negative or not finite, or q is not finite.
std::optional<double> FactorK(std::span<const MC> current, double e, double q);
