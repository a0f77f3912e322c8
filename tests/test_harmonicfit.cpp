// The first look at a channel's spectrum: where its fundamental is, and how much of the
// channel it is; a narrow band evaluated bin by bin and a wide one by the fast transform
// must agree with the signal.
#include "measurements/harmonicfit.h"

#include <gtest/gtest.h>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace {

std::vector<double> Signal(double rate, size_t count, double frequency,
                           std::initializer_list<std::pair<int, double>> harmonics) {
    std::vector<double> x(count, 0.25);
    for (size_t n = 0; n < count; ++n) {
        for (const auto& [order, peak] : harmonics) {
            x[n] += peak * std::cos(2 * std::numbers::pi * order * frequency * double(n) / rate +
                                    0.3 * order);
        }
    }
    return x;
}

TEST(HarmonicFit, TheCoarseFrequencyIsFoundInANarrowAndInAWideBand) {
    const struct {
        const char* name;
        double low;
        double high;
    } cases[] = {
        {"40 to 60 Hz, a few dozen bins", 40, 60},
        {"5 to 1500 Hz, thousands of bins", 5, 1500},
    };
    const std::vector<double> x = Signal(4000, 4000, 49.9, {{1, 325}, {5, 20}});
    for (const auto& c : cases) {
        const std::optional<double> f = CoarseFrequency(x, 0, x.size(), 4000, c.low, c.high);
        ASSERT_TRUE(f.has_value()) << c.name;
        // The parabola through the peak's bins of a 4x padded Hann spectrum: well within a
        // tenth of a bin (1 Hz here).
        EXPECT_NEAR(*f, 49.9, 0.1) << c.name;
    }
    EXPECT_FALSE(CoarseFrequency(x, 0, x.size(), 4000, 2500, 3000).has_value());
}

// Shares from the signals' powers (peak²/2 each): a Hann window leaks little out of the band.
TEST(HarmonicFit, TheBandsShareIsThePowerOfTheFundamentalOverTheWhole) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> missing = Signal(4000, 801, 49.9, {{1, 1}});
    missing[400] = nan;
    const struct {
        const char* name;
        std::vector<double> x;
        double share;
        double within;
    } cases[] = {
        {"a sine", Signal(4000, 801, 49.9, {{1, 1}}), 1, 1e-3},
        {"third harmonic only", Signal(4000, 801, 49.9, {{3, 1}}), 0, 1e-3},
        {"equal fundamental and third", Signal(4000, 801, 49.9, {{1, 1}, {3, 1}}), 0.5, 2e-3},
        {"a constant", std::vector<double>(801, 3.0), 0, 1e-3},
        {"a missing value", missing, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(BandShare(c.x, 0, c.x.size(), 4000, 40, 60), c.share, c.within) << c.name;
    }
}

// The fit over evenly spaced samples (sums of angles in closed form) and over unevenly spaced
// ones (summed sample by sample) finds the same phasors, counted from the span's origin with
// the channel's skew; also with an order close to half the sampling rate.
TEST(HarmonicFit, EvenAndUnevenSamplesGiveTheSamePhasors) {
    constexpr double rate = 4000;
    constexpr double f = 49.9;
    constexpr double skew = 1.3e-4;
    constexpr double origin = 0.011;
    const std::vector<std::pair<int, std::complex<double>>> harmonics = {
        {1, std::polar(325.0, 0.4)}, {3, std::polar(9.0, -1.2)}, {39, std::polar(2.0, 2.5)}};
    const struct {
        const char* name;
        double jitter; // seconds, each sample's time off its even place
    } cases[] = {{"evenly spaced", 0}, {"unevenly spaced", 2e-6}};
    for (const auto& c : cases) {
        std::vector<double> times(900);
        std::vector<double> x(times.size(), 0.25);
        for (size_t n = 0; n < times.size(); ++n) {
            times[n] = double(n) / rate + c.jitter * std::sin(0.7 * double(n));
            const double theta = 2 * std::numbers::pi * f * (times[n] + skew - origin);
            for (const auto& [order, z] : harmonics) {
                x[n] += std::abs(z) * std::cos(order * theta + std::arg(z));
            }
        }
        const FitSpan span{&times, &x, 20, 20 + 802, skew, origin};
        const auto fitted = FitHarmonics(span, f, 40);
        ASSERT_TRUE(fitted.has_value()) << c.name;
        EXPECT_NEAR(std::abs((*fitted)[0] - 0.25), 0, 1e-9) << c.name;
        for (int k = 1; k <= 40; ++k) {
            std::complex<double> expected = 0;
            for (const auto& [order, z] : harmonics) {
                expected = order == k ? z : expected;
            }
            EXPECT_LT(std::abs((*fitted)[size_t(k)] - expected), 1e-8)
                << c.name << ", order " << k << ": " << (*fitted)[size_t(k)];
        }
    }
}

} // namespace
