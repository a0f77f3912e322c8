#pragma once

#include <cctype>
#include <string>

// Test names spell the text out, since gtest takes only letters, digits and underscores.
inline std::string NameOf(const std::string& text) {
    std::string name;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            name += static_cast<char>(c);
            continue;
        }
        switch (c) {
        case '*':
            name += "_times_";
            break;
        case '+':
            name += "_plus_";
            break;
        case '-':
            name += "_minus_";
            break;
        case '/':
            name += "_over_";
            break;
        case '.':
            name += "_dot_";
            break;
        case ',':
            name += "_comma_";
            break;
        case '^':
            name += "_caret_";
            break;
        case ' ':
            name += "_blank_";
            break;
        default:
            name += "_x" + std::to_string(c) + "_";
        }
    }
    return name.empty() ? "empty" : name;
}
