#include "sheet/tonarrow.h"

#include "sheet/errors.h"

#include <QStringEncoder>
#include <QStringView>
#include <cstring>

namespace {

// Zero at static initialisation, so every position reads NUL until a text is written there.
// Page-aligned so that a short text never sits just before a page end, where the library's
// comparisons take their slow path.
alignas(4096) char Buffer[NarrowBufferSize];

// Bytes of the last text written. Past it the buffer is all NUL; only this stretch needs
// clearing when a shorter text follows, which keeps short conversions cheap.
std::size_t UsedLength = 0;

// The UTF-8 length of the text, or NarrowBufferSize once it gets there. A lone surrogate
// counts as U+FFFD, which the encoder writes for it.
std::size_t NarrowLength(QStringView text) {
    std::size_t length = 0;
    for (qsizetype i = 0; i < text.size() && length < NarrowBufferSize; ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            length += 1;
        } else if (c.unicode() < 0x800) {
            length += 2;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            length += 4;
            ++i;
        } else {
            length += 3;
        }
    }
    return length;
}

} // namespace

char* ToNarrow(const QString& text) {
    // The text ends at its first U+0000, as it would in the C string.
    QStringView view(text);
    if (const qsizetype end = view.indexOf(QChar(0)); end >= 0) {
        view.truncate(end);
    }
    // No UTF-16 unit takes more than three bytes, so short texts need no count first.
    if (static_cast<std::size_t>(view.size()) * 3 >= NarrowBufferSize &&
        NarrowLength(view) >= NarrowBufferSize) {
        throw TextTooLongError();
    }

    // Stateless: a high surrogate at the end becomes U+FFFD now instead of waiting for a next
    // call, as does any lone surrogate, so the buffer stays valid UTF-8.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const std::size_t n = encoder.appendToBuffer(Buffer, view) - Buffer;
    if (UsedLength > n) {
        std::memset(Buffer + n, 0, UsedLength - n);
    }
    UsedLength = n;
    return Buffer;
}
