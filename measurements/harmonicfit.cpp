#include "measurements/harmonicfit.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

namespace {

using Complex = std::complex<double>;

// Factors a symmetric positive definite G (n x n, row major) in place into its Cholesky
// factor L (lower triangle); false when G is not positive definite enough to solve.
bool FactorCholesky(std::vector<double>& g, size_t n) {
    for (size_t j = 0; j < n; ++j) {
        double d = g[j * n + j];
        for (size_t k = 0; k < j; ++k) {
            d -= g[j * n + k] * g[j * n + k];
        }
        if (!(d > 1e-12 * std::max(1.0, std::abs(g[j * n + j])))) {
            return false;
        }
        d = std::sqrt(d);
        g[j * n + j] = d;
        for (size_t i = j + 1; i < n; ++i) {
            double s = g[i * n + j];
            for (size_t k = 0; k < j; ++k) {
                s -= g[i * n + k] * g[j * n + k];
            }
            g[i * n + j] = s / d;
        }
    }
    return true;
}

// Solves L L^T u = r in place with the factor of FactorCholesky.
void SolveFactored(const std::vector<double>& g, std::vector<double>& r, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        double s = r[i];
        for (size_t k = 0; k < i; ++k) {
            s -= g[i * n + k] * r[k];
        }
        r[i] = s / g[i * n + i];
    }
    for (size_t i = n; i-- > 0;) {
        double s = r[i];
        for (size_t k = i + 1; k < n; ++k) {
            s -= g[k * n + i] * r[k];
        }
        r[i] = s / g[i * n + i];
    }
}

// Sums over the span of e^{j m theta} (m = 0..2M) and, for each channel, of x e^{j k theta}
// (k = 0..M): each sample's powers made once for every channel.
void SumPowers(const FitSpan& span, const std::vector<const std::vector<double>*>& channels,
               double frequency, int orders, std::vector<Complex>& s,
               std::vector<std::vector<Complex>>& r) {
    const size_t m2 = 2 * static_cast<size_t>(orders);
    const size_t m1 = static_cast<size_t>(orders) + 1;
    s.assign(m2 + 1, Complex());
    r.assign(channels.size(), std::vector<Complex>(m1));
    std::vector<Complex> powers(m2 + 1);
    const double w = 2 * std::numbers::pi * frequency;
    for (size_t n = span.first; n < span.last; ++n) {
        const Complex z = std::polar(1.0, w * ((*span.times)[n] + span.skew - span.origin));
        Complex p = 1;
        for (size_t m = 0; m <= m2; ++m) {
            powers[m] = p;
            s[m] += p;
            p *= z;
        }
        for (size_t c = 0; c < channels.size(); ++c) {
            const double x = (*channels[c])[n];
            std::vector<Complex>& sums = r[c];
            for (size_t k = 0; k < m1; ++k) {
                sums[k] += x * powers[k];
            }
        }
    }
}

// The Gram matrix of the basis 1, cos(k theta), sin(k theta) over the span, from the sums of
// single angles that its products turn into.
std::vector<double> GramMatrix(const std::vector<Complex>& s, size_t unknowns) {
    const auto c = [&](long m) { return s[static_cast<size_t>(std::abs(m))].real(); };
    const auto sn = [&](long m) {
        return m >= 0 ? s[static_cast<size_t>(m)].imag() : -s[static_cast<size_t>(-m)].imag();
    };
    const auto order = [](size_t i) { return static_cast<long>((i + 1) / 2); };
    const auto isSine = [](size_t i) { return i > 0 && i % 2 == 0; };
    std::vector<double> g(unknowns * unknowns);
    for (size_t i = 0; i < unknowns; ++i) {
        const long k = order(i);
        for (size_t j = 0; j < unknowns; ++j) {
            const long l = order(j);
            double v = 0;
            if (!isSine(i) && !isSine(j)) {
                v = 0.5 * (c(k - l) + c(k + l));
            } else if (isSine(i) && isSine(j)) {
                v = 0.5 * (c(k - l) - c(k + l));
            } else if (!isSine(i)) { // cos k, sin l
                v = 0.5 * (sn(l + k) + sn(l - k));
            } else { // sin k, cos l
                v = 0.5 * (sn(k + l) + sn(k - l));
            }
            g[i * unknowns + j] = v;
        }
    }
    return g;
}

} // namespace

std::optional<std::vector<Complex>> FitHarmonics(const FitSpan& span, double frequency,
                                                 int orders) {
    std::optional<std::vector<std::vector<Complex>>> fitted =
        FitHarmonicsTogether(span, {span.values}, frequency, orders);
    if (!fitted) {
        return std::nullopt;
    }
    return std::move(fitted->front());
}

std::optional<std::vector<std::vector<Complex>>>
FitHarmonicsTogether(const FitSpan& span, const std::vector<const std::vector<double>*>& channels,
                     double frequency, int orders) {
    const size_t unknowns = 2 * static_cast<size_t>(orders) + 1;
    if (span.last < span.first + unknowns) {
        return std::nullopt;
    }
    std::vector<Complex> s;
    std::vector<std::vector<Complex>> r;
    SumPowers(span, channels, frequency, orders, s, r);
    std::vector<double> g = GramMatrix(s, unknowns);
    if (!FactorCholesky(g, unknowns)) {
        return std::nullopt;
    }
    std::vector<std::vector<Complex>> fitted;
    for (const std::vector<Complex>& sums : r) {
        std::vector<double> u(unknowns);
        u[0] = sums[0].real();
        for (int k = 1; k <= orders; ++k) {
            u[2 * size_t(k) - 1] = sums[size_t(k)].real();
            u[2 * size_t(k)] = sums[size_t(k)].imag();
        }
        SolveFactored(g, u, unknowns);
        std::vector<Complex> phasors(static_cast<size_t>(orders) + 1);
        phasors[0] = u[0];
        for (int k = 1; k <= orders; ++k) {
            phasors[size_t(k)] = Complex(u[2 * size_t(k) - 1], -u[2 * size_t(k)]);
        }
        fitted.push_back(std::move(phasors));
    }
    return fitted;
}

namespace {

// The transform's plans, one a size, given back at the program's end.
struct KeptPlans {
    std::map<size_t, fftw_plan> bySize;
    KeptPlans() = default;
    KeptPlans(const KeptPlans&) = delete;
    KeptPlans& operator=(const KeptPlans&) = delete;
    ~KeptPlans() {
        for (const auto& [size, plan] : bySize) {
            fftw_destroy_plan(plan);
        }
    }
};

// The Hann-windowed spectrum of samples first..last-1 (their mean removed), zero padded to
// `padded` points.
std::vector<fftw_complex> HannSpectrum(const std::vector<double>& values, size_t first,
                                       size_t last, size_t padded) {
    const size_t n = last - first;
    std::vector<double> in(padded, 0.0);
    double mean = 0;
    for (size_t i = 0; i < n; ++i) {
        mean += values[first + i] / static_cast<double>(n);
    }
    for (size_t i = 0; i < n; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n));
        in[i] = (values[first + i] - mean) * hann;
    }
    std::vector<fftw_complex> out(padded / 2 + 1);
    // FFTW's planner is not reentrant; records analysed side by side take turns. A plan is
    // made once for each size (for any arrays) and kept: the channels of a record share one.
    static std::mutex planner;
    static KeptPlans plans;
    std::lock_guard lock(planner);
    fftw_plan& plan = plans.bySize[padded];
    if (!plan) {
        plan = fftw_plan_dft_r2c_1d(static_cast<int>(padded), in.data(), out.data(),
                                    FFTW_ESTIMATE | FFTW_UNALIGNED);
    }
    fftw_execute_dft_r2c(plan, in.data(), out.data());
    return out;
}

} // namespace

double BandShare(const std::vector<double>& values, size_t first, size_t last, double rate,
                 double low, double high) {
    if (last < first + 8 || !(rate > 0)) {
        return 0;
    }
    for (size_t i = first; i < last; ++i) {
        if (!std::isfinite(values[i])) {
            return 0;
        }
    }
    size_t padded = 1;
    while (padded < last - first) {
        padded *= 2; // a size the transform is fastest at, the same for every channel
    }
    const std::vector<fftw_complex> out = HannSpectrum(values, first, last, padded);
    const double bin = rate / static_cast<double>(padded);
    double band = 0;
    double total = 0;
    for (size_t k = 1; k < out.size(); ++k) {
        const double power = out[k][0] * out[k][0] + out[k][1] * out[k][1];
        total += power;
        const double f = static_cast<double>(k) * bin;
        if (f >= low && f <= high) {
            band += power;
        }
    }
    const double share = band / total;
    return std::isfinite(share) ? share : 0;
}

std::optional<double> CoarseFrequency(const std::vector<double>& values, size_t first, size_t last,
                                      double rate, double low, double high) {
    const size_t n = last - first;
    if (n < 8) {
        return std::nullopt;
    }
    size_t padded = 1;
    while (padded < 4 * n) {
        padded *= 2;
    }
    const std::vector<fftw_complex> out = HannSpectrum(values, first, last, padded);
    const double bin = rate / static_cast<double>(padded);
    const double top = static_cast<double>(out.size() - 2);
    if (!(low / bin <= top) || !(high / bin >= 1)) {
        return std::nullopt; // the range lies outside what the samples show
    }
    const size_t lo = static_cast<size_t>(std::max(1.0, std::ceil(low / bin)));
    const size_t hi = static_cast<size_t>(std::min(top, std::floor(high / bin)));
    const auto magnitude = [&](size_t k) { return std::hypot(out[k][0], out[k][1]); };
    size_t peak = 0;
    double best = 0;
    for (size_t k = lo; k <= hi; ++k) {
        if (magnitude(k) > best) {
            best = magnitude(k);
            peak = k;
        }
    }
    if (peak == 0 || best <= 0) {
        return std::nullopt;
    }
    const double a = std::log(std::max(magnitude(peak - 1), 1e-300));
    const double b = std::log(best);
    const double c = std::log(std::max(magnitude(peak + 1), 1e-300));
    const double denominator = a - 2 * b + c;
    const double shift = denominator < 0 ? 0.5 * (a - c) / denominator : 0;
    return (static_cast<double>(peak) + std::clamp(shift, -0.5, 0.5)) * bin;
}
