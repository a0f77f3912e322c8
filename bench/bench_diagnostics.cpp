#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/relationshipreading.h"
#include "sheet/tonarrow.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

const NumberLocale English{".", ","};

// The diagnosis of one field as the window gives it after a pause in typing: the scan with its
// observer, the reading, the findings and their notes.
void Relationship(benchmark::State& state, const char* text, int row) {
    // As the window reads: over the model's own letters, made active for the reading.
    const LetterStore store;
    const QString field = QString::fromUtf8(text);
    for (auto _ : state) {
        const ActiveLetterStore letters(store);
        RelationshipReading r = ReadRelationship(field, English, row);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(Relationship, plain, "A+B*C/D-E", 8);
BENCHMARK_CAPTURE(Relationship, number, "O*1.79", 16);
BENCHMARK_CAPTURE(Relationship, warnings, "2*A + B^C*1.55e-5", 1);
BENCHMARK_CAPTURE(Relationship, error, "A+B*C/D-1.5", 8);
BENCHMARK_CAPTURE(Relationship, line, "=(A + 10∠-30*h(1) + 3*h(3))*0.5+rms(B)/9", 8);
BENCHMARK_CAPTURE(Relationship, line_error, "=(A + 10∠-30*h(1) + 3*h(3))*0.5+rms(B", 8);

void OrderFormula(benchmark::State& state, const char* text) {
    const QString field = QString::fromUtf8(text);
    for (auto _ : state) {
        RelationshipReading r = ReadOrderFormula(field, English);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(OrderFormula, plain, "n*50");
BENCHMARK_CAPTURE(OrderFormula, number, "1,234.5000");
BENCHMARK_CAPTURE(OrderFormula, warning, "-1.5e-7");
BENCHMARK_CAPTURE(OrderFormula, error, "2*n");

// The longest text a field can evaluate: 5999 skipped pairs.
void Longest(benchmark::State& state) {
    const QString field(NarrowBufferSize - 1, QLatin1Char('A'));
    for (auto _ : state) {
        RelationshipReading r = ReadRelationship(field, English, 1);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(Longest);

// A row written "=" as long as a field holds: a chain of 16383 letters read by the line.
void LongestLine(benchmark::State& state) {
    QString field = QStringLiteral("=A");
    while (field.size() < 32766) {
        field += QStringLiteral("+B");
    }
    for (auto _ : state) {
        RelationshipReading r = ReadRelationship(field, English, 1);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(LongestLine)->Unit(benchmark::kMillisecond);

} // namespace
