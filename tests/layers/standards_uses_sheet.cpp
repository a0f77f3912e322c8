// Must not compile: the verdicts know nothing of the sheet; its views word them.
#include "standards/compliance.h"
#include "sheet/valuetext.h"
