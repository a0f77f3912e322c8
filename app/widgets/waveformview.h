#pragma once

#include "report/waveformpainting.h"
#include "sheet/numberlocale.h"

#include <QWidget>
#include <vector>

// The time waveform of one or several letters on common axes, with each peak marked and the
// peak and crest factor in the legend; painted by the report's own code, so that the window
// and the report draw alike. Always the current size: every paint lays it out afresh.
class WaveformView : public QWidget {
    Q_OBJECT

public:
    explicit WaveformView(NumberLocale locale, QWidget* parent = nullptr);

    // The letters to draw, with the number format of their figures (the window's may change).
    void SetTraces(std::vector<WaveformTrace> traces, const WaveformSpan& span,
                   const NumberLocale& locale);
    // Drawn faded, for values that are out of date.
    void SetGreyed(bool greyed);
    // What is painted now, in the widget's coordinates.
    WaveformLayout CurrentLayout() const;

    QSize sizeHint() const override { return {360, 200}; }
    QSize minimumSizeHint() const override { return {200, 90}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NumberLocale locale_;
    std::vector<WaveformTrace> traces_;
    WaveformSpan span_;
    bool greyed_ = false;
};

// The bar chart of the letters' components in percent of the fundamental, orders 1 to N.
class SpectrumView : public QWidget {
    Q_OBJECT

public:
    explicit SpectrumView(NumberLocale locale, QWidget* parent = nullptr);

    void SetTraces(std::vector<WaveformTrace> traces, const NumberLocale& locale);
    void SetGreyed(bool greyed);
    SpectrumLayout CurrentLayout() const;

    QSize sizeHint() const override { return {360, 200}; }
    QSize minimumSizeHint() const override { return {200, 90}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NumberLocale locale_;
    std::vector<WaveformTrace> traces_;
    bool greyed_ = false;
};
