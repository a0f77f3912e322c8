/*
 * Writes the window, the phasor diagram and the sheet's report to files, and hands the report to
 * the print and preview services. Each export with a dialog first settles a target path, and an
 * empty optional at any stage ends it before anything is written. The path then goes to a function
 * that produces the bytes or the report. Printing and preview need no path: they pass a painter
 * that draws a range of pages on demand.
 */
#include "app/commands/exportcommands.h"

#include "app/platform/windowimage.h"
#include "persistence/savefile.h"
#include "persistence/savetarget.h"
#include "report/pdfdocument.h"
#include "report/sheetreport.h"
#include "sheet/errors.h"
#include "window/desktopservices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QWidget>
#include <optional>

namespace {

QString PngFilter() {
    return QCoreApplication::translate("ExportCommands", "PNG image (*.png)");
}

// SavePhasorImageAs compares the filter the dialog returns with this text, so the dialog must be
// given exactly the same string.
QString SvgFilter() {
    return QCoreApplication::translate("ExportCommands", "SVG image (*.svg)");
}

QString PdfFilter() {
    return QCoreApplication::translate("ExportCommands", "PDF document (*.pdf)");
}

std::optional<QString> WithExtension(const QString& chosen, const QString& extension,
                                     DesktopServices& services) {
    return SaveTarget(chosen, extension, ExtensionRule::UnlessAny, services);
}

// The PDF file the user names in the save dialog, with ".pdf" unless the name has an
// extension, and replacing a file only when the user says so; none when the user cancels.
std::optional<QString> AskedPdfTarget(const QString& title, const QString& proposed,
                                      DesktopServices& services) {
    const std::optional<QString> chosen = services.GetSaveFileName(title, PdfFilter(), proposed);
    if (!chosen) {
        return std::nullopt;
    }
    // The second point where there may be no target: the name was chosen, but SaveTarget can still
    // return none.
    return WithExtension(*chosen, QStringLiteral(".pdf"), services);
}

} // namespace

void ExportWindowPdf(QWidget& window, const QString& path) {
    SaveBytes(path, PdfDocument(window.windowTitle(), [&window](QPdfWriter& writer) {
                  // The window is wider than tall: a landscape page shows it larger.
                  if (window.width() > window.height()) {
                      // Set before the window is drawn, because a page that has been started keeps
                      // its layout. A window as tall as it is wide, or taller, keeps the
                      // orientation the writer came with.
                      writer.setPageOrientation(QPageLayout::Landscape);
                  }
                  RenderWindowImage(window, writer);
              }));
}

// The path alone decides the format, by what follows its last dot and in either case:
// "Phasors.SVG" is written as SVG. "Phasors" or "Phasors.jpg" throws before the diagram is asked
// for its bytes, so no file is touched.
void SavePhasorImage(const ImageBytes& diagram, const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        SaveBytes(path, diagram(ImageFormat::Svg));
    } else if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) {
        SaveBytes(path, diagram(ImageFormat::Png));
    } else {
        throw CannotSaveError(path, QCoreApplication::translate(
                                        "ExportCommands", "an image is saved as .png or .svg."));
    }
}

void ExportPdf(QWidget& window, DesktopServices& services) {
    if (const std::optional<QString> target =
            AskedPdfTarget(QCoreApplication::translate("ExportCommands", "Export PDF"),
                           QCoreApplication::translate("ExportCommands", "File.pdf"), services)) {
        ExportWindowPdf(window, *target);
    }
}

void SavePhasorImageAs(const ImageBytes& diagram, DesktopServices& services) {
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
    // With the SVG filter picked, "Phasors" becomes "Phasors.svg". A typed extension outranks the
    // filter: "Phasors.png" stays as it is and is saved as PNG.
    if (const std::optional<QString> target = WithExtension(*chosen, extension, services)) {
        SavePhasorImage(diagram, *target);
    }
}

namespace {

// Reads the clock at each call, so the moment of the call is the time the report carries.
ReportHeading HeadingNow(const QString& sheetFile, bool newerThanRun) {
    return {sheetFile, QDateTime::currentDateTime(), newerThanRun};
}

DesktopServices::DocumentPainter ReportPainter(const TFBazaXE& sheet, const QString& sheetFile,
                                               bool newerThanRun) {
    // The heading is made once, with the painter, so pages painted later still carry the same
    // time. The sheet is only referred to: it must outlive the painter, and each call paints what
    // it holds then.
    return [&sheet, heading = HeadingNow(sheetFile, newerThanRun)](QPagedPaintDevice& device,
                                                                   int from, int to) {
        PaintSheetReport(sheet, heading, device, from, to);
    };
}

} // namespace

void ExportReport(const TFBazaXE& sheet, const QString& sheetFile, bool newerThanRun,
                  DesktopServices& services) {
    // Beside the sheet, named after it, when it has a file.
    const QFileInfo file(sheetFile);
    // completeBaseName drops only what follows the last dot: a sheet "grid.v2.txt" proposes
    // "grid.v2.pdf" in the same folder.
    const QString proposed =
        sheetFile.isEmpty() ? QCoreApplication::translate("ExportCommands", "Report.pdf")
                            : file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
    if (const std::optional<QString> target = AskedPdfTarget(
            QCoreApplication::translate("ExportCommands", "Export Report"), proposed, services)) {
        // The heading is made after the dialog has closed, so the time spent choosing a name does
        // not make the report look older than it is.
        WriteSheetReport(sheet, HeadingNow(sheetFile, newerThanRun), *target);
    }
}

void PrintReport(const TFBazaXE& sheet, const QString& sheetFile, bool newerThanRun,
                 DesktopServices& services) {
    // The title and the painter get separate headings, each with its own reading of the clock.
    services.PrintDocument(ReportTitle(HeadingNow(sheetFile, newerThanRun)),
                           ReportPainter(sheet, sheetFile, newerThanRun));
}

void PreviewReport(const TFBazaXE& sheet, const QString& sheetFile, bool newerThanRun,
                   DesktopServices& services) {
    // Uses the same painter as PrintReport, so the preview and the printed document come from the
    // same drawing code; a change to ReportPainter affects both.
    services.PreviewDocument(ReportTitle(HeadingNow(sheetFile, newerThanRun)),
                             ReportPainter(sheet, sheetFile, newerThanRun));
}
