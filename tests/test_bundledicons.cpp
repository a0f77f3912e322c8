// The icons drawn at build time must be the very pixels the SVG engine draws, or the window
// would look different from the one drawn from the SVG files.

#include "app/bundledicon.h"
#include "app/prerenderedicons.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QImage Pixels(const QIcon& icon, const QSize& size, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(size, 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(BundledIcons, PrerenderedSizesMatchTheSvgDrawing) {
    ASSERT_GT(PrerenderedImageCount, 0);
    for (int i = 0; i < PrerenderedImageCount; ++i) {
        const PrerenderedImage& image = PrerenderedImages[i];
        const QString resource = QString::fromUtf8(image.resource);
        const QSize size(image.width, image.height);
        SCOPED_TRACE(resource.toStdString() + " at " + std::to_string(image.width));
        const QImage bundled = Pixels(BundledIcon(resource), size);
        const QImage drawn = Pixels(QIcon(resource), size);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(bundled, drawn);
    }
}

TEST(BundledIcons, OtherSizesAndModesAreDrawnFromTheSvg) {
    const QString resource = QStringLiteral(":/icons/new.svg");
    const QIcon bundled = BundledIcon(resource);
    const QIcon drawn{resource};
    const struct {
        const char* name;
        QSize size;
        QIcon::Mode mode;
    } cases[] = {
        {"size drawn at build time, disabled", QSize(24, 24), QIcon::Disabled},
        {"size not drawn at build time", QSize(20, 20), QIcon::Normal},
        {"not square", QSize(40, 20), QIcon::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pixels(bundled, c.size, c.mode), Pixels(drawn, c.size, c.mode));
        EXPECT_EQ(bundled.actualSize(c.size, c.mode), drawn.actualSize(c.size, c.mode));
    }
    EXPECT_EQ(bundled.pixmap(QSize(24, 24), 2.0).toImage().convertToFormat(QImage::Format_ARGB32),
              drawn.pixmap(QSize(24, 24), 2.0).toImage().convertToFormat(QImage::Format_ARGB32));
}

} // namespace
