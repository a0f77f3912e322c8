// Must not compile: the evaluators know nothing of the window model.
#include "sheet/evaluator.h"
#include "window/fields.h"
