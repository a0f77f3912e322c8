#pragma once

#include "report/waveformpainting.h"
#include "window/compliancechoice.h"

#include <optional>

// A check's values and limits as the spectrum draws them, in the standard's unit; none for a
// check that gave no verdict. The window's spectrum and the report's draw the same.
std::optional<CheckedSpectrum> CheckedSpectrumOf(const ComplianceView& view);
