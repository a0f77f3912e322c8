#include "app/platform/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself when it needs it.
    }
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Finish();
}

void FontConfigWarmUp::Finish() {
    if (reader_.joinable()) {
        reader_.join();
    }
}
