/*
 * Exports the window as a PDF and the phasor diagram as a PNG or SVG image. ExportPdf and
 * SavePhasorImageAs ask for a file name, let WithExtension complete it and pass the result to
 * ExportWindowPdf or SavePhasorImage. These produce the content in memory and give it to SaveBytes
 * in one piece. A cancelled dialog or a refused replacement ends the command with nothing written.
 */
#include "app/exportcommands.h"

#include "app/phasordiagram.h"
#include "app/windowimage.h"
#include "persistence/savefile.h"
#include "sheet/errors.h"
#include "window/desktopservices.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QWidget>
#include <optional>

namespace {

QString PngFilter() {
    return QCoreApplication::translate("ExportCommands", "PNG image (*.png)");
}

// Serves both to fill the dialog's list and to recognise the picked entry afterwards, so the two
// texts cannot differ.
QString SvgFilter() {
    return QCoreApplication::translate("ExportCommands", "SVG image (*.svg)");
}

QuenvarError SaveError(const QString& path, const QString& reason) {
    return QuenvarError(QCoreApplication::translate("ExportCommands", "Cannot save \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

// The dialog has asked about a file of the chosen name already; only a name that gets the
// extension added may still hit a file the user was not asked about. nullopt: keep it.
std::optional<QString> WithExtension(const QString& chosen, const QString& extension,
                                     DesktopServices& services) {
    // An existing file or a name with a suffix is taken as typed: "plot" becomes "plot.png", while
    // "plot.svg" stays. Whatever follows the last dot counts as the suffix.
    if (QFileInfo::exists(chosen) || !QFileInfo(chosen).suffix().isEmpty()) {
        return chosen;
    }
    const QString target = chosen + extension;
    if (!MayReplace(services, target)) {
        return std::nullopt;
    }
    return target;
}

} // namespace

void ExportWindowPdf(QWidget& window, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before the buffer is read, so the saved bytes are the
        // finished document.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Quenvar"));
        writer.setTitle(window.windowTitle());
        // The window is wider than tall: a landscape page shows it larger.
        if (window.width() > window.height()) {
            // Has to come before the rendering, because the first page takes the layout in force
            // when painting starts.
            writer.setPageOrientation(QPageLayout::Landscape);
        }
        RenderWindowImage(window, writer);
    }
    SaveBytes(path, buffer.data());
}

void SavePhasorImage(const PhasorDiagram& diagram, const QString& path) {
    // The path alone decides the format, without regard to case: "A.SVG" is saved as SVG. Any
    // other suffix, or none, throws before anything is written.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        SaveBytes(path, diagram.Image(PhasorDiagram::ImageFormat::Svg));
    } else if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) {
        SaveBytes(path, diagram.Image(PhasorDiagram::ImageFormat::Png));
    } else {
        throw SaveError(path, QCoreApplication::translate("ExportCommands",
                                                          "an image is saved as .png or .svg."));
    }
}

void ExportPdf(QWidget& window, DesktopServices& services) {
    const std::optional<QString> chosen = services.GetSaveFileName(
        QCoreApplication::translate("ExportCommands", "Export PDF"),
        QCoreApplication::translate("ExportCommands", "PDF document (*.pdf)"),
        QCoreApplication::translate("ExportCommands", "File.pdf"));
    if (!chosen) {
        return;
    }
    if (const std::optional<QString> target =
            WithExtension(*chosen, QStringLiteral(".pdf"), services)) {
        ExportWindowPdf(window, *target);
    }
}

void SavePhasorImageAs(const PhasorDiagram& diagram, DesktopServices& services) {
    // Filled in by the dialog call. Anything but the SVG filter, an empty text included, leads to
    // .png below.
    QString chosenFilter;
    const std::optional<QString> chosen = services.GetSaveFileNameAndFilter(
        QCoreApplication::translate("ExportCommands", "Save image"),
        PngFilter() + QStringLiteral(";;") + SvgFilter(),
        QCoreApplication::translate("ExportCommands", "Phasors.png"), chosenFilter);
    if (!chosen) {
        return;
    }
    // A name typed without extension takes the one of the format picked in the dialog.
    const QString extension =
        chosenFilter == SvgFilter() ? QStringLiteral(".svg") : QStringLiteral(".png");
    // A typed suffix wins over the picked filter: "a.svg" under the PNG filter is still saved as
    // SVG.
    if (const std::optional<QString> target = WithExtension(*chosen, extension, services)) {
        SavePhasorImage(diagram, *target);
    }
}
