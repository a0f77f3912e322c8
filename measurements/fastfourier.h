#pragma once

#include <complex>
#include <vector>

// Bins 0 to n/2 of the discrete Fourier transform of the n real samples `in` (FFTW's
// unnormalised sum of x_t e^{-j 2 pi k t / n}). FFTW's library is loaded when first needed,
// so that a start that analyses no record does not map it; one that cannot be loaded is a
// MeasurementError (Refused) naming it and why. The contents of `in` are left as they were.
std::vector<std::complex<double>> RealSpectrum(std::vector<double>& in);

// The name FFTW's library is loaded by.
inline constexpr const char* FftwLibraryName = "libfftw3.so.3";
