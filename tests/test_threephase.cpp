/*
 * Holds the three-phase arithmetic to figures worked out beforehand: sequence components, the
 * phase sum, the unbalance factor, the transformer factors and the power quantities. Inputs are
 * vectors of phasors indexed by harmonic order, built mostly with Orders and Polar, and results
 * are compared through ExpectClose or the helpers on top of it. Several tests repeat a calculation
 * with inputs scaled close to the limits of a double and expect the same figures, so an
 * intermediate square or sum that overflows or vanishes is caught. Where a figure is not defined,
 * the tests expect an empty optional and not zero or NaN.
 */
#include "arith/sequencecomponents.h"
#include "arith/threephasepower.h"
#include "arith/transformerfactors.h"
#include "truepolar.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Every expected figure below was worked out independently with python3 and cmath (the
// sequence components with a = cmath.rect(1, 2π/3), the RMS values as roots of sums of
// squared moduli, SeN and SU1 as roots of differences of squares, P against the artificial
// star point three-wire), printed to 12 or 15 significant digits.

void ExpectClose(double actual, double expected, const std::string& what) {
    // Relative to the expected value above 1 and absolute below it: 40823 may be off by about
    // 4e-6, a power factor of 0.7 by 1e-10.
    EXPECT_NEAR(actual, expected, 1e-10 * std::max(1.0, std::fabs(expected))) << what;
}

// Makes a vector for orders 0 to highest, leaving a default MC at the orders not named. An order
// above highest would write past the end, since the index is not checked.
std::vector<MC> Orders(std::initializer_list<std::pair<int, MC>> parts, int highest) {
    std::vector<MC> v(static_cast<std::size_t>(highest) + 1);
    for (const auto& [order, value] : parts) {
        v[static_cast<std::size_t>(order)] = value;
    }
    return v;
}

// A supply with some unbalance at every order and harmonics of every sequence.
struct UnbalancedSet {
    // The three phases end at the same order 7, so the results have eight elements. Magnitudes and
    // angles are slightly off a balanced set at each order, which leaves none of the three
    // sequences at zero.
    std::vector<MC> a = Orders({{1, Polar(230, 0)},
                                {2, Polar(3, 10)},
                                {3, Polar(9, 15)},
                                {4, Polar(2, -60)},
                                {5, Polar(12, -30)},
                                {6, Polar(1.5, 80)},
                                {7, Polar(8, 45)}},
                               7);
    std::vector<MC> b = Orders({{1, Polar(226, -121)},
                                {2, Polar(2.5, 130)},
                                {3, Polar(8, 18)},
                                {4, Polar(2.2, -175)},
                                {5, Polar(11, 95)},
                                {6, Polar(1.2, 70)},
                                {7, Polar(8.5, -78)}},
                               7);
    std::vector<MC> c = Orders({{1, Polar(233, 118)},
                                {2, Polar(3.1, -112)},
                                {3, Polar(10, 9)},
                                {4, Polar(1.9, 55)},
                                {5, Polar(12.5, -150)},
                                {6, Polar(1.6, 95)},
                                {7, Polar(7.6, 163)}},
                               7);
};

struct SequenceRow {
    // Kept in the row because the table starts at order 1, so a row's place in it is one less than
    // its order.
    int order;
    MC zero, positive, negative;
};

// The largest component moves with the order, as it does for harmonics of a nearly balanced set:
// positive at 1, 4 and 7, negative at 2 and 5, zero at 3 and 6. A swapped phase or a wrong sense
// of rotation would exchange the positive and negative columns.
const SequenceRow SequenceRows[] = {
    {1,
     {1.40484031373839, 4.00232639248419},
     {229.607880600265, -4.0252755288363},
     {-1.01272091400295, 0.0229491363520917}},
    {2,
     {0.0620579317436494, -0.146071436119602},
     {0.0636074424043042, 0.20484877240562},
     {2.82875788488867, 0.462167196714773}},
    {3,
     {8.72622265763807, 2.12195067044152},
     {-0.278501887556848, -0.551129336059487},
     {0.245611666520388, 0.758550071540651}},
    {4,
     {-0.0339443689116175, -0.122468185821547},
     {1.02161428575988, -1.75205670012476},
     {0.0123300831517411, 0.142474078377435}},
    {5,
     {-0.463908624038821, -0.430619440330266},
     {0.460544119411454, 0.063553066712832},
     {10.3956693500406, -5.63293362638257}},
    {6,
     {0.177149083364982, 1.39958476380273},
     {0.176265140714795, 0.197548199177625},
     {-0.0929419575793816, -0.119921333462045}},
    {7,
     {0.0520624920414221, -0.14512513361739},
     {5.84395779945198, 5.50921731333922},
     {-0.239166042001016, 0.292762069770549}},
};

// Compares the two parts separately, so a wrong angle fails even when the magnitude is right.
void ExpectPhasor(const MC& actual, const MC& expected, const std::string& what) {
    ExpectClose(actual.Re(), expected.Re(), what + " Re");
    ExpectClose(actual.Im(), expected.Im(), what + " Im");
}

TEST(SequenceComponents, AreTheFiguresWorkedOutIndependentlyAtEveryOrder) {
    const UnbalancedSet set;
    const auto zero = SequenceComponents(Sequence::Zero, set.a, set.b, set.c);
    const auto positive = SequenceComponents(Sequence::Positive, set.a, set.b, set.c);
    const auto negative = SequenceComponents(Sequence::Negative, set.a, set.b, set.c);
    // Fatal, because the loop below indexes up to 7 and would read past the end of a shorter
    // result.
    ASSERT_EQ(zero.size(), 8u);
    for (const SequenceRow& row : SequenceRows) {
        const std::string order = "order " + std::to_string(row.order);
        ExpectPhasor(zero[row.order], row.zero, "zero " + order);
        ExpectPhasor(positive[row.order], row.positive, "positive " + order);
        ExpectPhasor(negative[row.order], row.negative, "negative " + order);
    }
    // Order 0 was not given in any phase, so the result must be exactly zero, without a trace of
    // rounding.
    EXPECT_EQ(positive[0].Re(), 0);
    EXPECT_EQ(positive[0].Im(), 0);
}

TEST(SequenceComponents, OfAShorterVectorTakeItsMissingOrdersAsZero) {
    // The result is as long as the longest input, here up to order 5. Order 1 is (3 + 3 + 3) / 3 =
    // 3, and at order 5, where b alone has a value, it is (0 + 6 + 0) / 3 = 2.
    const std::vector<MC> a = {MC(), MC(3, 0)};
    const std::vector<MC> b = Orders({{1, MC(3, 0)}, {5, MC(6, 0)}}, 5);
    const auto zero = SequenceComponents(Sequence::Zero, a, b, a);
    ASSERT_EQ(zero.size(), 6u);
    EXPECT_EQ(zero[1].Re(), 3);
    EXPECT_EQ(zero[5].Re(), 2);
}

TEST(SequenceComponents, NeitherOverflowNorVanishAtTheEdgesOfTheRange) {
    // Three equal phasors near the largest double: their sum overflows, their mean does not.
    const MC huge(1.5e308, -1.5e308);
    const MC zero = SequenceComponent(Sequence::Zero, huge, huge, huge);
    ExpectClose(zero.Re() / 1e308, 1.5, "zero of three huge");
    ExpectClose(zero.Im() / 1e308, -1.5, "zero of three huge");
    // The smallest subnormal, rotated away and back: exactly itself.
    const MC tiny(4.9e-324, 0);
    // A third of the smallest subnormal is closer to zero than to that number, so it rounds to 0.
    // The next line starts from three times the smallest, whose third is exactly the smallest
    // again.
    EXPECT_EQ(SequenceComponent(Sequence::Positive, tiny, MC(), MC()).Re(), 0);
    EXPECT_EQ(SequenceComponent(Sequence::Zero, MC(1.5e-323, 0), MC(), MC()).Re(), 4.9e-324);
}

TEST(PhaseSum, IsTheNeutralCurrentOrderByOrder) {
    const UnbalancedSet set;
    const auto sum = PhaseSum(set.a, set.b, set.c);
    const auto zero = SequenceComponents(Sequence::Zero, set.a, set.b, set.c);
    for (int k = 1; k <= 7; ++k) {
        // The zero sequence is the mean of the three phases, so the sum is three times it. This
        // ties two separately computed results together.
        ExpectClose(sum[k].Re(), 3 * zero[k].Re(), "order " + std::to_string(k));
        ExpectClose(sum[k].Im(), 3 * zero[k].Im(), "order " + std::to_string(k));
    }
    // Adding the first two phases gives 2e308, beyond the largest double of about 1.8e308,
    // although the full sum is 1e308. Adding them plainly from left to right would end in
    // infinity.
    const auto big =
        PhaseSum(std::vector<MC>{MC(), MC(1e308, 0)}, std::vector<MC>{MC(), MC(1e308, 0)},
                 std::vector<MC>{MC(), MC(-1e308, 0)});
    EXPECT_EQ(big[1].Re(), 1e308);
}

TEST(VoltageUnbalanceFactor, IsTheNegativeOverThePositiveSequenceInPercent) {
    const UnbalancedSet set;
    // From the row of order 1 above: the negative sequence has magnitude 1.01298 and the positive
    // 229.643, and 100 * 1.01298 / 229.643 is 0.4411.
    ExpectClose(*VoltageUnbalanceFactor(set.a, set.b, set.c), 0.441110850937, "VUF");
    // The same set a million times smaller and larger: the same factor.
    for (double scale : {1e-300, 1e300}) {
        // These vectors hold orders 0 and 1 alone and still give the same factor, so the harmonics
        // of the full set have no part in it. At these scales the squares of the parts would
        // overflow or become zero, so the magnitudes can't be taken from plain squares.
        std::vector<MC> a = {MC(), set.a[1].MultiplyReal(scale)};
        std::vector<MC> b = {MC(), set.b[1].MultiplyReal(scale)};
        std::vector<MC> c = {MC(), set.c[1].MultiplyReal(scale)};
        EXPECT_NEAR(*VoltageUnbalanceFactor(a, b, c), 0.441110850937, 1e-9) << scale;
    }
}

TEST(VoltageUnbalanceFactor, HasNoValueWithoutAPositiveSequenceOrForAnInfinitePart) {
    const std::vector<MC> zero(5);
    EXPECT_FALSE(VoltageUnbalanceFactor(zero, zero, zero).has_value());
    // A pure zero sequence has no positive sequence.
    const std::vector<MC> same = {MC(), MC(230, 0)};
    EXPECT_FALSE(VoltageUnbalanceFactor(same, same, same).has_value());
    const std::vector<MC> infinite = {MC(), MC(Inf, 0)};
    // The bad part is put in the first phase here and in the last one below, so a check of one
    // phase alone would not do.
    EXPECT_FALSE(VoltageUnbalanceFactor(infinite, same, same).has_value());
    const std::vector<MC> nan = {MC(), MC(NaN, 0)};
    EXPECT_FALSE(VoltageUnbalanceFactor(same, same, nan).has_value());
}

// A six-pulse drive's current, the characteristic orders 6m ± 1 at I1/h, orders 1 to 25.
std::vector<MC> SixPulseCurrent(double scale = 1) {
    // 26 elements, so that order 25 has its place. Order 5 comes out as 20 at -100 degrees; scale
    // changes the magnitudes and leaves the angles alone.
    std::vector<MC> i(26);
    for (int h : {1, 5, 7, 11, 13, 17, 19, 23, 25}) {
        i[h] = Polar(100.0 / h * scale, -20.0 * h);
    }
    return i;
}

TEST(TransformerFactors, AreTheFiguresWorkedOutIndependentlyForASixPulseDrive) {
    // At 1e305 the fundamental is 1e307 and its square overflows; at 1e-305 the square vanishes.
    // The factors are ratios, so the scale must drop out.
    for (double scale : {1.0, 1e-305, 1e305}) {
        const auto i = SixPulseCurrent(scale);
        const std::string at = "at scale " + std::to_string(scale);
        // The weight is the order squared. With Ih = I1/h each of the nine orders adds 1 to the
        // weighted sum, while the plain sum of 1/h² is 1.08431, so 9 / 1.08431 = 8.3002.
        ExpectClose(*KFactor(i), 8.30020601435, "K-factor " + at);
        // Here the weight is h^0.8, which makes the weighted sum 1.45091, and 1.45091 / 1.08431 =
        // 1.3381.
        ExpectClose(*StrayLossFactor(i), 1.33809429237, "FHL-STR " + at);
        // The arguments are the eddy-loss ratio and the exponent of the order. The harmonics' sum
        // of h^1.7 Ih² over the total of Ih² is 3.4465, the ratio enters as 0.1 / 1.1, and the
        // root of 1 + 0.0909 * 3.4465 is 1.1460.
        ExpectClose(*FactorK(i, 0.1, 1.7), 1.14600088658, "factor K " + at);
    }
}

TEST(TransformerFactors, OfASineAreOne) {
    // With order 1 alone the weight is 1 whatever the exponent, and the zero orders behind it add
    // nothing. The result is exactly 1, so equality is asked for.
    const std::vector<MC> sine = {MC(), Polar(10, 30), MC(), MC()};
    EXPECT_EQ(*KFactor(sine), 1);
    EXPECT_EQ(*StrayLossFactor(sine), 1);
    EXPECT_EQ(*FactorK(sine, 0.1, 1.7), 1);
}

TEST(TransformerFactors, HaveNoValueWhereTheyAreNotDefined) {
    // A current that is zero throughout would lead to 0 / 0. The empty vector further down is the
    // same case without any order to look at.
    const std::vector<MC> zero(26);
    EXPECT_FALSE(KFactor(zero).has_value());
    EXPECT_FALSE(StrayLossFactor(zero).has_value());
    EXPECT_FALSE(FactorK(zero, 0.1, 1.7).has_value());
    EXPECT_FALSE(KFactor({}).has_value());
    std::vector<MC> infinite = SixPulseCurrent();
    // One infinite order among finite ones is enough to leave each of the three factors without a
    // value.
    infinite[7] = MC(Inf, 0);
    EXPECT_FALSE(KFactor(infinite).has_value());
    EXPECT_FALSE(StrayLossFactor(infinite).has_value());
    EXPECT_FALSE(FactorK(infinite, 0.1, 1.7).has_value());
    // The factor K is relative to the fundamental: none without one, and none for an eddy-loss
    // ratio below zero or a figure that is not a number.
    std::vector<MC> harmonicsOnly = SixPulseCurrent();
    harmonicsOnly[1] = MC();
    // The K-factor relates to the total of the orders present, so it keeps its value without a
    // fundamental.
    EXPECT_TRUE(KFactor(harmonicsOnly).has_value());
    EXPECT_FALSE(FactorK(harmonicsOnly, 0.1, 1.7).has_value());
    EXPECT_FALSE(FactorK(SixPulseCurrent(), -0.5, 1.7).has_value());
    EXPECT_FALSE(FactorK(SixPulseCurrent(), NaN, 1.7).has_value());
    EXPECT_FALSE(FactorK(SixPulseCurrent(), 0.1, Inf).has_value());
}

TEST(TransformerFactors, FactorKKeepsATinyFundamentalBesideHugeHarmonics) {
    // The two currents are a factor of 1e600 apart, which no double can hold, so dividing the
    // harmonic by the fundamental first would give infinity.
    std::vector<MC> i(6);
    i[1] = MC(1e-300, 0);
    i[5] = MC(1e300, 0);
    // Σ h^q Ih² / Σ Ih² is 5^1.7 to the last digit: the fundamental is there, just negligible.
    ExpectClose(*FactorK(i, 1, 1.7), std::sqrt(1 + 0.5 * std::pow(5, 1.7)), "factor K");
}

// An unbalanced four-wire load with harmonics, and the same load three-wire: the line voltages
// of its phase voltages, phase C carrying -(Ia + Ib).
struct UnbalancedLoad {
    // The voltages have no order 7 but the currents do, so that order adds to the current figures
    // and carries no active power.
    std::vector<MC> va = Orders({{1, Polar(230, 0)}, {3, Polar(6, 10)}, {5, Polar(9, -40)}}, 7);
    std::vector<MC> vb = Orders({{1, Polar(228, -119)}, {3, Polar(5, 25)}, {5, Polar(8, 80)}}, 7);
    std::vector<MC> vc = Orders({{1, Polar(233, 121)}, {3, Polar(7, -5)}, {5, Polar(10, -160)}}, 7);
    std::vector<MC> ia = Orders(
        {{1, Polar(50, -25)}, {3, Polar(12, -60)}, {5, Polar(7, 100)}, {7, Polar(4, 30)}}, 7);
    std::vector<MC> ib = Orders(
        {{1, Polar(42, -150)}, {3, Polar(10, -50)}, {5, Polar(6, -140)}, {7, Polar(3, -90)}}, 7);
    std::vector<MC> ic = Orders(
        {{1, Polar(61, 85)}, {3, Polar(14, -70)}, {5, Polar(8, -20)}, {7, Polar(5, 160)}}, 7);

    // Takes x minus y order by order. y must be at least as long as x, which holds here because
    // the phases are built up to order 7.
    static std::vector<MC> Difference(const std::vector<MC>& x, const std::vector<MC>& y) {
        std::vector<MC> d(x.size());
        for (std::size_t k = 0; k < x.size(); ++k) {
            d[k] = x[k].Subtract(y[k]);
        }
        return d;
    }
    // Members are initialised in the order they are declared, so the line voltages have to stay
    // below the phase voltages they are made from.
    std::vector<MC> vab = Difference(va, vb);
    std::vector<MC> vbc = Difference(vb, vc);
    std::vector<MC> vca = Difference(vc, va);
    // Without a neutral conductor the three currents must add up to zero, so phase C is fixed by
    // the other two. The member ic belongs to the four-wire load and is not used for this one.
    std::vector<MC> ThreeWireC() const {
        std::vector<MC> c(ia.size());
        for (std::size_t k = 0; k < ia.size(); ++k) {
            c[k] = MC().Subtract(ia[k].Add(ib[k]));
        }
        return c;
    }
};

using Figures = std::map<std::string, std::optional<double>>;

// The figures can be checked against each other: 3 * 230.5615 * 59.0199 gives the 40823.1 of Se,
// 30062.0 / 40823.1 the 0.7364 of PF, and SeN is the root of Se² - Se1². A change to one of them
// usually has to show in others.
const Figures FourWire = {
    {"Ve", 230.561500441},  {"Ie", 59.0198879589},    {"Ve1", 230.342452043},
    {"Ie1", 53.3405737789}, {"Se", 40823.141771},     {"Se1", 36859.7956729},
    {"SeN", 17546.634065},  {"P", 30062.0006671},     {"P1+", 30115.0303584},
    {"Q1+", 18114.3728772}, {"S1+", 35143.214967},    {"SU1", 11117.5077615},
    {"PF", 0.736396057797}, {"PF1+", 0.856923032984}, {"DeI", 17456.2094939},
    {"DeV", 1607.88207835}, {"SeH", 761.467227068},   {"In", 42.7322071048},
};

// P is also what the phase voltages give with these currents (27928.9034826 both ways).
const Figures ThreeWire = {
    {"Ve", 230.523775285},  {"Ie", 48.336779744},     {"Ve1", 230.342405475},
    {"Ie1", 45.1625913315}, {"Se", 33428.330855},     {"Se1", 31208.5797743},
    {"SeN", 11978.2240846}, {"P", 27928.9034826},     {"P1+", 28097.890686},
    {"Q1+", 13100.0859268}, {"S1+", 31001.6727338},   {"SU1", 3587.72061847},
    {"PF", 0.835486031405}, {"PF1+", 0.906334665464}, {"DeI", 11904.6285312},
    {"DeV", 1238.71109052}, {"SeH", 472.5109408},     {"In", std::nullopt},
};

// Each figure of `expected`, the voltages taken 2^voltageShift and the currents 2^currentShift
// times: a voltage figure scales with the voltages, a current figure with the currents, a
// power with both, a power factor not at all.
void ExpectFigures(const ThreePhasePower& q, const Figures& expected, int voltageShift = 0,
                   int currentShift = 0) {
    for (const ThreePhaseQuantityInfo& info : ThreePhaseQuantityList()) {
        const std::string unit = info.unit;
        // Quantities with other units than V, A and none are taken as powers. With shifts of 1016
        // and -1016 a power has shift 0 and comes out unscaled, while the voltages and currents
        // stay at the edges.
        const int shift = unit == "V"    ? voltageShift
                          : unit == "A"  ? currentShift
                          : unit.empty() ? 0
                                         : voltageShift + currentShift;
        const auto figure = expected.find(info.symbol);
        // A listed quantity without an expected figure stops the check here, so a quantity added
        // to the list needs an entry in both tables.
        ASSERT_NE(figure, expected.end()) << info.symbol;
        // info.value points to a member of the result, so this loop reaches the quantities through
        // the list and names none of them itself.
        const std::optional<double> actual = q.*info.value;
        if (!figure->second) {
            EXPECT_FALSE(actual.has_value()) << info.symbol << " = " << actual.value_or(0);
            continue;
        }
        ASSERT_TRUE(actual.has_value()) << info.symbol << " has no value";
        // Scaling the result back, and not the expected figure up, keeps the comparison in the
        // ordinary range, where the tolerance of ExpectClose has its meaning.
        ExpectClose(std::ldexp(*actual, -shift), *figure->second, info.symbol);
    }
}

std::vector<MC> Shifted(const std::vector<MC>& v, int shift) {
    std::vector<MC> s(v.size());
    for (std::size_t k = 0; k < v.size(); ++k) {
        // A power of two changes the exponent and not the digits, as long as a part stays in the
        // normal range. The scaled inputs therefore belong to the same expected figures.
        s[k] = MC(std::ldexp(v[k].Re(), shift), std::ldexp(v[k].Im(), shift));
    }
    return s;
}

struct ScaleCase {
    const char* name;
    // Powers of two. At 1016 a phase voltage of 230 becomes about 1.6e308 and still fits in a
    // double, but the difference of two phases, about 400 before scaling, would be 2.8e308 and
    // does not.
    int voltageShift;
    // Chosen together with the voltage shift: -1000 and 1010 leave the powers just 2^10 = 1024
    // times larger, although the squares of the voltages vanish and those of the currents
    // overflow.
    int currentShift;
};

// Voltages whose differences and squares would overflow, currents whose squares would vanish,
// and the powers of both back in the ordinary range or at its edges.
const ScaleCase FourWireScales[] = {
    {"as given", 0, 0},
    {"phase voltages whose line differences overflow", 1016, -20},
    {"huge voltages, tiny currents", 1016, -1016},
    {"tiny voltages, huge currents", -1000, 1010},
};

// Line voltages whose squares and whose star voltages' sums would overflow.
const ScaleCase ThreeWireScales[] = {
    {"as given", 0, 0},
    {"line voltages near the largest double", 1014, -20},
    {"huge voltages, tiny currents", 1014, -1016},
    {"tiny voltages, huge currents", -1000, 1010},
};

TEST(ThreePhasePower, FourWireFiguresAreTheOnesWorkedOutIndependentlyAtAnyScale) {
    const UnbalancedLoad load;
    for (const ScaleCase& c : FourWireScales) {
        // Adds the name of the case to a failure message, since the helper checks many figures for
        // several scales.
        SCOPED_TRACE(c.name);
        const auto va = Shifted(load.va, c.voltageShift);
        const auto vb = Shifted(load.vb, c.voltageShift);
        const auto vc = Shifted(load.vc, c.voltageShift);
        const auto ia = Shifted(load.ia, c.currentShift);
        const auto ib = Shifted(load.ib, c.currentShift);
        const auto ic = Shifted(load.ic, c.currentShift);
        const ThreePhasePower q =
            ComputeThreePhasePower({va, vb, vc}, {ia, ib, ic}, Wiring::FourWire);
        ExpectFigures(q, FourWire, c.voltageShift, c.currentShift);
    }
}

TEST(ThreePhasePower, ThreeWireFiguresAreTheOnesWorkedOutIndependentlyAtAnyScale) {
    const UnbalancedLoad load;
    // Taken before scaling, so that the shifted currents add up to zero in the same way as the
    // unscaled ones.
    const auto ic = load.ThreeWireC();
    for (const ScaleCase& c : ThreeWireScales) {
        SCOPED_TRACE(c.name);
        // Three-wire takes the line voltages in the order ab, bc, ca where four-wire takes phase
        // voltages. They are about 400 before scaling, so the largest shift is 1014 here: at 1016
        // the inputs themselves would overflow.
        const auto vab = Shifted(load.vab, c.voltageShift);
        const auto vbc = Shifted(load.vbc, c.voltageShift);
        const auto vca = Shifted(load.vca, c.voltageShift);
        const auto ia = Shifted(load.ia, c.currentShift);
        const auto ib = Shifted(load.ib, c.currentShift);
        const auto icShifted = Shifted(ic, c.currentShift);
        const ThreePhasePower q =
            ComputeThreePhasePower({vab, vbc, vca}, {ia, ib, icShifted}, Wiring::ThreeWire);
        ExpectFigures(q, ThreeWire, c.voltageShift, c.currentShift);
    }
}

TEST(ThreePhasePower, OfABalancedSineSetHasNoUnbalanceNorNonfundamentalPower) {
    const std::vector<MC> va = {MC(), Polar(230, 0)};
    const std::vector<MC> vb = {MC(), Polar(230, -120)};
    const std::vector<MC> vc = {MC(), Polar(230, 120)};
    const std::vector<MC> ia = {MC(), Polar(10, -30)};
    const std::vector<MC> ib = {MC(), Polar(10, -150)};
    const std::vector<MC> ic = {MC(), Polar(10, 90)};
    const ThreePhasePower q = ComputeThreePhasePower({va, vb, vc}, {ia, ib, ic}, Wiring::FourWire);
    // Three phases of 230 times 10 make 6900. Each current lags its voltage by 30 degrees, so the
    // power factor is the cosine of 30 degrees, half the root of 3.
    ExpectClose(*q.Se, 6900, "Se");
    ExpectClose(*q.S1plus, 6900, "S1+");
    ExpectClose(*q.PF, std::sqrt(3) / 2, "PF");
    // SU1 is the root of a difference between two nearly equal squares of about 4.8e7. Rounding in
    // those squares alone could leave about 1e-4 after the root, so the bound of 1e-9 asks for a
    // more careful way than subtracting them.
    EXPECT_NEAR(*q.SU1, 0, 1e-9);
    EXPECT_NEAR(*q.In, 0, 1e-12);
    // No order but the first has a value, so nothing is left to round and zero is expected
    // exactly.
    EXPECT_EQ(*q.SeN, 0);
}

TEST(ThreePhasePower, HasNoValueWhereAQuantityHasNone) {
    const UnbalancedLoad load;
    // Eight elements, orders 0 to 7 like the voltages, with no current at any of them.
    const std::vector<MC> none(8);
    // No current: the powers are zero, the power factors have none.
    const ThreePhasePower open =
        ComputeThreePhasePower({load.va, load.vb, load.vc}, {none, none, none}, Wiring::FourWire);
    EXPECT_EQ(*open.Se, 0);
    EXPECT_EQ(*open.P, 0);
    EXPECT_EQ(*open.S1plus, 0);
    // A power factor would be 0 / 0 here, so it has no value, whereas the powers are a true zero.
    EXPECT_FALSE(open.PF.has_value());
    EXPECT_FALSE(open.PF1plus.has_value());
    // A pure zero-sequence current has no positive sequence: PF1+ none, PF still one.
    const std::vector<MC> same = {MC(), MC(50, 0), MC(), MC(10, 0)};
    const ThreePhasePower zeroSequence =
        ComputeThreePhasePower({load.va, load.vb, load.vc}, {same, same, same}, Wiring::FourWire);
    EXPECT_TRUE(zeroSequence.PF.has_value());
    EXPECT_FALSE(zeroSequence.PF1plus.has_value());
    // Any part not finite: nothing at all.
    for (const MC& bad : {MC(Inf, 0), MC(0, -Inf), MC(NaN, 0)}) {
        std::vector<MC> vb = load.vb;
        // One part at one harmonic of one phase is enough: even figures made of the currents
        // alone, such as Ie, must then be empty.
        vb[5] = bad;
        const ThreePhasePower q = ComputeThreePhasePower(
            {load.va, vb, load.vc}, {load.ia, load.ib, load.ic}, Wiring::FourWire);
        for (const ThreePhaseQuantityInfo& info : ThreePhaseQuantityList()) {
            EXPECT_FALSE((q.*info.value).has_value()) << info.symbol;
        }
    }
}

TEST(ThreePhasePower, ListsEveryQuantityOnceUnderItsOwnName) {
    // The comparison covers the order as well as the names, so moving an entry in the list fails
    // here. These 18 symbols are also the keys of the two tables of expected figures.
    const std::vector<std::string> expected = {"Ve",  "Ie",   "Ve1", "Ie1", "Se",  "Se1",
                                               "SeN", "P",    "P1+", "Q1+", "S1+", "SU1",
                                               "PF",  "PF1+", "DeI", "DeV", "SeH", "In"};
    std::vector<std::string> symbols;
    for (const ThreePhaseQuantityInfo& info : ThreePhaseQuantityList()) {
        symbols.emplace_back(info.symbol);
    }
    EXPECT_EQ(symbols, expected);
}

} // namespace
