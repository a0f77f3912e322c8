// Compiles: a layer may use the layers below it (keeps the refusals above honest).
#include "arith/mac.h"
#include "sheet/evaluator.h"
