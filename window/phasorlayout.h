#pragma once

#include "arith/mc.h"

#include <QLineF>
#include <QRectF>
#include <QString>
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
        QLineF line; // from the origin to the tip, in the area's coordinates
    };
    QPointF origin;
    double pixelsPerUnit = 0;  // 0 when there is nothing to draw, or no room
    std::vector<Arrow> arrows; // zero phasors are left out
    double scaleValue = 0;     // a round value for the scale mark...
    double scaleLength = 0;    // ...and its length in the area's coordinates
};

PhasorLayout LayoutPhasors(const std::vector<Phasor>& phasors, const QRectF& area);
