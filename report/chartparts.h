#pragma once

#include "report/waveformpainting.h"

#include <QColor>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QFontMetricsF;
class QPainter;

// What the waveform and the spectrum draw alike: round axis limits and their ticks, the legend,
// the grid and the captions, in the same colours.
namespace ChartParts {

inline constexpr double Margin = 8;
inline constexpr double SwatchWidth = 18;
inline const QColor AxisColour(0x9a, 0xa9, 0xbb);
inline const QColor GridColour(0xe6, 0xea, 0xf0);
inline const QColor TextColour(0x5a, 0x69, 0x7b);
// A limit mark: near black, apart from every letter's colour and the greys of the axes.
inline const QColor LimitColour(0x20, 0x20, 0x20);

// Figures in the legend and on the axes, to six significant digits.
QString ShortNumber(double value, const NumberLocale& locale);
// 1, 2 or 5 times a power of ten: the smallest such step that cuts `span` into at most `count`.
double NiceStep(double span, double count);
// The multiples of `step` from `low` to `high`, the ends included within rounding.
std::vector<double> Ticks(double low, double high, double step);
// A round limit a little above `largest` and the step of its ticks, `spacing` apart at least
// when 0 to the limit takes `pixels`.
std::pair<double, double> RoundLimit(double largest, double pixels, double spacing);

// Where the legend goes: above the plot while it takes no more than a quarter of the height;
// with many letters, beside the plot on the right, in as many columns as its lines need. Returns
// the top left corner the plot may start from and the right edge it may reach.
struct LegendPlace {
    double top;
    double right;
};
LegendPlace PlaceLegend(std::vector<LegendEntry>& entries, const QRectF& area,
                        const QFontMetricsF& metrics);
void DrawLegend(QPainter& painter, const std::vector<LegendEntry>& entries);

double WidestText(const std::vector<double>& values, const QFontMetricsF& metrics,
                  const NumberLocale& locale);
void BeginChart(QPainter& painter, const QRectF& bounds);
void DrawValueGrid(QPainter& painter, const QRectF& plot, const std::vector<double>& ticks,
                   const std::function<double(double)>& y, const NumberLocale& locale);
void DrawUnder(QPainter& painter, const QRectF& plot, double x, const QString& text);
void DrawAxisTitle(QPainter& painter, const QRectF& plot, const QString& title);
bool AllFinite(const std::vector<MC>& components);

} // namespace ChartParts
