/*
 * Times a recalculation of the whole sheet, over the rows of a shared filler and over rows written
 * as lines. The window is built and filled before the loop, so only RunSheet and one letter's read
 * are timed.
 */
#include "fullsheet.h"
#include "sheet/letterstore.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void BM_RunSheet(benchmark::State& state) {
    TFBazaXE window(NumberLocale::English());
    FillFullSheet(window);
    for (auto _ : state) {
        window.RunSheet();
        benchmark::DoNotOptimize(window.LetterValue(15));
    }
}
BENCHMARK(BM_RunSheet);

// Fifteen rows written "=...", 40 characters each, every one over the two rows above it, with
// a spectrum, a polar value and a measure.
void BM_RunSheetOfLineRows(benchmark::State& state) {
    TFBazaXE window(NumberLocale::English());
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        // Clamped at A for the first rows: rows 1 and 2 name A twice, row 3 names B and A, row 5 D
        // and C.
        const QChar x(u'A' + std::max(row - 2, 0));
        const QChar y(u'A' + std::max(row - 3, 0));
        const QString text =
            QStringLiteral("=(%1 + 10∠-30*h(1) + 3*h(3))*0.5+rms(%2)/9").arg(x).arg(y);
        // Returning before the loop reports an error instead of a time for another length.
        if (text.size() != 40) {
            state.SkipWithError("a row is not 40 characters long");
            return;
        }
        window.SetText(Fields::Relationship(row), text);
    }
    for (auto _ : state) {
        window.RunSheet();
        benchmark::DoNotOptimize(window.LetterValue(15));
    }
}
BENCHMARK(BM_RunSheetOfLineRows)->Unit(benchmark::kMicrosecond);

} // namespace
