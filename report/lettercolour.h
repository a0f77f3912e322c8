#pragma once

#include <QColor>
#include <QString>

// Letters A to O get hues 24 degrees apart or more, each far from the letter before it (7 steps
// of 24 degrees on, 7 being prime to the 15 letters), dark enough on white (and in grey), the
// same in every diagram, so that a letter keeps its colour from one to the next.
inline QColor LetterColour(const QString& label) {
    const int index = label.isEmpty() ? 0 : label.front().unicode() - u'A';
    return QColor::fromHsv(((index * 7) % 15 + 15) % 15 * 24, 220, 170);
}
