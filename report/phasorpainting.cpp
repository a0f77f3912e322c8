#include "report/phasorpainting.h"

#include "report/lettercolour.h"
#include "sheet/numbertext.h"
#include "sheet/valuetext.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace {

constexpr double Margin = 16; // room for the letters beyond the longest arrow

void DrawArrow(QPainter& painter, const PhasorLayout::Arrow& arrow) {
    const QLineF& line = arrow.line;
    const double length = line.length();
    const QColor colour = LetterColour(arrow.label);
    const QPointF direction = (line.p2() - line.p1()) / length;
    const QPointF normal(-direction.y(), direction.x());
    const double head = std::min(12.0, 0.4 * length);
    const QPointF base = line.p2() - direction * head;

    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line.p1(), line.p2() - direction * (0.8 * head));
    QPainterPath arrowhead;
    arrowhead.moveTo(line.p2());
    arrowhead.lineTo(base + normal * (0.45 * head));
    arrowhead.lineTo(base - normal * (0.45 * head));
    arrowhead.closeSubpath();
    painter.fillPath(arrowhead, colour);
}

// Where the layout put it, on a light patch so that it stays readable over other arrows.
void DrawLabel(QPainter& painter, const PhasorLayout::Arrow& arrow) {
    painter.fillRect(arrow.labelBox, QColor(255, 255, 255, 210));
    painter.setPen(LetterColour(arrow.label).darker(130));
    painter.drawText(arrow.labelBox, Qt::AlignCenter, arrow.label);
}

} // namespace

// A square in the middle of the bounds: one unit is as long across as up, whatever the shape
// of the dock or the page.
QRectF PhasorDrawingArea(const QRectF& bounds) {
    const QRectF inner = bounds.adjusted(Margin, Margin, -Margin, -Margin);
    const double side = std::max(0.0, std::min(inner.width(), inner.height()));
    return QRectF(inner.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

QSizeF PhasorLabelSize(const QFont& font) {
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(QStringLiteral("W")) + 2, metrics.height()};
}

std::vector<Phasor> SheetPhasors(const TFBazaXE& sheet, int order) {
    std::vector<Phasor> phasors;
    phasors.reserve(Fields::SheetRows);
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        phasors.push_back(
            {QString(QLatin1Char(Fields::RowLetter(row))), sheet.ShownLetter(row).Harmonic(order)});
    }
    return phasors;
}

namespace {

// Where the axes' names stand: "Re" below the right end of the real axis, "Im" left of the top
// of the imaginary one, the origin being the area's centre.
std::array<QRectF, 2> AxisNameBoxes(const QRectF& area, const QFontMetricsF& metrics) {
    const QPointF origin = area.center();
    const double reWidth = metrics.horizontalAdvance(QStringLiteral("Re"));
    const double imWidth = metrics.horizontalAdvance(QStringLiteral("Im"));
    return {QRectF(area.right() - reWidth, origin.y() + 10, reWidth, metrics.height()),
            QRectF(origin.x() - 6 - imWidth, area.top(), imWidth, metrics.height())};
}

// Axes through the origin, the real one to the right, the imaginary one upwards, with their
// names below and left of their ends, where no arrow letter stands.
void DrawAxes(QPainter& painter, const QRectF& area, const QPointF& origin,
              const QFontMetricsF& metrics) {
    painter.setPen(QPen(QColor(0x9a, 0xa9, 0xbb), 1));
    painter.drawLine(QPointF(area.left(), origin.y()), QPointF(area.right(), origin.y()));
    painter.drawLine(QPointF(origin.x(), area.top()), QPointF(origin.x(), area.bottom()));
    painter.setPen(QColor(0x5a, 0x69, 0x7b));
    const std::array<QRectF, 2> boxes = AxisNameBoxes(area, metrics);
    painter.drawText(QPointF(boxes[0].left(), boxes[0].top() + metrics.ascent()),
                     QStringLiteral("Re"));
    painter.drawText(QPointF(boxes[1].left(), boxes[1].top() + metrics.ascent()),
                     QStringLiteral("Im"));
}

// In place of the arrows when every letter is zero (or not finite) at the order.
void DrawNothingToShow(QPainter& painter, const QRectF& bounds, const PhasorLayout& layout,
                       int order, const QString& notFinite) {
    painter.setPen(QColor(0x5a, 0x69, 0x7b));
    const QString message =
        layout.notFinite.isEmpty()
            ? QCoreApplication::translate("PhasorDiagram", "Every letter is zero at order %1.")
                  .arg(order)
            : QCoreApplication::translate("PhasorDiagram",
                                          "Every other letter is zero at order %1.")
                  .arg(order);
    // Below the real axis and clear of the name at its end, on white so that the imaginary
    // axis does not strike the words through.
    const double lineHeight = painter.fontMetrics().height();
    QRectF below = bounds.adjusted(4, 0, -4, 0);
    below.setTop(layout.origin.y() +
                 std::max(2 * lineHeight, (bounds.bottom() - layout.origin.y()) / 3));
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QString text =
        layout.notFinite.isEmpty() ? message : notFinite + QLatin1Char('\n') + message;
    painter.fillRect(painter.boundingRect(below, flags, text).adjusted(-3, -1, 3, 1), Qt::white);
    painter.drawText(below, flags, text);
}

// The scale mark: a bar of the round length with its value above it.
void DrawScale(QPainter& painter, const QRectF& bounds, const PhasorLayout& layout,
               const QFontMetricsF& metrics, const NumberLocale& locale) {
    const double left = bounds.left() + 8;
    const double y = bounds.bottom() - 8;
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(QPointF(left, y), QPointF(left + layout.scaleLength, y));
    painter.drawLine(QPointF(left, y - 4), QPointF(left, y + 4));
    painter.drawLine(QPointF(left + layout.scaleLength, y - 4),
                     QPointF(left + layout.scaleLength, y + 4));
    painter.drawText(QPointF(left, y - 6 - metrics.descent()),
                     FullPrecisionFormat(layout.scaleValue, locale));
}

} // namespace

PhasorLayout LayoutPhasorDiagram(const std::vector<Phasor>& phasors, const QRectF& bounds,
                                 const QFont& font) {
    const QRectF area = PhasorDrawingArea(bounds);
    const std::array<QRectF, 2> names = AxisNameBoxes(area, QFontMetricsF(font));
    return LayoutPhasors(phasors, area, PhasorLabelSize(font), {names.begin(), names.end()});
}

// The texts keep the context they had in the diagram widget.
void PaintPhasors(QPainter& painter, const QRectF& bounds, const std::vector<Phasor>& phasors,
                  int order, const NumberLocale& locale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(bounds, Qt::white);

    const QRectF area = PhasorDrawingArea(bounds);
    const PhasorLayout layout = LayoutPhasorDiagram(phasors, bounds, painter.font());
    const QFontMetricsF metrics(painter.font());
    DrawAxes(painter, area, layout.origin, metrics);

    painter.setPen(Qt::black);
    const QString title =
        order == 1 ? QCoreApplication::translate("PhasorDiagram", "Order 1 (fundamental)")
                   : QCoreApplication::translate("PhasorDiagram", "Order %1").arg(order);
    painter.drawText(QPointF(bounds.left() + 6, bounds.top() + 4 + metrics.ascent()), title);

    const QString notFinite =
        QCoreApplication::translate("PhasorDiagram", "Not finite, not drawn: %1")
            .arg(layout.notFinite.join(QStringLiteral(", ")));
    if (layout.arrows.empty()) {
        DrawNothingToShow(painter, bounds, layout, order, notFinite);
        painter.restore();
        return;
    }
    for (const PhasorLayout::Arrow& arrow : layout.arrows) {
        DrawArrow(painter, arrow);
    }
    for (const PhasorLayout::Arrow& arrow : layout.arrows) {
        DrawLabel(painter, arrow);
    }
    DrawScale(painter, bounds, layout, metrics, locale);
    if (!layout.notFinite.isEmpty()) {
        painter.setPen(QColor(0xa0, 0x30, 0x20));
        painter.drawText(bounds.adjusted(6, 4, -6, -4), Qt::AlignRight | Qt::AlignTop, notFinite);
    }
    painter.restore();
}
