#include "arith/waveform.h"
#include "truepolar.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The odd harmonics (1/k) at -90 degrees up to order n: x = sqrt(2) sum of sin(k w t) / k.
std::vector<MC> SquareWave(int n) {
    std::vector<MC> v(static_cast<std::size_t>(n) + 1);
    for (int k = 1; k <= n; k += 2) {
        v[static_cast<std::size_t>(k)] = MC(0, -1.0 / k);
    }
    return v;
}

// 10 A at -30 degrees and 3 A at 0 degrees in the third harmonic.
const std::vector<MC> DistortedCurrent = {MC(), Polar(10, -30), MC(), MC(3, 0), MC()};

// x(t) of the distorted current at 50 Hz every 2.5 ms over two periods, worked out
// independently with python3 (cmath.phase and math.cos of the sum itself), 12 digits.
TEST(Waveform, SamplesAreTheSumOfTheHarmonicCosines) {
    const double expected[] = {16.490089401,    10.6602540378,  7.07106781187,
                               -0.660254037844, -16.490089401,  -10.6602540378,
                               -7.07106781187,  0.660254037844, 16.490089401};
    const std::vector<WaveformPoint> samples = SampleWaveform(DistortedCurrent, 50, 2, 17);
    ASSERT_EQ(samples.size(), 17u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].timeMs, 2.5 * static_cast<double>(i), 1e-12) << i;
        EXPECT_NEAR(samples[i].value, expected[i % 8], 5e-10) << i;
    }
    const std::vector<WaveformPoint> onePeriod = SampleWaveform(DistortedCurrent, 60, 1, 3);
    ASSERT_EQ(onePeriod.size(), 3u);
    EXPECT_NEAR(onePeriod[2].timeMs, 1000.0 / 60, 1e-12);
    EXPECT_NEAR(onePeriod[1].value, -16.490089401, 5e-10);
    EXPECT_NEAR(*WaveformValueAt(DistortedCurrent, std::numbers::pi / 2), 7.07106781187, 5e-12);
}

struct PeakCase {
    const char* name;
    std::vector<MC> components;
    double frequencyHz;
    double peak;   // exact to the digits given
    double crest;  // ditto
    double digits; // half a unit of the last digit given
    double timeMs; // the first time of the peak
    double value;  // x there: its sign
};

// A pure sine of 10 A, whatever its angle: peak 14.1421, crest factor 1.41421. The square
// waves' figures come from python3 sampling the same sum at 200000 points a period and then
// ever finer around the largest |x|; their first peak lies at pi/4 (order 4: the equal peaks at
// pi/4, 3 pi/4, 5 pi/4 and 7 pi/4 are 4/3 each) and at pi/50 (order 50).
const PeakCase PeakCases[] = {
    {"CosineAt0Degrees", {MC(), Polar(10, 0)}, 50, 14.1421, 1.41421, 5e-5, 0, 14.1421356},
    {"SineAtMinus90Degrees", {MC(), Polar(10, -90)}, 50, 14.1421, 1.41421, 5e-5, 5, 14.1421356},
    {"SineAt60Hz", {MC(), Polar(10, -90)}, 60, 14.1421, 1.41421, 5e-5, 1000.0 / 240, 14.1421356},
    // Its trough at 143 degrees comes before its crest at 323 degrees.
    {"CosineAt37Degrees",
     {MC(), Polar(10, 37)},
     50,
     14.1421,
     1.41421,
     5e-5,
     20 * 143.0 / 360,
     -14.1421356},
    // A trough at 0 ms, the crest a sixth of a period later.
    {"ThirdHarmonicAlone",
     {MC(), MC(), MC(), Polar(10, 180)},
     50,
     14.1421,
     1.41421,
     5e-5,
     0,
     -14.1421356},
    {"SquareWaveToOrder4", SquareWave(4), 50, 1.33333333, 1.26491106, 5e-9, 2.5, 1.33333333},
    {"SquareWaveToOrder50", SquareWave(50), 50, 1.30966537, 1.18392047, 5e-9, 0.2, 1.30966537},
    {"ComponentZeroTakesNoPart",
     {MC(1e6, Inf), Polar(10, 0)},
     50,
     14.1421,
     1.41421,
     5e-5,
     0,
     14.1421356},
};

void PrintTo(const PeakCase& c, std::ostream* os) {
    *os << c.name;
}

class WaveformPeakOf : public testing::TestWithParam<PeakCase> {};

TEST_P(WaveformPeakOf, IsTheLargestMagnitudeAndItsFirstTime) {
    const PeakCase& c = GetParam();
    const std::optional<WaveformPeak> peak = FindWaveformPeak(c.components, c.frequencyHz);
    ASSERT_TRUE(peak.has_value());
    EXPECT_NEAR(peak->peak, c.peak, c.digits);
    ASSERT_TRUE(peak->crestFactor.has_value());
    EXPECT_NEAR(*peak->crestFactor, c.crest, c.digits);
    EXPECT_NEAR(peak->timeMs, c.timeMs, 1e-6);
    EXPECT_NEAR(peak->value, c.value, 5e-7);
    // The marker stands on the curve.
    const double phase = peak->timeMs / 1000 * 2 * std::numbers::pi * c.frequencyHz;
    EXPECT_DOUBLE_EQ(*WaveformValueAt(c.components, phase), peak->value);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveformPeakOf, testing::ValuesIn(PeakCases),
                         [](const testing::TestParamInfo<PeakCase>& info) {
                             return std::string(info.param.name);
                         });

// No sample anywhere exceeds the peak, and the peak is above every sample (refinement only
// ever adds).
TEST(WaveformPeak, BoundsAFineSampling) {
    for (const int n : {4, 13, 50}) {
        const std::vector<MC> v = SquareWave(n);
        const std::optional<WaveformPeak> peak = FindWaveformPeak(v, 50);
        ASSERT_TRUE(peak.has_value());
        double largest = 0;
        for (const WaveformPoint& p : SampleWaveform(v, 50, 1, 100001)) {
            largest = std::max(largest, std::fabs(p.value));
        }
        EXPECT_GE(peak->peak, largest) << n;
        EXPECT_LT(peak->peak - largest, 1e-6) << n;
    }
}

// Crest factors are ratios: huge or tiny vectors keep them, and the peak scales with them.
TEST(WaveformPeak, KeepsItsCrestFactorAtEveryScale) {
    for (const double scale : {1e300, 1e-300}) {
        std::vector<MC> v = SquareWave(50);
        for (MC& z : v) {
            z = MC(z.Re() * scale, z.Im() * scale);
        }
        const std::optional<WaveformPeak> peak = FindWaveformPeak(v, 50);
        ASSERT_TRUE(peak.has_value());
        EXPECT_NEAR(*peak->crestFactor, 1.18392047, 5e-9) << scale;
        EXPECT_NEAR(peak->peak / scale, 1.30966537, 5e-9) << scale;
    }
}

TEST(WaveformPeak, OfZeroIsZeroWithoutACrestFactor) {
    for (const std::vector<MC>& v :
         {std::vector<MC>{}, std::vector<MC>{MC(5, 5)}, std::vector<MC>{MC(), MC(), MC(0, -0.0)}}) {
        const std::optional<WaveformPeak> peak = FindWaveformPeak(v, 50);
        ASSERT_TRUE(peak.has_value());
        EXPECT_EQ(peak->peak, 0);
        EXPECT_EQ(peak->timeMs, 0);
        EXPECT_FALSE(peak->crestFactor.has_value());
    }
}

// Not finite, or no span of time to draw it over: nothing at all, never NaN.
TEST(Waveform, HasNothingForAVectorNotFiniteOrAFrequencyOrSpanOutOfRange) {
    const std::vector<std::vector<MC>> notFinite = {
        {MC(), MC(Inf, 0)}, {MC(), MC(1, 0), MC(0, NaN)}, {MC(), MC(), MC(), MC(-Inf, 0)}};
    for (const std::vector<MC>& v : notFinite) {
        EXPECT_TRUE(SampleWaveform(v, 50, 1, 100).empty());
        EXPECT_FALSE(FindWaveformPeak(v, 50).has_value());
        EXPECT_FALSE(WaveformValueAt(v, 0).has_value());
        EXPECT_FALSE(HarmonicSpectrum(v).has_value());
    }
    for (const double frequency : {0.0, -50.0, Inf, NaN}) {
        EXPECT_TRUE(SampleWaveform(DistortedCurrent, frequency, 1, 100).empty()) << frequency;
        EXPECT_FALSE(FindWaveformPeak(DistortedCurrent, frequency).has_value()) << frequency;
    }
    EXPECT_TRUE(SampleWaveform(DistortedCurrent, 50, 0, 100).empty());
    EXPECT_TRUE(SampleWaveform(DistortedCurrent, 50, 1, 1).empty());
    EXPECT_TRUE(SampleWaveform(DistortedCurrent, 50, 1, -5).empty());
    EXPECT_FALSE(WaveformValueAt(DistortedCurrent, NaN).has_value());
}

TEST(Spectrum, IsEachModulusInPercentOfTheFundamental) {
    const std::vector<MC> rectifier = {MC(7, 7), Polar(100, -25), MC(), MC(),
                                       MC(),     Polar(20, -170), MC(), Polar(14.3, 160)};
    const std::optional<std::vector<SpectrumBar>> bars = HarmonicSpectrum(rectifier);
    ASSERT_TRUE(bars.has_value());
    const double expected[] = {100, 0, 0, 0, 20, 0, 14.3};
    ASSERT_EQ(bars->size(), 7u);
    for (std::size_t k = 0; k < bars->size(); ++k) {
        EXPECT_EQ((*bars)[k].order, static_cast<int>(k) + 1);
        EXPECT_NEAR((*bars)[k].percent, expected[k], 1e-12) << "order " << k + 1;
    }
}

TEST(Spectrum, HasNothingWithoutAFundamental) {
    EXPECT_FALSE(HarmonicSpectrum(std::vector<MC>{MC(), MC(), MC(), MC(3, 0)}).has_value());
    EXPECT_FALSE(HarmonicSpectrum(std::vector<MC>{MC(1, 0)}).has_value());
    EXPECT_FALSE(HarmonicSpectrum(std::vector<MC>{}).has_value());
}

} // namespace
