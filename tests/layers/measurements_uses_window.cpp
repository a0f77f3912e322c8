// Must not compile: records are read below the window model, which uses them.
#include "measurements/comtrade.h"

#include "window/fields.h"
