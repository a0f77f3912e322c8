// The waveform and spectrum diagrams, rendered into images and checked where the layout says
// each thing is drawn.

#include "report/lettercolour.h"
#include "report/phasorpainting.h"
#include "report/waveformpainting.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

// CIE L* of an sRGB colour, and its contrast on white (WCAG 2), worked out here apart from the
// table.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}
double Lightness(const QColor& c) {
    const double y = Luminance(c);
    return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

// Old: hues 24 degrees apart at one tone, A, C and N nearly the same red.
TEST(LetterColours, StayApartByHueOrByHueAndLightnessAndShowOnWhite) {
    for (char a = 'A'; a <= 'O'; ++a) {
        const QColor ca = LetterColour(QString(QLatin1Char(a)));
        EXPECT_GE(1.05 / (Luminance(ca) + 0.05), 3.0) << a << " on white";
        for (char b = static_cast<char>(a + 1); b <= 'O'; ++b) {
            const QColor cb = LetterColour(QString(QLatin1Char(b)));
            const double apart = std::fabs(ca.hsvHueF() - cb.hsvHueF()) * 360;
            const double hue = std::min(apart, 360 - apart);
            const double lightness = std::fabs(Lightness(ca) - Lightness(cb));
            EXPECT_TRUE(hue >= 40 || (hue >= 20 && lightness >= 15))
                << a << " and " << b << ": " << hue << " degrees, " << lightness << " of L*";
        }
    }
}

const NumberLocale English = NumberLocale::English();

MC Polar(double modulus, double degrees) {
    const std::complex<double> z = std::polar(modulus, degrees * std::numbers::pi / 180);
    return MC(z.real(), z.imag());
}

// 10 A at -30 degrees and 3 A at 0 degrees in the third harmonic.
const WaveformTrace DistortedCurrent{QStringLiteral("A"),
                                     {MC(), Polar(10, -30), MC(), MC(3, 0), MC()}};
// A pure sine of 10 A.
const WaveformTrace Sine{QStringLiteral("B"), {MC(), Polar(10, -90)}};

struct Rendered {
    QImage image;
    QRectF bounds;
};

Rendered Blank(int width, int height) {
    Rendered r{QImage(width, height, QImage::Format_RGB32), QRectF(0, 0, width, height)};
    r.image.fill(Qt::magenta);
    return r;
}

int Distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// Whether a pixel within `radius` of `point` is mostly `colour` on white: an antialiased line
// of a pixel covers at least half of one pixel next to each point it passes.
bool ColourNear(const QImage& image, QPointF point, const QColor& colour, int radius = 1) {
    const int cx = static_cast<int>(std::floor(point.x()));
    const int cy = static_cast<int>(std::floor(point.y()));
    const int halfway = Distance(Qt::white, colour) / 2;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (image.valid(x, y) && Distance(image.pixelColor(x, y), colour) < halfway) {
                return true;
            }
        }
    }
    return false;
}

// Fifteen letters: the legend stands beside the plot, whose height it leaves alone; two letters
// keep it above. Old: fifteen lines of it over more than half of the drawing.
TEST(WaveformPainting, ALegendOfManyLettersStandsBesideThePlot) {
    Rendered r = Blank(640, 300);
    QPainter painter(&r.image);
    std::vector<WaveformTrace> many;
    for (char letter = 'A'; letter <= 'O'; ++letter) {
        many.push_back({QString(QLatin1Char(letter)), DistortedCurrent.components});
    }
    const WaveformLayout beside =
        LayoutWaveforms(many, WaveformSpan{}, r.bounds, painter.font(), English);
    const SpectrumLayout spectrum = LayoutSpectrum(many, r.bounds, painter.font(), English);
    ASSERT_EQ(beside.legend.size(), many.size());
    for (const LegendEntry& entry : beside.legend) {
        EXPECT_GE(entry.box.left(), beside.plot.right()) << entry.text.toStdString();
        EXPECT_LE(entry.box.bottom(), r.bounds.bottom());
    }
    // The spectrum's short entries take two lines above it: a quarter of the height at most.
    for (const LegendEntry& entry : spectrum.legend) {
        EXPECT_FALSE(entry.box.intersects(spectrum.plot)) << entry.text.toStdString();
    }
    EXPECT_GT(beside.plot.height(), r.bounds.height() / 2);
    EXPECT_GT(beside.plot.width(), r.bounds.width() / 3);

    const WaveformLayout above =
        LayoutWaveforms({many[0], many[1]}, WaveformSpan{}, r.bounds, painter.font(), English);
    for (const LegendEntry& entry : above.legend) {
        EXPECT_LE(entry.box.bottom(), above.plot.top());
    }
    painter.end();
}

// Fifteen letters at N = 50 in the report's 640 units: a bar an order would be under a unit
// wide. Orders 2 on share bars, each the root sum of squares of its orders, at least 3 units
// wide; order 1 keeps its own. Old: bars of 0.4 units.
TEST(WaveformPainting, SpectrumBarsStayAFewUnitsWideByGroupingOrders) {
    Rendered r = Blank(640, 300);
    QPainter painter(&r.image);
    std::vector<MC> components(51);
    for (std::size_t k = 1; k < components.size(); ++k) {
        components[k] = MC(100.0 / static_cast<double>(k), 0); // k-th at 1/k of the fundamental
    }
    std::vector<WaveformTrace> many;
    for (char letter = 'A'; letter <= 'O'; ++letter) {
        many.push_back({QString(QLatin1Char(letter)), components});
    }
    const SpectrumLayout layout = LayoutSpectrum(many, r.bounds, painter.font(), English);
    ASSERT_GT(layout.groupSize, 1);
    const std::vector<int> starts = layout.GroupStarts();
    EXPECT_EQ(starts[0], 1);
    EXPECT_EQ(starts[1], 2);
    EXPECT_EQ(starts[2], 2 + layout.groupSize);
    for (std::size_t index = 0; index < many.size(); ++index) {
        for (const int order : starts) {
            EXPECT_GE(layout.BarRect(index, order).width(), 3) << index << " " << order;
        }
    }
    // The group of orders 2 to 1 + g: the root sum of squares of 100/k %, by hand.
    double sum = 0;
    for (int k = 2; k <= 1 + layout.groupSize; ++k) {
        sum += 100.0 / k * (100.0 / k);
    }
    EXPECT_NEAR(layout.BarRect(0, 2).top(), layout.PercentY(std::sqrt(sum)), 1e-9);
    EXPECT_EQ(layout.BarRect(0, 2), layout.BarRect(0, 1 + layout.groupSize));
    EXPECT_NEAR(layout.BarRect(0, 1).top(), layout.PercentY(100), 1e-9);

    // One letter at N = 4: a bar an order, as ever.
    EXPECT_EQ(LayoutSpectrum({DistortedCurrent}, r.bounds, painter.font(), English).groupSize, 1);
    painter.end();
}

// A letter whose arrow ends by the right end of the real axis stands clear of the axis's name
// "Re" (below that end), and of every other letter. Old: L drawn over "Re".
TEST(PhasorPainting, LettersStandClearOfTheAxesNames) {
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    const QRectF bounds(0, 0, 300, 300);
    const QRectF area = PhasorDrawingArea(bounds);
    const QFontMetricsF metrics(painter.font());
    const double reWidth = metrics.horizontalAdvance(QStringLiteral("Re"));
    const QRectF re(area.right() - reWidth, area.center().y() + 10, reWidth, metrics.height());
    for (const double im : {-0.05, -0.1, -0.15, -0.2}) {
        const std::vector<Phasor> phasors = {{QStringLiteral("L"), MC(1, im)},
                                             {QStringLiteral("K"), MC(0.9, im * 1.5)}};
        const PhasorLayout layout = LayoutPhasorDiagram(phasors, bounds, painter.font());
        ASSERT_EQ(layout.arrows.size(), 2u);
        for (const PhasorLayout::Arrow& arrow : layout.arrows) {
            EXPECT_FALSE(arrow.labelBox.intersects(re)) << arrow.label.toStdString() << " " << im;
        }
        EXPECT_FALSE(layout.arrows[0].labelBox.intersects(layout.arrows[1].labelBox)) << im;
    }
    painter.end();
}

// With nothing to draw, the words stand below the real axis rather than struck through by it.
TEST(PhasorPainting, TheNoteOfNothingToDrawStandsClearOfTheRealAxis) {
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    const QRectF bounds(0, 0, 300, 300);
    const std::vector<Phasor> zeros = {{QStringLiteral("A"), MC(0, 0)}};
    PaintPhasors(painter, bounds, zeros, 1, English);
    const PhasorLayout layout = LayoutPhasorDiagram(zeros, bounds, painter.font());
    painter.end();
    const int axisGrey = qGray(QColor(0x9a, 0xa9, 0xbb).rgb());
    const int y0 = static_cast<int>(std::lround(layout.origin.y()));
    const int x0 = static_cast<int>(std::lround(layout.origin.x()));
    int darker = 0; // pixels of text on the axis's rows, the crossing with the imaginary axis aside
    for (int y = y0 - 2; y <= y0 + 2; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (std::abs(x - x0) > 2 && qGray(image.pixel(x, y)) < axisGrey - 20) {
                ++darker;
            }
        }
    }
    EXPECT_EQ(darker, 0);
    // The note is still drawn, just below.
    int below = 0;
    for (int y = y0 + 3; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            below += std::abs(x - x0) > 2 && qGray(image.pixel(x, y)) < axisGrey - 20;
        }
    }
    EXPECT_GT(below, 0);
}

TEST(WaveformPainting, DrawsTheCurveThroughTheSumOfTheHarmonics) {
    Rendered r = Blank(800, 420);
    QPainter painter(&r.image);
    const WaveformSpan span{50, 1, 801};
    const WaveformLayout layout =
        LayoutWaveforms({DistortedCurrent}, span, r.bounds, painter.font(), English);
    PaintWaveforms(painter, r.bounds, layout, English);
    painter.end();

    ASSERT_EQ(layout.curves.size(), 1u);
    const QColor colour = layout.curves[0].colour;
    EXPECT_EQ(layout.durationMs, 20);
    // The axes: t from 0 at the left to 20 ms at the right, values up from the middle.
    EXPECT_EQ(layout.Map(0, 0), QPointF(layout.plot.left(), layout.plot.center().y()));
    EXPECT_EQ(layout.Map(20, layout.valueLimit), layout.plot.topRight());
    EXPECT_GE(layout.valueLimit, layout.curves[0].peak.peak);
    // x(t) at 5 ms and 17.5 ms, worked out independently with python3 (cmath): 7.07106781187
    // and 0.660254037844; the curve passes there and not at their mirror images.
    for (const auto& [time, value] : {std::pair{5.0, 7.07106781187}, {17.5, 0.660254037844}}) {
        EXPECT_TRUE(ColourNear(r.image, layout.Map(time, value), colour)) << time;
        EXPECT_FALSE(ColourNear(r.image, layout.Map(time, -value - 3), colour)) << time;
    }
    // Every sample is inside the plot, from its left edge to its right.
    EXPECT_EQ(layout.curves[0].samples.front().timeMs, 0);
    EXPECT_DOUBLE_EQ(layout.curves[0].samples.back().timeMs, 20);
    // Nothing of the background is left: the diagram fills its bounds.
    EXPECT_NE(r.image.pixelColor(0, 0), QColor(Qt::magenta));
    EXPECT_NE(r.image.pixelColor(799, 419), QColor(Qt::magenta));
}

TEST(WaveformPainting, MarksEachPeakOnCommonAxes) {
    Rendered r = Blank(900, 500);
    QPainter painter(&r.image);
    const WaveformSpan span{50, 2, 1000};
    const WaveformLayout layout =
        LayoutWaveforms({DistortedCurrent, Sine}, span, r.bounds, painter.font(), English);
    PaintWaveforms(painter, r.bounds, layout, English);
    painter.end();

    ASSERT_EQ(layout.curves.size(), 2u);
    EXPECT_EQ(layout.durationMs, 40);
    // The sine's peak: 14.1421 at 5 ms.
    const WaveformPeak& sine = layout.curves[1].peak;
    EXPECT_NEAR(sine.peak, 14.1421, 5e-5);
    EXPECT_NEAR(sine.timeMs, 5, 1e-6);
    EXPECT_GE(layout.valueLimit, layout.curves[0].peak.peak);
    EXPECT_GE(layout.valueLimit, sine.peak);
    for (const WaveformLayout::Curve& curve : layout.curves) {
        const QPointF marker = layout.Map(curve.peak.timeMs, curve.peak.value);
        EXPECT_TRUE(layout.plot.contains(marker)) << curve.label.toStdString();
        EXPECT_LT(Distance(r.image.pixelColor(marker.toPoint()), curve.colour), 30)
            << curve.label.toStdString();
    }
    ASSERT_EQ(layout.legend.size(), 2u);
    EXPECT_EQ(layout.legend[1].text, QStringLiteral("B: peak 14.1421, crest factor 1.41421"));
    EXPECT_FALSE(layout.legend[0].box.intersects(layout.legend[1].box));
    EXPECT_FALSE(layout.legend[1].box.intersects(layout.plot));
    // The legend's swatch is the curve's colour.
    const QRectF box = layout.legend[1].box;
    EXPECT_TRUE(
        ColourNear(r.image, QPointF(box.left() + 9, box.center().y()), layout.curves[1].colour));
}

// A 10 A current beside a 230 V voltage: on the voltage's axis it would lie flat, a few pixels
// high; it takes an axis of its own on the right and reaches most of the plot's height.
TEST(WaveformPainting, ALetterFarSmallerThanAnotherTakesTheRightAxis) {
    const WaveformTrace voltage{QStringLiteral("A"), {MC(), Polar(230, 0)}};
    const WaveformTrace current{QStringLiteral("B"), {MC(), Polar(10, -30)}};
    Rendered r = Blank(900, 500);
    QPainter painter(&r.image);
    const WaveformLayout layout =
        LayoutWaveforms({voltage, current}, WaveformSpan{}, r.bounds, painter.font(), English);
    PaintWaveforms(painter, r.bounds, layout, English);
    painter.end();

    ASSERT_EQ(layout.curves.size(), 2u);
    EXPECT_FALSE(layout.curves[0].right);
    ASSERT_TRUE(layout.curves[1].right);
    EXPECT_GE(layout.valueLimit, layout.curves[0].peak.peak);
    EXPECT_GE(layout.rightLimit, layout.curves[1].peak.peak);
    // 230 * sqrt(2) = 325.269 and 10 * sqrt(2) = 14.1421 (python3).
    EXPECT_EQ(layout.legend[0].text, QStringLiteral("A: peak 325.269, crest factor 1.41421"));
    EXPECT_EQ(layout.legend[1].text,
              QStringLiteral("B (right axis): peak 14.1421, crest factor 1.41421"));
    // The current's peak stands in the upper quarter of the plot, drawn in its colour there.
    const WaveformLayout::Curve& small = layout.curves[1];
    const QPointF peak = layout.Map(small, small.peak.timeMs, small.peak.value);
    EXPECT_LT(peak.y(), layout.plot.top() + layout.plot.height() / 4);
    EXPECT_TRUE(layout.plot.contains(peak));
    EXPECT_LT(Distance(r.image.pixelColor(peak.toPoint()), small.colour), 30);
    const WaveformPoint& sample = small.samples[small.samples.size() / 3];
    EXPECT_TRUE(ColourNear(r.image, layout.Map(small, sample.timeMs, sample.value), small.colour));
    // The right axis's figures stand outside the plot, inside the drawing, level with their
    // ticks; the left axis keeps the voltage's.
    ASSERT_FALSE(layout.rightTicks.empty());
    EXPECT_DOUBLE_EQ(layout.rightTicks.back(), layout.rightLimit);
    const QFontMetricsF metrics(QGuiApplication::font());
    const double at = layout.Map(0, layout.rightTicks.back(), true).y();
    const QRectF label(layout.plot.right() + 6, at - metrics.ascent() / 2,
                       metrics.horizontalAdvance(QStringLiteral("20")), metrics.ascent());
    EXPECT_LE(layout.plot.right() + 6 +
                  metrics.horizontalAdvance(QString::number(layout.rightTicks.back())),
              r.bounds.right());
    int inked = 0;
    for (int y = static_cast<int>(label.top()); y <= static_cast<int>(label.bottom()); ++y) {
        for (int x = static_cast<int>(label.left()); x <= static_cast<int>(label.right()); ++x) {
            inked += Distance(r.image.pixelColor(x, y), Qt::white) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 3);
    EXPECT_EQ(layout.Map(0, layout.rightLimit, true).y(), layout.plot.top());
    EXPECT_EQ(layout.Map(0, layout.valueLimit).y(), layout.plot.top());
}

// Letters of like size share the left axis; a letter that is zero throughout stays there too.
TEST(WaveformPainting, LettersOfLikeSizeShareOneAxis) {
    const WaveformTrace voltage{QStringLiteral("A"), {MC(), Polar(230, 0)}};
    const WaveformTrace zero{QStringLiteral("D"), {MC(), MC()}};
    struct Case {
        const char* name;
        std::vector<WaveformTrace> traces;
        std::vector<bool> right;
    };
    const std::vector<Case> cases{
        {"a distorted current and a sine", {DistortedCurrent, Sine}, {false, false}},
        {"a zero letter", {Sine, zero}, {false, false}},
        // 50 V: 0.217 of the voltage's peak; 40 V: 0.174 (under a fifth).
        {"a little over a fifth",
         {voltage, {QStringLiteral("B"), {MC(), Polar(50, 0)}}},
         {false, false}},
        {"a little under a fifth",
         {voltage, {QStringLiteral("B"), {MC(), Polar(40, 0)}}},
         {false, true}},
    };
    for (const Case& c : cases) {
        const WaveformLayout layout = LayoutWaveforms(
            c.traces, WaveformSpan{}, QRectF(0, 0, 800, 400), QGuiApplication::font(), English);
        ASSERT_EQ(layout.curves.size(), c.right.size()) << c.name;
        for (std::size_t i = 0; i < c.right.size(); ++i) {
            EXPECT_EQ(layout.curves[i].right, c.right[i]) << c.name << " " << i;
        }
        const bool anyRight = std::find(c.right.begin(), c.right.end(), true) != c.right.end();
        EXPECT_EQ(layout.rightLimit > 0, anyRight) << c.name;
        EXPECT_EQ(layout.rightTicks.empty(), !anyRight) << c.name;
    }
}

TEST(WaveformPainting, WritesFiguresInTheLocaleAndListsWhatItCannotDraw) {
    const double inf = std::numeric_limits<double>::infinity();
    const WaveformTrace notFinite{QStringLiteral("C"), {MC(), MC(inf, 0)}};
    const WaveformTrace zero{QStringLiteral("D"), {MC(), MC(), MC()}};
    // Finite components whose sum at 0 ms exceeds the largest double.
    const WaveformTrace tooLarge{QStringLiteral("G"), {MC(), MC(1e308, 0), MC(1e308, 0)}};
    Rendered r = Blank(1000, 400);
    QPainter painter(&r.image);
    const WaveformLayout layout =
        LayoutWaveforms({Sine, notFinite, zero, tooLarge}, WaveformSpan{}, r.bounds, painter.font(),
                        NumberLocale::DecimalComma());
    PaintWaveforms(painter, r.bounds, layout, NumberLocale::DecimalComma());
    painter.end();
    ASSERT_EQ(layout.legend.size(), 4u);
    EXPECT_EQ(layout.legend[0].text, QStringLiteral("B: peak 14,1421, crest factor 1,41421"));
    EXPECT_EQ(layout.legend[1].text, QStringLiteral("C: not finite, not drawn"));
    EXPECT_FALSE(layout.legend[1].drawn);
    EXPECT_EQ(layout.legend[2].text, QStringLiteral("D: peak 0, crest factor —"));
    EXPECT_EQ(layout.legend[3].text, QStringLiteral("G: not finite, not drawn"));
    ASSERT_EQ(layout.curves.size(), 2u);
    // The axes fit the letters drawn.
    EXPECT_LT(layout.valueLimit, 20);
    EXPECT_EQ(layout.curves[1].label, QStringLiteral("D"));
}

// No room, no span of time, nothing to draw: a picture all the same, and no NaN in the layout.
TEST(WaveformPainting, SurvivesBoundsTooSmallAndSpansOutOfRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const WaveformSpan span :
         {WaveformSpan{}, WaveformSpan{0, 1, 100}, WaveformSpan{nan, 1, 100},
          WaveformSpan{50, 0, 100}, WaveformSpan{50, 1, 1}}) {
        for (const QSize size : {QSize(640, 360), QSize(12, 9), QSize(1, 1)}) {
            Rendered r = Blank(size.width(), size.height());
            QPainter painter(&r.image);
            const WaveformLayout layout =
                LayoutWaveforms({Sine}, span, r.bounds, painter.font(), English);
            PaintWaveforms(painter, r.bounds, layout, English);
            EXPECT_TRUE(std::isfinite(layout.Map(layout.durationMs, layout.valueLimit).y()));
            EXPECT_GT(layout.valueLimit, 0);
        }
    }
}

TEST(SpectrumPainting, DrawsEachBarAtItsPercentOfTheFundamental) {
    Rendered r = Blank(700, 400);
    QPainter painter(&r.image);
    const SpectrumLayout layout =
        LayoutSpectrum({DistortedCurrent}, r.bounds, painter.font(), English);
    PaintSpectrum(painter, r.bounds, layout, English);
    painter.end();

    ASSERT_EQ(layout.highestOrder, 4);
    const QRectF fundamental = layout.BarRect(0, 1);
    const QRectF third = layout.BarRect(0, 3);
    EXPECT_TRUE(layout.BarRect(0, 2).isEmpty());
    EXPECT_TRUE(layout.BarRect(0, 4).isEmpty());
    EXPECT_TRUE(layout.BarRect(0, 5).isEmpty());
    EXPECT_TRUE(layout.BarRect(1, 1).isEmpty());
    // 100 % and 30 %: heights in that ratio, from the same baseline.
    EXPECT_EQ(fundamental.bottom(), layout.plot.bottom());
    EXPECT_EQ(third.bottom(), layout.plot.bottom());
    EXPECT_NEAR(third.height() / fundamental.height(), 0.30, 1e-12);
    EXPECT_NEAR(fundamental.top(), layout.PercentY(100), 1e-9);
    EXPECT_GE(layout.percentLimit, 100);

    const QColor colour = layout.letters[0].colour;
    for (const QRectF& bar : {fundamental, third}) {
        EXPECT_LT(Distance(r.image.pixelColor(bar.center().toPoint()), colour), 30);
        EXPECT_GT(Distance(r.image.pixelColor(QPointF(bar.center().x(), bar.top() - 3).toPoint()),
                           colour),
                  100);
    }
}

TEST(SpectrumPainting, PutsLettersSideBySideAndNamesThoseWithoutASpectrum) {
    const WaveformTrace noFundamental{QStringLiteral("C"), {MC(), MC(), MC(), MC(3, 0)}};
    std::vector<MC> square(51);
    for (int k = 1; k <= 50; k += 2) {
        square[static_cast<std::size_t>(k)] = MC(0, -1.0 / k);
    }
    const WaveformTrace squareWave{QStringLiteral("E"), square};
    Rendered r = Blank(1200, 500);
    QPainter painter(&r.image);
    const SpectrumLayout layout = LayoutSpectrum({DistortedCurrent, noFundamental, squareWave},
                                                 r.bounds, painter.font(), English);
    PaintSpectrum(painter, r.bounds, layout, English);
    painter.end();

    EXPECT_EQ(layout.highestOrder, 50);
    ASSERT_EQ(layout.legend.size(), 3u);
    EXPECT_EQ(layout.legend[1].text, QStringLiteral("C: no fundamental, no spectrum"));
    EXPECT_TRUE(layout.BarRect(1, 3).isEmpty());
    // Order 3 of A (30 %) and of E (1/3, so 33.3 %) side by side, A's left of E's.
    const QRectF a = layout.BarRect(0, 3);
    const QRectF e = layout.BarRect(2, 3);
    EXPECT_LT(a.right(), e.left() + 1e-9);
    EXPECT_NEAR(e.height() / layout.BarRect(2, 1).height(), 1.0 / 3, 1e-12);
    EXPECT_LT(Distance(r.image.pixelColor(e.center().toPoint()), layout.letters[2].colour), 30);
    // Order 49 of E is the last bar, inside the plot.
    EXPECT_TRUE(layout.plot.contains(layout.BarRect(2, 49).center()));
    EXPECT_EQ(layout.labelledOrders.front(), 1);
}

} // namespace

namespace {

// A supply's impedance with a capacitor bank across it, |Z| at orders 1 to 7: by python3
// (abs of (0.005 + 0.05j·n)·(-1.25j/n) / ((0.005 + 0.05j·n) + (-1.25j/n))).
const double ResonantModuli[] = {0.0523426, 0.119191, 0.234464, 0.555181,
                                 12.5025,   0.680901, 0.364466};

WaveformTrace ResonantImpedance() {
    WaveformTrace trace{QStringLiteral("G"), std::vector<MC>(8)};
    for (int n = 1; n <= 7; ++n) {
        const std::complex<double> source(0.005, 0.05 * n);
        const std::complex<double> bank(0, -1.25 / n);
        const std::complex<double> z = source * bank / (source + bank);
        trace.components[static_cast<std::size_t>(n)] = MC(z.real(), z.imag());
    }
    return trace;
}

} // namespace

TEST(SpectrumPainting, InTheLettersOwnUnitsEachBarIsItsModulus) {
    Rendered r = Blank(700, 400);
    QPainter painter(&r.image);
    const SpectrumLayout layout = LayoutSpectrum({ResonantImpedance()}, r.bounds, painter.font(),
                                                 English, SpectrumScale{true, false});
    painter.end();
    ASSERT_EQ(layout.highestOrder, 7);
    EXPECT_EQ(layout.caption, QStringLiteral("Modulus, in the letter's units"));
    // The axis reaches the resonance's 12.5 Ω, not the 100 of a percentage.
    EXPECT_GE(layout.percentLimit, 12.5025);
    EXPECT_LT(layout.percentLimit, 100);
    for (int order = 1; order <= 7; ++order) {
        EXPECT_NEAR(layout.letters[0].bars[static_cast<std::size_t>(order - 1)].percent,
                    ResonantModuli[order - 1], 5e-6 * ResonantModuli[order - 1])
            << order;
    }
    const double fifth = layout.BarRect(0, 5).height();
    EXPECT_NEAR(layout.BarRect(0, 1).height() / fifth, 0.0523426 / 12.5025, 1e-6);
}

TEST(SpectrumPainting, OnALogarithmicAxisDecadesStandEquallyApart) {
    Rendered r = Blank(700, 400);
    QPainter painter(&r.image);
    const SpectrumLayout layout = LayoutSpectrum({ResonantImpedance()}, r.bounds, painter.font(),
                                                 English, SpectrumScale{true, true});
    PaintSpectrum(painter, r.bounds, layout, English);
    painter.end();
    // From the decade of the smallest bar (0.05 Ω) to the one above the largest (12.5 Ω).
    EXPECT_DOUBLE_EQ(layout.logLow, 0.01);
    EXPECT_DOUBLE_EQ(layout.percentLimit, 100);
    EXPECT_EQ(layout.percentTicks, (std::vector<double>{0.01, 0.1, 1, 10, 100}));
    const double decade = layout.PercentY(0.1) - layout.PercentY(1);
    EXPECT_GT(decade, 0);
    EXPECT_NEAR(layout.PercentY(1) - layout.PercentY(10), decade, 1e-9);
    EXPECT_NEAR(layout.PercentY(10) - layout.PercentY(100), decade, 1e-9);
    EXPECT_EQ(layout.PercentY(0), layout.plot.bottom());
    // Every bar shows, the smallest too, where a linear axis would leave it a sliver: 0.0523 Ω
    // stands log10(5.23426) of a decade above 0.01.
    EXPECT_NEAR(layout.BarRect(0, 1).height(), std::log10(0.0523426 / 0.01) * decade,
                1e-3 * decade);
    // In percent, on the log axis: the resonance is 23886 % of the fundamental (12.5025 /
    // 0.0523426), so the axis runs to 1e5 %, and the fundamental's bar ends at 100 %.
    const SpectrumLayout percent = LayoutSpectrum({ResonantImpedance()}, r.bounds, QFont(), English,
                                                  SpectrumScale{false, true});
    EXPECT_DOUBLE_EQ(percent.percentLimit, 1e5);
    EXPECT_NEAR(percent.BarRect(0, 1).top(), percent.PercentY(100), 1e-9);
}
