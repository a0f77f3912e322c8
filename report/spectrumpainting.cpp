/*
 * Lays out and paints bar charts of harmonic orders, either several letters side by side or one
 * letter against limits. LayoutSpectrum and LayoutCheckedSpectrum fill a SpectrumLayout with bars,
 * legend and limits, and PlaceSpectrum then derives the group size, value axis, plot rectangle and
 * order labels from them. PaintSpectrum reads the finished layout and asks its methods for
 * coordinates. Those methods divide by the axis limit and use the plot, so they give useful
 * results once PlaceSpectrum has run.
 */
#include "report/waveformpainting.h"

#include "arith/harmonicmeasures.h"
#include "report/chartparts.h"
#include "report/lettercolour.h"
#include "report/spectrumgroups.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace ChartParts;

// Maps a value to a height in the plot, with anything above the axis limit held at the top edge.
// On a logarithmic axis from 0.1 to 100, a value of 1 lies log10(10) / log10(1000) = 1/3 of the
// way up.
double SpectrumLayout::PercentY(double percent) const {
    if (logarithmic) {
        // Written as a negated comparison so that NaN lands on the bottom edge too, along with
        // zero and negative values, which have no logarithm.
        if (!(percent > logLow)) {
            return plot.bottom();
        }
        const double share = std::log10(percent / logLow) / std::log10(percentLimit / logLow);
        return plot.bottom() - std::min(share, 1.0) * plot.height();
    }
    return plot.bottom() - std::min(percent / percentLimit, 1.0) * plot.height();
}

// The bar of letter `index` that holds `order`; orders of one group give the same rectangle. An
// empty rectangle means the letter has no such order, as with a letter whose spectrum could not be
// made.
QRectF SpectrumLayout::BarRect(std::size_t index, int order) const {
    if (index >= letters.size() || order < 1 ||
        order > static_cast<int>(letters[index].bars.size())) {
        return {};
    }
    const int place = SpectrumGroups::PlaceOf(order, groupSize);
    const double width = plot.width() / SpectrumGroups::PlaceCount(highestOrder, groupSize);
    // The letters share the middle 80 % of a place, leaving 10 % free on each side. With a plot
    // 500 wide, five places and two letters, a place is 100 and a slot 40, so the second letter's
    // bar of order 3 starts at 200 + 10 + 40 = 250 from the left.
    const double slot = width * 0.8 / static_cast<double>(letters.size());
    const double left =
        plot.left() + place * width + width * 0.1 + static_cast<double>(index) * slot;
    const double top = PercentY(SpectrumGroups::Percent(letters[index].bars, place, groupSize));
    return QRectF(QPointF(left, top), QPointF(left + slot, plot.bottom()));
}

// The first order of each place. For 13 orders in groups of 5 these are 1, 2, 7 and 12, the last
// group being short.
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
    // Index 0 is order 0, which gets no bar, so fewer than two components leave nothing to draw.
    if (!AllFinite(components) || components.size() < 2) {
        return std::nullopt;
    }
    std::vector<SpectrumBar> bars;
    for (std::size_t k = 1; k < components.size(); ++k) {
        // The modulus goes into the `percent` field although it is in the letter's units; the rest
        // of the layout treats both scales alike.
        bars.push_back({static_cast<int>(k), HarmonicModulus(components[k])});
    }
    return bars;
}

// Each letter's bars, and a legend line for every letter.
void LayoutLetters(SpectrumLayout& layout, const std::vector<WaveformTrace>& traces,
                   bool ownUnits = false) {
    for (const WaveformTrace& trace : traces) {
        SpectrumLayout::Letter letter{trace.label, LetterColour(trace.label), {}};
        // Counted before the bars are known, so a letter that cannot be drawn still widens the
        // order axis.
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
        // A letter without bars is added as well: it keeps its slot in every group, and `letters`
        // stays in step with `traces`.
        layout.letters.push_back(std::move(letter));
    }
}

// Every order when there is room for its number; else the odd orders, which a supply's
// harmonics mostly are; else 1 and every fifth, tenth ... order.
std::vector<int> LabelledOrders(int highestOrder, double groupWidth, double labelWidth) {
    int step = 1;
    for (const int candidate : {1, 2, 5, 10, 20, 50, 100}) {
        step = candidate;
        // The step is the first that gives a label its width and 6 units of gap. With groups 8
        // wide and labels 14 wide, 20 is needed: 1 gives 8, 2 gives 16, 5 gives 40, so 5 is taken.
        // If none is enough, 100 remains.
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
    // A largest value that is itself a power of ten is the top of the axis: 100 gives 2. With a
    // smallest bar of 0.3, `low` is floor(-0.52) = -1 and the axis runs from 0.1 to 100.
    const int high = largest > 0 ? static_cast<int>(std::ceil(std::log10(largest))) : 0;
    int low = smallest > 0 ? static_cast<int>(std::floor(std::log10(smallest))) : high - 1;
    // At least one decade is kept, so neither the division by `high - low` below nor the one in
    // PercentY meets a zero.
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
        // Inserted at the front, so the ticks end up in ascending order.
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
    // The group size comes before the value axis, since the axis must fit the groups' sums. With
    // 400 units of room, 50 orders and three letters, single orders give bars of 400 / 50 * 0.8 /
    // 3 = 2.1 units, too thin; pairs make 26 places and bars of 4.1, so 2 is taken. If no size is
    // enough, 49 stays.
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
            // The sum of a group can exceed each of its bars: orders of 3 % and 4 % together stand
            // 5 % high.
            const double percent = SpectrumGroups::Percent(
                letter.bars, SpectrumGroups::PlaceOf(order, layout.groupSize), layout.groupSize);
            if (std::isfinite(percent)) {
                largest = std::max(largest, percent);
            }
        }
    }
    for (const double limit : layout.limits) {
        // Orders without a limit hold NaN and must not reach the axis.
        if (std::isfinite(limit)) {
            largest = std::max(largest, limit);
        }
    }
    if (layout.logarithmic) {
        PlaceDecades(layout, largest, std::max(0.0, bottom - top), 1.4 * metrics.height());
    } else {
        // When everything is zero the axis is made for 1, because PercentY divides by its limit.
        const auto [limit, step] = RoundLimit(largest > 0 ? largest : 1,
                                              std::max(0.0, bottom - top), 1.4 * metrics.height());
        layout.percentLimit = limit;
        layout.percentTicks = Ticks(0, limit, step);
    }

    // The plot's left edge depends on the widest tick figure, so the ticks have to be final here.
    const double left = inner.left() + WidestText(layout.percentTicks, metrics, locale) + 8;
    // Where the bounds are too small, the larger of each pair keeps the rectangle from turning
    // inside out; it becomes empty and PaintSpectrum draws no plot.
    layout.plot =
        QRectF(QPointF(left, top), QPointF(std::max(left, legend.right), std::max(top, bottom)));
    const std::vector<int> starts = layout.GroupStarts();
    const auto places = static_cast<int>(starts.size());
    // LabelledOrders is given places counted from 1, not orders, and `starts` turns them back into
    // orders. With starts 1, 2, 7 and 12 and a step of 2, places 1 and 3 are labelled 1 and 7.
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

// Lays out one letter's values with a limit for each order that has one. Orders missing from
// `checked` keep a zero bar and no limit, orders outside 1 to the highest are dropped, and of two
// entries for one order the later wins.
SpectrumLayout LayoutCheckedSpectrum(const CheckedSpectrum& checked, const QRectF& bounds,
                                     const QFont& font, const NumberLocale& locale) {
    SpectrumLayout layout;
    layout.highestOrder = std::max(1, checked.highestOrder);
    layout.caption = checked.caption;
    SpectrumLayout::Letter letter{checked.label, LetterColour(checked.label), {}};
    // One entry for each order, even where none has a limit: a non-empty `limits` is what makes
    // PlaceSpectrum keep one order a bar.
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

// The limit's line across its order, or a null line where there is no finite limit. Dividing by
// `highestOrder` matches the bars' places only with a group size of 1. The mark covers 90 % of the
// place and the bars 80 %, so it juts out on both sides.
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

// Paints a finished layout, which should have been made for the same bounds and font, as its
// margins were measured with them.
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
                // Zero bars and absent orders give an empty rectangle and are skipped.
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
        // The frame comes after the bars, so that they do not cover its lines.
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
    // There is no save in this function: the restore relies on the one made in BeginChart, so both
    // must run on each path.
    painter.restore();
}

void PaintSpectrum(QPainter& painter, const QRectF& bounds,
                   const std::vector<WaveformTrace>& traces, const NumberLocale& locale) {
    // The layout is measured with the painter's own font, the one in force when the chart begins.
    PaintSpectrum(painter, bounds, LayoutSpectrum(traces, bounds, painter.font(), locale), locale);
}
