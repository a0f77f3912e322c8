// Must not compile: the report paints with QtGui and knows no widgets.
#include "report/sheetreport.h"
#include <QWidget>
