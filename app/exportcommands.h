#pragma once

#include <QString>

class DesktopServices;
class PhasorDiagram;
class QWidget;

// Export PDF and Save image: the dialog, the name the file gets and an atomic write. Failures
// throw QuenvarError naming the file; a failed write leaves an existing file whole.

// Writes the image that Print prints, one page, to a PDF file at `path`.
void ExportWindowPdf(QWidget& window, const QString& path);
// Writes the diagram as SVG when `path` ends in .svg, as PNG when it ends in .png.
void SavePhasorImage(const PhasorDiagram& diagram, const QString& path);

// The commands: ask for a name, add the extension when it has none, then write.
void ExportPdf(QWidget& window, DesktopServices& services);
void SavePhasorImageAs(const PhasorDiagram& diagram, DesktopServices& services);
