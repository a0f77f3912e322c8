#include "app/widgets/waveformview.h"

#include <QPainter>

namespace {

void Fade(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, QColor(235, 235, 235, 170));
}

} // namespace

WaveformView::WaveformView(NumberLocale locale, QWidget* parent)
    : QWidget(parent), locale_(std::move(locale)) {
    setObjectName(QStringLiteral("WaveformView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void WaveformView::SetTraces(std::vector<WaveformTrace> traces, const WaveformSpan& span,
                             const NumberLocale& locale) {
    traces_ = std::move(traces);
    span_ = span;
    locale_ = locale;
    update();
}

void WaveformView::SetGreyed(bool greyed) {
    if (greyed != greyed_) {
        greyed_ = greyed;
        update();
    }
}

WaveformLayout WaveformView::CurrentLayout() const {
    return LayoutWaveforms(traces_, span_, QRectF(rect()), font(), locale_);
}

void WaveformView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    PaintWaveforms(painter, QRectF(rect()), CurrentLayout(), locale_);
    if (greyed_) {
        Fade(painter, rect());
    }
}

SpectrumView::SpectrumView(NumberLocale locale, QWidget* parent)
    : QWidget(parent), locale_(std::move(locale)) {
    setObjectName(QStringLiteral("SpectrumView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SpectrumView::SetTraces(std::vector<WaveformTrace> traces, const NumberLocale& locale) {
    traces_ = std::move(traces);
    locale_ = locale;
    update();
}

void SpectrumView::SetGreyed(bool greyed) {
    if (greyed != greyed_) {
        greyed_ = greyed;
        update();
    }
}

SpectrumLayout SpectrumView::CurrentLayout() const {
    return LayoutSpectrum(traces_, QRectF(rect()), font(), locale_);
}

void SpectrumView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    PaintSpectrum(painter, QRectF(rect()), CurrentLayout(), locale_);
    if (greyed_) {
        Fade(painter, rect());
    }
}
