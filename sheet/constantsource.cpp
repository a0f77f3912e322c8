#include "sheet/constantsource.h"

#include "arith/harmonicmeasures.h"

#include <QCoreApplication>

QString ConstantSourceNote(QChar letter, const MAC& value, PowerRole role) {
    if (!HoldsOneValueAtEveryOrder(value)) {
        return {};
    }
    // The two notes differ only in the role and in the example row, which a translator may
    // word differently per role, so each keeps its own whole sentence. %1 the letter, %2 N.
    const char* const note =
        role == PowerRole::Voltage
            ? QT_TRANSLATE_NOOP("PowerReport",
                                "%1 holds one value at every order 1 to %2: as the voltage it "
                                "is a source of that value at every harmonic. For a "
                                "fundamental only, write its row as \"=230*h(1)\".")
            : QT_TRANSLATE_NOOP("PowerReport",
                                "%1 holds one value at every order 1 to %2: as the current it "
                                "is a source of that value at every harmonic. For a "
                                "fundamental only, write its row as \"=10*h(1)\".");
    return QCoreApplication::translate("PowerReport", note).arg(letter).arg(value.HighestOrder());
}
