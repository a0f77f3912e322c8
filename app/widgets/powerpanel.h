#pragma once

#include "app/widgets/figurerows.h"
#include "app/widgets/resultpanel.h"
#include "window/threephasechoice.h"

#include <QList>
#include <QWidget>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class TFBazaXE;
class ThreePhaseView;

// The power quantities of a voltage letter and a current letter (PowerVoltageLetter,
// PowerCurrentLetter; "—" chooses none), as the last RUN left them: each value with its unit,
// its name and formula in the tooltip, selectable, and copied all together as lines of
// "symbol, value, unit" for a spreadsheet. PowerPhases chooses single-phase or three-phase;
// three-phase, the page is a ThreePhaseView, whose choice the sheet keeps too.
class PowerPanel : public ResultPanel {
    Q_OBJECT

public:
    PowerPanel(TFBazaXE& model, QWidget* parent = nullptr);

    // Rows 1..15 (A..O); 0 when none is chosen.
    int VoltageRow() const;
    int CurrentRow() const;
    void Refresh() override;
    QList<QWidget*> FocusOrder() const override;
    // Every quantity as a tab-separated line of symbol, value and unit: what Copy puts on the
    // clipboard.
    QString FiguresText() const;

signals:
    // The user chose another pair (rows, 0 for none); the sheet keeps it as its own.
    void PairChosen(int voltageRow, int currentRow);
    // The user chose single-phase or three-phase, or other three-phase letters or wiring.
    void ThreePhaseChosen(const ThreePhaseChoice& choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowStale(bool stale) override;

private:
    QComboBox* MakeChooser(const char* name, const QString& caption);
    void BuildSinglePhase();
    void BuildCopy();
    void ShowPage(int index);
    void BuildFigures(QVBoxLayout* layout);
    bool ThreePhaseShown() const;
    ThreePhaseChoice ThreePhase() const;
    // Shows the sheet's pair (after Open, New, undo), without telling anyone.
    void ShowSheetPair();

    TFBazaXE& model_;
    QComboBox* phases_ = nullptr;
    QStackedWidget* choosers_ = nullptr;
    QStackedWidget* wiring_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    ThreePhaseView* threePhase_ = nullptr;
    QComboBox* voltage_ = nullptr;
    QComboBox* current_ = nullptr;
    QAction* copy_ = nullptr;
    std::vector<FigureRow> rows_;
    QLabel* sourceNote_ = nullptr; // a letter that is one value at every order
    QList<QLabel*> captions_;      // the choosers' captions, laid out by the constructor
};
