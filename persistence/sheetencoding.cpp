#include "persistence/sheetencoding.h"

#include "persistence/sheetfile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <optional>

namespace SheetEncoding {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it leaves undefined
// map to the control characters of the same number, as Windows does, so every byte survives
// a read and a save.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(Windows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// nullopt when the text holds a character that Windows-1252 has no byte for.
std::optional<QByteArray> ToWindows1252(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *out++ = static_cast<char>(u);
            continue;
        }
        const auto* it = std::find(Windows1252High.begin(), Windows1252High.end(), u);
        if (it == Windows1252High.end()) {
            return std::nullopt;
        }
        *out++ = static_cast<char>(0x80 + (it - Windows1252High.begin()));
    }
    return bytes;
}

const QByteArray Utf8Mark("\xEF\xBB\xBF");
const QByteArray Utf16LEMark("\xFF\xFE");
const QByteArray Utf16BEMark("\xFE\xFF");

QStringConverter::Encoding QtEncoding(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case TextEncoding::Utf16BE:
        return QStringConverter::Utf16BE;
    default:
        return QStringConverter::Utf8;
    }
}

bool IsAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

TextForm FormOf(const QByteArray& bytes) {
    if (bytes.startsWith(Utf8Mark)) {
        return {TextEncoding::Utf8WithMark, Utf8Mark.size(), 1};
    }
    if (bytes.startsWith(Utf16LEMark)) {
        return {TextEncoding::Utf16LE, Utf16LEMark.size(), 2};
    }
    if (bytes.startsWith(Utf16BEMark)) {
        return {TextEncoding::Utf16BE, Utf16BEMark.size(), 2};
    }
    return {TextEncoding::Utf8, 0, 1};
}

namespace {

// The text of one line. `keep` tells whether writing that text anew would give other bytes:
// bytes invalid in the encoding, or 8-bit text that a save in UTF-8 would recode.
QString DecodeLine(TextEncoding encoding, QByteArrayView bytes, bool& keep) {
    if (encoding == TextEncoding::Windows1252) {
        keep = !IsAscii(bytes);
        return FromWindows1252(bytes);
    }
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8WithMark) {
        if (IsAscii(bytes)) {
            keep = false;
            return QString::fromLatin1(bytes);
        }
    }
    // The mark has been taken off already: one at the start of a line belongs to the text.
    QStringDecoder decoder(QtEncoding(encoding), QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8WithMark) {
        keep = decoder.hasError();
    } else {
        // UTF-16 decoding flags no odd last byte; only encoding back tells.
        QStringEncoder encoder(QtEncoding(encoding), QStringConverter::Flag::Stateless);
        keep = QByteArray(encoder(text)) != bytes;
    }
    return text;
}

// Decodes the lines of `body` into `image`. Returns false, with the image incomplete, when a
// line of unmarked text is no valid UTF-8.
bool ReadLines(QByteArrayView body, const TextForm& form, TextEncoding encoding, qsizetype count,
               SheetImage& image) {
    image.encoding = encoding;
    image.lines.clear();
    image.keptLines.clear();
    image.lines.reserve(count);
    bool valid = true;
    image.finalLineEnd = ForEachLine(body, form, [&](QByteArrayView bytes) {
        if (!valid) {
            return;
        }
        bool keep = false;
        QString text = DecodeLine(encoding, bytes, keep);
        if (keep && encoding == TextEncoding::Utf8) {
            valid = false;
            return;
        }
        if (keep) {
            image.keptLines.append({static_cast<int>(image.lines.size()), bytes.toByteArray()});
        }
        image.lines.append(std::move(text));
    });
    return valid;
}

QByteArray EncodeText(TextEncoding encoding, const QString& text) {
    if (encoding == TextEncoding::Windows1252) {
        return ToWindows1252(text).value_or(QByteArray());
    }
    QStringEncoder encoder(QtEncoding(encoding), QStringConverter::Flag::Stateless);
    return encoder(text);
}

QByteArray MarkOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return Utf8Mark;
    case TextEncoding::Utf16LE:
        return Utf16LEMark;
    case TextEncoding::Utf16BE:
        return Utf16BEMark;
    default:
        return {};
    }
}

} // namespace

const QByteArray* KeptLines::For(qsizetype i) {
    while (next_ != image_.keptLines.cend() && next_->index < i) {
        ++next_;
    }
    if (next_ == image_.keptLines.cend() || next_->index != i || i >= image_.lines.size()) {
        return nullptr;
    }
    bool keep = false;
    const bool same = DecodeLine(image_.encoding, next_->bytes, keep) == image_.lines[i];
    return same ? &next_->bytes : nullptr;
}

bool FitsWindows1252(const SheetImage& image) {
    KeptLines kept(image);
    for (qsizetype i = 0; i < image.lines.size(); ++i) {
        if (!kept.For(i) && !ToWindows1252(image.lines[i])) {
            return false;
        }
    }
    return true;
}

bool HasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return true;
        }
    }
    return false;
}

bool ReadsBackUnmarked(const QByteArray& bytes, TextEncoding encoding) {
    if (FormOf(bytes).markSize != 0) {
        return false;
    }
    if (encoding != TextEncoding::Windows1252 || IsAscii(bytes)) {
        return true;
    }
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)QString(decoder(bytes));
    return decoder.hasError();
}

QByteArray EncodeImage(const SheetImage& image, TextEncoding encoding) {
    QByteArray bytes = MarkOf(encoding);
    const QByteArray lineEnd = EncodeText(encoding, QStringLiteral("\r\n"));
    KeptLines kept(image);
    const qsizetype n = image.lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        const bool lineEndFollows = i + 1 < n || image.finalLineEnd;
        const QByteArray* read = kept.For(i);
        // A UTF-16 line of odd length (a stray last byte) stands whole only at the very end:
        // anywhere else it would shift every later unit. Elsewhere it is written as the text
        // it was read as, so that the file keeps an even length.
        if (read && read->size() % 2 != 0 && lineEndFollows &&
            (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE)) {
            read = nullptr;
        }
        if (read) {
            bytes += *read;
        } else {
            bytes += EncodeText(encoding, image.lines[i]);
        }
        if (lineEndFollows) {
            bytes += lineEnd;
        }
    }
    return bytes;
}

} // namespace SheetEncoding

SheetImage DecodeSheetImage(const QByteArray& bytes) {
    using namespace SheetEncoding;
    const TextForm form = FormOf(bytes);
    const QByteArrayView body = QByteArrayView(bytes).sliced(form.markSize);
    qsizetype count = 0;
    ForEachLine(body, form, [&count](QByteArrayView) { ++count; });
    SheetImage image;
    // Only text that is UTF-8 throughout counts as UTF-8; anything else is the older files'
    // 8-bit code page, which takes every byte.
    if (!ReadLines(body, form, form.encoding, count, image)) {
        ReadLines(body, form, TextEncoding::Windows1252, count, image);
    }
    return image;
}
