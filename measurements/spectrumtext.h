#pragma once

#include "sheet/numberlocale.h"

#include <QString>
#include <complex>
#include <span>

// A spectrum as a row's "=" text: "=(230+0j)*h(1) + (3.5-1.2j)*h(3)", each part in the
// shortest text that reads back to the same double, so that RUN computes on exactly the
// measured values. Orders whose phasor is exactly zero are left out; an all-zero spectrum is
// "=0*h(1)".
QString SpectrumLineText(std::span<const std::complex<double>> components,
                         const NumberLocale& locale);

// A frequency, a start or a sample rate as a comment shows it: at most 10 significant digits,
// no exponent for the sizes a record has.
QString FigureText(double value, const NumberLocale& locale);
