#pragma once

#include "window/powerreport.h"

#include <QStringList>
#include <vector>

class QGridLayout;
class QLabel;
class QWidget;

// A power figure as a panel shows it: its symbol as the caption, its value (selectable, to the
// right) and its unit, three labels in a row of a grid. The Power panel's single-phase and
// three-phase figures are the same rows.
struct FigureRow {
    QLabel* caption;
    QLabel* value;
    QLabel* unit;
};

// The row of `figure` in `grid` at `line` and `column` (caption; value and unit to its right),
// its labels children of `parent`, the value named `name`.
FigureRow AddFigureRow(QGridLayout& grid, QWidget* parent, const PowerFigure& figure,
                       const QString& name, int line, int column);

// Shows `figures` in `rows`, one each: the value ("—" unless `chosen`), the unit, and the
// name and formula as the hint and for a screen reader.
void ShowFigures(const std::vector<FigureRow>& rows, const std::vector<PowerFigure>& figures,
                 bool chosen);

// Each row as a tab-separated line of symbol, value and unit.
QStringList FigureLines(const std::vector<FigureRow>& rows);
