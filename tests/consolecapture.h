#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Captures what a console routine writes to standard output (or reads from a given input).
class ConsoleCapture {
public:
    explicit ConsoleCapture(const std::string& input = {})
        : in_(input), oldOut_(std::cout.rdbuf(out_.rdbuf())), oldIn_(std::cin.rdbuf(in_.rdbuf())) {}
    ~ConsoleCapture() {
        std::cout.rdbuf(oldOut_);
        std::cin.rdbuf(oldIn_);
    }
    std::string Text() const { return out_.str(); }

private:
    std::ostringstream out_;
    std::istringstream in_;
    std::streambuf* oldOut_;
    std::streambuf* oldIn_;
};
