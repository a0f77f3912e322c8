// Must not compile: the window model knows nothing of the sheet file.
#include "window/tfbazaxe.h"

#include "persistence/sheetfile.h"
