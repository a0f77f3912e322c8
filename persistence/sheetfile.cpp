#include "persistence/sheetfile.h"

#include "persistence/nativefile.h"
#include "persistence/savefile.h"
#include "persistence/settingsline.h"
#include "persistence/sheetencoding.h"

#include "sheet/errors.h"
#include "window/fielderror.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

using namespace SheetEncoding;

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
