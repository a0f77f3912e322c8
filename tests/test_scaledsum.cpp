#include "arith/scaledsum.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

const double Max = std::numeric_limits<double>::max();
const double Inf = std::numeric_limits<double>::infinity();

double SumOf(const std::vector<double>& terms) {
    ScaledSum sum;
    for (const double t : terms) {
        sum.Add(t);
    }
    return sum.Total().Value();
}

double SumOfProducts(const std::vector<std::pair<double, double>>& products) {
    ScaledSum sum;
    for (const auto& [a, b] : products) {
        sum.AddProduct(a, b);
    }
    return sum.Total().Value();
}

// Exact sums by hand, or as noted.
TEST(ScaledSum, AddsTermsAcrossTheWholeRange) {
    const struct {
        const char* name;
        std::vector<double> terms;
        double expected;
    } cases[] = {
        {"no terms", {}, 0},
        {"zeros", {0, -0.0, 0}, 0},
        {"ones", {1, 1, 1}, 3},
        // Plain addition overflows to infinity on the way: Max + Max - Max.
        {"an intermediate beyond the doubles", {Max, Max, -Max}, Max},
        {"a total beyond the doubles is infinite", {Max, Max}, Inf},
        {"opposites cancel exactly", {1e300, -1e300, 5}, 5},
        // Plain addition gives 0: 1 is lost beside 1e16 before -1e16 takes it away.
        {"compensated", {1e16, 1, -1e16}, 1},
        {"subnormal terms", {5e-324, 5e-324}, 1e-323},
        {"a term far below the largest takes no part", {1, 1e-300}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SumOf(c.terms), c.expected) << c.name;
    }
}

TEST(ScaledSum, TakesProductsExactly) {
    // 1e200 * 1e200 overflows, and plain arithmetic makes NaN of INF + INF - INF.
    ScaledSum huge;
    huge.AddProduct(1e200, 1e200);
    huge.AddProduct(1e200, 1e200);
    huge.AddProduct(-1e200, 1e200);
    EXPECT_DOUBLE_EQ((huge.Total() * ScaledDouble::Of(1e-200)).Value(), 1e200);
    // Products that cancel are gone exactly, the rest taken with them.
    EXPECT_EQ(SumOfProducts({{1e150, 3e150}, {-1e150, 3e150}, {230, 10}}), 2300);
    // 1e-200 * 1e-200 vanishes; held scaled, it comes back.
    ScaledSum tiny;
    tiny.AddProduct(1e-200, 1e-200);
    tiny.AddProduct(1e-200, 1e-200);
    EXPECT_DOUBLE_EQ((tiny.Total() * ScaledDouble::Of(1e200)).Value(), 2e-200);
    // (1 + 2^-30)^2 - 1 - 2^-29 is 2^-60 exactly; a rounded square loses it.
    const double x = 1 + std::ldexp(1.0, -30);
    EXPECT_EQ(SumOfProducts({{x, x}, {-1, 1}, {-std::ldexp(1.0, -29), 1}}), std::ldexp(1.0, -60));
}

TEST(ScaledDouble, MultipliesDividesAndTakesRootsBeyondTheRange) {
    const ScaledDouble huge = ScaledDouble::Of(1e300);
    const ScaledDouble tiny = ScaledDouble::Of(1e-300);
    EXPECT_EQ((huge * huge).Value(), Inf);
    EXPECT_DOUBLE_EQ((huge * huge / huge).Value(), 1e300);
    EXPECT_DOUBLE_EQ((huge * tiny).Value(), 1);
    EXPECT_DOUBLE_EQ(Sqrt(huge * huge).Value(), 1e300);
    EXPECT_DOUBLE_EQ(Sqrt(tiny * tiny).Value(), 1e-300);
    EXPECT_EQ(Sqrt(ScaledDouble::Of(2)).Value(), std::sqrt(2.0));
    EXPECT_EQ(Sqrt(ScaledDouble::Of(0.25)).Value(), 0.5);
    EXPECT_TRUE(Sqrt(ScaledDouble()).IsZero());
    EXPECT_EQ(ScaledDouble::Of(-3).Value(), -3);
}

} // namespace

// The unscaled sum of ordinary terms is the scaled sum to the last bit, before and after a term
// far outside moves it to its scaled form: the sum begun with a ScaledDouble is scaled from its
// first term on.
TEST(ScaledSum, OrdinaryTermsSumAsTheScaledFormDoes) {
    const struct {
        const char* name;
        std::vector<double> terms; // each added as the square of itself, then as itself
    } cases[] = {
        {"mains values", {230, -115.25, 0.1, 1e-3, 3.7e4, -0.0, 8}},
        {"cancelling", {1e10, -1e10, 1 + 0x1p-52, -1, 0x1p-60}},
        {"near the unscaled edge", {0x1p199, -0x1p-199, 0x1.fffffffffffffp199, 0x1p-200}},
        {"then far above", {3, 0.5, 1e150, 7, 1e-120}},
        {"then far below", {3, 1e-250, 0.5, 1e-300}},
        {"one far outside first", {1e300, 2, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledSum plain;
        ScaledSum scaled;
        scaled.Add(ScaledDouble::Of(1.0)); // scaled from here on; the plain sum adds it as a double
        plain.Add(1.0);
        for (const double t : c.terms) {
            plain.AddSquare(t);
            scaled.AddSquare(t);
            plain.Add(t);
            scaled.Add(t);
        }
        EXPECT_EQ(plain.Total().mantissa, scaled.Total().mantissa);
        EXPECT_EQ(plain.Total().exponent, scaled.Total().exponent);
    }
}
