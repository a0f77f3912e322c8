#pragma once

#include "measurements/comtrade.h"

#include <QStringList>
#include <complex>
#include <optional>
#include <vector>

// The spectrum of a record's channels as IEC 61000-4-7 measures it: a window of 10 cycles
// (50 Hz) or 12 (60 Hz) from a chosen start, synchronised to the frequency the record itself
// shows. The frequency is estimated from the record, the cfg's line frequency being only the
// nominal; the components are then fitted by least squares to harmonics of exactly that
// frequency over the samples inside the window, which is a transform at the exact frequency
// that stays exact when a cycle is no whole number of samples.

// Who asks for an analysis: a refusal names the control that gives what is missing, an option
// on the command line, a field in the dialog.
enum class SpectrumAsker { CommandLine, Dialog };

struct SpectrumRequest {
    SpectrumAsker asker = SpectrumAsker::CommandLine;
    double start = 0;   // seconds from the record's first sample
    int cycles = 0;     // 0: 10 at a nominal 50 Hz, 12 at 60 Hz
    double nominal = 0; // Hz; 0: the record's line frequency
    int orders = 4;     // the highest order, N
};

// A channel the frequency may be estimated on: its values, its skew, and whether it is a
// voltage, which carries the frequency best.
struct FrequencySource {
    const std::vector<double>* values = nullptr;
    double skew = 0;
    bool voltage = false;
};

// Samples at `times` (seconds from the first sample), each channel's values beside them, and
// each channel's skew (its samples were taken that much after `times`).
struct SampleSeries {
    const std::vector<double>* times = nullptr;
    std::vector<const std::vector<double>*> channels;
    std::vector<double> skews;
    std::vector<QString> names; // for messages
    double nominal = 0;         // the record's line frequency, 0 when it names none
    // The channels the frequency is estimated on, analysed or not (a voltage read beside an
    // imported neutral current); empty: those analysed.
    std::vector<FrequencySource> sources;
    // When the series holds only part of a record (its vectors begin at the record's sample
    // `offset`, the record's own first at 0 s): the record's samples and the time of its last,
    // which the window and the refusals are measured against.
    struct Part {
        size_t offset = 0;
        size_t samples = 0;
        double end = 0;
    };
    std::optional<Part> part;
};

// Thrown by the analysis of a part of a record that needs samples the part does not hold (a
// frequency far from the nominal one): the whole record is to be read and analysed instead.
struct MoreSamplesNeeded {};

struct RecordSpectrum {
    double nominal = 0;   // Hz
    double frequency = 0; // Hz, estimated
    double start = 0;     // the window's start, seconds from the first sample
    int cycles = 0;
    double sampleRate = 0;      // samples a second within the window
    double samplesPerCycle = 0; // at the estimated frequency
    int orders = 0;
    // RMS phasors of orders 0 (the mean, as it is) to N, cosine reference, angles relative to
    // the window's start; channels[i] belongs to SampleSeries::channels[i].
    std::vector<std::vector<std::complex<double>>> channels;
    QStringList warnings;
};

// Throws MeasurementError (Refused) when the analysis cannot be done: no frequency, a window
// that begins outside the record or holds less than a cycle, an order at or above half the
// sampling rate, a missing value inside the window.
RecordSpectrum AnalyseSamples(const SampleSeries& series, const SpectrumRequest& request);

// The time of each sample of `config`, seconds from the first: from its sample rates, or from
// `samples`' timestamps when it has none.
std::vector<double> SampleTimes(const ComtradeConfig& config, const ComtradeSamples& samples);

// The channels `analysed` (indices into the record's analog channels, each read into it; none:
// every channel read) analysed, the frequency estimated on whichever channel read carries it
// best; RecordSpectrum::channels[i] belongs to analysed[i].
RecordSpectrum AnalyseRecord(const ComtradeRecord& record, const SpectrumRequest& request,
                             const std::vector<int>& analysed = {});

// The samples an analysis of `request` looks at in a record of `config`, when the
// configuration alone tells (one sample rate): the spectrum of those is that of the whole
// record, or the analysis throws MoreSamplesNeeded. None: the whole record is read.
std::optional<SampleRange> SamplesAnalysed(const ComtradeConfig& config,
                                           const SpectrumRequest& request);

// Whether `unit` is a voltage's (V with or without a prefix).
bool IsVoltageUnit(const QString& unit);

// The channels to read for an analysis of `chosen`: those, then the record's other voltages,
// or, in a record without voltages, its other channels (at most MaxFrequencySources more), so
// that the frequency is estimated on the channel that carries it best even when it is not
// imported.
std::vector<int> ChannelsToRead(const ComtradeConfig& config, const std::vector<int>& chosen);
inline constexpr size_t MaxFrequencySources = 16;

// The highest order a record sampled at `sampleRate` resolves at `frequency`: the last below
// half the sampling rate.
int HighestResolvedOrder(double sampleRate, double frequency);
