#pragma once

#include <QString>
#include <cstddef>

// Size of the shared scratch buffer that the evaluators scan and shift in place.
inline constexpr std::size_t NarrowBufferSize = 12000;

// A scratch buffer for scans of their own: texts converted into it are
// writable, NUL-terminated, every position past the text reading NUL, and valid until the next
// Write into the same buffer. Page-aligned so that a short text never sits just before a page
// end, where the library's comparisons take their slow path.
class NarrowBuffer {
public:
    // Converts window text to the narrow code page (UTF-8 here). Throws TextTooLongError when
    // the text needs NarrowBufferSize bytes or more.
    char* Write(const QString& text);

private:
    alignas(4096) char bytes_[NarrowBufferSize]{};
    // Bytes of the last text written. Past it the buffer is all NUL; only this stretch needs
    // clearing when a shorter text follows, which keeps short conversions cheap.
    std::size_t used_ = 0;
};

// Converts window text to the narrow code page (UTF-8 here) into the shared scratch buffer
// and returns it: writable, NUL-terminated, every position past the text reading NUL.
// Valid until the next call. Throws TextTooLongError when the text needs 12000 bytes or more.
char* ToNarrow(const QString& text);
