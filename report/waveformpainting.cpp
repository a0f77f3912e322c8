#include "report/waveformpainting.h"

#include "arith/harmonicmeasures.h"
#include "report/lettercolour.h"
#include "report/spectrumgroups.h"
#include "sheet/valuetext.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double Margin = 8;
constexpr double SwatchWidth = 18;
const QColor AxisColour(0x9a, 0xa9, 0xbb);
const QColor GridColour(0xe6, 0xea, 0xf0);
const QColor TextColour(0x5a, 0x69, 0x7b);
// A limit mark: near black, apart from every letter's colour and the greys of the axes.
const QColor LimitColour(0x20, 0x20, 0x20);

// Figures in the legend and on the axes, as every value is written for reading: six
// significant digits are what a reader compares.
QString ShortNumber(double value, const NumberLocale& locale) {
    return NumberText(value, locale, ValueTextOptions{});
}

// 1, 2 or 5 times a power of ten: the smallest such step that cuts `span` into at most `count`.
double NiceStep(double span, double count) {
    const double raw = span / std::max(1.0, count);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double multiple : {1.0, 2.0, 5.0}) {
        if (multiple * magnitude >= raw) {
            return multiple * magnitude;
        }
    }
    return 10 * magnitude;
}

// The multiples of `step` from `low` to `high`, the ends included within rounding.
std::vector<double> Ticks(double low, double high, double step) {
    std::vector<double> ticks;
    const double first = std::ceil(low / step - 1e-9);
    const double last = std::floor(high / step + 1e-9);
    for (double k = first; k <= last; ++k) {
        ticks.push_back(k * step);
    }
    return ticks;
}

// The next of the steps 1, 2, 5, 10, 20 ... times a power of ten.
double NextNiceStep(double step) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(step)));
    const double multiple = step / magnitude;
    return (multiple < 1.5 ? 2 : multiple < 3.5 ? 5 : 10) * magnitude;
}

// A round limit a little above `largest` and the step of its ticks: the finest step whose
// ticks stay `spacing` apart when 0 to the limit takes `pixels`.
std::pair<double, double> RoundLimit(double largest, double pixels, double spacing) {
    const double room = largest * 1.04;
    double step = NiceStep(room, std::max(1.0, 2 * pixels / spacing));
    for (int tries = 0; tries < 16; ++tries) {
        const double limit = std::ceil(room / step - 1e-9) * step;
        if (!std::isfinite(limit)) {
            break;
        }
        if (step / limit * pixels >= spacing || limit <= step) {
            return {limit, step};
        }
        step = NextNiceStep(step);
    }
    return {largest, largest};
}

// Entries side by side, wrapped onto further lines where the width runs out; returns the
// bottom of the last line.
double LayoutLegend(std::vector<LegendEntry>& entries, const QRectF& area,
                    const QFontMetricsF& metrics) {
    const double lineHeight = metrics.height() + 4;
    double x = area.left();
    double y = area.top();
    for (LegendEntry& entry : entries) {
        const double width =
            std::min(area.width(), SwatchWidth + 6 + metrics.horizontalAdvance(entry.text));
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += lineHeight;
        }
        entry.box = QRectF(x, y, width, lineHeight);
        x += width + 16;
    }
    return entries.empty() ? area.top() : y + lineHeight;
}

// Where the legend goes: above the plot while it takes no more than a quarter of the height;
// with many letters, beside the plot on the right, in as many columns as its lines need. Returns
// the top left corner the plot may start from and the right edge it may reach.
struct LegendPlace {
    double top;
    double right;
};

LegendPlace PlaceLegend(std::vector<LegendEntry>& entries, const QRectF& area,
                        const QFontMetricsF& metrics) {
    const double bottom = LayoutLegend(entries, area, metrics);
    if (bottom - area.top() <= area.height() / 4) {
        return {bottom, area.right()};
    }
    const double lineHeight = metrics.height() + 2;
    double widest = 0;
    for (const LegendEntry& entry : entries) {
        widest = std::max(widest, SwatchWidth + 6 + metrics.horizontalAdvance(entry.text));
    }
    const auto perColumn = static_cast<std::size_t>(std::max(1.0, area.height() / lineHeight));
    const std::size_t columns = (entries.size() + perColumn - 1) / perColumn;
    // The plot keeps at least half of the width; longer texts are cut with "…".
    const double width = std::min(widest, area.width() / 2 / static_cast<double>(columns) - 8);
    const double left = area.right() - static_cast<double>(columns) * (width + 8) + 8;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].box =
            QRectF(left + static_cast<double>(i / perColumn) * (width + 8),
                   area.top() + static_cast<double>(i % perColumn) * lineHeight, width, lineHeight);
    }
    return {area.top(), left - 12};
}

void DrawLegend(QPainter& painter, const std::vector<LegendEntry>& entries) {
    for (const LegendEntry& entry : entries) {
        const double middle = entry.box.center().y();
        if (entry.drawn) {
            painter.setPen(QPen(entry.colour, 3, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(entry.box.left(), middle),
                             QPointF(entry.box.left() + SwatchWidth, middle));
        }
        painter.setPen(entry.drawn ? QColor(Qt::black) : TextColour);
        const QRectF text = entry.box.adjusted(SwatchWidth + 6, 0, 0, 0);
        painter.drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(painter.font()).elidedText(entry.text, Qt::ElideRight, text.width()));
    }
}

double WidestText(const std::vector<double>& values, const QFontMetricsF& metrics,
                  const NumberLocale& locale) {
    double widest = 0;
    for (const double value : values) {
        widest = std::max(widest, metrics.horizontalAdvance(ShortNumber(value, locale)));
    }
    return widest;
}

// Horizontal grid lines at the value ticks, labelled at the left of the plot.
// A chart paints inside its bounds on white, smoothly; the caller restores the painter.
void BeginChart(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(bounds);
    painter.fillRect(bounds, Qt::white);
}

void DrawValueGrid(QPainter& painter, const QRectF& plot, const std::vector<double>& ticks,
                   const std::function<double(double)>& y, const NumberLocale& locale) {
    const QFontMetricsF metrics(painter.font());
    for (const double tick : ticks) {
        const double at = y(tick);
        painter.setPen(QPen(tick == 0 ? AxisColour : GridColour, 1));
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        painter.setPen(TextColour);
        const QString text = ShortNumber(tick, locale);
        painter.drawText(QPointF(plot.left() - 6 - metrics.horizontalAdvance(text),
                                 at + (metrics.ascent() - metrics.descent()) / 2),
                         text);
    }
}

// A label centred under `x`, on the line below the plot.
void DrawUnder(QPainter& painter, const QRectF& plot, double x, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    painter.drawText(
        QPointF(x - metrics.horizontalAdvance(text) / 2, plot.bottom() + 4 + metrics.ascent()),
        text);
}

// The axis title at the right end of the second line below the plot.
void DrawAxisTitle(QPainter& painter, const QRectF& plot, const QString& title) {
    const QFontMetricsF metrics(painter.font());
    painter.setPen(TextColour);
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(title),
                             plot.bottom() + 8 + metrics.height() + metrics.ascent()),
                     title);
}

bool ValidSpan(const WaveformSpan& span) {
    return std::isfinite(span.frequencyHz) && span.frequencyHz > 0 && span.periods >= 1 &&
           span.points >= 2;
}

bool AllFinite(const std::vector<MC>& components) {
    return std::all_of(components.begin(), components.end(),
                       [](const MC& z) { return std::isfinite(z.Re()) && std::isfinite(z.Im()); });
}

QString CrestText(const WaveformPeak& peak, const NumberLocale& locale) {
    return peak.crestFactor ? ShortNumber(*peak.crestFactor, locale) : QStringLiteral("—");
}

// The curves that can be drawn, and a legend line for every letter.
void LayoutCurves(WaveformLayout& layout, const std::vector<WaveformTrace>& traces,
                  const WaveformSpan& span, const NumberLocale& locale) {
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
        layout.legend.push_back(
            {QCoreApplication::translate("WaveformDiagram", "%1: peak %2, crest factor %3")
                 .arg(trace.label, ShortNumber(peak->peak, locale), CrestText(*peak, locale)),
             curve.colour,
             true,
             {}});
        layout.curves.push_back(std::move(curve));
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
            line.append(layout.Map(point.timeMs, point.value));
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
        painter.drawEllipse(layout.Map(curve.peak.timeMs, curve.peak.value), 4.5, 4.5);
    }
    painter.restore();
}

} // namespace

QPointF WaveformLayout::Map(double timeMs, double value) const {
    return {plot.left() + timeMs / durationMs * plot.width(),
            plot.center().y() - value / valueLimit * plot.height() / 2};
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

    double largest = 0;
    for (const WaveformLayout::Curve& curve : layout.curves) {
        largest = std::max(largest, curve.peak.peak);
    }
    const double halfHeight = std::max(0.0, (bottom - top) / 2);
    const auto [limit, step] =
        RoundLimit(largest > 0 ? largest : 1, halfHeight, 1.4 * metrics.height());
    layout.valueLimit = limit;
    layout.valueTicks = Ticks(-limit, limit, step);

    const double left = inner.left() + WidestText(layout.valueTicks, metrics, locale) + 8;
    const QString end = ShortNumber(layout.durationMs, locale);
    const double right = legend.right - metrics.horizontalAdvance(end) / 2;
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

double SpectrumLayout::PercentY(double percent) const {
    if (logarithmic) {
        if (!(percent > logLow)) {
            return plot.bottom();
        }
        const double share = std::log10(percent / logLow) / std::log10(percentLimit / logLow);
        return plot.bottom() - std::min(share, 1.0) * plot.height();
    }
    return plot.bottom() - std::min(percent / percentLimit, 1.0) * plot.height();
}

QRectF SpectrumLayout::BarRect(std::size_t index, int order) const {
    if (index >= letters.size() || order < 1 ||
        order > static_cast<int>(letters[index].bars.size())) {
        return {};
    }
    const int place = SpectrumGroups::PlaceOf(order, groupSize);
    const double width = plot.width() / SpectrumGroups::PlaceCount(highestOrder, groupSize);
    const double slot = width * 0.8 / static_cast<double>(letters.size());
    const double left =
        plot.left() + place * width + width * 0.1 + static_cast<double>(index) * slot;
    const double top = PercentY(SpectrumGroups::Percent(letters[index].bars, place, groupSize));
    return QRectF(QPointF(left, top), QPointF(left + slot, plot.bottom()));
}

std::vector<int> SpectrumLayout::GroupStarts() const {
    std::vector<int> starts;
    for (int p = 0; p < SpectrumGroups::PlaceCount(highestOrder, groupSize); ++p) {
        starts.push_back(SpectrumGroups::FirstOrder(p, groupSize));
    }
    return starts;
}

double SpectrumLayout::OrderX(int order) const {
    const double width = plot.width() / SpectrumGroups::PlaceCount(highestOrder, groupSize);
    return plot.left() + (SpectrumGroups::PlaceOf(order, groupSize) + 0.5) * width;
}

namespace {

// The moduli of orders 1 to N, in the letter's own units; none when a part is not finite.
std::optional<std::vector<SpectrumBar>> ModulusSpectrum(const std::vector<MC>& components) {
    if (!AllFinite(components) || components.size() < 2) {
        return std::nullopt;
    }
    std::vector<SpectrumBar> bars;
    for (std::size_t k = 1; k < components.size(); ++k) {
        bars.push_back({static_cast<int>(k), HarmonicModulus(components[k])});
    }
    return bars;
}

// Each letter's bars, and a legend line for every letter.
void LayoutLetters(SpectrumLayout& layout, const std::vector<WaveformTrace>& traces,
                   bool ownUnits = false) {
    for (const WaveformTrace& trace : traces) {
        SpectrumLayout::Letter letter{trace.label, LetterColour(trace.label), {}};
        layout.highestOrder =
            std::max(layout.highestOrder, static_cast<int>(trace.components.size()) - 1);
        if (const auto bars =
                ownUnits ? ModulusSpectrum(trace.components) : HarmonicSpectrum(trace.components)) {
            letter.bars = *bars;
            layout.legend.push_back({trace.label, letter.colour, true, {}});
        } else if (!AllFinite(trace.components)) {
            layout.legend.push_back(
                {QCoreApplication::translate("WaveformDiagram", "%1: not finite, not drawn")
                     .arg(trace.label),
                 letter.colour,
                 false,
                 {}});
        } else {
            layout.legend.push_back(
                {QCoreApplication::translate("WaveformDiagram", "%1: no fundamental, no spectrum")
                     .arg(trace.label),
                 letter.colour,
                 false,
                 {}});
        }
        layout.letters.push_back(std::move(letter));
    }
}

// Every order when there is room for its number; else the odd orders, which a supply's
// harmonics mostly are; else 1 and every fifth, tenth ... order.
std::vector<int> LabelledOrders(int highestOrder, double groupWidth, double labelWidth) {
    int step = 1;
    for (const int candidate : {1, 2, 5, 10, 20, 50, 100}) {
        step = candidate;
        if (candidate * groupWidth >= labelWidth + 6) {
            break;
        }
    }
    std::vector<int> orders;
    for (int order = 1; order <= highestOrder; order += step == 2 ? 2 : 1) {
        if (step <= 2 || order == 1 || order % step == 0) {
            orders.push_back(order);
        }
    }
    return orders;
}

} // namespace

namespace {

// A logarithmic value axis: from the decade of the smallest positive bar (at most twelve
// decades below the largest) to the decade above the largest, a tick at every decade or at
// every second, fifth or tenth where they would crowd.
void PlaceDecades(SpectrumLayout& layout, double largest, double pixels, double spacing) {
    double smallest = largest;
    for (const SpectrumLayout::Letter& letter : layout.letters) {
        for (const SpectrumBar& bar : letter.bars) {
            if (std::isfinite(bar.percent) && bar.percent > 0) {
                smallest = std::min(smallest, bar.percent);
            }
        }
    }
    const int high = largest > 0 ? static_cast<int>(std::ceil(std::log10(largest))) : 0;
    int low = smallest > 0 ? static_cast<int>(std::floor(std::log10(smallest))) : high - 1;
    low = std::clamp(low, high - 12, high - 1);
    layout.logLow = std::pow(10.0, low);
    layout.percentLimit = std::pow(10.0, high);
    int step = 1;
    for (const int candidate : {1, 2, 5, 10}) {
        step = candidate;
        if (pixels / (high - low) * candidate >= spacing) {
            break;
        }
    }
    // Counted down from the top, so that the largest decade is always labelled.
    layout.percentTicks.clear();
    for (int decade = high; decade >= low; decade -= step) {
        layout.percentTicks.insert(layout.percentTicks.begin(), std::pow(10.0, decade));
    }
}

// The axes of a spectrum whose letters are laid out: room for the legend and the captions,
// the value axis from 0 to at least `least` and every bar and limit.
void PlaceSpectrum(SpectrumLayout& layout, const QRectF& bounds, const QFont& font,
                   const NumberLocale& locale, double least) {
    const QFontMetricsF metrics(font);
    const QRectF inner = bounds.adjusted(Margin, Margin, -Margin, -Margin);
    // Below the legend, a line for the axis caption, then the plot.
    const LegendPlace legend = PlaceLegend(layout.legend, inner, metrics);
    const double top = legend.top + 8 + 1.5 * metrics.height();
    const double bottom = inner.bottom() - 2 * metrics.height() - 8;

    // Bars of a few units at least (the plot about as wide as the legend leaves): the fewest
    // orders a bar that gives them; a limit is an order's, so a checked spectrum keeps one each.
    const double letterCount = std::max<double>(1, static_cast<double>(layout.letters.size()));
    for (const int size : {1, 2, 3, 5, 10, 25, 49}) {
        layout.groupSize = size;
        const int places = SpectrumGroups::PlaceCount(layout.highestOrder, size);
        if (!layout.limits.empty() ||
            (legend.right - inner.left() - 40) / places * 0.8 / letterCount >= 3) {
            break;
        }
    }
    double largest = least;
    for (const SpectrumLayout::Letter& letter : layout.letters) {
        for (const int order : layout.GroupStarts()) {
            const double percent = SpectrumGroups::Percent(
                letter.bars, SpectrumGroups::PlaceOf(order, layout.groupSize), layout.groupSize);
            if (std::isfinite(percent)) {
                largest = std::max(largest, percent);
            }
        }
    }
    for (const double limit : layout.limits) {
        if (std::isfinite(limit)) {
            largest = std::max(largest, limit);
        }
    }
    if (layout.logarithmic) {
        PlaceDecades(layout, largest, std::max(0.0, bottom - top), 1.4 * metrics.height());
    } else {
        const auto [limit, step] = RoundLimit(largest > 0 ? largest : 1,
                                              std::max(0.0, bottom - top), 1.4 * metrics.height());
        layout.percentLimit = limit;
        layout.percentTicks = Ticks(0, limit, step);
    }

    const double left = inner.left() + WidestText(layout.percentTicks, metrics, locale) + 8;
    layout.plot =
        QRectF(QPointF(left, top), QPointF(std::max(left, legend.right), std::max(top, bottom)));
    const std::vector<int> starts = layout.GroupStarts();
    const auto places = static_cast<int>(starts.size());
    for (const int place :
         LabelledOrders(places, layout.plot.width() / places,
                        metrics.horizontalAdvance(QString::number(layout.highestOrder)))) {
        layout.labelledOrders.push_back(starts[static_cast<std::size_t>(place - 1)]);
    }
}

} // namespace

SpectrumLayout LayoutSpectrum(const std::vector<WaveformTrace>& traces, const QRectF& bounds,
                              const QFont& font, const NumberLocale& locale, SpectrumScale scale) {
    SpectrumLayout layout;
    layout.logarithmic = scale.logarithmic;
    if (scale.ownUnits) {
        layout.caption =
            QCoreApplication::translate("WaveformDiagram", "Modulus, in the letter's units");
    }
    LayoutLetters(layout, traces, scale.ownUnits);
    // In percent the axis reaches the fundamental's 100 at least; in units, what the bars need.
    PlaceSpectrum(layout, bounds, font, locale, scale.ownUnits ? 0 : 100);
    return layout;
}

SpectrumLayout LayoutCheckedSpectrum(const CheckedSpectrum& checked, const QRectF& bounds,
                                     const QFont& font, const NumberLocale& locale) {
    SpectrumLayout layout;
    layout.highestOrder = std::max(1, checked.highestOrder);
    layout.caption = checked.caption;
    SpectrumLayout::Letter letter{checked.label, LetterColour(checked.label), {}};
    layout.limits.assign(static_cast<std::size_t>(layout.highestOrder),
                         std::numeric_limits<double>::quiet_NaN());
    for (int order = 1; order <= layout.highestOrder; ++order) {
        letter.bars.push_back({order, 0});
    }
    for (const CheckedSpectrum::Order& o : checked.orders) {
        if (o.order >= 1 && o.order <= layout.highestOrder) {
            letter.bars[static_cast<std::size_t>(o.order - 1)].percent = o.value;
            layout.limits[static_cast<std::size_t>(o.order - 1)] = o.limit;
        }
    }
    layout.legend.push_back(
        {QCoreApplication::translate("WaveformDiagram", "%1 and its limits").arg(checked.label),
         letter.colour,
         true,
         {}});
    layout.letters.push_back(std::move(letter));
    PlaceSpectrum(layout, bounds, font, locale, 0);
    return layout;
}

QLineF SpectrumLayout::LimitMark(int order) const {
    if (order < 1 || order > static_cast<int>(limits.size()) ||
        !std::isfinite(limits[static_cast<std::size_t>(order - 1)])) {
        return {};
    }
    const double group = plot.width() / highestOrder;
    const double y = PercentY(limits[static_cast<std::size_t>(order - 1)]);
    const double left = plot.left() + (order - 1) * group + group * 0.05;
    return QLineF(left, y, left + group * 0.9, y);
}

void PaintSpectrum(QPainter& painter, const QRectF& bounds, const SpectrumLayout& layout,
                   const NumberLocale& locale) {
    BeginChart(painter, bounds);
    const QRectF& plot = layout.plot;
    if (!plot.isEmpty()) {
        DrawValueGrid(
            painter, plot, layout.percentTicks,
            [&](double percent) { return layout.PercentY(percent); }, locale);
        for (std::size_t index = 0; index < layout.letters.size(); ++index) {
            for (const int order : layout.GroupStarts()) {
                const QRectF bar = layout.BarRect(index, order);
                if (!bar.isEmpty()) {
                    painter.fillRect(bar, layout.letters[index].colour);
                }
            }
        }
        // Each limit a dark mark across its order, over the bar, so that a bar above it shows.
        painter.setPen(QPen(LimitColour, 2));
        for (int order = 1; order <= layout.highestOrder; ++order) {
            if (const QLineF mark = layout.LimitMark(order); !mark.isNull()) {
                painter.drawLine(mark);
            }
        }
        painter.setPen(TextColour);
        for (const int order : layout.labelledOrders) {
            DrawUnder(painter, plot, layout.OrderX(order), QString::number(order));
        }
        painter.setPen(QPen(AxisColour, 1));
        painter.drawRect(plot);
        DrawAxisTitle(
            painter, plot,
            layout.groupSize == 1
                ? QCoreApplication::translate("WaveformDiagram", "Order")
                : QCoreApplication::translate(
                      "WaveformDiagram", "Order; from 2 on %1 a bar, their root sum of squares")
                      .arg(layout.groupSize));
        const QFontMetricsF metrics(painter.font());
        painter.drawText(
            QPointF(plot.left(), plot.top() - 4 - metrics.height() / 2 - metrics.descent()),
            layout.caption.isEmpty()
                ? QCoreApplication::translate("WaveformDiagram", "% of fundamental")
                : layout.caption);
    }
    DrawLegend(painter, layout.legend);
    painter.restore();
}

void PaintSpectrum(QPainter& painter, const QRectF& bounds,
                   const std::vector<WaveformTrace>& traces, const NumberLocale& locale) {
    PaintSpectrum(painter, bounds, LayoutSpectrum(traces, bounds, painter.font(), locale), locale);
}
