#pragma once

#include <cctype>
#include <cstdio>
#include <string>

// The code point of the UTF-8 sequence at `i`, advancing `i` past it; a byte that starts no
// valid sequence stands for itself.
inline unsigned CodePointAt(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead;
    }
    unsigned code = lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    i += length;
    return code;
}

// Test names spell the text out, since gtest takes only letters, digits and underscores.
// Characters beyond ASCII are named by their code point (U+00B0 gives "_U00B0_").
inline std::string NameOf(const std::string& text) {
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            char code[16];
            std::snprintf(code, sizeof code, "_U%04X_", CodePointAt(text, i));
            name += code;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i++]);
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

// The text as a parameter's printer shows it: quoted, with control characters escaped so that
// `ctest -N` prints one readable line per case (a tab would otherwise print as itself).
inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            quoted += code;
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}
