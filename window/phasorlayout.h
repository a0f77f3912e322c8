#pragma once

#include "arith/mc.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// Where the phasor diagram draws its arrows: from the centre of the area, scaled so that the
// longest fits, angles counter-clockwise from the positive real axis (screen y grows down).
struct Phasor {
    QString label;
    MC value;
};

struct PhasorLayout {
    struct Arrow {
        QString label;
        QLineF line;     // from the origin to the tip, in the area's coordinates
        QRectF labelBox; // where its label stands, clear of every other label
    };
    QPointF origin;
    double pixelsPerUnit = 0;  // 0 when there is nothing to draw, or no room
    std::vector<Arrow> arrows; // zero and non-finite phasors are left out
    QStringList notFinite;     // the labels of phasors with a part that is not finite
    double scaleValue = 0;     // a round value for the scale mark...
    double scaleLength = 0;    // ...and its length in the area's coordinates
};

// `labelSize` is the room one label needs; labels of arrows whose tips (nearly) coincide are
// moved apart so that each stays readable, and none stands on a box of `taken` (the axes'
// names).
PhasorLayout LayoutPhasors(const std::vector<Phasor>& phasors, const QRectF& area,
                           const QSizeF& labelSize = QSizeF(12, 16),
                           const std::vector<QRectF>& taken = {});
