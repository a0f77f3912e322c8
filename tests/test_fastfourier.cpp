// The fast transform over FFTW's library, loaded when first used: the bins it gives, and a
// clear refusal where the library cannot be loaded.
#include "measurements/fastfourier.h"
#include "measurements/measurementerror.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>

namespace {

std::complex<double> DirectBin(const std::vector<double>& x, size_t k) {
    std::complex<double> sum;
    for (size_t t = 0; t < x.size(); ++t) {
        sum += x[t] * std::polar(1.0, -2 * std::numbers::pi * double(k * t % x.size()) /
                                          double(x.size()));
    }
    return sum;
}

TEST(FastFourier, EveryBinIsTheDirectSumAndTheSamplesAreKept) {
    for (const size_t n : {size_t(1), size_t(2), size_t(7), size_t(16), size_t(1000)}) {
        SCOPED_TRACE(n);
        std::vector<double> x(n);
        for (size_t t = 0; t < n; ++t) {
            x[t] = 0.5 + std::sin(0.37 * double(t)) + (t % 3 == 0 ? -1.25 : 0.0);
        }
        const std::vector<double> before = x;
        const std::vector<std::complex<double>> bins = RealSpectrum(x);
        ASSERT_EQ(bins.size(), n / 2 + 1);
        for (size_t k = 0; k < bins.size(); ++k) {
            const std::complex<double> want = DirectBin(before, k);
            EXPECT_NEAR(bins[k].real(), want.real(), 1e-9 * double(n)) << "bin " << k;
            EXPECT_NEAR(bins[k].imag(), want.imag(), 1e-9 * double(n)) << "bin " << k;
        }
        EXPECT_EQ(x, before);
    }
}

// A process whose loader finds a file of that name that is no library, first on its path:
// the transform is refused, naming the library and why, and nothing crashes.
TEST(FastFourier, ALibraryThatCannotBeLoadedIsRefusedByName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string place = folder.path().toStdString();
    std::ofstream(place + "/" + FftwLibraryName) << "no library\n";
    // The child is started afresh (not only forked), so its loader reads this path.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* old = std::getenv("LD_LIBRARY_PATH");
    const std::string kept = old ? old : "";
    ::setenv("LD_LIBRARY_PATH", place.c_str(), 1);
    EXPECT_EXIT(
        {
            std::vector<double> x(64, 1.0);
            try {
                RealSpectrum(x);
            } catch (const MeasurementError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                std::exit(e.Why() == MeasurementError::Kind::Refused ? 3 : 4);
            }
            std::exit(5);
        },
        testing::ExitedWithCode(3), "libfftw3\\.so\\.3 cannot be loaded: .*file too short");
    if (old) {
        ::setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    } else {
        ::unsetenv("LD_LIBRARY_PATH");
    }
}

} // namespace
