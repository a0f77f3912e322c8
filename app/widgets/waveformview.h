#pragma once

#include "report/waveformpainting.h"
#include "sheet/numberlocale.h"

#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

// What the waveform and the spectrum views share: the letters they draw with the number format
// of their figures, a faded look for values that are out of date, and their sizes.
class TraceChart : public QWidget {
    Q_OBJECT

public:
    // Drawn faded, for values that are out of date.
    void SetGreyed(bool greyed);

    QSize sizeHint() const override { return {360, 200}; }
    QSize minimumSizeHint() const override { return {200, 90}; }

protected:
    TraceChart(NumberLocale locale, const QString& name, QWidget* parent);
    // Takes the letters and their number format (the window's may change) and repaints.
    void Take(std::vector<WaveformTrace> traces, const NumberLocale& locale);
    // Fades what was painted when the values are out of date.
    void FadeIfGreyed(QPainter& painter) const;

    NumberLocale locale_;
    std::vector<WaveformTrace> traces_;

private:
    bool greyed_ = false;
};

// The time waveform of one or several letters on common axes, with each peak marked and the
// peak and crest factor in the legend; painted by the report's own code, so that the window
// and the report draw alike. Always the current size: every paint lays it out afresh.
class WaveformView : public TraceChart {
    Q_OBJECT

public:
    explicit WaveformView(NumberLocale locale, QWidget* parent = nullptr);

    void SetTraces(std::vector<WaveformTrace> traces, const WaveformSpan& span,
                   const NumberLocale& locale);
    // What is painted now, in the widget's coordinates.
    WaveformLayout CurrentLayout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WaveformSpan span_;
};

// The bar chart of the letters' components in percent of the fundamental, orders 1 to N; with
// a check chosen, the checked letter in the standard's unit with each order's limit over its
// bar instead.
class SpectrumView : public TraceChart {
    Q_OBJECT

public:
    explicit SpectrumView(NumberLocale locale, QWidget* parent = nullptr);

    void SetTraces(std::vector<WaveformTrace> traces, const NumberLocale& locale);
    // The check to draw, or none for the letters' spectra.
    void SetCheck(std::optional<CheckedSpectrum> checked);
    // The letters' spectra in percent or in their own units, linear or logarithmic.
    void SetScale(SpectrumScale scale);
    SpectrumLayout CurrentLayout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<CheckedSpectrum> checked_;
    SpectrumScale scale_;
};
