// libFuzzer target: the phasor line's parser and evaluation (see phasorlinecheck.h).
#include "phasorlinecheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Standard output is the runner's results only: a line that writes there fails.
    std::ostringstream written;
    std::streambuf* const standardOutput = std::cout.rdbuf(written.rdbuf());
    std::optional<std::string> failure = CheckPhasorLine(input);
    std::cout.rdbuf(standardOutput);
    if (!failure && !written.str().empty()) {
        failure = "wrote to standard output: " + written.str();
    }
    if (failure) {
        std::fprintf(stderr, "phasor line failed: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
