#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class DesktopServices;
class TFBazaXE;
class QWidget;

// Export PDF and Save image: the dialog, the name the file gets and an atomic write. Failures
// throw QuenvarError naming the file; a failed write leaves an existing file whole.

// Writes the image that Print prints, one page, to a PDF file at `path`.
void ExportWindowPdf(QWidget& window, const QString& path);
// The formats an image is saved in, and a picture that gives its bytes in the one asked for.
enum class ImageFormat { Png, Svg };
using ImageBytes = std::function<QByteArray(ImageFormat)>;

// Writes the diagram as SVG when `path` ends in .svg, as PNG when it ends in .png.
void SavePhasorImage(const ImageBytes& diagram, const QString& path);

// The commands: ask for a name, add the extension when it has none, then write.
void ExportPdf(QWidget& window, DesktopServices& services);
void SavePhasorImageAs(const ImageBytes& diagram, DesktopServices& services);

// The sheet's report (report/sheetreport.h), titled by `sheetFile`, the file the sheet was read
// from or saved to (empty: none): written to a PDF file the user names, printed through the
// print dialog, or shown in the print preview. `newerThanRun`: the sheet changed since its
// last RUN, which the report says on its first page.
void ExportReport(const TFBazaXE& sheet, const QString& sheetFile, bool newerThanRun,
                  DesktopServices& services);
void PrintReport(const TFBazaXE& sheet, const QString& sheetFile, bool newerThanRun,
                 DesktopServices& services);
void PreviewReport(const TFBazaXE& sheet, const QString& sheetFile, bool newerThanRun,
                   DesktopServices& services);
