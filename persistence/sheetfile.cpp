#include "persistence/sheetfile.h"

#include "persistence/nativefile.h"
#include "persistence/savefile.h"
#include "persistence/settingsline.h"

#include "sheet/errors.h"
#include "window/fielderror.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One stored field: its line, the edit that holds it (none for the values of rows M to O,
// which live only in the grid) and the grid cell that mirrors it (row 0: none).
struct StoredField {
    int line;
    std::optional<Field> field;
    int gridColumn = 0;
    int gridRow = 0;
};

std::vector<StoredField> MakeLineTable() {
    std::vector<StoredField> table{
        {0, Fields::EditRE},
        {1, Fields::EditIM},
        {2, Fields::EditZ},
    };
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        table.push_back({10 * row, Fields::Relationship(row)});
        table.push_back({10 * row + 1, Fields::RealPart(row), 0, row});
        table.push_back({10 * row + 2, Fields::ImaginaryPart(row), 1, row});
        table.push_back({10 * row + 3, Fields::Comment(row)});
    }
    for (int row = Fields::VisibleRows + 1; row <= Fields::SheetRows; ++row) {
        table.push_back({10 * row, Fields::Relationship(row)});
        table.push_back({10 * row + 1, std::nullopt, 0, row});
        table.push_back({10 * row + 2, std::nullopt, 1, row});
    }
    return table;
}

const std::vector<StoredField>& LineTable() {
    static const std::vector<StoredField> table = MakeLineTable();
    return table;
}

QString StoredText(const TFBazaXE& window, const StoredField& stored) {
    return stored.gridRow != 0 ? window.ValueTexts(stored.gridRow)[stored.gridColumn]
                               : window.Text(*stored.field);
}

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

// How a file's bytes are laid out: the mark and the size of a code unit. Without a mark the
// encoding is UTF-8 or the 8-bit code page; its lines tell which.
struct TextForm {
    TextEncoding encoding;
    qsizetype markSize;
    qsizetype unitSize;
};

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

// Walks the kept lines of an image in line order.
class KeptLines {
public:
    explicit KeptLines(const SheetImage& image) : image_(image), next_(image.keptLines.cbegin()) {}

    // The bytes line i was read with, while its text is still theirs; nullptr otherwise.
    const QByteArray* For(qsizetype i) {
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

private:
    const SheetImage& image_;
    QList<SheetImage::KeptLine>::const_iterator next_;
};

// Windows-1252 holds every line that is written anew; otherwise the save needs UTF-8.
bool FitsWindows1252(const SheetImage& image) {
    KeptLines kept(image);
    for (qsizetype i = 0; i < image.lines.size(); ++i) {
        if (!kept.For(i) && !ToWindows1252(image.lines[i])) {
            return false;
        }
    }
    return true;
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

// `action` is marked for translation in the "SheetFile" context.
QuenvarError FileError(const char* action, const QString& path, const QString& reason) {
    return QuenvarError(
        QStringLiteral("%1 \"%2\": %3")
            .arg(QCoreApplication::translate("SheetFile", action), ShownPath(path), reason));
}

QString TooLarge() {
    return QCoreApplication::translate("SheetFile", "The file is larger than 16 MiB.");
}

// What the file holds, up to one byte past the limit: that byte tells a file that grew, or
// a device with no size, from one that fits. Reads into one buffer of about the file's size.
QByteArray ReadAtMost(QFile& file, const QString& path) {
    constexpr qint64 Chunk = 64 * 1024;
    const qint64 limit = MaxSheetFileSize + 1;
    QByteArray bytes;
    bytes.reserve(std::min(file.size() + Chunk, limit));
    for (;;) {
        const qsizetype at = bytes.size();
        const qint64 want = std::min(std::max(Chunk, bytes.capacity() - at), limit - at);
        bytes.resize(at + want);
        const qint64 got = file.read(bytes.data() + at, want);
        if (got < 0) {
            throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot read"), path,
                            file.errorString());
        }
        bytes.resize(at + got);
        if (got == 0 || bytes.size() >= limit) {
            return bytes;
        }
    }
}

// A file is opened only when the sheet it gives can be saved again within the limits, so
// that whatever is saved opens again and whatever opens saves again.
void CheckLimits(const QByteArray& bytes, const QString& path) {
    if (bytes.size() > MaxSheetFileSize) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path, TooLarge());
    }
    const TextForm form = FormOf(bytes);
    qsizetype lines = 0;
    qsizetype textBytes = 0;
    const bool finalLineEnd =
        ForEachLine(QByteArrayView(bytes).sliced(form.markSize), form, [&](QByteArrayView line) {
            ++lines;
            textBytes += line.size();
        });
    if (lines > MaxSheetLines) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path,
                        QCoreApplication::translate("SheetFile", "The file has more than %1 lines.")
                            .arg(MaxSheetLines));
    }
    // A save writes CR LF line ends, and pads a file too short for every field.
    qsizetype lineEnds = finalLineEnd ? lines : lines - 1;
    if (lines <= LineTable().back().line) {
        lineEnds = SheetImage::StartLines;
    }
    if (form.markSize + textBytes + lineEnds * 2 * form.unitSize > MaxSheetFileSize) {
        throw FileError(
            QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path,
            QCoreApplication::translate(
                "SheetFile", "With CR LF line ends, as it is saved, it is larger than 16 MiB."));
    }
}

bool IsFieldLine(int line) {
    static const std::vector<bool> isField = [] {
        std::vector<bool> lines(LineTable().back().line + 1, false);
        for (const StoredField& stored : LineTable()) {
            lines[stored.line] = true;
        }
        return lines;
    }();
    return line >= 0 && line < static_cast<int>(isField.size()) && isField[line];
}

// Where line i stands, as the user sees it: the field that writes it, or its number.
QString PlaceOfLine(int i) {
    for (const StoredField& stored : LineTable()) {
        if (stored.line != i) {
            continue;
        }
        if (stored.field) {
            return PlaceName(*stored.field);
        }
        return PlaceName(stored.gridRow,
                         stored.gridColumn == 0 ? RowPart::RealPart : RowPart::ImaginaryPart);
    }
    return QCoreApplication::translate("SheetFile", "Line %1").arg(i + 1);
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

// A text the file cannot hold is refused, naming its place, rather than written so that the
// file reads back otherwise: a line break would shift every later line, and a lone surrogate
// has no UTF-8 or 8-bit form.
void CheckLineTexts(const SheetImage& image, TextEncoding encoding) {
    const bool utf16 = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
    KeptLines kept(image);
    for (qsizetype i = 0; i < image.lines.size(); ++i) {
        if (kept.For(i)) {
            continue;
        }
        const QString& text = image.lines[i];
        if (text.contains(u'\r') || text.contains(u'\n')) {
            throw SheetTextError(QCoreApplication::translate(
                                     "SheetFile", "%1 holds a line break, which a sheet file "
                                                  "cannot store.")
                                     .arg(PlaceOfLine(static_cast<int>(i))));
        }
        if (!utf16 && HasLoneSurrogate(text)) {
            throw SheetTextError(
                QCoreApplication::translate("SheetFile", "%1 holds a character that a sheet file "
                                                         "cannot store.")
                    .arg(PlaceOfLine(static_cast<int>(i))));
        }
    }
}

// Whether unmarked bytes read back in `encoding`: no mark at their start, and 8-bit text only
// when it is no valid UTF-8 (which the reader would take it for) or plain ASCII.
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

} // namespace

TextEncoding EncodingToWrite(const SheetImage& image) {
    TextEncoding encoding = image.encoding;
    // A character typed since the file was read may have no byte in the 8-bit code page:
    // marked UTF-8 keeps every character, and the mark tells the next read what it is.
    if (encoding == TextEncoding::Windows1252 && !FitsWindows1252(image)) {
        encoding = TextEncoding::Utf8WithMark;
    }
    CheckLineTexts(image, encoding);
    // Unmarked text is told apart by its bytes alone: a field text at the start that looks
    // like a mark, or 8-bit text that happens to be valid UTF-8, would read back otherwise.
    // Marked UTF-8 then holds the texts as the user saw them.
    if ((encoding == TextEncoding::Utf8 || encoding == TextEncoding::Windows1252) &&
        !ReadsBackUnmarked(EncodeImage(image, encoding), encoding)) {
        encoding = TextEncoding::Utf8WithMark;
    }
    return encoding;
}

void FillMemoFromSheet(TFBazaXE& window) {
    SheetImage& memo = window.MemoSalvare();
    for (const StoredField& stored : LineTable()) {
        memo.SetLine(stored.line, StoredText(window, stored));
    }
    // The fields wrote these lines: they are saved as their texts, encoded anew.
    memo.keptLines.removeIf(
        [](const SheetImage::KeptLine& kept) { return IsFieldLine(kept.index); });
    WriteSettingsLine(window);
}

void FillSheetFromMemo(TFBazaXE& window) {
    const SheetImage& memo = window.MemoSalvare();
    for (const StoredField& stored : LineTable()) {
        const QString text = memo.Line(stored.line);
        if (stored.field) {
            window.SetText(*stored.field, text);
        }
        if (stored.gridRow != 0) {
            window.SetGridCell(stored.gridColumn, stored.gridRow, text);
        }
    }
    ReadSettingsLine(window);
}

QStringList StoredFieldTexts(const TFBazaXE& window) {
    QStringList texts;
    texts.reserve(StoredFieldCount);
    for (const StoredField& stored : LineTable()) {
        texts.append(StoredText(window, stored));
    }
    return texts;
}

void EnsureStartLines(SheetImage& image) {
    // An image that has every field line keeps its own length, so that it saves back as read.
    if (image.lines.size() > LineTable().back().line) {
        return;
    }
    image.lines.resize(SheetImage::StartLines);
    // The added lines are start-up lines, each with its line end.
    image.finalLineEnd = true;
}

SheetImage DecodeSheetImage(const QByteArray& bytes) {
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

QByteArray EncodeSheetImage(const SheetImage& image) {
    return EncodeImage(image, EncodingToWrite(image));
}

SheetImage ReadSheetImage(const QString& path, FileStamp* stamp) {
    // Opened without waiting (a pipe would wait for a writer) and asked what it is before a
    // byte is read: a terminal, a pipe or any other device may never end.
    struct stat status {};
    QString reason;
    const int fd = OpenRegularFile(path, status, reason);
    if (fd < 0) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path, reason);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path, file.errorString());
    }
    if (file.size() > MaxSheetFileSize) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path, TooLarge());
    }
    try {
        const QByteArray bytes = ReadAtMost(file, path);
        CheckLimits(bytes, path);
        if (stamp != nullptr) {
            *stamp = {true, status.st_dev, status.st_ino, status.st_nlink, ContentDigest(bytes)};
        }
        return DecodeSheetImage(bytes);
    } catch (const std::bad_alloc&) {
        throw FileError(
            QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path,
            QCoreApplication::translate("SheetFile", "There is not enough memory to open it."));
    }
}

FileStamp WriteSheetImage(const SheetImage& image, const QString& path) {
    if (image.lines.size() > MaxSheetLines) {
        throw CannotSaveError(
            path, QCoreApplication::translate("SheetFile", "The sheet has more than %1 lines.")
                      .arg(MaxSheetLines));
    }
    QByteArray bytes;
    try {
        bytes = EncodeSheetImage(image);
    } catch (const SheetTextError& error) {
        throw CannotSaveError(path, error.Message());
    }
    // Larger files are refused when opened: what cannot be opened again is not written.
    if (bytes.size() > MaxSheetFileSize) {
        throw CannotSaveError(
            path, QCoreApplication::translate("SheetFile", "The sheet is larger than 16 MiB."));
    }
    return SaveBytes(path, bytes);
}
