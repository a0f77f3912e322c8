#pragma once

#include "app/commands/exportcommands.h"
#include "sheet/numberlocale.h"
#include "window/phasorlayout.h"

#include <QByteArray>
#include <QWidget>
#include <vector>

class QPainter;

// The phasors of one harmonic order drawn as arrows from a common origin, with axes, letter
// labels and a scale mark. Always the current size: every paint lays the arrows out afresh.
class PhasorDiagram : public QWidget {
    Q_OBJECT

public:
    explicit PhasorDiagram(NumberLocale locale, QWidget* parent = nullptr);

    // With the number format of the scale mark: the window's may change.
    void SetPhasors(std::vector<Phasor> phasors, int order, const NumberLocale& locale);
    // Drawn faded on the screen (the saved image is not), for values that are out of date.
    void SetGreyed(bool greyed);
    bool Greyed() const { return greyed_; }
    // The arrows as painted now, in the widget's coordinates.
    PhasorLayout CurrentLayout() const;
    // The diagram as a file's bytes, at the widget's size or 480 x 480, whichever is larger.
    QByteArray Image(ImageFormat format) const;

    QSize sizeHint() const override { return {240, 220}; }
    QSize minimumSizeHint() const override { return {160, 160}; }
    // As high as wide: a dock taller than wide leaves its extra height below the diagram.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Render(QPainter& painter, const QRectF& bounds) const;

    NumberLocale locale_;
    std::vector<Phasor> phasors_;
    int order_ = 1;
    bool greyed_ = false;
};
