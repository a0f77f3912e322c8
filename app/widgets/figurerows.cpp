/*
 * Builds and fills rows of three labels that show power figures. AddFigureRow() creates a row with
 * its symbol and leaves value and unit empty until ShowFigures() writes them; FigureLines() later
 * reads the same labels back as text.
 */
#include "app/widgets/figurerows.h"

#include "sheet/valuetext.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace {

// Free functions have no tr() of their own; this class lends them one, with its name as the
// translation context.
class FigureRows {
    Q_DECLARE_TR_FUNCTIONS(FigureRows)
};

} // namespace

FigureRow AddFigureRow(QGridLayout& grid, QWidget* parent, const PowerFigure& figure,
                       const QString& name, int line, int column) {
    FigureRow row{new QLabel(figure.symbol, parent), new QLabel(parent), new QLabel(parent)};
    row.value->setObjectName(name);
    row.value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.caption->setBuddy(row.value);
    grid.addWidget(row.caption, line, column);
    grid.addWidget(row.value, line, column + 1);
    grid.addWidget(row.unit, line, column + 2);
    return row;
}

void ShowFigures(const std::vector<FigureRow>& rows, const std::vector<PowerFigure>& figures,
                 bool chosen) {
    // Rows and figures pair by position up to the shorter list: with six rows and four figures,
    // the last two rows keep their old text.
    for (std::size_t i = 0; i < rows.size() && i < figures.size(); ++i) {
        const PowerFigure& figure = figures[i];
        // Only the value gives way to the dash; unit, hint and formula are still written.
        const QString text = chosen ? figure.text : NoValue;
        const QString tip = FigureRows::tr("%1: %2").arg(figure.name, figure.formula);
        rows[i].value->setText(text);
        rows[i].unit->setText(figure.unit);
        for (QLabel* label : {rows[i].caption, rows[i].value, rows[i].unit}) {
            label->setToolTip(tip);
        }
        // Read alone, "0.866025" says nothing: the name carries the quantity and its unit.
        rows[i].value->setAccessibleName(FigureRows::tr("%1 %2: %3 %4")
                                             .arg(figure.name, figure.symbol, text, figure.unit)
                                             .trimmed());
        rows[i].value->setAccessibleDescription(figure.formula);
    }
}

// Takes the text from the labels, so the lines match the panel, dashes included.
QStringList FigureLines(const std::vector<FigureRow>& rows) {
    QStringList lines;
    for (const FigureRow& row : rows) {
        lines << QStringList{row.caption->text(), row.value->text(), row.unit->text()}.join(
            QLatin1Char('\t'));
    }
    return lines;
}
