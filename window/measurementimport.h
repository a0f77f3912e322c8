#pragma once

#include "measurements/harmonicanalysis.h"
#include "sheet/numberlocale.h"

#include <QString>
#include <complex>
#include <vector>

class TFBazaXE;

// A measured spectrum for a letter: row 1 (A) to 15 (O), its RMS phasors of orders 0 to N, and
// the comment that says where it comes from (rows A to L have a comment field; M to O do not).
struct LetterSpectrum {
    int row = 0;
    std::vector<std::complex<double>> components;
    QString comment;
};

// "Va, V, feeder.cfg, 12 cycles at 59.98 Hz from 0 s": the channel, its unit, the record and
// the window, numbers in `locale`.
QString MeasurementComment(const QString& channel, const QString& unit, const QString& record,
                           const RecordSpectrum& spectrum, const NumberLocale& locale);

// Writes each spectrum as its row's "=" relationship and its comment, and makes `orders` (the
// import's N) the sheet's highest order, in its settings line, so that RUN computes exactly the
// orders imported (at least 4, as every sheet). The
// window runs it inside one SheetHistory step. Rows out of 1..15 are refused (QuenvarError)
// before anything is written.
void PutSpectraIntoSheet(TFBazaXE& sheet, const std::vector<LetterSpectrum>& spectra, int orders);
