// Must not compile: the window model knows nothing of the sheet file.
#include "persistence/sheetfile.h"
#include "window/tfbazaxe.h"
