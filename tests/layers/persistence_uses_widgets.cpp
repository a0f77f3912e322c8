// Must not compile: the core uses QtCore at most.
#include "persistence/sheetfile.h"
#include <QWidget>
