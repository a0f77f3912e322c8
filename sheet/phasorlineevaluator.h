#pragma once

#include "arith/mac.h"
#include "sheet/phasorline.h"

struct LineTree;

// Evaluates a parsed line over the letters and the highest order of `context`; every value a
// vector of orders 0 to N. Throws PhasorLineError for a fault of the values, at its place.
MAC EvaluateLineTree(const LineTree& tree, const PhasorLineContext& context);

// Evaluates only the parts of a parsed line that depend on no letter, as the text alone decides
// them, at highest order N; throws the first fault among them. A reading before RUN reports
// these (1/0, h(5) at N = 4) and nothing that depends on a letter's value.
void CheckLetterFreeParts(const LineTree& tree, int highestOrder);
