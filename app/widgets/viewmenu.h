#pragma once

#include "sheet/numberlocale.h"

#include <QList>
#include <QObject>

class CommandRunner;
class QDockWidget;
class QMenu;
class TFBazaXE;

// The View menu: a dock's toggle for each result panel, the number format, the engineering
// notation, the highest harmonic order and rows M to O. A choice goes to the model and into the
// preferences at once; the window hears of it to show it.
class ViewMenu : public QObject {
    Q_OBJECT

public:
    // The open sheet's N changes as an undo step, through `commands`.
    // `rowsMToO`: whether rows M to O are shown at start.
    ViewMenu(QMenu& menu, TFBazaXE& model, CommandRunner& commands,
             const QList<QDockWidget*>& docks, bool rowsMToO);

signals:
    // The model reads and writes numbers in another format from now on.
    void NumberFormatChosen();
    // Values are shown plain or with SI prefixes from now on.
    void NotationChosen();
    // The open sheet's N changed: the next RUN computes orders 0 to it.
    void HighestOrderChosen();
    // Rows M to O are shown, or out of sight again.
    void RowsMToOChosen(bool shown);

private:
    void BuildNumberFormatMenu();
    void ChooseNumberFormat(NumberFormat format);
    void ChooseNotation(bool engineering);
    // Added when the menu first shows, so that start-up makes none of its widgets.
    void BuildHighestOrderChoice();
    void ChooseHighestOrder(int order);

    QMenu& menu_;
    TFBazaXE& model_;
    CommandRunner& commands_;
};
