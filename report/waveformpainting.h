#pragma once

#include "arith/waveform.h"
#include "sheet/numberlocale.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QFont;
class QPainter;

// The time waveform and the spectrum of one or several letters, drawn as lines, rectangles
// and text into `bounds` of any painter (about a pixel a unit), so that a PDF keeps them as
// vectors; a widget and the report share them. The layouts say where everything goes, for
// the painting and for whoever needs to find what was drawn.

// A letter to draw: its name and its components by harmonic order (element 0 takes no part).
struct WaveformTrace {
    QString label;
    std::vector<MC> components;
};

// The stretch of time drawn: `periods` periods of the fundamental at `frequencyHz`, sampled at
// `points` points a letter.
struct WaveformSpan {
    double frequencyHz = 50;
    int periods = 1;
    int points = 1000;
};

// A line of the legend: a swatch of the letter's colour (none for a letter not drawn) and text.
struct LegendEntry {
    QString text;
    QColor colour;
    bool drawn = true;
    QRectF box; // swatch and text together
};

struct WaveformLayout {
    struct Curve {
        QString label;
        QColor colour;
        std::vector<WaveformPoint> samples;
        WaveformPeak peak;
        bool right = false; // on the right value axis
    };
    QRectF plot;           // the axes' area
    double durationMs = 0; // the time axis runs from 0 to this...
    double valueLimit = 1; // ...the value axis from -valueLimit to +valueLimit
    std::vector<double> timeTicks;
    std::vector<double> valueTicks;
    // A letter whose peak is under a fifth of the largest (a 10 A current beside a 325 V
    // voltage) is drawn on a value axis of its own on the right, from -rightLimit to
    // +rightLimit, fitted to the largest of such letters; 0: no right axis.
    double rightLimit = 0;
    std::vector<double> rightTicks;
    std::vector<Curve> curves; // the letters drawn, in the order given
    std::vector<LegendEntry> legend;

    // Where the point (t, x) lies: time to the right, values upwards, on the left value axis
    // or on the right one.
    QPointF Map(double timeMs, double value, bool right = false) const;
    QPointF Map(const Curve& curve, double timeMs, double value) const {
        return Map(timeMs, value, curve.right);
    }
};

// A letter whose waveform has a part that is not finite is listed in the legend, not drawn.
// An invalid span (a frequency that is not a positive number, fewer than 1 period or 2 points)
// draws axes without curves.
WaveformLayout LayoutWaveforms(const std::vector<WaveformTrace>& traces, const WaveformSpan& span,
                               const QRectF& bounds, const QFont& font, const NumberLocale& locale);
void PaintWaveforms(QPainter& painter, const QRectF& bounds, const WaveformLayout& layout,
                    const NumberLocale& locale);
void PaintWaveforms(QPainter& painter, const QRectF& bounds,
                    const std::vector<WaveformTrace>& traces, const WaveformSpan& span,
                    const NumberLocale& locale);

struct SpectrumLayout {
    struct Letter {
        QString label;
        QColor colour;
        std::vector<SpectrumBar> bars; // empty: no fundamental, or not finite
    };
    QRectF plot;               // the axes' area
    int highestOrder = 1;      // the orders 1 to this run left to right...
    double percentLimit = 100; // ...the bars from 0 % up to this
    // Where a bar an order would be thinner than a few units, orders 2 on share a bar in groups
    // of this many, each bar the root sum of squares of its orders (their RMS together, in % of
    // the fundamental); order 1 stands alone. 1: a bar an order.
    int groupSize = 1;
    std::vector<double> percentTicks;
    std::vector<int> labelledOrders;
    std::vector<Letter> letters;
    std::vector<LegendEntry> legend;
    // With a check: the value axis's caption ("% of IL", "A"), and the limit of each order
    // (index order - 1; NaN where the standard gives none), drawn as a mark over its bar.
    QString caption;
    std::vector<double> limits;

    // Where the limit mark of `order` lies; empty for an order without a limit.
    QLineF LimitMark(int order) const;
    // The bar of the letter at `index` for `order` (for its group, where orders are grouped),
    // side by side with the other letters' bars of that order; empty when the letter has no
    // such bar.
    QRectF BarRect(std::size_t index, int order) const;
    // The first order of each bar's place, left to right: every order, or 1 and each group.
    std::vector<int> GroupStarts() const;
    // The middle of the place of the bars of `order`.
    double OrderX(int order) const;
    // Where a bar's value (percent, or the letter's units) stands on the value axis.
    double PercentY(double percent) const;
    // A logarithmic axis runs from logLow (a power of ten) to percentLimit; a value at or below
    // logLow stands at the bottom.
    bool logarithmic = false;
    double logLow = 1;
};

// How the letters' spectrum reads: each bar in percent of its letter's fundamental, or in the
// letter's own units (the modulus of each order: an impedance made with n shows |Z| in Ω, the
// impedance each harmonic sees); on a linear axis from 0 or a logarithmic one in decades.
struct SpectrumScale {
    bool ownUnits = false;
    bool logarithmic = false;
};

SpectrumLayout LayoutSpectrum(const std::vector<WaveformTrace>& traces, const QRectF& bounds,
                              const QFont& font, const NumberLocale& locale,
                              SpectrumScale scale = {});

// A letter judged against a standard: its value and limit for each order that has a limit, in
// the standard's unit (`caption`: "% of IL", "% of V1", "A").
struct CheckedSpectrum {
    QString label;
    QString caption;
    struct Order {
        int order;
        double value;
        double limit;
    };
    std::vector<Order> orders;
    int highestOrder = 1;
};
// The letter's values as bars and each order's limit as a mark over its bar.
SpectrumLayout LayoutCheckedSpectrum(const CheckedSpectrum& checked, const QRectF& bounds,
                                     const QFont& font, const NumberLocale& locale);
void PaintSpectrum(QPainter& painter, const QRectF& bounds, const SpectrumLayout& layout,
                   const NumberLocale& locale);
void PaintSpectrum(QPainter& painter, const QRectF& bounds,
                   const std::vector<WaveformTrace>& traces, const NumberLocale& locale);
