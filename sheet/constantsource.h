#pragma once

#include "arith/mac.h"

#include <QChar>
#include <QString>

// Where a letter stands in the power quantities: the voltage V or the current I.
enum class PowerRole { Voltage, Current };

// The note for a letter that holds one value at every order (HoldsOneValueAtEveryOrder) as the
// voltage or the current of the power quantities, naming the fundamental-only form
// ("=230*h(1)", "=10*h(1)"); empty for any other letter. The Power panel, the report, the
// runner's --power and the phasor line's power functions say it beside their figures.
QString ConstantSourceNote(QChar letter, const MAC& value, PowerRole role);
