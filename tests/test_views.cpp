// What the harmonics panel shows of a letter and where the phasor diagram puts its arrows.

#include "macvector.h"
#include "window/harmonicsreport.h"
#include "window/phasorlayout.h"
#include "window/powerreport.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// The second mark, ".", must not turn up in the texts of the row that uses this locale: 2311.47 is
// expected as "2311,47" and 2300 as "2300".
const NumberLocale CommaDecimal{",", "."};

struct ComponentRow {
    int k;
    const char* re;
    const char* im;
    const char* modulus;
    const char* angle;
};

struct ReportCase {
    const char* name;
    MAC value;
    NumberLocale locale;
    std::vector<ComponentRow> components; // those worth checking
    // Root of the sum of the squared moduli from order 1 up: 230 and 23 give sqrt(52900 + 529) =
    // 231.147. Component 0 stays out, as the row with 5 + j5 there shows: sqrt(100 + 25 + 2) =
    // 11.2694.
    const char* rms;
    // The same root from order 2 up, so 23 in the first row.
    const char* distortionRms;
    // Distortion over the modulus of order 1, in percent: 23 / 230 gives 10. With a zero at order
    // 1 there is no quotient and the text is a dash.
    const char* thdFundamental;
    // Distortion over the rms value, in percent: 23 / 231.147 gives 9.95037. It stays defined at a
    // zero fundamental, where it is 100, and is a dash when the rms value is zero too. An infinite
    // part makes it infinity over infinity, hence NAN.
    const char* thdRms;
    ValueTextOptions options = {};
};

ValueTextOptions WithNoiseFloor(double floor) {
    ValueTextOptions options;
    options.noiseFloor = floor;
    return options;
}

ValueTextOptions InEngineeringNotation() {
    ValueTextOptions options;
    options.notation = ValueTextOptions::Notation::Engineering;
    return options;
}

// Measures worked out with python3 (math.hypot, '%.6g').
const ReportCase ReportCases[] = {
    {"fundamental and third harmonic",
     Vector({MC(), MC(230, 0), MC(), MC(23, 0), MC()}),
     NumberLocale::English(),
     {{0, "0", "0", "0", "0"},
      {1, "230", "0", "230", "0"},
      {2, "0", "0", "0", "0"},
      {3, "23", "0", "23", "0"}},
     "231.147",
     "23",
     "10",
     "9.95037"},
    {"comma decimals, and no group separators",
     Vector({MC(), MC(2300, 0), MC(), MC(230, 0), MC()}),
     CommaDecimal,
     {{1, "2300", "0", "2300", "0"}},
     "2311,47",
     "230",
     "10",
     "9,95037"},
    {"angles run from -180 to 180; component 0 is listed but not measured",
     Vector({MC(5, 5), MC(0, -10), MC(-3, 4), MC(), MC(1, -1)}),
     NumberLocale::English(),
     {{0, "5", "5", "7.07107", "45"},
      {1, "0", "-10", "10", "-90"},
      {2, "-3", "4", "5", "126.8699"},
      {4, "1", "-1", "1.41421", "-45"}},
     "11.2694",
     "5.19615",
     "51.9615",
     "46.1084"},
    {"zero vector: no THD at all; negative zeros have the angle 0",
     Vector({MC(-0.0, 0), MC(-0.0, -0.0), MC(0, -0.0)}),
     NumberLocale::English(),
     {{0, "0", "0", "0", "0"}, {1, "0", "0", "0", "0"}, {2, "0", "0", "0", "0"}},
     "0",
     "0",
     "—",
     "—"},
    {"zero fundamental: THD of the fundamental has no value, not 0",
     Vector({MC(), MC(), MC(1, 0), MC(2, 0), MC(3, 0)}),
     NumberLocale::English(),
     {{1, "0", "0", "0", "0"}},
     "3.74166",
     "3.74166",
     "—",
     "100"},
    {"1e200: modulus and measures without overflow",
     Vector({MC(), MC(1e200, 0), MC(0, -1e200), MC(-1e200, 1e200), MC(1e200, 1e200)}),
     NumberLocale::English(),
     {{1, "1E200", "0", "1E200", "0"},
      {2, "0", "-1E200", "1E200", "-90"},
      {3, "-1E200", "1E200", "1.41421E200", "135"}},
     "2.44949E200",
     "2.23607E200",
     "223.607",
     "91.2871"},
    // The old four decimals showed every one of these as 0.0000.
    {"parts near the smallest doubles: shown, and no underflow to a zero modulus",
     Vector({MC(), MC(3e-310, 4e-310), MC(), MC(), MC(-1e-320, -1e-320)}),
     NumberLocale::English(),
     {{1, "3E-310", "4E-310", "5E-310", "53.1301"},
      {4, "-9.99989E-321", "-9.99989E-321", "1.41402E-320", "-135"}},
     "5E-310",
     "1.41402E-320",
     // From the parts themselves, not from the subnormal modulus (mpmath: 2.8283956E-9).
     "2.8284E-9",
     "2.8284E-9"},
    {"parts that are not finite are shown as they are, with no angle",
     Vector({MC(std::numeric_limits<double>::quiet_NaN(), 0), MC(230, 0),
             MC(-std::numeric_limits<double>::infinity(), 1), MC(), MC()}),
     NumberLocale::English(),
     {{0, "NAN", "0", "NAN", "—"}, {2, "-INF", "1", "INF", "—"}},
     "INF",
     "INF",
     "INF",
     "NAN"},
    // The series-RL sample's A - D beside values of about 10: the old panel showed angles of
    // 270° and 153.43° and a THD (% of RMS) of 100.
    {"rounding noise below the sheet's floor is zero with angle 0, and has no THD",
     Vector({MC(), MC(0, -1.7763568394002505e-15),
             MC(-3.552713678800501e-15, 1.7763568394002505e-15), MC(), MC()}),
     NumberLocale::English(),
     {{1, "0", "0", "0", "0"}, {2, "0", "0", "0", "0"}},
     "0",
     "0",
     "—",
     "—",
     WithNoiseFloor(1e-11)},
    {"above the floor a value keeps its digits",
     Vector({MC(), MC(230, 0), MC(), MC(1e-9, 0), MC()}),
     NumberLocale::English(),
     {{3, "1E-9", "0", "1E-9", "0"}},
     "230",
     "1E-9",
     "4.34783E-10",
     "4.34783E-10",
     WithNoiseFloor(230e-12)},
    {"engineering notation",
     Vector({MC(), MC(0.0022727272727272726, -7.139983303613166e-12), MC(), MC(), MC()}),
     NumberLocale::English(),
     {{1, "2.27273m", "-7.13998p", "2.27273m", "0"}},
     "2.27273m",
     "0",
     "0",
     "0",
     InEngineeringNotation()},
    // A THD of 0.5 % is "0.5", never "500m": a percentage takes no SI prefix.
    {"engineering notation leaves percentages plain",
     Vector({MC(), MC(1000, 0), MC(), MC(5, 0), MC()}),
     NumberLocale::English(),
     {{1, "1k", "0", "1k", "0"}, {3, "5", "0", "5", "0"}},
     // python3: math.hypot(1000, 5) = 1000.0124999..., 5 / 1000 * 100 = 0.5,
     // 5 / 1000.0125 * 100 = 0.49999375.
     "1.00001k",
     "5",
     "0.5",
     "0.499994",
     InEngineeringNotation()},
};

// The rows at both ends of the range catch a plain sum of squares: the square of 1e200 does not
// fit a double and that of 3e-310 vanishes. In the 1e200 row the squared moduli stand as 1, 1, 2,
// 2, which gives sqrt(6) = 2.44949 and a distortion of sqrt(5) = 2.23607.
TEST(HarmonicsReport, FormatsComponentsAndMeasures) {
    for (const ReportCase& row : ReportCases) {
        SCOPED_TRACE(row.name);
        const HarmonicsReport report = MakeHarmonicsReport(row.value, row.locale, row.options);
        for (int k = 0; k < MAC::Size; ++k) {
            EXPECT_EQ(report.components[k].order, QString::number(k));
        }
        for (const ComponentRow& expected : row.components) {
            SCOPED_TRACE(expected.k);
            const HarmonicsReport::Component& shown = report.components[expected.k];
            EXPECT_EQ(shown.re.toStdString(), expected.re);
            EXPECT_EQ(shown.im.toStdString(), expected.im);
            EXPECT_EQ(shown.modulus.toStdString(), expected.modulus);
            EXPECT_EQ(shown.angle.toStdString(), expected.angle);
        }
        EXPECT_EQ(report.rms.toStdString(), row.rms);
        EXPECT_EQ(report.distortionRms.toStdString(), row.distortionRms);
        EXPECT_EQ(report.thdFundamental.toStdString(), row.thdFundamental);
        EXPECT_EQ(report.thdRms.toStdString(), row.thdRms);
        // A measure without a value says why.
        EXPECT_EQ(report.thdFundamental == NoValue, !report.thdFundamentalNote.isEmpty());
        // Comparing two truths also forbids a note beside a figure: with a zero fundamental the
        // first THD has a dash and a note, the second has 100 and none. INF and NAN count as
        // figures here and get no note.
        EXPECT_EQ(report.thdRms == NoValue, !report.thdRmsNote.isEmpty());
    }
}

QStringList Labels(const PhasorLayout& layout) {
    QStringList labels;
    for (const PhasorLayout::Arrow& arrow : layout.arrows) {
        labels << arrow.label;
    }
    return labels;
}

TEST(PhasorLayout, ArrowsKeepAnglesAndProportionsAndTheLongestFits) {
    const std::vector<Phasor> phasors = {
        {"A", MC(3, 4)},   {"B", MC(-1, 1)},  {"C", MC(0, -2)},
        {"D", MC(-2, -5)}, {"E", MC(0.5, 0)}, {"F", MC(7, -0.25)},
    };
    // The area starts away from (0, 0), which catches a layout that forgets the offset: the centre
    // is 10 + 400 / 2 = 210 and 20 + 300 / 2 = 170. Half the smaller side is 150, so the longest
    // arrow, F at about 7.0045, gets 135 pixels.
    const QRectF area(10, 20, 400, 300);
    const PhasorLayout layout = LayoutPhasors(phasors, area);

    EXPECT_EQ(layout.origin, QPointF(210, 170));
    ASSERT_EQ(Labels(layout), (QStringList{"A", "B", "C", "D", "E", "F"}));
    const double longest = MC(7, -0.25).Modulus();
    // The longest arrow reaches 90 % of half the smaller side.
    EXPECT_NEAR(layout.pixelsPerUnit * longest, 0.9 * 150, 1e-9);
    for (std::size_t i = 0; i < phasors.size(); ++i) {
        SCOPED_TRACE(phasors[i].label.toStdString());
        // QLineF::angle() counts counter-clockwise from 0 to below 360 and allows for the y axis
        // pointing down the screen, so it can be compared directly with the argument: C, at -j2,
        // is 270 in both.
        const QLineF& line = layout.arrows[i].line;
        EXPECT_EQ(line.p1(), layout.origin);
        // Counter-clockwise from the positive real axis, as the angle of the quantity.
        EXPECT_NEAR(line.angle(), phasors[i].value.ArgumentDeg(), 1e-9);
        EXPECT_NEAR(line.length() / phasors[i].value.Modulus(), layout.pixelsPerUnit, 1e-9);
        EXPECT_TRUE(area.contains(line.p2()));
    }
}

TEST(PhasorLayout, ZeroAndNonFinitePhasorsAreLeftOut) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A zero has no direction to draw and is dropped without a word, a negative zero as well. A
    // value with a NaN or infinite part is dropped too, but its label goes to notFinite; one such
    // part is enough, as in D and E.
    const std::vector<Phasor> phasors = {
        {"A", MC()},       {"B", MC(0, 2)},    {"C", MC(nan, 0)},
        {"D", MC(inf, 1)}, {"E", MC(1, -inf)}, {"F", MC(-0.0, 0)},
    };
    const PhasorLayout layout = LayoutPhasors(phasors, QRectF(0, 0, 200, 200));
    EXPECT_EQ(Labels(layout), QStringList{"B"});
    EXPECT_EQ(layout.notFinite, (QStringList{"C", "D", "E"}));
    // B alone sets the scale: it gets 0.9 of half the 200 side. An infinite value taken as the
    // longest would have shrunk it to nothing.
    EXPECT_NEAR(layout.arrows[0].line.length(), 90, 1e-9);
    EXPECT_NEAR(layout.arrows[0].line.angle(), 90, 1e-9);
}

// With a unit of 4e307 the parts of B fit a double but its modulus, 2e308, does not; with 1e-310
// the factor of 90 pixels over 5e-310 is itself too large for one. The arrows have to come out
// right all the same, so the test checks their lengths and not pixelsPerUnit.
TEST(PhasorLayout, ValuesAtTheEndsOfTheRangeAreDrawnToScale) {
    const struct {
        const char* name;
        double unit;
    } cases[] = {
        {"1e200", 1e200}, {"largest doubles", 4e307}, {"1e-300", 1e-300}, {"subnormal", 1e-310}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::vector<Phasor> phasors = {{"A", MC(4 * row.unit, 0)},
                                             {"B", MC(-3 * row.unit, 4 * row.unit)}};
        const PhasorLayout layout = LayoutPhasors(phasors, QRectF(0, 0, 200, 200));
        ASSERT_EQ(Labels(layout), (QStringList{"A", "B"}));
        EXPECT_TRUE(layout.notFinite.isEmpty());
        // Both have modulus 4 and 5 units: B reaches 90 %, A 72 % of half the side.
        EXPECT_NEAR(layout.arrows[0].line.length(), 72, 1e-9);
        EXPECT_NEAR(layout.arrows[1].line.length(), 90, 1e-9);
        EXPECT_NEAR(layout.arrows[1].line.angle(), 126.8698976, 1e-6);
        EXPECT_GT(layout.scaleLength, 0);
        EXPECT_TRUE(std::isfinite(layout.scaleLength));
    }
}

TEST(PhasorLayout, LabelsOfCoincidingPhasorsStandApart) {
    const struct {
        const char* name;
        std::vector<Phasor> phasors;
    } cases[] = {
        {"three equal values", {{"A", MC(3, 4)}, {"B", MC(3, 4)}, {"C", MC(3, 4)}}},
        {"nearly equal values", {{"A", MC(230, 0)}, {"B", MC(230, 0.5)}, {"C", MC(229.5, 0)}}},
        {"equal values at the edge of the area", {{"A", MC(0, -1)}, {"B", MC(0, -1)}}},
        {"one value under every letter",
         {{"A", MC(1, 1)},
          {"B", MC(1, 1)},
          {"C", MC(1, 1)},
          {"D", MC(1, 1)},
          {"E", MC(1, 1)},
          {"F", MC(1, 1)},
          {"G", MC(1, 1)},
          {"H", MC(1, 1)},
          {"I", MC(1, 1)},
          {"J", MC(1, 1)},
          {"K", MC(1, 1)},
          {"L", MC(1, 1)},
          {"M", MC(1, 1)},
          {"N", MC(1, 1)},
          {"O", MC(1, 1)}}},
    };
    const QRectF area(16, 16, 208, 208);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Equal values have the same tip, so a box placed just beyond the tip would land on the
        // one before it. The given size of 12 by 16 is what has to be kept apart.
        const PhasorLayout layout = LayoutPhasors(row.phasors, area, QSizeF(12, 16));
        // An arrow left out would make the overlap check easier to pass, so the number is checked
        // first.
        ASSERT_EQ(layout.arrows.size(), row.phasors.size());
        for (std::size_t i = 0; i < layout.arrows.size(); ++i) {
            EXPECT_EQ(layout.arrows[i].labelBox.size(), QSizeF(12, 16));
            // Each pair is compared once, which makes 105 pairs for fifteen labels. Boxes that
            // merely touch along an edge do not intersect for QRectF and are accepted.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(layout.arrows[i].labelBox.intersects(layout.arrows[j].labelBox))
                    << layout.arrows[i].label.toStdString() << " on "
                    << layout.arrows[j].label.toStdString();
            }
        }
    }
    // A label that is alone stays just beyond its tip.
    const PhasorLayout single = LayoutPhasors({{"A", MC(1, 0)}}, area, QSizeF(12, 16));
    // The value points right, so the box is moved along x: its centre is 10 past the tip and,
    // being 12 wide, its near edge stands 4 clear of it.
    EXPECT_EQ(single.arrows[0].labelBox.center(), single.arrows[0].line.p2() + QPointF(10, 0));
}

// Without a longest arrow the scale would be a division by zero, and an area of no height leaves
// no pixels to share out. Both must end in plain zeros and an empty list, not in NaN or infinity.
TEST(PhasorLayout, NothingToDrawGivesNoScale) {
    const struct {
        const char* name;
        std::vector<Phasor> phasors;
        QRectF area;
    } cases[] = {
        {"no phasors", {}, QRectF(0, 0, 200, 100)},
        {"only zero phasors", {{"A", MC()}, {"B", MC()}}, QRectF(0, 0, 200, 100)},
        {"no room", {{"A", MC(1, 1)}}, QRectF(0, 0, 200, 0)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const PhasorLayout layout = LayoutPhasors(row.phasors, row.area);
        EXPECT_EQ(layout.pixelsPerUnit, 0);
        EXPECT_TRUE(layout.arrows.empty());
        EXPECT_EQ(layout.scaleValue, 0);
        EXPECT_EQ(layout.scaleLength, 0);
    }
}

TEST(PhasorLayout, ScaleMarkIsARoundValueNearAQuarterOfTheLongest) {
    const struct {
        double longest;
        double scale;
    } cases[] = {
        {230, 50}, {1, 0.2}, {4, 1}, {10, 2}, {30, 10}, {2000, 500}, {0.004, 0.001},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.longest);
        // A sets the scale and B, a third as long, must not change it. Half the smaller side is
        // 150, of which 90 % is 135 pixels; for 230 the mark of 50 is then 50 * 135 / 230, about
        // 29.3 pixels long.
        const std::vector<Phasor> phasors = {{"A", MC(0, -row.longest)},
                                             {"B", MC(row.longest / 3, 0)}};
        const PhasorLayout layout = LayoutPhasors(phasors, QRectF(0, 0, 300, 500));
        EXPECT_DOUBLE_EQ(layout.scaleValue, row.scale);
        EXPECT_DOUBLE_EQ(layout.scaleLength, row.scale * layout.pixelsPerUnit);
        EXPECT_DOUBLE_EQ(layout.pixelsPerUnit * row.longest, 135);
    }
}

} // namespace

namespace {

// A letter of one value at every order is a source at every harmonic; the notes say so.
TEST(PowerReport, NotesALetterOfOneValueAtEveryOrder) {
    // A highest order of 4 makes five entries. Order 0 is set back to zero, and the letter must
    // still count as constant, since the check concerns orders 1 and up.
    const auto constant = [](MC z, int highest) {
        std::vector<MC> v(static_cast<std::size_t>(highest) + 1, z);
        v[0] = MC();
        return MAC(v);
    };
    // A zero letter has one value at every order too, but is no source and must not count. One
    // differing order is enough to fail, here 230.5 among 230 at order 13, and a fundamental alone
    // fails through the zeros that follow it.
    const struct {
        const char* name;
        MAC value;
        bool holds;
    } cases[] = {
        {"230 at N = 4", constant(MC(230, 0), 4), true},
        {"8 - j6 at N = 50", constant(MC(8, -6), 50), true},
        {"n*230", Vector({MC(), MC(230, 0), MC(460, 0), MC(690, 0), MC(920, 0)}), false},
        {"230 at the fundamental only", Vector({MC(), MC(230, 0), MC(), MC(), MC()}), false},
        {"zero", MAC::Zeros(50), false},
        {"one order apart", constant(MC(230, 0), 13).ReplaceHarmonic(13, 230.5), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HoldsOneValueAtEveryOrder(c.value), c.holds) << c.name;
    }
    const MAC v = constant(MC(230, 0), 50);
    const MAC i = constant(MC(8, -6), 50);
    const MAC fundamental = Vector({MC(), MC(230, 0), MC(), MC(), MC()});
    // The row suggested in the note is built from the modulus: for B, |8 - j6| = 10 gives
    // "=10*h(1)". The order range in the text comes from the letter's own highest order, 50 here.
    EXPECT_EQ(ConstantSourceNotes(QLatin1Char('A'), v, QLatin1Char('B'), i),
              (QStringList{QStringLiteral("A holds one value at every order 1 to 50: as the "
                                          "voltage it is a source of that value at every "
                                          "harmonic. For a fundamental only, write its row as "
                                          "\"=230*h(1)\"."),
                           QStringLiteral("B holds one value at every order 1 to 50: as the "
                                          "current it is a source of that value at every "
                                          "harmonic. For a fundamental only, write its row as "
                                          "\"=10*h(1)\".")}));
    EXPECT_EQ(ConstantSourceNotes(QLatin1Char('G'), fundamental, QLatin1Char('B'), i).size(), 1);
    EXPECT_TRUE(ConstantSourceNotes(QLatin1Char('G'), fundamental, QLatin1Char('H'), fundamental)
                    .isEmpty());
}

// Power factors are ratios and percentages are percentages: in engineering notation P takes its
// prefix, PF and THD none. V = 230 V, I = 8 A lagging by 36.87° (6.4 - j4.8) with 2 A at the 3rd:
// by python3, P = 1472, PF = 1472 / (230 * math.hypot(8, 2)) = 0.7761140..., THDI = 25.
TEST(PowerReport, RatiosTakeNoSiPrefix) {
    // The voltage has no third harmonic, so the 2 A there carry no active power and P = 230 * 6.4
    // = 1472. They do raise the rms current, which is why PF lies below PF1 = 6.4 / 8 = 0.8. THDI
    // is 2 / 8 in percent.
    const MAC v = Vector({MC(), MC(230, 0), MC(), MC(), MC()});
    const MAC i = Vector({MC(), MC(6.4, -4.8), MC(), MC(2, 0), MC()});
    ValueTextOptions options;
    options.notation = ValueTextOptions::Notation::Engineering;
    const std::vector<PowerFigure> figures = MakePowerReport(v, i, NumberLocale::English(), options);
    // The std::string around the fallback gives both returns one type, which the lambda's deduced
    // return type needs. A missing symbol then fails as a text mismatch.
    const auto text = [&figures](const char* symbol) {
        for (const PowerFigure& figure : figures) {
            if (figure.symbol == QLatin1String(symbol)) {
                return figure.text.toStdString();
            }
        }
        return std::string("(none)");
    };
    EXPECT_EQ(text("P"), "1.472k");
    EXPECT_EQ(text("PF"), "0.776114");
    EXPECT_EQ(text("PF1"), "0.8");
    EXPECT_EQ(text("THDI"), "25");
}

} // namespace
