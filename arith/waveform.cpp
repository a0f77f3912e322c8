#include "arith/waveform.h"

#include "arith/harmonicmeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

// The waveform's own circle constant: a period must close on itself exactly. No degree is
// converted here, so the program's Pi has no part in it.
constexpr double TwoPi = 2 * std::numbers::pi;

bool ValidSpan(double frequencyHz, int periods) {
    return std::isfinite(frequencyHz) && frequencyHz > 0 && periods >= 1;
}

double MillisecondsAt(double phase, double frequencyHz) {
    return phase / (TwoPi * frequencyHz) * 1000;
}

// The harmonics 1 to K (K the highest nonzero order) scaled by 2^-exponent so that the largest
// part lies in [0.5, 1): the scaling is exact, and no sum of them comes near an overflow.
class ScaledHarmonics {
public:
    static std::optional<ScaledHarmonics> From(std::span<const MC> components) {
        ScaledHarmonics h;
        double largest = 0;
        for (std::size_t k = 1; k < components.size(); ++k) {
            const double re = components[k].Re();
            const double im = components[k].Im();
            if (!std::isfinite(re) || !std::isfinite(im)) {
                return std::nullopt;
            }
            largest = std::max({largest, std::fabs(re), std::fabs(im)});
        }
        std::frexp(largest, &h.exponent_);
        std::size_t highest = components.size();
        while (highest > 1 && components[highest - 1].Re() == 0 &&
               components[highest - 1].Im() == 0) {
            --highest;
        }
        for (std::size_t k = 1; k < highest; ++k) {
            h.re_.push_back(std::ldexp(components[k].Re(), -h.exponent_));
            h.im_.push_back(std::ldexp(components[k].Im(), -h.exponent_));
        }
        return h;
    }

    int HighestOrder() const { return static_cast<int>(re_.size()); }

    // sqrt(2) Re(sum of Xk e^(j k phase)), by Horner's rule in e^(j phase).
    double At(double phase) const {
        if (re_.empty()) {
            return 0;
        }
        const double c = std::cos(phase);
        const double s = std::sin(phase);
        double pr = 0;
        double pj = 0;
        for (std::size_t k = re_.size(); k-- > 0;) {
            const double r = pr + re_[k];
            const double i = pj + im_[k];
            pr = r * c - i * s;
            pj = r * s + i * c;
        }
        return std::numbers::sqrt2 * pr;
    }

    double Unscaled(double scaled) const { return std::ldexp(scaled, exponent_); }

    double Rms() const {
        double sum = 0;
        for (std::size_t k = 0; k < re_.size(); ++k) {
            sum = std::hypot(sum, std::hypot(re_[k], im_[k]));
        }
        return sum;
    }

    // An upper bound of |x''|: sqrt(2) times the sum of k^2 |Xk|.
    double CurvatureBound() const {
        double sum = 0;
        for (std::size_t k = 0; k < re_.size(); ++k) {
            const double order = static_cast<double>(k + 1);
            sum += order * order * std::hypot(re_[k], im_[k]);
        }
        return std::numbers::sqrt2 * sum;
    }

private:
    std::vector<double> re_;
    std::vector<double> im_;
    int exponent_ = 0;
};

struct PhasePeak {
    double phase = 0;
    double magnitude = 0;
};

// The largest |x| within [a, b], which holds one lobe of |x|, by golden-section search; the
// value is then exact to rounding, since |x| is flat at its top.
PhasePeak RefineLobe(const ScaledHarmonics& h, double a, double b) {
    const double ratio = std::numbers::phi - 1; // 1 / phi
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    double fc = std::fabs(h.At(c));
    double fd = std::fabs(h.At(d));
    for (int step = 0; step < 48; ++step) {
        if (fc >= fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = std::fabs(h.At(c));
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = std::fabs(h.At(d));
        }
    }
    return fc >= fd ? PhasePeak{c, fc} : PhasePeak{d, fd};
}

// The first phase in [0, 2 pi) of the largest |x|. The samples are 32 to a period of the
// highest order, so that each lobe of |x| spans many; a lobe is refined when its best sample
// comes within the curvature bound of the best sample of all, so no lobe that could hold the
// peak is passed over.
PhasePeak LargestMagnitude(const ScaledHarmonics& h) {
    const int count = 32 * h.HighestOrder();
    const double step = TwoPi / count;
    std::vector<double> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        samples[static_cast<std::size_t>(i)] = std::fabs(h.At(i * step));
    }
    const double bestSample = *std::max_element(samples.begin(), samples.end());
    const double margin = h.CurvatureBound() * step * step / 8;
    PhasePeak best;
    for (int i = 0; i < count; ++i) {
        const double here = samples[static_cast<std::size_t>(i)];
        const double before = samples[static_cast<std::size_t>((i + count - 1) % count)];
        const double after = samples[static_cast<std::size_t>((i + 1) % count)];
        if (here < before || here < after || here < bestSample - margin) {
            continue;
        }
        PhasePeak lobe = RefineLobe(h, (i - 1) * step, (i + 1) * step);
        // Keep the sample itself when the search found no more (a peak on a sample stays on it).
        if (lobe.magnitude <= here) {
            lobe = {i * step, here};
        }
        lobe.phase = std::fmod(lobe.phase + TwoPi, TwoPi);
        // Peaks equal to rounding are one height: the earliest stands.
        const bool higher = lobe.magnitude > best.magnitude * (1 + 1e-12);
        const bool equal = lobe.magnitude >= best.magnitude * (1 - 1e-12);
        if (higher || (equal && lobe.phase < best.phase)) {
            best = lobe;
        }
    }
    return best;
}

} // namespace

std::optional<double> WaveformValueAt(std::span<const MC> components, double phase) {
    const std::optional<ScaledHarmonics> h = ScaledHarmonics::From(components);
    if (!h || !std::isfinite(phase)) {
        return std::nullopt;
    }
    return h->Unscaled(h->At(phase));
}

std::vector<WaveformPoint> SampleWaveform(std::span<const MC> components, double frequencyHz,
                                          int periods, int points) {
    const std::optional<ScaledHarmonics> h = ScaledHarmonics::From(components);
    if (!h || !ValidSpan(frequencyHz, periods) || points < 2) {
        return {};
    }
    std::vector<WaveformPoint> samples(static_cast<std::size_t>(points));
    const double last = points - 1;
    for (int i = 0; i < points; ++i) {
        const double phase = TwoPi * periods * (i / last);
        samples[static_cast<std::size_t>(i)] = {MillisecondsAt(phase, frequencyHz),
                                                h->Unscaled(h->At(phase))};
    }
    return samples;
}

std::optional<WaveformPeak> FindWaveformPeak(std::span<const MC> components, double frequencyHz) {
    const std::optional<ScaledHarmonics> h = ScaledHarmonics::From(components);
    if (!h || !ValidSpan(frequencyHz, 1)) {
        return std::nullopt;
    }
    WaveformPeak result;
    if (h->HighestOrder() == 0) {
        return result;
    }
    const PhasePeak top = LargestMagnitude(*h);
    result.timeMs = MillisecondsAt(top.phase, frequencyHz);
    result.value = h->Unscaled(h->At(top.phase));
    result.peak = std::fabs(result.value);
    result.crestFactor = top.magnitude / h->Rms();
    return result;
}

std::optional<std::vector<SpectrumBar>> HarmonicSpectrum(std::span<const MC> components) {
    if (!ScaledHarmonics::From(components) || components.size() < 2) {
        return std::nullopt;
    }
    const double fundamental = HarmonicModulus(components[1]);
    if (fundamental == 0) {
        return std::nullopt;
    }
    std::vector<SpectrumBar> bars;
    bars.reserve(components.size() - 1);
    for (std::size_t k = 1; k < components.size(); ++k) {
        bars.push_back({static_cast<int>(k), HarmonicModulus(components[k]) / fundamental * 100});
    }
    return bars;
}
