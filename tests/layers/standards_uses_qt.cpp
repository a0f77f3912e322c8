// Must not compile: the limits and the verdicts are plain C++, like the arithmetic.
#include "standards/compliance.h"
#include <QString>
