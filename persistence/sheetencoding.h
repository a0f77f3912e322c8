#pragma once

#include "window/sheetimage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The sheet file's bytes as text and back: the marks, UTF-8, UTF-16 and the older files'
// 8-bit code page (Windows-1252), line by line, with the lines whose bytes a save must keep.
// What the file means (which line is which field, its limits) is sheetfile.cpp's.
namespace SheetEncoding {

// How a file's bytes are laid out: the mark and the size of a code unit. Without a mark the
// encoding is UTF-8 or the 8-bit code page; its lines tell which.
struct TextForm {
    TextEncoding encoding;
    qsizetype markSize;
    qsizetype unitSize;
};

TextForm FormOf(const QByteArray& bytes);

// Calls `line` with the bytes of each line of `body` (the text after the mark), cut at CR LF,
// LF or CR; returns whether the last line has a line end (an empty text counts as having one).
template <typename LineFunction>
bool ForEachLine(QByteArrayView body, const TextForm& form, LineFunction&& line) {
    const qsizetype unit = form.unitSize;
    const qsizetype end = body.size() - body.size() % unit;
    const bool bigEndian = form.encoding == TextEncoding::Utf16BE;
    const auto at = [&](qsizetype i) -> char16_t {
        const auto first = static_cast<unsigned char>(body[i]);
        if (unit == 1) {
            return first;
        }
        const auto second = static_cast<unsigned char>(body[i + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < end; i += unit) {
        const char16_t c = at(i);
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        line(body.sliced(start, i - start));
        if (c == u'\r' && i + unit < end && at(i + unit) == u'\n') {
            i += unit;
        }
        start = i + unit;
    }
    if (start < body.size()) {
        line(body.sliced(start));
        return false;
    }
    return true;
}

// Walks the kept lines of an image in line order.
class KeptLines {
public:
    explicit KeptLines(const SheetImage& image) : image_(image), next_(image.keptLines.cbegin()) {}

    // The bytes line i was read with, while its text is still theirs; nullptr otherwise.
    const QByteArray* For(qsizetype i);

private:
    const SheetImage& image_;
    QList<SheetImage::KeptLine>::const_iterator next_;
};

// Windows-1252 holds every line that is written anew; otherwise the save needs UTF-8.
bool FitsWindows1252(const SheetImage& image);

// A lone half of a surrogate pair, which has no UTF-8 or 8-bit form.
bool HasLoneSurrogate(const QString& text);

// Whether unmarked bytes read back in `encoding`: no mark at their start, and 8-bit text only
// when it is no valid UTF-8 (which the reader would take it for) or plain ASCII.
bool ReadsBackUnmarked(const QByteArray& bytes, TextEncoding encoding);

// The image's bytes in `encoding`: its mark, each line (kept bytes where they still hold) and
// CR LF line ends.
QByteArray EncodeImage(const SheetImage& image, TextEncoding encoding);

} // namespace SheetEncoding
