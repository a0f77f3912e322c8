// The icons drawn at build time must be the very pixels the SVG engine draws, or the window
// would look different from the one drawn from the SVG files.

#include "app/commands/actions.h"
#include "app/platform/bundledicon.h"
#include "app/platform/prerenderedicons.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The device pixel ratio is fixed at 1.0, so the screen the tests run on cannot change how many
// pixels are asked for. Both sides are converted to one format because QImage's comparison also
// takes the format into account: two images that look alike would otherwise count as different.
QImage Pixels(const QIcon& icon, const QSize& size, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(size, 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(BundledIcons, PrerenderedSizesMatchTheSvgDrawing) {
    // With an empty table the loop below would pass without comparing anything.
    ASSERT_GT(PrerenderedImageCount, 0);
    for (int i = 0; i < PrerenderedImageCount; ++i) {
        const PrerenderedImage& image = PrerenderedImages[i];
        const QString resource = QString::fromUtf8(image.resource);
        const QSize size(image.width, image.height);
        SCOPED_TRACE(resource.toStdString() + " at " + std::to_string(image.width));
        const QImage bundled = Pixels(BundledIcon(resource), size);
        const QImage drawn = Pixels(QIcon(resource), size);
        // Two null images compare equal, so a resource the SVG engine cannot load has to stop the
        // test here.
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(bundled, drawn);
    }
}

TEST(BundledIcons, OtherSizesAndModesAreDrawnFromTheSvg) {
    const QString resource = QStringLiteral(":/icons/new.svg");
    const QIcon bundled = BundledIcon(resource);
    const QIcon drawn{resource};
    // Each case leaves the table of drawn images in one way: by the mode, by the size or by the
    // shape.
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
    // At ratio 2.0 an icon of 24x24 covers 48x48 pixels, so a 24x24 drawing merely scaled up would
    // show as a difference. Pixels always asks for ratio 1.0, hence the conversion written out
    // here.
    EXPECT_EQ(bundled.pixmap(QSize(24, 24), 2.0).toImage().convertToFormat(QImage::Format_ARGB32),
              drawn.pixmap(QSize(24, 24), 2.0).toImage().convertToFormat(QImage::Format_ARGB32));
}

// A desktop icon theme that has the icon wins; without a desktop theme the program's own.
TEST(BundledIcons, ActionsTakeTheDesktopThemesIconWhereThereIsOne) {
    // Qt finds a theme by its directory, so one is built on disk: an index.theme and the one
    // directory it lists. All of it goes when root is destroyed.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("desk/16x16/actions"));
    QFile index(root.filePath(QStringLiteral("desk/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=desk\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    // Closing writes the buffered text out before Qt looks for the theme.
    index.close();
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(root.filePath(QStringLiteral("desk/16x16/actions/document-new.png"))));

    // The theme name and the search paths belong to the whole process. They are kept here and put
    // back at the end, and no ASSERT in between can leave the test early.
    const QString themeBefore = QIcon::themeName();
    const QStringList pathsBefore = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({root.path()});
    const struct {
        const char* name;
        QString theme;
        bool themed;
    } cases[] = {
        {"desktop theme with the icon", QStringLiteral("desk"), true},
        {"no desktop theme, only the fallback", QIcon::fallbackThemeName(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The theme is set before Actions is built, so each case gets icons looked up under its
        // own theme.
        QIcon::setThemeName(c.theme);
        QObject parent;
        const Actions actions(&parent);
        const QImage shown = Pixels(actions.nou->icon(), QSize(16, 16));
        // Plain red comes only from the desk theme, so the equality must hold in the themed case
        // and fail in the other.
        EXPECT_EQ(shown == red, c.themed);
        if (!c.themed) {
            EXPECT_EQ(shown, Pixels(BundledIcon(QStringLiteral(":/icons/new.svg")), QSize(16, 16)));
        }
    }
    QIcon::setThemeSearchPaths(pathsBefore);
    QIcon::setThemeName(themeBefore);
}

} // namespace
