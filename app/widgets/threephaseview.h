#pragma once

#include "app/widgets/figurerows.h"
#include "window/threephasechoice.h"

#include <QList>
#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;
class QTabWidget;
class TFBazaXE;

// The Power panel's three-phase page: three voltage and three current letters
// (PowerVoltageLetterA..C, PowerCurrentLetterA..C) and the wiring (PowerWiring); the effective
// quantities of IEEE 1459 (ThreePhaseVe, ThreePhaseP1+, ...), and each order's positive,
// negative and zero sequence magnitudes and A + B + C of the voltages or the currents
// (SequenceTable, SequenceLetters), the largest of the three sequences in bold.
class ThreePhaseView : public QWidget {
    Q_OBJECT

public:
    ThreePhaseView(TFBazaXE& model, QWidget* parent = nullptr);
    // The letter choosers (two rows) and the wiring's, for the panel to place beside its own.
    QWidget* Choosers() const { return choosers_; }
    QWidget* WiringChooser() const;

    // The letters, wiring and sequence set shown (`shown` is the panel's, not this page's).
    ThreePhaseChoice Choice() const;
    // Shows a choice (after Open, New, undo), without telling anyone.
    void ShowChoice(const ThreePhaseChoice& choice);
    void Refresh();
    void SetStale(bool stale);
    QList<QWidget*> FocusOrder() const;
    // The figures as tab-separated lines of symbol, value and unit, then the sequence table.
    QString FiguresText() const;

signals:
    // The user chose other letters, another wiring or the other sequence set.
    void ChoiceChanged();

private:
    QComboBox* MakeChooser(const QString& name, const QString& caption, QWidget* parent);
    QWidget* BuildChoosers();
    QWidget* BuildFigures();
    QWidget* BuildSequences();
    void RefreshFigures(bool chosen);
    void RefreshSequences();

    TFBazaXE& model_;
    QWidget* choosers_ = nullptr;
    QComboBox* wiring_ = nullptr;
    std::array<QComboBox*, 3> voltage_{};
    std::array<QComboBox*, 3> current_{};
    QComboBox* sequenceSet_ = nullptr;
    QLabel* hint_ = nullptr; // until the six letters are chosen
    QTabWidget* tabs_ = nullptr;
    QTableWidget* sequences_ = nullptr;
    std::vector<FigureRow> rows_;
};
