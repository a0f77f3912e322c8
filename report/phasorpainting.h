#pragma once

#include "sheet/numberlocale.h"
#include "window/phasorlayout.h"

#include <QRectF>
#include <QSizeF>
#include <vector>

class QFont;
class QPainter;
class TFBazaXE;

// The phasors of one harmonic order drawn as arrows from a common origin, with axes, letter
// labels and a scale mark, in `bounds` of the painter's coordinates (about a pixel a unit).
// Everything is lines, paths and text, so that a PDF or SVG keeps it as vectors. The diagram
// widget and the report share it.
void PaintPhasors(QPainter& painter, const QRectF& bounds, const std::vector<Phasor>& phasors,
                  int order, const NumberLocale& locale);

// The letters A to O of the sheet at harmonic `order`, as the last RUN left them; rounding
// noise as zero (TFBazaXE::ShownLetter).
std::vector<Phasor> SheetPhasors(const TFBazaXE& sheet, int order);

// Where the arrows go inside `bounds`: the margin leaves room for the letters beyond the
// longest arrow.
QRectF PhasorDrawingArea(const QRectF& bounds);

// The room of the widest letter label in `font`.
QSizeF PhasorLabelSize(const QFont& font);
// The diagram's layout in `bounds` with `font`: the arrows, and their letters clear of each other
// and of the axes' names "Re" and "Im". The widget and the report draw and find the same.
PhasorLayout LayoutPhasorDiagram(const std::vector<Phasor>& phasors, const QRectF& bounds,
                                 const QFont& font);
