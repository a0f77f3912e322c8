#include "measurements/harmonicfit.h"

#include "measurements/fastfourier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Complex = std::complex<double>;

// Factors a symmetric positive definite G (n x n, row major) in place into its Cholesky
// factor L (lower triangle); false when G is not positive definite enough to solve.
// The sum of a[k] b[k], k < count, in four running sums: the additions of one no longer wait
// on those of the others.
double Dot(const double* a, const double* b, size_t count) {
    double s[4] = {};
    size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        for (size_t l = 0; l < 4; ++l) {
            s[l] += a[k + l] * b[k + l];
        }
    }
    for (; k < count; ++k) {
        s[0] += a[k] * b[k];
    }
    return (s[0] + s[1]) + (s[2] + s[3]);
}

bool FactorCholesky(std::vector<double>& g, size_t n) {
    for (size_t j = 0; j < n; ++j) {
        const double* row = &g[j * n];
        double d = g[j * n + j] - Dot(row, row, j);
        if (!(d > 1e-12 * std::max(1.0, std::abs(g[j * n + j])))) {
            return false;
        }
        d = std::sqrt(d);
        g[j * n + j] = d;
        for (size_t i = j + 1; i < n; ++i) {
            g[i * n + j] = (g[i * n + j] - Dot(&g[i * n], row, j)) / d;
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

// sum[k] += x_0 p_0[k] + ... + x_3 p_3[k] for k < count, real parts (sum[0..count-1]) and
// imaginary (sum[count..2 count-1]) alike, lane l's parts at powers[2 l stride], [(2 l + 1)
// stride]: the samples' products added in their order.
void AddLanes(double* __restrict sum, const double* __restrict powers, size_t stride,
              size_t count, const std::array<double, 4>& x) {
    for (size_t part = 0; part < 2; ++part) {
        double* __restrict out = sum + part * count;
        const double* p0 = powers + (0 + part) * stride;
        const double* p1 = powers + (2 + part) * stride;
        const double* p2 = powers + (4 + part) * stride;
        const double* p3 = powers + (6 + part) * stride;
        for (size_t k = 0; k < count; ++k) {
            out[k] = out[k] + x[0] * p0[k] + x[1] * p1[k] + x[2] * p2[k] + x[3] * p3[k];
        }
    }
}

// Sums over the span of e^{j m theta} (m = 0..2M) and, for each channel, of x e^{j k theta}
// (k = 0..M): each sample's powers made once for every channel. Four samples side by side, so
// that their chains of powers, each waiting on its last product, run together and the sums
// run along the orders; each sum still takes the samples in their order. Without
// `angleSums`, only the channels' sums (powers up to M) are made.
void SumPowers(const FitSpan& span, const std::vector<const std::vector<double>*>& channels,
               double frequency, int orders, bool angleSums, std::vector<Complex>& s,
               std::vector<std::vector<Complex>>& r) {
    constexpr size_t Lanes = 4;
    const size_t m2 = 2 * static_cast<size_t>(orders);
    const size_t m1 = static_cast<size_t>(orders) + 1;
    const size_t stride = m2 + 1;
    std::vector<double> sums(2 * stride);                  // re, then im
    std::vector<double> channelSums(2 * m1 * channels.size()); // each channel's re, then im
    std::vector<double> powers(2 * Lanes * stride);        // lane l: re at 2l, im at 2l + 1
    const double w = 2 * std::numbers::pi * frequency;
    for (size_t n = span.first; n < span.last; n += Lanes) {
        // A lane past the span's end has no powers, and its sample counts nothing.
        const size_t lanes = std::min(Lanes, span.last - n);
        double zRe[Lanes], zIm[Lanes], pRe[Lanes], pIm[Lanes];
        for (size_t l = 0; l < Lanes; ++l) {
            const Complex z = l < lanes ? std::polar(1.0, w * ((*span.times)[n + l] + span.skew -
                                                               span.origin))
                                        : Complex();
            zRe[l] = z.real();
            zIm[l] = z.imag();
            pRe[l] = l < lanes ? 1 : 0;
            pIm[l] = 0;
        }
        for (size_t m = 0; m < (angleSums ? stride : m1); ++m) {
            for (size_t l = 0; l < Lanes; ++l) {
                powers[(2 * l) * stride + m] = pRe[l];
                powers[(2 * l + 1) * stride + m] = pIm[l];
                const double re = pRe[l] * zRe[l] - pIm[l] * zIm[l];
                pIm[l] = pRe[l] * zIm[l] + pIm[l] * zRe[l];
                pRe[l] = re;
            }
        }
        if (angleSums) {
            AddLanes(sums.data(), powers.data(), stride, stride, {1, 1, 1, 1});
        }
        for (size_t c = 0; c < channels.size(); ++c) {
            std::array<double, Lanes> x{};
            for (size_t l = 0; l < lanes; ++l) {
                x[l] = (*channels[c])[n + l];
            }
            AddLanes(channelSums.data() + 2 * m1 * c, powers.data(), stride, m1, x);
        }
    }
    if (angleSums) {
        s.resize(stride);
        for (size_t m = 0; m < stride; ++m) {
            s[m] = Complex(sums[m], sums[stride + m]);
        }
    }
    r.assign(channels.size(), std::vector<Complex>(m1));
    for (size_t c = 0; c < channels.size(); ++c) {
        const double* sum = channelSums.data() + 2 * m1 * c;
        for (size_t k = 0; k < m1; ++k) {
            r[c][k] = Complex(sum[k], sum[m1 + k]);
        }
    }
}

// The sums of e^{j m theta} (m = 0..2M) over the span when its samples are evenly spaced (one
// sample rate): the angles theta_0 + i phi, i < N, sum to the geometric series
// e^{j m (theta_0 + (N - 1) phi / 2)} sin(m N phi / 2) / sin(m phi / 2). None when they are
// not evenly spaced, or a denominator is too small to trust (an order near the sampling rate).
std::optional<std::vector<Complex>> EvenAngleSums(const FitSpan& span, double frequency,
                                                  int orders) {
    const std::vector<double>& t = *span.times;
    const size_t count = span.last - span.first;
    const double step = (t[span.last - 1] - t[span.first]) / double(count - 1);
    if (!(step > 0) || !std::isfinite(step)) {
        return std::nullopt;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!(std::abs(t[span.first + i] - (t[span.first] + double(i) * step)) <= 1e-9 * step)) {
            return std::nullopt;
        }
    }
    const double w = 2 * std::numbers::pi * frequency;
    const double theta0 = w * (t[span.first] + span.skew - span.origin);
    const double phi = w * step;
    const size_t m2 = 2 * static_cast<size_t>(orders);
    std::vector<Complex> s(m2 + 1);
    s[0] = double(count);
    for (size_t m = 1; m <= m2; ++m) {
        const double half = 0.5 * double(m) * phi;
        const double denominator = std::sin(half);
        if (!(std::abs(denominator) >= 1e-6)) {
            return std::nullopt;
        }
        s[m] = std::polar(std::sin(double(count) * half) / denominator,
                          double(m) * theta0 + double(count - 1) * half);
    }
    return s;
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
    std::optional<std::vector<Complex>> even = EvenAngleSums(span, frequency, orders);
    std::vector<Complex> s;
    std::vector<std::vector<Complex>> r;
    SumPowers(span, channels, frequency, orders, !even, s, r);
    if (even) {
        s = std::move(*even);
    }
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

// Samples first..last-1, their mean removed, times a Hann window.
std::vector<double> HannWindowed(const std::vector<double>& values, size_t first, size_t last) {
    const size_t n = last - first;
    double mean = 0;
    for (size_t i = 0; i < n; ++i) {
        mean += values[first + i] / static_cast<double>(n);
    }
    std::vector<double> y(n);
    for (size_t i = 0; i < n; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n));
        y[i] = (values[first + i] - mean) * hann;
    }
    return y;
}

// |Y_k| for k = from..from+Lanes-1 (none past `hi`) of the transform of `y` zero padded to
// `padded` points, bin by bin (Goertzel), the bins' recurrences side by side; the next bin.
template <size_t Lanes>
size_t GoertzelPass(const std::vector<double>& y, size_t padded, size_t from, size_t hi,
                    std::vector<double>& magnitudes) {
    double w[Lanes];
    double c[Lanes];
    double s1[Lanes] = {};
    double s2[Lanes] = {};
    for (size_t l = 0; l < Lanes; ++l) {
        w[l] = 2 * std::numbers::pi * double(from + l) / double(padded);
        c[l] = 2 * std::cos(w[l]);
    }
    for (const double x : y) {
        for (size_t l = 0; l < Lanes; ++l) {
            const double s0 = x + c[l] * s1[l] - s2[l];
            s2[l] = s1[l];
            s1[l] = s0;
        }
    }
    // Y_k = e^{jw(n-1)} (s1 - e^{-jw} s2): its size is that of the bracket.
    for (size_t l = 0; l < Lanes && from + l <= hi; ++l) {
        magnitudes.push_back(std::abs(s1[l] - std::polar(1.0, -w[l]) * s2[l]));
    }
    return from + Lanes;
}

// |Y_k| for k = lo..hi of the transform of `y` zero padded to `padded` points. A band of a
// few dozen bins is evaluated bin by bin (Goertzel), which costs less than planning a
// transform; a wide one by a fast transform (FFTW).
std::vector<double> BandMagnitudes(const std::vector<double>& y, size_t padded, size_t lo,
                                   size_t hi) {
    std::vector<double> magnitudes;
    magnitudes.reserve(hi - lo + 1);
    if (hi - lo + 1 <= 256) {
        // Many bins in each pass over the samples, whose recurrences then run side by side;
        // a few for the band's last ones.
        for (size_t k = lo; k <= hi;) {
            const size_t left = hi - k + 1;
            k = left > 8   ? GoertzelPass<16>(y, padded, k, hi, magnitudes)
                : left > 4 ? GoertzelPass<8>(y, padded, k, hi, magnitudes)
                           : GoertzelPass<4>(y, padded, k, hi, magnitudes);
        }
        return magnitudes;
    }
    std::vector<double> in(padded, 0.0);
    std::copy(y.begin(), y.end(), in.begin());
    const std::vector<std::complex<double>> out = RealSpectrum(in);
    for (size_t k = lo; k <= hi; ++k) {
        magnitudes.push_back(std::abs(out[k]));
    }
    return magnitudes;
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
        padded *= 2;
    }
    const std::vector<double> y = HannWindowed(values, first, last);
    // The power of bins 1 to padded/2 from the samples themselves (Parseval): the sum over
    // every bin, less bin 0, with bin padded/2 counted once.
    double squares = 0;
    double sum = 0;
    double alternating = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        squares += y[i] * y[i];
        sum += y[i];
        alternating += i % 2 == 0 ? y[i] : -y[i];
    }
    const double total =
        0.5 * (double(padded) * squares - sum * sum + alternating * alternating);
    const double bin = rate / static_cast<double>(padded);
    const double top = static_cast<double>(padded / 2);
    const double from = std::max(1.0, std::ceil(low / bin));
    const double to = std::min(top, std::floor(high / bin));
    if (!(from <= to)) {
        return 0;
    }
    double band = 0;
    for (const double m : BandMagnitudes(y, padded, size_t(from), size_t(to))) {
        band += m * m;
    }
    const double share = band / total;
    return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0;
}

std::optional<SpectralPeak> LargestPeak(const std::vector<double>& values, size_t first, size_t last,
                                double rate, double low, double high, size_t padding) {
    const size_t n = last - first;
    if (n < 8) {
        return std::nullopt;
    }
    size_t padded = 1;
    while (padded < padding * n) {
        padded *= 2;
    }
    const double bin = rate / static_cast<double>(padded);
    const double top = static_cast<double>(padded / 2 - 1);
    if (!(low / bin <= top) || !(high / bin >= 1)) {
        return std::nullopt; // the range lies outside what the samples show
    }
    const size_t lo = static_cast<size_t>(std::max(1.0, std::ceil(low / bin)));
    const size_t hi = static_cast<size_t>(std::min(top, std::floor(high / bin)));
    if (lo > hi) {
        return std::nullopt;
    }
    // The band and a bin either side of it, for the peak's parabola.
    const std::vector<double> band =
        BandMagnitudes(HannWindowed(values, first, last), padded, lo - 1, hi + 1);
    const auto magnitude = [&](size_t k) { return band[k - (lo - 1)]; };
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
    return SpectralPeak{(static_cast<double>(peak) + std::clamp(shift, -0.5, 0.5)) * bin, best,
                        magnitude(peak - 1) < best && magnitude(peak + 1) < best};
}

std::optional<double> CoarseFrequency(const std::vector<double>& values, size_t first, size_t last,
                                      double rate, double low, double high) {
    const std::optional<SpectralPeak> peak = LargestPeak(values, first, last, rate, low, high);
    return peak ? std::optional<double>(peak->frequency) : std::nullopt;
}
