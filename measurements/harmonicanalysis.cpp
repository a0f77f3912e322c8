#include "measurements/harmonicanalysis.h"
#include "measurements/harmonicfit.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The messages of this file, for translation.
class HarmonicAnalysisText {
    Q_DECLARE_TR_FUNCTIONS(HarmonicAnalysisText)
};

QString Figure(double value) {
    return QString::number(value, 'g', 10);
}

// The orders fitted beside the ones asked for, so that the harmonics above N do not leak into
// those below.
constexpr int FittedOrders = 50;

struct Window {
    size_t first = 0;
    size_t count = 0; // samples in the record from `first` on
    size_t held = 0;  // samples the series holds; fewer than first + count in a part of a record
    double origin = 0;
    double start = 0; // origin in seconds from the record's first sample
    double rate = 0;
    double available = 0; // seconds from origin to one sample after the last
};

Window FindWindow(const SampleSeries& series, double start) {
    const std::vector<double>& times = *series.times;
    const SampleSeries::Part whole{0, times.size(), times.empty() ? 0 : times.back()};
    const SampleSeries::Part& record = series.part ? *series.part : whole;
    if (record.samples < 2) {
        ThrowRefused(
            HarmonicAnalysisText::tr("The record holds %1 samples; at least two are needed")
                .arg(record.samples));
    }
    const double front = series.part ? 0 : times.front();
    const double end = record.end - front;
    if (!(start >= 0) || start > end) {
        ThrowRefused(
            HarmonicAnalysisText::tr("The window's start %1 s lies outside the record (0 to %2 s)")
                .arg(Figure(start), Figure(end)));
    }
    Window window;
    const double target = front + start;
    window.first =
        static_cast<size_t>(std::lower_bound(times.begin(), times.end(),
                                             target - 1e-9 * std::max(1.0, std::abs(target))) -
                            times.begin());
    if (series.part && ((window.first == 0 && record.offset > 0) || window.first == times.size())) {
        throw MoreSamplesNeeded(); // the window may begin outside the part held
    }
    window.held = times.size();
    window.count = record.samples - record.offset - window.first;
    window.origin = times[window.first];
    window.start = window.origin - front;
    window.rate = window.count > 1
                      ? static_cast<double>(window.count - 1) / (record.end - window.origin)
                      : static_cast<double>(record.samples - 1) / end;
    if (!std::isfinite(window.rate) || !(window.rate > 0) || !std::isfinite(record.end)) {
        ThrowRefused(HarmonicAnalysisText::tr(
            "The record's sample times do not advance evenly enough to analyse"));
    }
    window.available = record.end - window.origin + 1 / window.rate;
    return window;
}

// `end` (one past the last sample looked at), when the series holds the samples up to it.
size_t Held(const Window& window, size_t end) {
    if (end > window.held) {
        throw MoreSamplesNeeded();
    }
    return end;
}

size_t EndOfSpan(const SampleSeries& series, const Window& window, double seconds) {
    const std::vector<double>& times = *series.times;
    const double end = window.origin + seconds - 1e-6 / window.rate;
    const auto at =
        static_cast<size_t>(std::lower_bound(times.begin() + long(window.first), times.end(), end) -
                            times.begin());
    if (at == window.held && window.held < window.first + window.count) {
        throw MoreSamplesNeeded(); // the record's next samples, not held, may lie in the span
    }
    return at;
}

// The channel that carries the frequency best over samples first..last-1: the voltage with
// the most of its alternating content near the nominal frequency, or, where no voltage is
// mostly fundamental, any channel that has the most (shares, not sizes, since the units
// differ). A neutral current of mostly third harmonic never sets the frequency while a phase
// voltage is in the record.
// Only a source whose values are all there up to `checked` is taken (the estimate's second and
// the window at the lowest frequency searched).
FrequencySource ChooseSource(const SampleSeries& series, size_t first, size_t last, size_t checked,
                             double rate, double nominal) {
    std::vector<FrequencySource> sources = series.sources;
    if (sources.empty()) {
        for (size_t c = 0; c < series.channels.size(); ++c) {
            sources.push_back({series.channels[c], series.skews[c], false});
        }
    }
    const FrequencySource* best = nullptr;
    const FrequencySource* bestVoltage = nullptr;
    double bestShare = -1;
    double bestVoltageShare = -1;
    for (const FrequencySource& source : sources) {
        const std::vector<double>& x = *source.values;
        if (!std::all_of(x.begin() + long(first), x.begin() + long(checked),
                         [](double v) { return std::isfinite(v); })) {
            continue;
        }
        const double share =
            BandShare(*source.values, first, last, rate, 0.8 * nominal, 1.2 * nominal);
        if (share > bestShare) {
            bestShare = share;
            best = &source;
        }
        if (source.voltage && share > bestVoltageShare) {
            bestVoltageShare = share;
            bestVoltage = &source;
        }
    }
    if (bestVoltage && bestVoltageShare >= 0.5) {
        return *bestVoltage;
    }
    // With none whole, the first analysed channel, whose missing values are refused later.
    return best ? *best : FrequencySource{series.channels.front(), series.skews.front(), false};
}

FitSpan Span(const SampleSeries& series, size_t channel, size_t first, size_t last, double origin) {
    return FitSpan{series.times, series.channels[channel], first,
                   last,         series.skews[channel],    origin};
}

FitSpan Span(const SampleSeries& series, const FrequencySource& source, size_t first, size_t last,
             double origin) {
    return FitSpan{series.times, source.values, first, last, source.skew, origin};
}

// Each half of the window fitted at `frequency`: the fundamental's turn between them says how
// far the frequency is off. Repeated until it no longer moves.
double RefineFrequency(const SampleSeries& series, const Window& window,
                       const FrequencySource& channel, double frequency, int cycles, int orders) {
    for (int step = 0; step < 30; ++step) {
        const double half = 0.5 * cycles / frequency;
        const size_t middle = EndOfSpan(series, window, half);
        const size_t end = EndOfSpan(series, window, 2 * half);
        const auto first = FitHarmonics(Span(series, channel, window.first, middle, window.origin),
                                        frequency, orders);
        const auto second =
            FitHarmonics(Span(series, channel, middle, end, window.origin), frequency, orders);
        if (!first || !second || std::abs((*first)[1]) == 0 || std::abs((*second)[1]) == 0) {
            return frequency;
        }
        const double turn = std::arg((*second)[1] / (*first)[1]);
        const double change = turn / (2 * std::numbers::pi * half);
        if (!std::isfinite(change)) {
            return frequency; // a missing value of the source beyond what was checked
        }
        frequency += change;
        if (std::abs(change) < 1e-10 * frequency) {
            break;
        }
    }
    return frequency;
}

void CheckValues(const SampleSeries& series, size_t first, size_t last) {
    const size_t offset = series.part ? series.part->offset : 0;
    for (size_t c = 0; c < series.channels.size(); ++c) {
        const std::vector<double>& x = *series.channels[c];
        for (size_t n = first; n < last; ++n) {
            if (!std::isfinite(x[n])) {
                ThrowRefused(HarmonicAnalysisText::tr(
                                 "Channel %1 has no value at sample %2, inside the window")
                                 .arg(series.names[c])
                                 .arg(offset + n + 1));
            }
        }
    }
}

// The samples the first estimate looks at: a second of the record at most, and never more than
// a transform of a few megabytes.
double EstimateSpan(const Window& window) {
    return std::min(window.rate + 1, double(1 << 18));
}

// A record whose strongest component near the band lies outside it (a line at 30 Hz called
// 50 Hz) is refused: the band's largest bin would be its flank, or a harmonic, and the
// frequency found wrong without a word. The ranges either side are searched apart from the
// band, each a few dozen bins, rather than all at once by a transform of the whole span, at
// about the samples' own resolution: a fundamental there stands far above the band's flank,
// and bins four times as fine would only cost the time four times over.
void CheckBand(const std::vector<double>& values, const Window& window, size_t span,
               double nominal, const std::optional<SpectralPeak>& band, SpectrumAsker asker) {
    for (const auto [low, high] : {std::pair{0.4, 0.8}, std::pair{1.2, 1.6}}) {
        const std::optional<SpectralPeak> side = LargestPeak(
            values, window.first, window.first + span, window.rate, low * nominal, high * nominal,
            1);
        if (!side || !side->inside || (band && side->magnitude <= band->magnitude)) {
            continue;
        }
        const QString text =
            asker == SpectrumAsker::Dialog
                ? HarmonicAnalysisText::tr("The record's strongest component lies near %1 Hz, "
                                           "outside %2 to %3 Hz around its nominal %4 Hz: give "
                                           "the record's frequency in Nominal frequency.")
                : HarmonicAnalysisText::tr("The record's strongest component lies near %1 Hz, "
                                           "outside %2 to %3 Hz around its nominal %4 Hz: give "
                                           "the record's frequency (--frequency HZ)");
        ThrowRefused(text.arg(Figure(std::round(side->frequency * 10) / 10),
                              Figure(0.8 * nominal), Figure(1.2 * nominal), Figure(nominal)));
    }
}

double EstimateFrequency(const SampleSeries& series, const Window& window, double nominal,
                         const FrequencySource& reference, SpectrumAsker asker,
                         RecordSpectrum& result) {
    const size_t span = std::min(window.count, static_cast<size_t>(EstimateSpan(window)));
    CheckValues(series, window.first, Held(window, window.first + span));
    const std::optional<SpectralPeak> coarse =
        LargestPeak(*reference.values, window.first, window.first + span, window.rate,
                    0.8 * nominal, 1.2 * nominal);
    CheckBand(*reference.values, window, span, nominal, coarse, asker);
    if (!coarse) {
        result.warnings << HarmonicAnalysisText::tr(
                               "No component near %1 Hz to estimate the frequency from; the "
                               "window is synchronised to %1 Hz")
                               .arg(Figure(nominal));
        return nominal;
    }
    return coarse->frequency;
}

int WindowCycles(const Window& window, double frequency, int asked, RecordSpectrum& result) {
    const int whole =
        static_cast<int>(std::min(std::floor(window.available * frequency + 1e-9), 1e9));
    if (whole >= asked) {
        return asked;
    }
    if (whole < 1) {
        ThrowRefused(HarmonicAnalysisText::tr(
                         "The record is too short: %1 s from the window's start, less than a "
                         "cycle at %2 Hz")
                         .arg(Figure(window.available), Figure(result.nominal)));
    }
    result.warnings << HarmonicAnalysisText::tr(
                           "The record holds only %1 whole cycles from %2 s; the window is %1 "
                           "cycles instead of %3")
                           .arg(whole)
                           .arg(Figure(window.start))
                           .arg(asked);
    return whole;
}

// Every channel fitted over the window, those of one skew together; RMS phasors 0 to `asked`.
std::vector<std::vector<std::complex<double>>> FitChannels(const SampleSeries& series,
                                                           const Window& window, size_t end,
                                                           double frequency, int orders,
                                                           int asked) {
    std::vector<std::vector<std::complex<double>>> channels(series.channels.size());
    std::vector<bool> done(series.channels.size());
    for (size_t c = 0; c < series.channels.size(); ++c) {
        if (done[c]) {
            continue;
        }
        std::vector<size_t> together;
        std::vector<const std::vector<double>*> values;
        for (size_t d = c; d < series.channels.size(); ++d) {
            if (!done[d] && series.skews[d] == series.skews[c]) {
                together.push_back(d);
                values.push_back(series.channels[d]);
                done[d] = true;
            }
        }
        const auto fitted = FitHarmonicsTogether(Span(series, c, window.first, end, window.origin),
                                                 values, frequency, orders);
        if (!fitted) {
            ThrowRefused(
                HarmonicAnalysisText::tr("The window holds %1 samples, too few for orders 0 to %2")
                    .arg(end - window.first)
                    .arg(asked));
        }
        for (size_t i = 0; i < together.size(); ++i) {
            const std::vector<std::complex<double>>& peaks = (*fitted)[i];
            if (!std::all_of(peaks.begin(), peaks.end(), [](std::complex<double> z) {
                    return std::isfinite(z.real()) && std::isfinite(z.imag());
                })) {
                ThrowRefused(
                    HarmonicAnalysisText::tr("Channel %1 holds values too large to analyse")
                        .arg(series.names[together[i]]));
            }
            std::vector<std::complex<double>>& rms = channels[together[i]];
            rms.resize(static_cast<size_t>(asked) + 1);
            rms[0] = peaks[0];
            for (int k = 1; k <= asked; ++k) {
                rms[size_t(k)] = peaks[size_t(k)] / std::numbers::sqrt2;
            }
        }
    }
    return channels;
}

} // namespace

int HighestResolvedOrder(double sampleRate, double frequency) {
    if (!(sampleRate > 0) || !(frequency > 0)) {
        return 0;
    }
    const double half = std::ceil(sampleRate / (2 * frequency) - 1e-9);
    return std::max(0, static_cast<int>(std::min(half, 1e6)) - 1);
}

RecordSpectrum AnalyseSamples(const SampleSeries& series, const SpectrumRequest& request) {
    RecordSpectrum result;
    result.nominal = request.nominal > 0 ? request.nominal : series.nominal;
    if (!(result.nominal > 0)) {
        ThrowRefused(request.asker == SpectrumAsker::Dialog
                         ? HarmonicAnalysisText::tr("The record names no line frequency: give "
                                                    "the nominal one in Nominal frequency.")
                         : HarmonicAnalysisText::tr("The record names no line frequency: give "
                                                    "the nominal one (--frequency HZ)"));
    }
    const Window window = FindWindow(series, request.start);
    result.start = window.start;
    result.sampleRate = window.rate;
    const int resolved = HighestResolvedOrder(window.rate, result.nominal);
    if (request.orders > resolved) {
        // The runner puts the file's name before its refusals, the dialog says whole sentences.
        const QString text =
            request.asker == SpectrumAsker::Dialog
                ? HarmonicAnalysisText::tr("Highest order N asks for more than the record "
                                           "resolves: orders up to %1 (%2 samples a second at "
                                           "%3 Hz).")
                : HarmonicAnalysisText::tr(
                      "the record resolves orders up to %1 (%2 samples a second at %3 Hz)");
        ThrowRefused(text.arg(resolved).arg(Figure(window.rate), Figure(result.nominal)));
    }
    const int asked = request.cycles > 0 ? request.cycles : (result.nominal >= 55 ? 12 : 10);
    // Over the window at the nominal frequency: where the frequency is estimated.
    const double nominalWindow =
        std::min(window.rate * asked / result.nominal + 1, double(1 << 20));
    const size_t checked = std::min(
        window.count, static_cast<size_t>(std::max(EstimateSpan(window), 1.25 * nominalWindow)));
    const FrequencySource reference = ChooseSource(
        series, window.first,
        Held(window, window.first + std::min(window.count, size_t(nominalWindow))),
        Held(window, window.first + checked), window.rate, result.nominal);
    WindowCycles(window, result.nominal, 1, result); // less than a cycle is refused at once
    double frequency =
        EstimateFrequency(series, window, result.nominal, reference, request.asker, result);
    result.cycles = WindowCycles(window, frequency, asked, result);
    const int fitted = std::min(FittedOrders, HighestResolvedOrder(window.rate, frequency));
    const int estimating = std::max(
        1, static_cast<int>(std::min<double>(fitted, window.rate / frequency * result.cycles / 8)));
    frequency = RefineFrequency(series, window, reference, frequency, result.cycles, estimating);
    result.cycles = WindowCycles(window, frequency, result.cycles, result);
    result.frequency = frequency;
    result.samplesPerCycle = window.rate / frequency;
    result.orders = request.orders;
    const size_t end = EndOfSpan(series, window, result.cycles / frequency);
    CheckValues(series, window.first, end);
    const int orders =
        std::max(request.orders, std::min(fitted, static_cast<int>(end - window.first - 1) / 2));
    result.channels = FitChannels(series, window, end, frequency, orders, request.orders);
    return result;
}

namespace {

// The times of a record's samples at its sample rates, seconds from its first sample, asked
// for in rising order.
class RateClock {
public:
    explicit RateClock(const std::vector<SampleRate>& rates) : rates_(rates) {}
    double Time(qint64 n) {
        while (rate_ + 1 < rates_.size() && n >= rates_[rate_].lastSample) {
            origin_ += double(rates_[rate_].lastSample - firstOfRate_) / rates_[rate_].rate;
            firstOfRate_ = rates_[rate_].lastSample;
            ++rate_;
        }
        return origin_ + double(n - firstOfRate_) / rates_[rate_].rate;
    }

private:
    const std::vector<SampleRate>& rates_;
    double origin_ = 0;
    qint64 firstOfRate_ = 0;
    size_t rate_ = 0;
};

} // namespace

std::vector<double> SampleTimes(const ComtradeConfig& config, const ComtradeSamples& samples) {
    if (config.rates.empty()) {
        std::vector<double> times = samples.times;
        const double first = times.empty() ? 0 : times.front();
        for (double& t : times) {
            t -= first;
        }
        return times;
    }
    const size_t count = samples.values.empty() ? 0 : samples.values.front().size();
    std::vector<double> times(count);
    RateClock clock(config.rates);
    for (size_t n = 0; n < count; ++n) {
        times[n] = clock.Time(samples.first + qint64(n));
    }
    return times;
}

RecordSpectrum AnalyseRecord(const ComtradeRecord& record, const SpectrumRequest& request,
                             const std::vector<int>& analysed) {
    const std::vector<double> times = SampleTimes(record.config, record.samples);
    SampleSeries series;
    series.times = &times;
    series.nominal = record.config.lineFrequency;
    const ComtradeSamples& samples = record.samples;
    if (!record.config.rates.empty() && !times.empty() &&
        (samples.first > 0 || samples.first + qint64(times.size()) < samples.total)) {
        series.part = SampleSeries::Part{size_t(samples.first), size_t(samples.total),
                                         RateClock(record.config.rates).Time(samples.total - 1)};
    }
    const std::vector<int>& read = record.samples.channels;
    for (size_t i = 0; i < read.size(); ++i) {
        const AnalogChannel& channel = record.config.analog[size_t(read[i])];
        series.sources.push_back(
            {&record.samples.values[i], channel.skewSeconds, IsVoltageUnit(channel.unit)});
    }
    for (int index : analysed.empty() ? read : analysed) {
        const auto at = std::find(read.begin(), read.end(), index);
        if (at == read.end()) {
            ThrowRefused(HarmonicAnalysisText::tr("Channel %1 was not read").arg(index + 1));
        }
        const AnalogChannel& channel = record.config.analog[size_t(index)];
        series.channels.push_back(&record.samples.values[size_t(at - read.begin())]);
        series.skews.push_back(channel.skewSeconds);
        series.names.push_back(channel.name);
    }
    if (series.channels.empty()) {
        ThrowRefused(HarmonicAnalysisText::tr("No analog channel chosen"));
    }
    return AnalyseSamples(series, request);
}

std::optional<SampleRange> SamplesAnalysed(const ComtradeConfig& config,
                                           const SpectrumRequest& request) {
    const double nominal = request.nominal > 0 ? request.nominal : config.lineFrequency;
    const double rate = config.rates.size() == 1 ? config.rates.front().rate : 0;
    if (!(rate > 0) || !std::isfinite(rate) || !(nominal > 0) || !std::isfinite(nominal) ||
        !(request.start >= 0) || config.sampleCount < 2) {
        return std::nullopt;
    }
    const int asked = request.cycles > 0 ? request.cycles : (nominal >= 55 ? 12 : 10);
    const double nominalWindow = std::min(rate * asked / nominal + 1, double(1 << 20));
    // The first estimate's second, and room for the window at a frequency well below the
    // nominal one; a few samples either side for the rounding of times.
    const double span = std::max(std::min(rate + 1, double(1 << 18)), 2 * nominalWindow) + 16;
    const double total = double(config.sampleCount);
    const double first =
        std::max(0.0, std::floor((request.start - 1e-9 * std::max(1.0, request.start)) * rate) - 4);
    if (!(first < total)) {
        return std::nullopt; // outside the record: refused on the whole of it
    }
    const double last = std::min(total, first + span);
    if (first == 0 && last == total) {
        return std::nullopt;
    }
    return SampleRange{qint64(first), qint64(last - first)};
}

bool IsVoltageUnit(const QString& unit) {
    const QString u = unit.trimmed();
    return (u.size() == 1 || (u.size() == 2 && QStringLiteral("kMmuµ").contains(u[0]))) &&
           (u.back() == QLatin1Char('V') || u.back() == QLatin1Char('v'));
}

std::vector<int> ChannelsToRead(const ComtradeConfig& config, const std::vector<int>& chosen) {
    std::vector<int> read = chosen;
    const bool voltages = std::any_of(config.analog.begin(), config.analog.end(),
                                      [](const AnalogChannel& c) { return IsVoltageUnit(c.unit); });
    size_t added = 0;
    for (size_t i = 0; i < config.analog.size() && added < MaxFrequencySources; ++i) {
        const int index = static_cast<int>(i);
        if ((!voltages || IsVoltageUnit(config.analog[i].unit)) &&
            std::find(read.begin(), read.end(), index) == read.end()) {
            read.push_back(index);
            ++added;
        }
    }
    return read;
}
