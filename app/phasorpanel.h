#pragma once

#include <QWidget>

class PhasorDiagram;
class QLabel;
class QSpinBox;
class TFBazaXE;

// The letters A to O as phasors of one harmonic order (PhasorOrder, 1 to 4), as the last RUN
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

signals:
    void SaveImageClicked();

private:
    const TFBazaXE& model_;
    QSpinBox* order_;
    PhasorDiagram* diagram_;
    QLabel* staleNote_;
};
