#include "sheet/letterstore.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// A full sheet: twelve value rows with order formulas, three relationship rows over them.
void FillSheet(TFBazaXE& window) {
    const char* formulas[][2] = {{"n*230", "n-1"}, {"230", ""},         {"n*50", "n"},
                                 {"10", "n*3.14"}, {"n-1", "n*n"},      {"0.5", "-0.25"},
                                 {"n*230", "n-1"}, {"n*1.5e2", "2e-3"}, {"n", "n"},
                                 {"n*n", "n*2"},   {"400", "n*0.1"},    {"n-2.5", "7"}};
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        window.SetText(Fields::RealPart(row), QString::fromLatin1(formulas[row - 1][0]));
        window.SetText(Fields::ImaginaryPart(row), QString::fromLatin1(formulas[row - 1][1]));
    }
    window.SetText(Fields::Relationship(13), QStringLiteral("A+B*C/D"));
    window.SetText(Fields::Relationship(14), QStringLiteral("M*a"));
    window.SetText(Fields::Relationship(15), QStringLiteral("E/F+n"));
}

void BM_RunSheet(benchmark::State& state) {
    TFBazaXE window(NumberLocale::English());
    FillSheet(window);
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
        const QChar x(u'A' + std::max(row - 2, 0));
        const QChar y(u'A' + std::max(row - 3, 0));
        const QString text =
            QStringLiteral("=(%1 + 10∠-30*h(1) + 3*h(3))*0.5+rms(%2)/9").arg(x).arg(y);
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
