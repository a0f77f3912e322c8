#include "arith/mc.h"
#include "consolecapture.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> shownMessages;
void RecordMessage(const std::string& message) {
    shownMessages.push_back(message);
}

// EXPECT_DOUBLE_EQ allows 4 units in the last place and takes -0.0 as equal to 0.0, so a test that
// cares about the sign of a zero must ask std::signbit as well.
void ExpectMC(const MC& z, double re, double im) {
    EXPECT_DOUBLE_EQ(z.Re(), re);
    EXPECT_DOUBLE_EQ(z.Im(), im);
}

TEST(MC, ConstructorsAndPi) {
    ExpectMC(MC(), 0, 0);
    ExpectMC(MC(2.5), 2.5, 0);
    ExpectMC(MC(1, -2), 1, -2);
    EXPECT_EQ(Pi, 3.141592653589);
}

TEST(MC, ArithmeticLeavesOperandsAlone) {
    const MC a(1, 2);
    const MC b(3, 4);
    ExpectMC(a.Add(b), 4, 6);
    ExpectMC(a.AddReal(5), 6, 2);
    ExpectMC(a.Subtract(b), -2, -2);
    ExpectMC(a.SubtractReal(5), -4, 2);
    ExpectMC(a.Multiply(b), -5, 10);
    ExpectMC(a.MultiplyReal(3), 3, 6);
    // Multiplying above and below by the conjugate 3-4i gives (11+2i)/25.
    ExpectMC(a.Divide(b), 11.0 / 25, 2.0 / 25);
    ExpectMC(a.DivideReal(2), 0.5, 1);
    ExpectMC(a.Conjugate(), 1, -2);
    ExpectMC(a, 1, 2);
    ExpectMC(b, 3, 4);
}

TEST(MC, CompoundOperationsUseTheOldValues) {
    MC m(1, 2);
    ExpectMC(m.MultiplyAssign(MC(3, 4)), -5, 10);
    ExpectMC(m, -5, 10);
    MC s(1, 2);
    ExpectMC(s.AddAssign(s), 2, 4);
    ExpectMC(s.SubtractAssign(MC(1, 1)), 1, 3);
    MC d(-5, 10);
    ExpectMC(d.DivideAssign(MC(3, 4)), 1, 2);
    ExpectMC(d, 1, 2);
    // Squaring in place must read both old parts before writing either.
    MC q(1, 1);
    // Storing the real part first would make it 1-1 = 0 and then give 0*1 + 1*0 = 0 for the
    // imaginary part instead of 2.
    ExpectMC(q.MultiplyAssign(q), 0, 2);
}

TEST(MC, EqualityIsExact) {
    EXPECT_FALSE(MC(0.1 + 0.2, 0).Equals(MC(0.3, 0)));
    EXPECT_TRUE(MC(0.1 + 0.2, 0).NotEquals(MC(0.3, 0)));
    EXPECT_TRUE(MC(1, -0.0).Equals(MC(1, 0)));
}

// Power(0) is therefore not 1 and Power(-2) is no reciprocal: 2+3i comes back as it is.
TEST(MC, PowerRepeatsMultiplyAndReturnsThisForExponentsUpToOne) {
    ExpectMC(MC(0, 1).Power(2), -1, 0);
    ExpectMC(MC(0, 1).Power(3), 0, -1);
    for (int n : {1, 0, -2}) {
        ExpectMC(MC(2, 3).Power(n), 2, 3);
    }
}

struct AngleCase {
    const char* name;
    double re, im;
    double degrees;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name;
}

class AngleRule : public testing::TestWithParam<AngleCase> {};

// The stored Pi is slightly below pi, so the angles run a little over the round values;
// these are the exact doubles, checked to one unit in the last place.
TEST_P(AngleRule, ArgumentDeg) {
    const AngleCase& c = GetParam();
    EXPECT_DOUBLE_EQ(MC(c.re, c.im).ArgumentDeg(), c.degrees);
    EXPECT_DOUBLE_EQ(MC(c.re, c.im).ToPolarDeg().Im(), c.degrees);
    EXPECT_GE(MC(c.re, c.im).ArgumentDeg(), 0);
}

// Below the real axis the expected angle is 180 plus the angle of the opposite vector: for (1, -1)
// that is 180 + 135.0000000000341.
INSTANTIATE_TEST_SUITE_P(
    Table, AngleRule,
    testing::Values(AngleCase{"Zero", 0, 0, 0}, AngleCase{"PositiveReal", 1, 0, 0},
                    AngleCase{"FirstQuadrant", 1, 1, 45.0000000000114},
                    AngleCase{"NegativeReal", -1, 0, 180.0000000000455},
                    AngleCase{"NegativeImaginary", 0, -1, 270.0000000000227},
                    AngleCase{"FourthQuadrant", 1, -1, 315.0000000000341},
                    AngleCase{"NegativeZeroImaginaryCountsAsUpper", -1, -0.0, 180.0000000000455},
                    AngleCase{"ThreeFour", 3, 4, 53.1301023541694}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST(MC, AngleJustBelowTheRealAxisIsNearFullTurn) {
    // Adding 1e-18 to 1 changes nothing in a double, so the modulus is 1 and the angle can land
    // slightly above 360; the upper limit leaves room for that.
    const double angle = MC(1, -1e-9).ArgumentDeg();
    EXPECT_GT(angle, 359.999);
    EXPECT_LE(angle, 360.0000000001);
}

TEST(MC, PolarConversions) {
    const MC p = MC(3, 4).ToPolarDeg();
    EXPECT_DOUBLE_EQ(p.Re(), 5);
    const MC back = p.FromPolarDeg();
    EXPECT_NEAR(back.Re(), 3, 1e-12);
    EXPECT_NEAR(back.Im(), 4, 1e-12);

    const MC r = MC(0, -1).ToPolarRad();
    EXPECT_DOUBLE_EQ(r.Re(), 1);
    // The quarter turn comes from acos and the half turn from the shorter Pi, so the sum is not
    // quite 3*pi/2.
    EXPECT_DOUBLE_EQ(r.Im(), std::acos(0.0) + Pi);
    ExpectMC(MC(0, 0).ToPolarRad(), 0, 0);
    EXPECT_DOUBLE_EQ(MC(-1, 1).ToPolarRad().Im(), std::acos(-1 / std::sqrt(2.0)));
}

TEST(MC, ModulusUnderflowsLikeTheDivisorTest) {
    // 1e-200 squared is 1e-400, below the smallest double, so both squares become 0.
    EXPECT_EQ(MC(1e-200, 1e-200).Modulus(), 0);
    EXPECT_DOUBLE_EQ(MC(3, -4).Modulus(), 5);
}

TEST(MC, FromModulusCosPhi) {
    const MC a = MC(10, 0.8).FromModulusCosPhi();
    EXPECT_NEAR(a.Re(), 8, 1e-12);
    EXPECT_NEAR(a.Im(), -6, 1e-12);
    ExpectMC(MC(10, 0).FromModulusCosPhi(), 0, -10);
    const MC unity = MC(10, 1).FromModulusCosPhi();
    ExpectMC(unity, 10, 0);
    // ExpectMC accepts either zero, so the sign bit needs its own check.
    EXPECT_TRUE(std::signbit(unity.Im()));
    // Outside [-1, 1] there is no real reactive part: callers must test for NaN.
    EXPECT_TRUE(std::isnan(MC(10, 1.5).FromModulusCosPhi().Im()));
}

TEST(MC, DivideByZeroReportsOnStandardOutputAndReturnsThis) {
    ConsoleCapture console;
    ExpectMC(MC(1, 2).Divide(MC(0, 0)), 1, 2);
    EXPECT_EQ(console.Text(), "Operatie imposibila: impartire la zero !!!\n");
}

TEST(MC, DivideRealByZeroGoesThroughTheMessageHook) {
    shownMessages.clear();
    SetMessageHook(&RecordMessage);
    ConsoleCapture console;
    ExpectMC(MC(1, 2).DivideReal(0), 1, 2);
    // Taken out before the checks so that later tests do not write into shownMessages.
    SetMessageHook(nullptr);
    EXPECT_EQ(shownMessages, std::vector<std::string>{"Impartire la zero!!!"});
    EXPECT_EQ(console.Text(), "");
}

TEST(MC, DivideAssignByZeroKeepsThisFinite) {
    ConsoleCapture console;
    MC z(1, 2);
    ExpectMC(z.DivideAssign(MC()), 1, 2);
    ExpectMC(z, 1, 2);
    EXPECT_EQ(console.Text(), "Operatie imposibila: impartire la zero !!!\n");
}

// The quotient as the arithmetic has always formed it, written out here apart from the code.
MC TextbookQuotient(const MC& x, const MC& y) {
    const double q = y.Re() * y.Re() + y.Im() * y.Im();
    return MC((x.Re() * y.Re() + x.Im() * y.Im()) / q, (x.Im() * y.Re() - x.Re() * y.Im()) / q);
}

bool SameBits(const MC& x, const MC& y) {
    const double a[2] = {x.Re(), x.Im()};
    const double b[2] = {y.Re(), y.Im()};
    return std::memcmp(a, b, sizeof a) == 0;
}

// Whether any square or product of the textbook formula, or its numerators, leaves the range
// of normal doubles: the one place where the division may differ from it.
bool TextbookLeavesRange(const MC& x, const MC& y) {
    const double min = std::numeric_limits<double>::min();
    const auto out = [min](double u, double v) {
        const double p = std::fabs(u * v);
        return u != 0 && v != 0 && (p < min || std::isinf(p));
    };
    const double a = x.Re(), b = x.Im(), c = y.Re(), d = y.Im();
    const double q = c * c + d * d;
    return out(c, c) || out(d, d) || out(a, c) || out(b, d) || out(b, c) || out(a, d) ||
           std::isinf(q) || q < min || std::isinf(a * c + b * d) || std::isinf(b * c - a * d);
}

// A part from `exponents` (powers of ten), with a random sign and mantissa, or zero.
double RandomPart(std::mt19937_64& random, int lowest, int highest) {
    std::uniform_int_distribution<int> exponent(lowest, highest);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> kind(0, 9);
    const int k = kind(random);
    if (k == 0) {
        return 0;
    }
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    return k % 2 == 0 ? -value : value;
}

// Where the textbook formula meets no overflow or underflow, Divide is that formula bit for
// bit: the sheet's results and every golden sheet stay as they were.
TEST(MC, DivideIsTheTextbookQuotientBitForBitWithinRange) {
    std::mt19937_64 random(20240601);
    for (int n = 0; n < 200000; ++n) {
        const MC x(RandomPart(random, -150, 150), RandomPart(random, -150, 150));
        const MC y(RandomPart(random, -150, 150), RandomPart(random, -150, 150));
        if (y.Re() == 0 && y.Im() == 0) {
            continue;
        }
        ASSERT_FALSE(TextbookLeavesRange(x, y));
        const MC quotient = x.Divide(y);
        ASSERT_TRUE(SameBits(quotient, TextbookQuotient(x, y)))
            << x.Re() << " " << x.Im() << " / " << y.Re() << " " << y.Im();
        ASSERT_TRUE(SameBits(Quotient(x, y), quotient));
    }
}

// Over the whole range: the formula's bits wherever it stays in range, and elsewhere the
// quotient to within a few units in the last place of its modulus, against a long double
// reference (whose exponent range holds every product of two doubles).
TEST(MC, DivideIsScaledOnlyWhereTheFormulaLeavesTheRange) {
    static_assert(std::numeric_limits<long double>::max_exponent > 2 * 1024);
    std::mt19937_64 random(19700101);
    int scaled = 0;
    for (int n = 0; n < 200000; ++n) {
        const MC x(RandomPart(random, -320, 307), RandomPart(random, -320, 307));
        const MC y(RandomPart(random, -320, 307), RandomPart(random, -320, 307));
        if (y.Re() == 0 && y.Im() == 0) {
            continue;
        }
        const MC quotient = Quotient(x, y);
        if (!TextbookLeavesRange(x, y)) {
            ASSERT_TRUE(SameBits(quotient, TextbookQuotient(x, y)));
            continue;
        }
        ++scaled;
        using Long = long double;
        const Long a = x.Re(), b = x.Im(), c = y.Re(), d = y.Im();
        const Long q = c * c + d * d;
        const Long re = (a * c + b * d) / q;
        const Long im = (b * c - a * d) / q;
        const Long modulus = std::hypot(re, im);
        if (modulus > std::numeric_limits<double>::max() ||
            modulus < std::numeric_limits<double>::min()) {
            continue; // beyond any double or among the subnormals: nothing to compare closely
        }
        const Long error = std::hypot(quotient.Re() - re, quotient.Im() - im);
        ASSERT_LE(error, 8 * std::numeric_limits<double>::epsilon() * modulus)
            << x.Re() << " " << x.Im() << " / " << y.Re() << " " << y.Im();
    }
    EXPECT_GT(scaled, 1000);
}

// The quotients the formula lost (python3 gives each: 1/1e200 and so on).
TEST(MC, DivideNeitherOverflowsNorUnderflowsOnTheWay) {
    const struct {
        MC x, y;
        double re, im;
    } cases[] = {
        {MC(1, 0), MC(1e200, 0), 1e-200, 0},                  // was 0
        {MC(1, 0), MC(1e-161, 0), 9.999999999999999e+160, 0}, // was 1.2 % off
        {MC(1, 0), MC(1e-170, 0), 1e170, 0},                  // was "division by zero"
        {MC(1e160, 0), MC(1e155, 0), 100000, 0},              // was 0
        {MC(3, 4), MC(3e-200, 4e-200), 1e200, 0},             // was "division by zero"
        {MC(1e308, 1e308), MC(1, 1), 1e308, 0},               // was infinite
    };
    for (const auto& c : cases) {
        ConsoleCapture console;
        const MC q = c.x.Divide(c.y);
        EXPECT_NEAR(q.Re(), c.re, 4e-16 * std::fabs(c.re)) << c.x.Re() << " / " << c.y.Re();
        EXPECT_NEAR(q.Im(), c.im, 4e-16 * std::fabs(c.re)) << c.x.Re() << " / " << c.y.Re();
        EXPECT_EQ(console.Text(), "");
    }
}

TEST(MC, PrintConsole) {
    const struct {
        MC z;
        const char* line;
    } cases[] = {{MC(2.5, -0.5), "2.5-i0.5\n"},
                 {MC(3, -4), "3-i4\n"},
                 {MC(3, 0), "3\n"},
                 {MC(3, 4), "3+i4\n"},
                 {MC(1.0 / 3, 0), "0.333333\n"}};
    for (const auto& c : cases) {
        ConsoleCapture console;
        c.z.PrintConsole();
        EXPECT_EQ(console.Text(), c.line);
    }
}

TEST(MC, ReadConsolePromptsAndStores) {
    ConsoleCapture console("1.5 -2\n");
    MC z;
    const MC r = z.ReadConsole();
    // The typed input is not echoed into the capture, so the two prompts run together.
    EXPECT_EQ(console.Text(), "\nDati partea reala:Dati partea imaginara:");
    ExpectMC(z, 1.5, -2);
    ExpectMC(r, 1.5, -2);
}

} // namespace
