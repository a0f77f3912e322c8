// libFuzzer target: open -> type -> save -> open keeps every text (see sheetroundtrip.h).
#include "sheetroundtrip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<std::string> failure = CheckSheetRoundTrip(input)) {
        std::fprintf(stderr, "round trip failed: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
