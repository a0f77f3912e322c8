#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <array>

// The colour of each letter A to O, the same in every diagram, so that a letter keeps its
// colour from one to the next. Eight hues 45 degrees apart in a dark tone (CIE L* 38) and eight
// between them in a lighter one (L* 58), one dark hue left out: any two letters are at least
// 45 degrees of hue apart, or 22.5 degrees and 20 of lightness. Every one is dark enough on
// white (contrast 3.4:1 or more) and stands on a grey scale by its tone. A letter and the next
// lie 7 of the 15 places apart around the circle, far from each other.
inline constexpr std::array<QRgb, 15> LetterColours = {
    0xb50a0a, 0x056465, 0xf54889, 0x089f67, 0xa80980, 0x06681e, 0xdf41f5, 0x1ca108,
    0x790ce6, 0x356605, 0x897af8, 0x829408, 0x0c44e9, 0xeb600c, 0x0c92e2,
};

inline QColor LetterColour(const QString& label) {
    const int index = label.isEmpty() ? 0 : label.front().unicode() - u'A';
    return QColor(LetterColours[static_cast<std::size_t>(
        ((index % static_cast<int>(LetterColours.size())) + static_cast<int>(LetterColours.size())) %
        static_cast<int>(LetterColours.size()))]);
}
