/*
 * Makes icons that answer a request from a picture drawn at build time when the size matches
 * exactly and the mode is normal, and from the SVG resource otherwise. BundledIcon gathers the
 * pictures of one resource and gives them to the engine, whose paint and actualSize both go
 * through pixmap, so they follow the same choice.
 */
#include "app/platform/bundledicon.h"

#include "app/platform/guiresources.h"
#include "app/platform/prerenderedicons.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <vector>

namespace {

class BundledIconEngine : public QIconEngine {
public:
    // pixmaps_ takes its size from the member images_, not from the parameter, which has been
    // moved from; images_ must therefore stay declared before pixmaps_.
    BundledIconEngine(const QString& resource, std::vector<const PrerenderedImage*> images)
        : resource_(resource), images_(std::move(images)), pixmaps_(images_.size()) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (mode == QIcon::Normal) {
            for (std::size_t i = 0; i < images_.size(); ++i) {
                const PrerenderedImage& image = *images_[i];
                if (QSize(image.width, image.height) == size) {
                    if (pixmaps_[i].isNull()) {
                        // QImage only wraps the static pixels, at 4 bytes each: a row 32 wide
                        // takes 128 bytes. The pixmap is made once and kept for later requests.
                        pixmaps_[i] = QPixmap::fromImage(QImage(
                            reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
                            image.width * 4, QImage::Format_ARGB32_Premultiplied));
                    }
                    return pixmaps_[i];
                }
            }
        }
        // At a device pixel ratio of 1, QIcon hands the request to the SVG engine unchanged.
        return Scalable().pixmap(size, 1.0, mode, state);
    }

    // As the SVG engine paints: a pixmap of the target's size in device pixels.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // A 24x24 rectangle at a ratio of 2 asks for 48x48 pixels, which are then drawn into the
        // 24x24 rectangle.
        QSize size = rect.size();
        if (painter->device() != nullptr) {
            size *= painter->device()->devicePixelRatio();
        }
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap drawn = pixmap(size, mode, state);
        return drawn.isNull() ? QSize() : drawn.size();
    }

    QIconEngine* clone() const override { return new BundledIconEngine(*this); }
    QString key() const override { return QStringLiteral("QuenvarBundled"); }
    bool isNull() override { return false; }

private:
    // The SVG icon is made at the first request no picture fits, so a start that needs none skips
    // it.
    const QIcon& Scalable() {
        if (scalable_.isNull()) {
            scalable_ = QIcon(resource_);
        }
        return scalable_;
    }

    QString resource_;
    std::vector<const PrerenderedImage*> images_;
    std::vector<QPixmap> pixmaps_;
    QIcon scalable_;
};

} // namespace

QIcon BundledIcon(const QString& resource) {
    InitGuiResources();
    std::vector<const PrerenderedImage*> images;
    const QByteArray name = resource.toUtf8();
    for (int i = 0; i < PrerenderedImageCount; ++i) {
        // QByteArray compares the characters here, not the pointers.
        if (name == PrerenderedImages[i].resource) {
            images.push_back(&PrerenderedImages[i]);
        }
    }
    // The QIcon takes ownership of the engine.
    return QIcon(new BundledIconEngine(resource, std::move(images)));
}
