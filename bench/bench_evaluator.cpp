#include "sheet/errors.h"
#include "sheet/evaluator.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/tonarrow.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

const NumberLocale English{".", ","};

LetterStore FilledStore() {
    LetterStore store;
    for (int k = 0; k < LetterCount; ++k) {
        store.LetterValues[k] = MAC().AddReal(k + 1).Add(MAC().AddReal(0.25).MultiplyReal(k));
    }
    store.CurrentOrder = 7;
    return store;
}

// One relationship row of a Run: a fresh narrow copy, then the scan.
void Relationship(benchmark::State& state, const char* relationship) {
    const ActiveLetterStore letters(FilledStore());
    const QString text = QString::fromLatin1(relationship);
    for (auto _ : state) {
        MAC v = EvaluateRelationship(ToNarrow(text), English);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK_CAPTURE(Relationship, letters, "A+B*C/D-E");
BENCHMARK_CAPTURE(Relationship, number, "O*1.79");

// One harmonic order of a value row.
void OrderFormula(benchmark::State& state, const char* formula) {
    const ActiveLetterStore letters(FilledStore());
    const QString text = QString::fromLatin1(formula);
    for (auto _ : state) {
        double r = EvaluateOrderFormula(ToNarrow(text), English);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(OrderFormula, n_times_50, "n*50");
BENCHMARK_CAPTURE(OrderFormula, n_times_n_times_n, "n*n*n");

// Texts whose number does not stand third: only the first two characters are dropped before
// the conversion, so these end in a conversion error. Timed to show what the error path costs.
void Refused(benchmark::State& state, const char* text, bool orderFormula) {
    const ActiveLetterStore letters(FilledStore());
    const QString qtext = QString::fromLatin1(text);
    for (auto _ : state) {
        try {
            if (orderFormula) {
                benchmark::DoNotOptimize(EvaluateOrderFormula(ToNarrow(qtext), English));
            } else {
                benchmark::DoNotOptimize(EvaluateRelationship(ToNarrow(qtext), English));
            }
        } catch (const ConversionError& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK_CAPTURE(Refused, relationship, "A+B*C/D-1.5", false);
BENCHMARK_CAPTURE(Refused, order_formula, "n*n*50", true);

// The narrow copy alone, which every row of a Run makes: a usual row, one with a non-ASCII
// character, and texts of about 3000 characters, ASCII and mixed.
void Narrow(benchmark::State& state, const QString& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToNarrow(text));
    }
}
BENCHMARK_CAPTURE(Narrow, short_ascii, QStringLiteral("A+B*C/D-E"));
BENCHMARK_CAPTURE(Narrow, short_degree, QStringLiteral("A\u00B0230+B"));
BENCHMARK_CAPTURE(Narrow, long_ascii, QStringLiteral("A+B*C/D-E ").repeated(300));
BENCHMARK_CAPTURE(Narrow, long_mixed, QStringLiteral("A\u00B0B\u20AC\U0001F600 ").repeated(300));

} // namespace
