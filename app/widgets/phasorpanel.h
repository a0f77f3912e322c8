#pragma once

#include "app/widgets/resultpanel.h"

#include <QList>
#include <QWidget>
#include <array>
#include <vector>

struct Phasor;

class QAction;
class QMenu;
class QPushButton;

class PhasorDiagram;
class QLabel;
class QSpinBox;
class TFBazaXE;

// The letters A to O as phasors of one harmonic order (PhasorOrder, 1 to N), as the last RUN
// left them, and the button that saves the diagram as an image. PhasorSequences in its context
// menu draws the sequence components of the Power panel's three-phase set too.
class PhasorPanel : public ResultPanel {
    Q_OBJECT

public:
    explicit PhasorPanel(const TFBazaXE& model, QWidget* parent = nullptr);

    PhasorDiagram& Diagram() const { return *diagram_; }
    int Order() const;
    void Refresh() override;
    // The letters the diagram draws (those of them that are not zero), chosen from its
    // context menu; every letter at start.
    bool LetterShown(int row) const;
    void ShowLetter(int row, bool shown);
    QList<QWidget*> FocusOrder() const override;

signals:
    void SaveImageClicked();
    // The user chose other letters to draw (rows 1 to 15); the sheet keeps them as its own.
    void LettersChosen(const std::vector<int>& rows);

private:
    void ShowStale(bool stale) override;
    QMenu* BuildLetterMenu();
    // Checks the sheet's letters (after Open, New, undo), without telling anyone.
    void ShowSheetLetters();
    std::vector<int> ShownRows() const;
    void AddSequenceChoice();
    std::vector<Phasor> SequencePhasors(int order) const;
    const TFBazaXE& model_;
    QSpinBox* order_;
    PhasorDiagram* diagram_;
    QPushButton* save_;
    QPushButton* lettersButton_;
    std::array<QAction*, 15> letters_{};
    QAction* sequences_ = nullptr; // the three-phase set's sequence components drawn too
};
