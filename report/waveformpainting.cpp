#include "report/waveformpainting.h"

#include "report/chartparts.h"
#include "report/lettercolour.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

using namespace ChartParts;

namespace {

bool ValidSpan(const WaveformSpan& span) {
    return std::isfinite(span.frequencyHz) && span.frequencyHz > 0 && span.periods >= 1 &&
           span.points >= 2;
}

QString CrestText(const WaveformPeak& peak, const NumberLocale& locale) {
    return peak.crestFactor ? ShortNumber(*peak.crestFactor, locale) : QStringLiteral("—");
}

// A letter whose peak is under this share of the largest would lie nearly flat on the
// largest's axis: it takes the right axis.
constexpr double RightAxisShare = 0.2;

QString PeakText(const WaveformLayout::Curve& curve, const NumberLocale& locale) {
    return (curve.right
                ? QCoreApplication::translate("WaveformDiagram",
                                              "%1 (right axis): peak %2, crest factor %3")
                : QCoreApplication::translate("WaveformDiagram", "%1: peak %2, crest factor %3"))
        .arg(curve.label, ShortNumber(curve.peak.peak, locale), CrestText(curve.peak, locale));
}

// The curves that can be drawn, each on the left axis or the right, and a legend line for every
// letter.
void LayoutCurves(WaveformLayout& layout, const std::vector<WaveformTrace>& traces,
                  const WaveformSpan& span, const NumberLocale& locale) {
    std::vector<std::size_t> legendOf; // each curve's line in the legend
    for (const WaveformTrace& trace : traces) {
        WaveformLayout::Curve curve{trace.label, LetterColour(trace.label), {}, {}};
        curve.samples =
            SampleWaveform(trace.components, span.frequencyHz, span.periods, span.points);
        const std::optional<WaveformPeak> peak =
            FindWaveformPeak(trace.components, span.frequencyHz);
        // A waveform too large for a double has no place on the axes either.
        if (curve.samples.empty() || !peak || !std::isfinite(peak->peak)) {
            layout.legend.push_back(
                {QCoreApplication::translate("WaveformDiagram", "%1: not finite, not drawn")
                     .arg(trace.label),
                 curve.colour,
                 false,
                 {}});
            continue;
        }
        curve.peak = *peak;
        legendOf.push_back(layout.legend.size());
        layout.legend.push_back({{}, curve.colour, true, {}});
        layout.curves.push_back(std::move(curve));
    }
    double largest = 0;
    for (const WaveformLayout::Curve& curve : layout.curves) {
        largest = std::max(largest, curve.peak.peak);
    }
    for (std::size_t i = 0; i < layout.curves.size(); ++i) {
        WaveformLayout::Curve& curve = layout.curves[i];
        // A letter that is zero throughout has nothing to show larger.
        curve.right = curve.peak.peak > 0 && curve.peak.peak < RightAxisShare * largest;
        layout.legend[legendOf[i]].text = PeakText(curve, locale);
    }
}

// The value axes from the curves' peaks, each a round limit whose ticks stay `spacing` apart
// over `halfHeight`: the left one for the large letters, the right one for the small.
void PlaceValueAxes(WaveformLayout& layout, double halfHeight, double spacing) {
    double largest = 0;
    double rightLargest = 0;
    for (const WaveformLayout::Curve& curve : layout.curves) {
        double& side = curve.right ? rightLargest : largest;
        side = std::max(side, curve.peak.peak);
    }
    const auto [limit, step] = RoundLimit(largest > 0 ? largest : 1, halfHeight, spacing);
    layout.valueLimit = limit;
    layout.valueTicks = Ticks(-limit, limit, step);
    if (rightLargest > 0) {
        const auto [rightLimit, rightStep] = RoundLimit(rightLargest, halfHeight, spacing);
        layout.rightLimit = rightLimit;
        layout.rightTicks = Ticks(-rightLimit, rightLimit, rightStep);
    }
}

// The right axis's figures beside its ticks, outside the plot.
void DrawRightAxis(QPainter& painter, const WaveformLayout& layout, const NumberLocale& locale) {
    const QFontMetricsF metrics(painter.font());
    const QRectF& plot = layout.plot;
    for (const double tick : layout.rightTicks) {
        const double at = layout.Map(0, tick, true).y();
        painter.setPen(QPen(AxisColour, 1));
        painter.drawLine(QPointF(plot.right(), at), QPointF(plot.right() + 4, at));
        painter.setPen(TextColour);
        painter.drawText(QPointF(plot.right() + 6, at + (metrics.ascent() - metrics.descent()) / 2),
                         ShortNumber(tick, locale));
    }
}

// The curves, and over all of them the peaks, in the plot and a little beyond it (a peak on
// the edge keeps its whole marker).
void DrawCurves(QPainter& painter, const WaveformLayout& layout) {
    painter.save();
    painter.setClipRect(layout.plot.adjusted(-6, -6, 6, 6), Qt::IntersectClip);
    QPolygonF line;
    for (const WaveformLayout::Curve& curve : layout.curves) {
        line.clear();
        line.reserve(static_cast<qsizetype>(curve.samples.size()));
        for (const WaveformPoint& point : curve.samples) {
            line.append(layout.Map(curve, point.timeMs, point.value));
        }
        // A pen of one unit: on a screen at one pixel a unit the raster engine draws it
        // about twenty times faster than any wider one.
        painter.setPen(QPen(curve.colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
    }
    // The peaks over every curve, each a dot in its letter's colour ringed in white.
    for (const WaveformLayout::Curve& curve : layout.curves) {
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(curve.colour);
        painter.drawEllipse(layout.Map(curve, curve.peak.timeMs, curve.peak.value), 4.5, 4.5);
    }
    painter.restore();
}

} // namespace

QPointF WaveformLayout::Map(double timeMs, double value, bool right) const {
    const double limit = right && rightLimit > 0 ? rightLimit : valueLimit;
    return {plot.left() + timeMs / durationMs * plot.width(),
            plot.center().y() - value / limit * plot.height() / 2};
}

WaveformLayout LayoutWaveforms(const std::vector<WaveformTrace>& traces, const WaveformSpan& span,
                               const QRectF& bounds, const QFont& font,
                               const NumberLocale& locale) {
    WaveformLayout layout;
    const bool valid = ValidSpan(span);
    layout.durationMs = valid ? span.periods * 1000 / span.frequencyHz : 1;
    if (valid) {
        LayoutCurves(layout, traces, span, locale);
    }
    const QFontMetricsF metrics(font);
    const QRectF inner = bounds.adjusted(Margin, Margin, -Margin, -Margin);
    const LegendPlace legend = PlaceLegend(layout.legend, inner, metrics);
    const double top = legend.top + 6 + metrics.height() / 2;
    const double bottom = inner.bottom() - 2 * metrics.height() - 8;

    PlaceValueAxes(layout, std::max(0.0, (bottom - top) / 2), 1.4 * metrics.height());

    const double left = inner.left() + WidestText(layout.valueTicks, metrics, locale) + 8;
    const QString end = ShortNumber(layout.durationMs, locale);
    // Room on the right for the last time's figure, and for the right axis's where there is one.
    const double right =
        legend.right - std::max(metrics.horizontalAdvance(end) / 2,
                                layout.rightTicks.empty()
                                    ? 0.0
                                    : WidestText(layout.rightTicks, metrics, locale) + 8);
    layout.plot = QRectF(QPointF(left, top), QPointF(std::max(left, right), std::max(top, bottom)));
    const double labelRoom = metrics.horizontalAdvance(end) + 24;
    layout.timeTicks =
        Ticks(0, layout.durationMs, NiceStep(layout.durationMs, layout.plot.width() / labelRoom));
    return layout;
}

void PaintWaveforms(QPainter& painter, const QRectF& bounds, const WaveformLayout& layout,
                    const NumberLocale& locale) {
    BeginChart(painter, bounds);
    const QRectF& plot = layout.plot;
    if (!plot.isEmpty()) {
        DrawValueGrid(
            painter, plot, layout.valueTicks,
            [&](double value) { return layout.Map(0, value).y(); }, locale);
        for (const double tick : layout.timeTicks) {
            const double x = layout.Map(tick, 0).x();
            painter.setPen(QPen(GridColour, 1));
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            painter.setPen(TextColour);
            DrawUnder(painter, plot, x, ShortNumber(tick, locale));
        }
        painter.setPen(QPen(AxisColour, 1));
        painter.drawRect(plot);
        DrawAxisTitle(painter, plot, QCoreApplication::translate("WaveformDiagram", "t (ms)"));
        DrawRightAxis(painter, layout, locale);

        DrawCurves(painter, layout);
    }
    DrawLegend(painter, layout.legend);
    painter.restore();
}

void PaintWaveforms(QPainter& painter, const QRectF& bounds,
                    const std::vector<WaveformTrace>& traces, const WaveformSpan& span,
                    const NumberLocale& locale) {
    PaintWaveforms(painter, bounds, LayoutWaveforms(traces, span, bounds, painter.font(), locale),
                   locale);
}
