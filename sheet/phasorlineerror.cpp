#include "sheet/phasorline.h"
#include "sheet/phasorlinewords.h"

// Apart from the entry points, which use every part of the line: every part raises it.
PhasorLineError::PhasorLineError(Kind kind, qsizetype position, const QString& reason)
    : QuenvarError(LineTr(QT_TRANSLATE_NOOP("PhasorLine", "At %1: %2")).arg(position).arg(reason)),
      kind_(kind), position_(position), reason_(reason) {}
