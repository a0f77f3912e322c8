#include "report/chartparts.h"

#include "sheet/valuetext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ChartParts {

namespace {

// The next of the steps 1, 2, 5, 10, 20 ... times a power of ten.
double NextNiceStep(double step) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(step)));
    const double multiple = step / magnitude;
    return (multiple < 1.5 ? 2 : multiple < 3.5 ? 5 : 10) * magnitude;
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

} // namespace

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

// A chart paints inside its bounds on white, smoothly; the caller restores the painter.
void BeginChart(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(bounds);
    painter.fillRect(bounds, Qt::white);
}

// Horizontal grid lines at the value ticks, labelled at the left of the plot.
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

bool AllFinite(const std::vector<MC>& components) {
    return std::all_of(components.begin(), components.end(),
                       [](const MC& z) { return std::isfinite(z.Re()) && std::isfinite(z.Im()); });
}

} // namespace ChartParts
