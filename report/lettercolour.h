#pragma once

#include <QColor>
#include <QString>

// Letters A to O get colours far apart on the colour wheel, dark enough on white (and in
// grey), the same in every diagram, so that a letter keeps its colour from one to the next.
inline QColor LetterColour(const QString& label) {
    const int index = label.isEmpty() ? 0 : label.front().unicode() - u'A';
    return QColor::fromHsv(((index * 137) % 360 + 360) % 360, 220, 170);
}
