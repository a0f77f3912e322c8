#pragma once

#include "arith/mc.h"

#include <optional>
#include <span>
#include <vector>

// The time function of a harmonic vector of RMS phasors (element k is order k; element 0 lies
// outside the harmonic set and takes no part):
//   x(t) = sum over k = 1..N of sqrt(2) |Xk| cos(k w t + phik),   w = 2 pi f,
// t in milliseconds. Computed in units scaled to the vector's largest part, so that a value is
// infinite only where it exceeds the largest double itself. A vector with a part that is not
// finite has no waveform: every function below answers with nothing for it.

struct WaveformPoint {
    double timeMs = 0;
    double value = 0;
};

// `points` evenly spaced samples from t = 0 to the end of `periods` periods of the fundamental
// at `frequencyHz`, both ends included. Empty when the vector is not finite, the frequency is
// not a positive finite number, `periods` is below 1 or `points` below 2.
std::vector<WaveformPoint> SampleWaveform(std::span<const MC> components, double frequencyHz,
                                          int periods, int points);

// x at the phase w t (radians).
std::optional<double> WaveformValueAt(std::span<const MC> components, double phase);

struct WaveformPeak {
    double timeMs = 0;                 // the first time within a period at which |x| is largest
    double value = 0;                  // x there: negative when the peak is a trough
    double peak = 0;                   // |x| there
    std::optional<double> crestFactor; // peak / RMS; none when the RMS is 0
};

// Sampled finely enough that every lobe of |x| holds several samples, then refined within the
// lobes that may hold the largest value. Nothing under the conditions of SampleWaveform.
std::optional<WaveformPeak> FindWaveformPeak(std::span<const MC> components, double frequencyHz);

// The moduli of orders 1 to N in percent of the fundamental's, order 1 first (so 100);
// nothing when the fundamental is zero or the vector not finite.
struct SpectrumBar {
    int order = 0;
    double percent = 0;
};

std::optional<std::vector<SpectrumBar>> HarmonicSpectrum(std::span<const MC> components);
