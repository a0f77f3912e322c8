/*
 * Takes a picture of the window and draws it at the top left of the page, converting between the
 * two resolutions.
 */
#include "app/platform/windowimage.h"

#include "sheet/errors.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

void RenderWindowImage(QWidget& window, QPagedPaintDevice& device) {
    const QPixmap image = window.grab();
    QPainter painter;
    if (!painter.begin(&device)) {
        throw QuenvarError(
            QCoreApplication::translate("WindowImage", "The printer could not be started."));
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Same physical size as on the screen: scale by the ratio of the two resolutions.
    const double scale = static_cast<double>(device.logicalDpiX()) / window.logicalDpiX();
    // A window 800 wide at 96 dpi on a 1200 dpi device has scale 12.5 and becomes 10000 wide. If
    // the page has only 9000, width and height both shrink by a tenth.
    QSizeF target = image.deviceIndependentSize() * scale;
    const QSizeF page(device.width(), device.height());
    if (target.width() > page.width() || target.height() > page.height()) {
        target.scale(page, Qt::KeepAspectRatio);
    }
    painter.drawPixmap(QRectF(QPointF(0, 0), target), image, QRectF(image.rect()));
    painter.end();
}
