/*
 * Finds the line that starts with the field's name and a colon, and turns kB into bytes; -1 if
 * none.
 */
#pragma once

#include <fstream>
#include <string>

// A field of /proc/self/status, in bytes.
inline long long StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    return -1;
}
