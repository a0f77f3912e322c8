// The waveform of four letters at 50 orders, 1,000 points each: computed, and computed and
// painted into a full-HD picture, against a frame of 16 ms.

#include "report/waveformpainting.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// Four distorted letters, every order 1 to 50 nonzero: falling moduli, angles all round.
std::vector<WaveformTrace> Letters() {
    std::vector<WaveformTrace> traces;
    for (int letter = 0; letter < 4; ++letter) {
        // Element 0 is filled first because an element's index is its order: the first value
        // appended below must land at element 1.
        WaveformTrace trace{QString(QLatin1Char(static_cast<char>('A' + letter))), {MC()}};
        for (int k = 1; k <= 50; ++k) {
            // Odd orders fall as 1/k, even ones to a quarter of that: with letter = 1, order 3
            // gets 200 / 3 = 66.7 and order 2 gets 200 / (2 * 4) = 25.
            const double modulus = (letter + 1) * 100.0 / (k * (k % 2 == 0 ? 4 : 1));
            const double angle = 0.37 * k * (letter + 1);
            trace.components.emplace_back(modulus * std::cos(angle), modulus * std::sin(angle));
        }
        traces.push_back(trace);
    }
    return traces;
}

// Two periods at 50 Hz last 40 ms; with both ends sampled, 1000 points make 999 steps of about
// 0.04 ms.
const WaveformSpan Span{50, 2, 1000};

void ComputeOnly(benchmark::State& state) {
    const std::vector<WaveformTrace> traces = Letters();
    for (auto _ : state) {
        for (const WaveformTrace& trace : traces) {
            auto samples =
                SampleWaveform(trace.components, Span.frequencyHz, Span.periods, Span.points);
            auto peak = FindWaveformPeak(trace.components, Span.frequencyHz);
            benchmark::DoNotOptimize(samples);
            benchmark::DoNotOptimize(peak);
        }
    }
}
BENCHMARK(ComputeOnly)->Unit(benchmark::kMillisecond);

// What a widget's paint does: lay out (sample, find the peaks) and draw, antialiased.
void ComputeAndPaint(benchmark::State& state) {
    const std::vector<WaveformTrace> traces = Letters();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const QRectF bounds(0, 0, 1920, 1080);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintWaveforms(painter, bounds, traces, Span, NumberLocale::English());
        // Ended within the timed pass, so that drawing is complete before the pixels are read and
        // the next pass can open its own painter on the same image.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(ComputeAndPaint)->Unit(benchmark::kMillisecond);

void Spectrum(benchmark::State& state) {
    const std::vector<WaveformTrace> traces = Letters();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const QRectF bounds(0, 0, 1920, 1080);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintSpectrum(painter, bounds, traces, NumberLocale::English());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(Spectrum)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the application object exists, since its constructor picks the platform from this
    // variable; a value given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Painting text needs this object alive. It also takes Qt's own options out of argv before the
    // benchmark library parses the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
