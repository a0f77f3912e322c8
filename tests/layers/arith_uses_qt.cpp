// Must not compile: the arithmetic knows no Qt.
#include "arith/mc.h"
#include <QString>
