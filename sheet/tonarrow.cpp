#include "sheet/tonarrow.h"

#include "sheet/errors.h"

#include <cstring>

namespace {

// The evaluators' shared one; zero at static initialisation.
NarrowBuffer Shared;

// A lone surrogate has no UTF-8 form; it becomes the replacement character U+FFFD, so that the
// buffer (and any error message quoting it) stays valid UTF-8.
constexpr char32_t DefaultCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Reads the code point at `i` and moves `i` past it. U+0000 ends the text.
char32_t NextCodePoint(const char16_t* units, qsizetype size, qsizetype& i) {
    const char16_t u = units[i++];
    if (IsHighSurrogate(u) && i < size && IsLowSurrogate(units[i])) {
        const char16_t low = units[i++];
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    }
    if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
        return DefaultCharacter;
    }
    return u;
}

std::size_t EncodedLength(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The UTF-8 length of the text up to its first U+0000, or NarrowBufferSize once it gets there.
std::size_t NarrowLength(const char16_t* units, qsizetype size) {
    std::size_t length = 0;
    qsizetype i = 0;
    while (i < size && length < NarrowBufferSize) {
        const char32_t c = NextCodePoint(units, size, i);
        if (c == 0) {
            break;
        }
        length += EncodedLength(c);
    }
    return length;
}

} // namespace

char* ToNarrow(const QString& text) {
    return Shared.Write(text);
}

char* NarrowBuffer::Write(const QString& text) {
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    // No UTF-16 unit takes more than three bytes, so short texts need no count first.
    if (static_cast<std::size_t>(size) * 3 >= NarrowBufferSize &&
        NarrowLength(units, size) >= NarrowBufferSize) {
        throw TextTooLongError();
    }

    std::size_t n = 0;
    qsizetype i = 0;
    while (i < size) {
        const char32_t c = NextCodePoint(units, size, i);
        if (c == 0) {
            break;
        }
        if (c < 0x80) {
            bytes_[n++] = static_cast<char>(c);
        } else if (c < 0x800) {
            bytes_[n++] = static_cast<char>(0xC0 | (c >> 6));
            bytes_[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes_[n++] = static_cast<char>(0xE0 | (c >> 12));
            bytes_[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes_[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes_[n++] = static_cast<char>(0xF0 | (c >> 18));
            bytes_[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes_[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes_[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    if (used_ > n) {
        std::memset(bytes_ + n, 0, used_ - n);
    }
    used_ = n;
    return bytes_;
}
