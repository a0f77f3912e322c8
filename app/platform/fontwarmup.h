#pragma once

#include <thread>

// Reading the system's font configuration is the largest single cost of showing the first
// window, and it needs nothing of Qt. Started before the application object, it runs on a
// second core while Qt connects to the display; Qt's own font set-up then finds it done.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits for the reading; call it before the first widget asks for a font, so the two never
    // read the configuration twice at once.
    void Finish();

private:
    std::thread reader_;
};
