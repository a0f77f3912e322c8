// One check of a spectrum of 50 orders against each standard: well under a millisecond, so
// that the Compliance panel and the spectrum's limit marks follow every RUN at once.

#include "standards/compliance.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// Every order 0 to 50 nonzero, falling as 1/h, at angles all round.
std::vector<MC> Spectrum(double fundamental) {
    std::vector<MC> components{MC(0.1, 0)};
    for (int k = 1; k <= 50; ++k) {
        const double modulus = k == 1 ? fundamental : fundamental * 0.2 / k;
        components.emplace_back(modulus * std::cos(0.7 * k), modulus * std::sin(0.7 * k));
    }
    return components;
}

void Check(benchmark::State& state, ComplianceInputs inputs, double fundamental) {
    const std::vector<MC> spectrum = Spectrum(fundamental);
    for (auto _ : state) {
        ComplianceCheck check = CheckCompliance(spectrum, inputs);
        benchmark::DoNotOptimize(check);
    }
}

ComplianceInputs Ieee519Current() {
    ComplianceInputs inputs;
    inputs.standard = ComplianceStandard::Ieee519_2022;
    inputs.il = 100;
    inputs.isc = 3500;
    inputs.busKv = 0.48;
    return inputs;
}

ComplianceInputs ClassD() {
    ComplianceInputs inputs;
    inputs.standard = ComplianceStandard::Iec61000_3_2;
    inputs.iecClass = IecClass::D;
    inputs.watts = 300;
    return inputs;
}

ComplianceInputs En50160() {
    ComplianceInputs inputs;
    inputs.standard = ComplianceStandard::En50160;
    inputs.quantity = CheckedQuantity::Voltage;
    return inputs;
}

BENCHMARK_CAPTURE(Check, Ieee519CurrentAt50Orders, Ieee519Current(), 92.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Check, Iec61000ClassDAt50Orders, ClassD(), 1.3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Check, En50160At50Orders, En50160(), 230.0)->Unit(benchmark::kMicrosecond);

} // namespace
