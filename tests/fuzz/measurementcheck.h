#pragma once

#include <QByteArray>
#include <optional>
#include <string>

// What the readers of measurements must do with any bytes: read them, or refuse them with a
// MeasurementError that says why; throw nothing else; and an analysis of what they read gives
// finite phasors of orders 0 to N or is refused likewise.
//
// A COMTRADE input is a single file (.cff) when it starts with "---", else a configuration and
// its data separated by the first line "#DAT". A table input is a spectrum table's bytes.
//
// Return what went wrong, or nothing. Shared by the fuzz targets and by the regression test
// that replays every input the fuzzers found.
std::optional<std::string> CheckComtradeInput(const QByteArray& input);
std::optional<std::string> CheckSpectrumTableInput(const QByteArray& input);
