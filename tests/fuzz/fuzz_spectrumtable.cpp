// libFuzzer target: the spectrum table and paste readers (see measurementcheck.h).
#include "measurementcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<std::string> failure = CheckSpectrumTableInput(input)) {
        std::fprintf(stderr, "spectrumtable failed: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
