#pragma once

#include <QString>
#include <cstddef>

// Size of the shared scratch buffer that the evaluators scan and shift in place.
inline constexpr std::size_t NarrowBufferSize = 12000;

// Converts window text to the narrow code page (UTF-8 here) into the shared scratch buffer
// and returns it: writable, NUL-terminated, every position past the text reading NUL.
// Valid until the next call. Throws TextTooLongError when the text needs 12000 bytes or more.
char* ToNarrow(const QString& text);
