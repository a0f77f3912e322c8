#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/phasorline.h"

#include <QString>
#include <array>
#include <benchmark/benchmark.h>

namespace {

const NumberLocale English{".", ","};

std::array<MAC, LetterCount> Letters() {
    std::array<MAC, LetterCount> letters;
    for (int k = 0; k < LetterCount; ++k) {
        letters[k] = MAC().AddReal(k + 1).Add(MAC().AddReal(0.25).MultiplyReal(k));
    }
    return letters;
}

// Scanning, parsing and evaluating one line, every order at once.
void Line(benchmark::State& state, const QString& text) {
    const auto letters = Letters();
    for (auto _ : state) {
        MAC v = EvaluatePhasorLine(text, English, letters);
        benchmark::DoNotOptimize(v);
    }
    state.SetLabel(QStringLiteral("%1 characters").arg(text.size()).toStdString());
}
// About 40 characters, with every kind of token: the figure the line is held to.
BENCHMARK_CAPTURE(Line, forty_characters,
                  QStringLiteral("230*conj(8∠-36.87°)+(4.7k||-j3.3k)^2/A[1]"));
BENCHMARK_CAPTURE(Line, complex_power, QStringLiteral("230*conj(8∠-36.87°)"));
BENCHMARK_CAPTURE(Line, symmetrical_component, QStringLiteral("(A + a*B + a^2*C)/3"));
BENCHMARK_CAPTURE(Line, thd_of_letter, QStringLiteral("thd(D)"));

// The same lines parsed once and evaluated again, as RUN evaluates a kept "=" row and the line
// a kept text when only the letters changed.
void KeptLine(benchmark::State& state, const QString& text) {
    const auto letters = Letters();
    const CompiledPhasorLine line(text, English);
    for (auto _ : state) {
        MAC v = line.Evaluate(PhasorLineContext(letters));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK_CAPTURE(KeptLine, forty_characters,
                  QStringLiteral("230*conj(8∠-36.87°)+(4.7k||-j3.3k)^2/A[1]"));
BENCHMARK_CAPTURE(KeptLine, symmetrical_component, QStringLiteral("(A + a*B + a^2*C)/3"));

// Scanning and parsing alone, and the reading printed.
void Parsed(benchmark::State& state, const QString& text) {
    for (auto _ : state) {
        const CompiledPhasorLine line(text, English);
        benchmark::DoNotOptimize(&line);
    }
}
BENCHMARK_CAPTURE(Parsed, forty_characters,
                  QStringLiteral("230*conj(8∠-36.87°)+(4.7k||-j3.3k)^2/A[1]"));

// A line that fails: the error path builds its translated message.
void Refused(benchmark::State& state) {
    const auto letters = Letters();
    const QString text = QStringLiteral("230*conj(8∠-36.87°)+(4.7k||-j3.3k)^2/Q[1]");
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(EvaluatePhasorLine(text, English, letters));
        } catch (const PhasorLineError& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(Refused);

} // namespace
