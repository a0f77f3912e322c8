/*
 * Draws the phasors last handed to SetPhasors, on the screen and as the bytes of a PNG or SVG
 * image. Both paths go through Render with their own painter and bounds, so what the diagram shows
 * is decided in one place. The setters only store values and ask for a repaint.
 */
#include "app/widgets/phasordiagram.h"

#include "report/phasorpainting.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace {

const QSize SmallestImage(480, 480);

} // namespace

PhasorDiagram::PhasorDiagram(NumberLocale locale, QWidget* parent)
    : QWidget(parent), locale_(std::move(locale)) {
    setObjectName(QStringLiteral("PhasorDiagram"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PhasorDiagram::SetPhasors(std::vector<Phasor> phasors, int order, const NumberLocale& locale) {
    phasors_ = std::move(phasors);
    order_ = order;
    locale_ = locale;
    update();
}

PhasorLayout PhasorDiagram::CurrentLayout() const {
    return LayoutPhasorDiagram(phasors_, QRectF(rect()), font());
}

void PhasorDiagram::SetGreyed(bool greyed) {
    if (greyed != greyed_) {
        greyed_ = greyed;
        update();
    }
}

void PhasorDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, QRectF(rect()));
    // The translucent grey goes over the finished drawing, outside Render, which is why Image
    // never includes it.
    if (greyed_) {
        painter.fillRect(rect(), QColor(235, 235, 235, 170));
    }
}

void PhasorDiagram::Render(QPainter& painter, const QRectF& bounds) const {
    painter.setFont(font());
    PaintPhasors(painter, bounds, phasors_, order_, locale_);
}

QByteArray PhasorDiagram::Image(ImageFormat format) const {
    // Each dimension is raised on its own: a widget of 600 x 300 gives an image of 600 x 480.
    const QSize size = this->size().expandedTo(SmallestImage);
    const QRectF bounds(QPointF(0, 0), size);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (format == ImageFormat::Svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(bounds);
        generator.setTitle(tr("Phasor diagram"));
        generator.setDescription(tr("Quenvar, harmonic order %1").arg(order_));
        // Declared after the generator, the painter is destroyed first and finishes the SVG before
        // the buffer is read.
        QPainter painter(&generator);
        Render(painter, bounds);
    } else {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&image);
            Render(painter, bounds);
        }
        image.save(&buffer, "PNG");
    }
    return buffer.data();
}
