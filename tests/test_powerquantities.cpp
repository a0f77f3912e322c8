#include "arith/powerquantities.h"
#include "truepolar.h"

#include <cmath>
#include <complex>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Expected figures as texts, exact to the digits given: within half a unit of the last one.
// nullptr: the quantity has no value.
using Figures = std::map<std::string, const char*>;

void ExpectFigure(const std::optional<double>& actual, const char* expected,
                  const std::string& symbol) {
    if (expected == nullptr) {
        EXPECT_FALSE(actual.has_value()) << symbol << " = " << actual.value_or(0);
        return;
    }
    ASSERT_TRUE(actual.has_value()) << symbol << " has no value";
    const std::string text = expected;
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    const double tolerance = 0.5 * std::pow(10.0, -decimals);
    EXPECT_NEAR(*actual, std::strtod(expected, nullptr), tolerance) << symbol;
}

void ExpectFigures(const PowerQuantities& q, const Figures& figures) {
    for (const PowerQuantityInfo& info : PowerQuantityList()) {
        const auto expected = figures.find(info.symbol);
        ASSERT_NE(expected, figures.end()) << "no figure for " << info.symbol;
        ExpectFigure(q.*info.value, expected->second, info.symbol);
    }
}

struct PowerCase {
    const char* name;
    std::vector<MC> voltage;
    std::vector<MC> current;
    Figures figures;
};

// V = 230 V, I = 10 A at -30 degrees with a third harmonic of 3 A at 0 degrees. The figures
// for P, Q1, S, S1, SN, PF, PF1, DI, DV and SH are the ones asked for; the others, and every
// figure of the cases below, were worked out independently with python3 and cmath (the sums
// of Re and Im of V conj I, the RMS values as roots of sums of squared moduli, SN, VH and IH
// as roots of differences of squares), printed to 12 significant digits.
const Figures Distorted = {
    {"P", "1991.858"},  {"P1", "1991.85842870"}, {"PH", "0"},   {"Q1", "1150"}, {"S", "2401.270"},
    {"S1", "2300"},     {"SN", "690"},           {"DI", "690"}, {"DV", "0"},    {"SH", "0"},
    {"PF", "0.829502"}, {"PF1", "0.866025"},     {"VH", "0"},   {"IH", "3"},    {"THDV", "0"},
    {"THDI", "30"},
};

std::vector<MC> DistortedCurrent() {
    return {MC(), Polar(10, -30), MC(), MC(3, 0), MC()};
}

// A six-pulse rectifier's current on a slightly distorted supply, orders 1 to 13.
std::vector<MC> RectifierVoltage() {
    std::vector<MC> v(14);
    v[1] = Polar(230, 0);
    v[5] = Polar(11.5, -40);
    v[7] = Polar(6.9, 25);
    return v;
}

std::vector<MC> RectifierCurrent() {
    std::vector<MC> i(14);
    i[1] = Polar(100, -25);
    i[5] = Polar(20, -170);
    i[7] = Polar(14.3, 160);
    i[11] = Polar(9.1, -35);
    i[13] = Polar(7.7, 60);
    return i;
}

const PowerCase Cases[] = {
    {"FundamentalVoltageDistortedCurrent",
     {MC(), MC(230, 0), MC(), MC(), MC()},
     DistortedCurrent(),
     Distorted},
    {"ComponentZeroTakesNoPartEvenWhenNotFinite",
     {MC(Inf, NaN), MC(230, 0), MC(), MC(), MC()},
     {MC(500, -7), Polar(10, -30), MC(), MC(3, 0), MC()},
     Distorted},
    {"SixPulseRectifierAtOrder13",
     RectifierVoltage(),
     RectifierCurrent(),
     {{"P", "20627.4677255"},
      {"P1", "20845.0791018"},
      {"PH", "-217.611376328"},
      {"Q1", "9720.22002004"},
      {"S", "23883.6239436"},
      {"S1", "23000"},
      {"SN", "6436.41924345"},
      {"DI", "6284.47380454"},
      {"DV", "1341.11893581"},
      {"SH", "366.444644387"},
      {"PF", "0.863665739096"},
      {"PF1", "0.906307787037"},
      {"VH", "13.4111893581"},
      {"IH", "27.3237991502"},
      {"THDV", "5.83095189485"},
      {"THDI", "27.3237991502"}}},
    // Orders past the end of the shorter vector are zero.
    {"VoltageLongerThanCurrent",
     RectifierVoltage(),
     {MC(), Polar(100, -25)},
     {{"P", "20845.0791018"},
      {"P1", "20845.0791018"},
      {"PH", "0"},
      {"Q1", "9720.22002004"},
      {"S", "23039.0668214"},
      {"S1", "23000"},
      {"SN", "1341.11893581"},
      {"DI", "0"},
      {"DV", "1341.11893581"},
      {"SH", "0"},
      {"PF", "0.904770981544"},
      {"PF1", "0.906307787037"},
      {"VH", "13.4111893581"},
      {"IH", "0"},
      {"THDV", "5.83095189485"},
      {"THDI", "0"}}},
    {"ZeroVoltage",
     {MC(), MC(), MC(), MC(), MC()},
     DistortedCurrent(),
     {{"P", "0"},
      {"P1", "0"},
      {"PH", "0"},
      {"Q1", "0"},
      {"S", "0"},
      {"S1", "0"},
      {"SN", "0"},
      {"DI", "0"},
      {"DV", "0"},
      {"SH", "0"},
      {"PF", nullptr},
      {"PF1", nullptr},
      {"VH", "0"},
      {"IH", "3"},
      {"THDV", nullptr},
      {"THDI", "30"}}},
    // Apparent power without a fundamental one: PF is 0, PF1 and the current's THD have none.
    {"CurrentWithoutFundamental",
     {MC(), MC(230, 0), MC(), MC(), MC()},
     {MC(), MC(), MC(), MC(3, 0), MC()},
     {{"P", "0"},
      {"P1", "0"},
      {"PH", "0"},
      {"Q1", "0"},
      {"S", "690"},
      {"S1", "0"},
      {"SN", "690"},
      {"DI", "690"},
      {"DV", "0"},
      {"SH", "0"},
      {"PF", "0"},
      {"PF1", nullptr},
      {"VH", "0"},
      {"IH", "3"},
      {"THDV", "0"},
      {"THDI", nullptr}}},
    {"NoOrdersAtAll",
     {},
     {MC(5, 5)},
     {{"P", "0"},
      {"P1", "0"},
      {"PH", "0"},
      {"Q1", "0"},
      {"S", "0"},
      {"S1", "0"},
      {"SN", "0"},
      {"DI", "0"},
      {"DV", "0"},
      {"SH", "0"},
      {"PF", nullptr},
      {"PF1", nullptr},
      {"VH", "0"},
      {"IH", "0"},
      {"THDV", nullptr},
      {"THDI", nullptr}}},
};

void PrintTo(const PowerCase& c, std::ostream* os) {
    *os << c.name;
}

class PowerQuantitiesOf : public testing::TestWithParam<PowerCase> {};

TEST_P(PowerQuantitiesOf, AreTheFiguresWorkedOutIndependently) {
    const PowerCase& c = GetParam();
    ExpectFigures(ComputePowerQuantities(c.voltage, c.current), c.figures);
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerQuantitiesOf, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<PowerCase>& info) {
                             return std::string(info.param.name);
                         });

// A part that is not infinite or not a number, at any order 1 to N of either vector, leaves
// every quantity without a value (never NaN).
TEST(PowerQuantities, HaveNoValueWhenAComponentIsNotFinite) {
    const std::vector<std::vector<MC>> currents = {
        {MC(), Polar(10, -30), MC(Inf, 0)},
        {MC(), Polar(10, -30), MC(0, -Inf)},
        {MC(), MC(NaN, 0)},
        {MC(), MC(), MC(), MC(), MC(0, NaN)},
    };
    const std::vector<MC> voltage = {MC(), MC(230, 0)};
    for (std::size_t c = 0; c < currents.size(); ++c) {
        for (const bool swapped : {false, true}) {
            const PowerQuantities q = swapped ? ComputePowerQuantities(currents[c], voltage)
                                              : ComputePowerQuantities(voltage, currents[c]);
            for (const PowerQuantityInfo& info : PowerQuantityList()) {
                EXPECT_FALSE((q.*info.value).has_value())
                    << info.symbol << " of case " << c << (swapped ? " swapped" : "");
            }
        }
    }
}

std::vector<MC> Times(std::vector<MC> v, double factor) {
    for (MC& z : v) {
        z = MC(z.Re() * factor, z.Im() * factor);
    }
    return v;
}

// Every power is V times I: scaling V by a and I by b scales the powers by ab and leaves the
// ratios as they are. Squares of these vectors overflow or vanish; the quantities must not
// where they are representable.
TEST(PowerQuantities, KeepTheirValueWhereSquaresWouldOverflowOrVanish) {
    const std::vector<MC> v = RectifierVoltage();
    const std::vector<MC> i = RectifierCurrent();
    const PowerQuantities base = ComputePowerQuantities(v, i);
    const struct {
        const char* name;
        double voltageFactor;
        double currentFactor;
    } scalings[] = {
        {"huge voltage, tiny current", 1e160, 1e-160},
        {"tiny voltage, huge current", 1e-170, 1e170},
        {"both huge: powers overflow, ratios do not", 1e160, 1e160},
        {"both tiny: powers vanish, ratios do not", 1e-170, 1e-170},
    };
    for (const auto& s : scalings) {
        const PowerQuantities q =
            ComputePowerQuantities(Times(v, s.voltageFactor), Times(i, s.currentFactor));
        const double product = s.voltageFactor * s.currentFactor;
        for (const PowerQuantityInfo& info : PowerQuantityList()) {
            const std::string symbol = info.symbol;
            const bool ratio = symbol == "PF" || symbol == "PF1" || symbol.starts_with("THD");
            const double factor = ratio            ? 1
                                  : symbol == "VH" ? s.voltageFactor
                                  : symbol == "IH" ? s.currentFactor
                                                   : product;
            const double expected = *(base.*info.value) * factor;
            ASSERT_TRUE((q.*info.value).has_value()) << s.name << ": " << symbol;
            // Where the figure itself overflows or is subnormal, there is nothing to keep.
            if (std::isnormal(expected)) {
                EXPECT_NEAR(*(q.*info.value), expected, std::fabs(expected) * 1e-13)
                    << s.name << ": " << symbol;
            }
        }
    }
}

// A harmonic far below the fundamental still counts: its square would vanish beside the
// fundamental's.
TEST(PowerQuantities, KeepAHarmonicFarBelowTheFundamental) {
    const std::vector<MC> v = {MC(), MC(1e300, 0), MC(), MC(0, 1e100)};
    const std::vector<MC> i = {MC(), MC(1, 0), MC(), MC(0, 1)};
    const PowerQuantities q = ComputePowerQuantities(v, i);
    EXPECT_DOUBLE_EQ(*q.VH, 1e100);
    EXPECT_DOUBLE_EQ(*q.THDV, 1e-198);
    EXPECT_DOUBLE_EQ(*q.DV, 1e100);
    EXPECT_DOUBLE_EQ(*q.P, 1e300);
    EXPECT_DOUBLE_EQ(*q.PH, 1e100);
}

// And a fundamental far below the harmonics keeps its power factor: the cosine of -60 degrees.
TEST(PowerQuantities, KeepTheDisplacementPowerFactorOfAFundamentalFarBelowTheHarmonics) {
    const std::vector<MC> v = {MC(), MC(1e-300, 0), MC(), MC(1e300, 0)};
    const std::vector<MC> i = {MC(), Polar(1, -60), MC(), MC(1, 0)};
    const PowerQuantities q = ComputePowerQuantities(v, i);
    ASSERT_TRUE(q.PF1.has_value());
    EXPECT_DOUBLE_EQ(*q.PF1, 0.5);
    EXPECT_DOUBLE_EQ(*q.S1, 1e-300);
    EXPECT_DOUBLE_EQ(*q.PF, 1 / std::numbers::sqrt2);
}

// Sums whose terms span more than the doubles do. Each figure is the true value rounded to a
// double (python3 with mpmath at 400 bits, printed to 17 digits): within two rounding errors,
// infinite where the true value is beyond the doubles, 0 where it is below the least one.
struct EdgeFigure {
    const char* symbol;
    double expected;
};

void ExpectEdgeFigures(const PowerQuantities& q, const std::vector<EdgeFigure>& figures) {
    ASSERT_EQ(figures.size(), PowerQuantityList().size());
    for (const EdgeFigure& f : figures) {
        for (const PowerQuantityInfo& info : PowerQuantityList()) {
            if (std::string(info.symbol) != f.symbol) {
                continue;
            }
            ASSERT_TRUE((q.*info.value).has_value()) << f.symbol << " has no value";
            const double actual = *(q.*info.value);
            if (std::isinf(f.expected) || f.expected == 0) {
                EXPECT_EQ(actual, f.expected) << f.symbol;
            } else {
                EXPECT_NEAR(actual, f.expected, std::fabs(f.expected) * 4.5e-16) << f.symbol;
            }
        }
    }
}

std::vector<MC> Orders(std::initializer_list<std::pair<std::size_t, double>> parts) {
    std::vector<MC> v(8);
    for (const auto& [k, re] : parts) {
        v[k] = MC(re, 0);
    }
    return v;
}

// 230*h(1)+1e170*h(5) with 10*h(1)+1e170*h(7). Old: P = P1 = Q1 = 0, the fundamentals' product
// lost below the scale of the harmonics.
TEST(PowerQuantities, KeepTheFundamentalsBesideHarmonicsWhoseProductsOverflow) {
    const PowerQuantities q =
        ComputePowerQuantities(Orders({{1, 230}, {5, 1e170}}), Orders({{1, 10}, {7, 1e170}}));
    ExpectEdgeFigures(q, {{"P", 2300},
                          {"P1", 2300},
                          {"PH", 0},
                          {"Q1", 0},
                          {"S", Inf},
                          {"S1", 2300},
                          {"SN", Inf},
                          {"DI", 2.3000000000000001e+172},
                          {"DV", 1.0e+171},
                          {"SH", Inf},
                          {"PF", 0},
                          {"PF1", 1},
                          {"VH", 1.0e+170},
                          {"IH", 1.0e+170},
                          {"THDV", 4.3478260869565219e+169},
                          {"THDI", 1.0e+171}});
}

// A voltage of 1e10 V with two harmonics of 1.5e308 V and a current of 1e-10 A. Old: S = INF,
// SH = NAN, THDV INF; VH itself lies beyond the doubles.
TEST(PowerQuantities, KeepFiguresWhoseFactorsLieBeyondTheDoubles) {
    const PowerQuantities q = ComputePowerQuantities(
        Orders({{1, 1e10}, {3, 1.5e308}, {5, 1.5e308}}), Orders({{1, 1e-10}}));
    ExpectEdgeFigures(q, {{"P", 1},
                          {"P1", 1},
                          {"PH", 0},
                          {"Q1", 0},
                          {"S", 2.1213203435596427e+298},
                          {"S1", 1},
                          {"SN", 2.1213203435596427e+298},
                          {"DI", 0},
                          {"DV", 2.1213203435596427e+298},
                          {"SH", 0},
                          {"PF", 4.7140452079103168e-299},
                          {"PF1", 1},
                          {"VH", Inf},
                          {"IH", 0},
                          {"THDV", 2.1213203435596426e+300},
                          {"THDI", 0}});
}

TEST(PowerQuantities, AreListedOnceEachWithTheirUnits) {
    const std::map<std::string, std::string> units = {
        {"P", "W"},   {"P1", "W"},   {"PH", "W"},   {"Q1", "var"}, {"S", "VA"}, {"S1", "VA"},
        {"SN", "VA"}, {"DI", "var"}, {"DV", "var"}, {"SH", "VA"},  {"PF", ""},  {"PF1", ""},
        {"VH", "V"},  {"IH", "A"},   {"THDV", "%"}, {"THDI", "%"},
    };
    std::map<std::string, std::string> listed;
    PowerQuantities marked;
    for (const PowerQuantityInfo& info : PowerQuantityList()) {
        EXPECT_TRUE(listed.emplace(info.symbol, info.unit).second) << info.symbol << " twice";
        EXPECT_FALSE((marked.*info.value).has_value()) << info.symbol << " shares a member";
        marked.*info.value = 1;
    }
    EXPECT_EQ(listed, units);
}

} // namespace
