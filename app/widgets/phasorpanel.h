#pragma once

#include <QList>
#include <QWidget>
#include <array>

class QAction;
class QPushButton;

class PhasorDiagram;
class QLabel;
class QSpinBox;
class TFBazaXE;

// The letters A to O as phasors of one harmonic order (PhasorOrder, 1 to N), as the last RUN
// left them, and the button that saves the diagram as an image.
class PhasorPanel : public QWidget {
    Q_OBJECT

public:
    explicit PhasorPanel(const TFBazaXE& model, QWidget* parent = nullptr);

    PhasorDiagram& Diagram() const { return *diagram_; }
    int Order() const;
    // Reads the letter values again; after every RUN.
    void Refresh();
    // A non-empty note says the diagram is out of date and greys it; empty: current.
    void SetStaleNote(const QString& note);
    // The letters the diagram draws (those of them that are not zero), chosen from its
    // context menu; every letter at start.
    bool LetterShown(int row) const;
    void ShowLetter(int row, bool shown);
    // Its controls in the order Tab visits them.
    QList<QWidget*> FocusOrder() const;

signals:
    void SaveImageClicked();

private:
    const TFBazaXE& model_;
    QSpinBox* order_;
    PhasorDiagram* diagram_;
    QLabel* staleNote_;
    QPushButton* save_;
    std::array<QAction*, 15> letters_{};
};
