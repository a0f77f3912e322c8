// Must not compile: the arithmetic knows nothing of the standards judged over it.
#include "arith/mac.h"
#include "standards/limits.h"
