#pragma once

#include "sheet/phasorline.h"
#include "sheet/roundingscale.h"

#include <cstdint>
#include <span>

struct LineTree;

// The scales of a parsed line's result (see roundingscale.h), over the letters of `context`
// with `letterScales` beside them: a walk of its own over the same nodes, computing each
// node's value again beside its scale, so that the evaluator's pass stays as it is. Only for
// a line whose evaluation over the same letters succeeded.
ComponentScales LineTreeScales(const LineTree& tree, const PhasorLineContext& context,
                               std::span<const ComponentScales, LetterCount> letterScales);

// The letters A to O a parsed line reads, bit 0 = A.
std::uint16_t LineTreeLettersRead(const LineTree& tree);
