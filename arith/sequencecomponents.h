#pragma once

#include "arith/mc.h"

#include <optional>
#include <span>
#include <vector>

// Symmetrical components of a three-phase set A, B, C, order by order, with the rotation
// operator a = 1∠120° exact (ExactRotationPower) at every order:
//   zero (A + B + C)/3, positive (A + a·B + a²·C)/3, negative (A + a²·B + a·C)/3.
// Each order is computed in units scaled to its own largest part, so that no finite set
// overflows in the sums and no part is lost beside a much larger one at another order.
enum class Sequence { Zero, Positive, Negative };

MC SequenceComponent(Sequence sequence, const MC& a, const MC& b, const MC& c);

// Orders 0 to the longest vector's last, a missing order being zero; element 0 lies outside
// the harmonic set and stays zero.
std::vector<MC> SequenceComponents(Sequence sequence, std::span<const MC> a, std::span<const MC> b,
                                   std::span<const MC> c);

// A + B + C order by order (the neutral current of three line currents), as above.
std::vector<MC> PhaseSum(std::span<const MC> a, std::span<const MC> b, std::span<const MC> c);

// |V2| / |V1| · 100 at the fundamental (the voltage unbalance factor of IEC 61000-4-30);
// none when the positive sequence is zero or a fundamental is not finite.
std::optional<double> VoltageUnbalanceFactor(std::span<const MC> a, std::span<const MC> b,
                                             std::span<const MC> c);
