#pragma once

#include "measurements/measurementerror.h"
#include "sheet/numberlocale.h"

#include <QByteArray>
#include <QString>
#include <complex>
#include <vector>

// A table of orders as a power-quality analyser exports it: a header row; a column "order"
// (or "h"); for each quantity X a column "X" of RMS magnitudes, or "X %" of per cent of its
// fundamental, and optionally "X angle" in degrees. Separated by commas, or by semicolons (then
// a decimal comma is read too).
struct TableQuantity {
    QString name;
    // RMS phasors, element k order k, up to the table's highest order.
    std::vector<std::complex<double>> components;
};

struct SpectrumTable {
    std::vector<TableQuantity> quantities;
    int highestOrder = 0;
};

// Throws MeasurementError naming `fileName`'s line and what was expected there.
SpectrumTable ParseSpectrumTable(const QByteArray& bytes, const QString& fileName,
                                 ReadWarnings& warnings);
SpectrumTable ReadSpectrumTable(const QString& path, ReadWarnings& warnings);

// Two or three columns copied from a spreadsheet (order, RMS magnitude, angle in degrees), one
// order a line, separated by tabs, semicolons or blanks; numbers in `locale`. Throws
// MeasurementError naming the line ("Line 2: expected ...").
std::vector<std::complex<double>> ParsePastedSpectrum(const QString& text,
                                                      const NumberLocale& locale);

// Whether a pasted text looks like such columns (more than one line, or a tab), so that a
// paste of a plain relationship stays a paste.
bool LooksLikePastedSpectrum(const QString& text);
