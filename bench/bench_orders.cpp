// RUN of a full sheet and the phasor line at the default highest order and at the highest one
// a vector may hold, side by side in one run, so that their ratio is read off one table.
#include "fullsheet.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/phasorline.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QString>
#include <array>
#include <benchmark/benchmark.h>

namespace {

const NumberLocale English{".", ","};

void Run(benchmark::State& state) {
    TFBazaXE window(English);
    window.SetHighestOrder(static_cast<int>(state.range(0)));
    FillFullSheet(window);
    for (auto _ : state) {
        window.RunSheet();
        benchmark::DoNotOptimize(window.LetterValue(15));
    }
}
BENCHMARK(Run)->ArgName("N")->Arg(4)->Arg(50);

// The line of about 40 characters the line is held to, over letters of N orders.
void Line(benchmark::State& state) {
    const int highest = static_cast<int>(state.range(0));
    std::array<MAC, LetterCount> letters;
    for (int k = 0; k < LetterCount; ++k) {
        letters[k] = MAC::Zeros(highest).AddReal(k + 1).Add(
            MAC::Zeros(highest).AddReal(0.25).MultiplyReal(k));
    }
    const QString text = QStringLiteral("230*conj(8∠-36.87°)+(4.7k||-j3.3k)^2/A[1]");
    for (auto _ : state) {
        MAC v = EvaluatePhasorLine(text, English, PhasorLineContext(letters, highest));
        benchmark::DoNotOptimize(v);
    }
    state.SetLabel(QStringLiteral("%1 characters").arg(text.size()).toStdString());
}
BENCHMARK(Line)->ArgName("N")->Arg(4)->Arg(50);

} // namespace
