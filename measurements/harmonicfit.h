#pragma once

#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

// The least-squares fit of a mean and harmonics 1 to `orders` of `frequency` to the samples
// first..last-1 of `values` at `times` (+ `skew`), angles counted from `origin`: the peak
// phasors a_k - j b_k of a_k cos(k w t) + b_k sin(k w t), element 0 the mean. None when the
// samples cannot tell the orders apart (too few of them).
struct FitSpan {
    const std::vector<double>* times = nullptr;
    const std::vector<double>* values = nullptr;
    size_t first = 0;
    size_t last = 0;
    double skew = 0;
    double origin = 0;
};
std::optional<std::vector<std::complex<double>>> FitHarmonics(const FitSpan& span, double frequency,
                                                              int orders);

// The same fit of several channels sampled at the span's times and skew (`span.values` aside):
// the powers of each sample's phase and the factored Gram matrix made once for all of them.
std::optional<std::vector<std::vector<std::complex<double>>>>
FitHarmonicsTogether(const FitSpan& span, const std::vector<const std::vector<double>*>& channels,
                     double frequency, int orders);

// The frequency of the largest component between `low` and `high` Hz in samples first..last-1
// of `values`, sampled at `rate`, by a fast transform (FFTW) of a Hann window and a parabola
// through the peak's bins. None when there is no peak there.
std::optional<double> CoarseFrequency(const std::vector<double>& values, size_t first, size_t last,
                                      double rate, double low, double high);

// The same search, with the largest bin's magnitude (comparable between ranges of one span)
// and whether it is a peak: `inside` is false when the bin beside it, outside the range, is
// larger, which is the flank of a component outside the range (or of the mean).
struct SpectralPeak {
    double frequency = 0;
    double magnitude = 0;
    bool inside = false;
};
// `padding` sets the bins' spacing: the transform's length is at least `padding` times the
// samples (4 for an estimate; 1, about the samples' own resolution, to compare ranges).
std::optional<SpectralPeak> LargestPeak(const std::vector<double>& values, size_t first,
                                        size_t last, double rate, double low, double high,
                                        size_t padding = 4);

// How much of the alternating content of samples first..last-1 of `values`, sampled at `rate`,
// lies between `low` and `high` Hz (0 to 1; 0 for a channel that does not alternate or holds a
// missing value), by a fast transform of a Hann window: how well the channel carries the
// fundamental, whatever its units.
double BandShare(const std::vector<double>& values, size_t first, size_t last, double rate,
                 double low, double high);
