/*
 * Holds the traces for the two charts and paints them. The setters store their data and ask for a
 * repaint; paintEvent then lays the chart out from the stored state and draws it. CurrentLayout()
 * works from the widget's present size and font at each call, so a caller reading the legend gets
 * the same layout that is painted.
 */
#include "app/widgets/waveformview.h"

#include <QPainter>

TraceChart::TraceChart(NumberLocale locale, const QString& name, QWidget* parent)
    : QWidget(parent), locale_(std::move(locale)) {
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TraceChart::SetGreyed(bool greyed) {
    if (greyed != greyed_) {
        greyed_ = greyed;
        update();
    }
}

void TraceChart::Take(std::vector<WaveformTrace> traces, const NumberLocale& locale) {
    traces_ = std::move(traces);
    locale_ = locale;
    update();
}

// Must be called after the chart is painted: the grey is partly transparent (170 of 255), so it
// lies over the drawing and leaves it faintly visible.
void TraceChart::FadeIfGreyed(QPainter& painter) const {
    if (greyed_) {
        painter.fillRect(rect(), QColor(235, 235, 235, 170));
    }
}

WaveformView::WaveformView(NumberLocale locale, QWidget* parent)
    : TraceChart(std::move(locale), QStringLiteral("WaveformView"), parent) {}

void WaveformView::SetTraces(std::vector<WaveformTrace> traces, const WaveformSpan& span,
                             const NumberLocale& locale) {
    span_ = span;
    Take(std::move(traces), locale);
}

WaveformLayout WaveformView::CurrentLayout() const {
    return LayoutWaveforms(traces_, span_, QRectF(rect()), font(), locale_);
}

void WaveformView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    PaintWaveforms(painter, QRectF(rect()), CurrentLayout(), locale_);
    FadeIfGreyed(painter);
}

SpectrumView::SpectrumView(NumberLocale locale, QWidget* parent)
    : TraceChart(std::move(locale), QStringLiteral("SpectrumView"), parent) {}

void SpectrumView::SetTraces(std::vector<WaveformTrace> traces, const NumberLocale& locale) {
    Take(std::move(traces), locale);
}

// While a check is set, CurrentLayout() uses it in place of the traces and the scale. Both are
// still kept, and show again once an empty check is passed.
void SpectrumView::SetCheck(std::optional<CheckedSpectrum> checked) {
    checked_ = std::move(checked);
    update();
}

void SpectrumView::SetScale(SpectrumScale scale) {
    scale_ = scale;
    update();
}

SpectrumLayout SpectrumView::CurrentLayout() const {
    if (checked_) {
        return LayoutCheckedSpectrum(*checked_, QRectF(rect()), font(), locale_);
    }
    return LayoutSpectrum(traces_, QRectF(rect()), font(), locale_, scale_);
}

void SpectrumView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    PaintSpectrum(painter, QRectF(rect()), CurrentLayout(), locale_);
    FadeIfGreyed(painter);
}
