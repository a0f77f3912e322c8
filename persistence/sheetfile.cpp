#include "persistence/sheetfile.h"

#include "sheet/errors.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <optional>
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
    return stored.field ? window.Text(*stored.field)
                        : window.GridCell(stored.gridColumn, stored.gridRow);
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

QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    // The mark has been taken off already: a second one belongs to the text.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

QByteArray Encode(QStringConverter::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder(text);
}

QString DecodeText(const QByteArray& bytes, TextEncoding& encoding) {
    if (bytes.startsWith(Utf8Mark)) {
        encoding = TextEncoding::Utf8WithMark;
        return Decode(QStringConverter::Utf8, QByteArrayView(bytes).sliced(Utf8Mark.size()));
    }
    if (bytes.startsWith(Utf16LEMark)) {
        encoding = TextEncoding::Utf16LE;
        return Decode(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(Utf16LEMark.size()));
    }
    if (bytes.startsWith(Utf16BEMark)) {
        encoding = TextEncoding::Utf16BE;
        return Decode(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(Utf16BEMark.size()));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    // Only text that saves back to the very same bytes counts as UTF-8; anything else is the
    // older files' 8-bit code page, which takes every byte.
    if (!utf8.hasError() && text.toUtf8() == bytes) {
        encoding = TextEncoding::Utf8;
        return text;
    }
    encoding = TextEncoding::Windows1252;
    return FromWindows1252(bytes);
}

// `action` is marked for translation in the "SheetFile" context.
QuenvarError FileError(const char* action, const QString& path, const QString& reason) {
    return QuenvarError(QStringLiteral("%1 \"%2\": %3")
                            .arg(QCoreApplication::translate("SheetFile", action),
                                 QDir::toNativeSeparators(path), reason));
}

qint64 writeLimit = -1;

} // namespace

void FillMemoFromSheet(TFBazaXE& window) {
    SheetImage& memo = window.MemoSalvare();
    for (const StoredField& stored : LineTable()) {
        memo.SetLine(stored.line, StoredText(window, stored));
    }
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
    SheetImage image;
    const QString text = DecodeText(bytes, image.encoding);
    image.lines.clear();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        image.lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    // An empty file has no lines; so it saves back empty.
    image.finalLineEnd = start == n;
    if (start < n) {
        image.lines.append(text.sliced(start));
    }
    return image;
}

QByteArray EncodeSheetImage(const SheetImage& image) {
    QString text;
    for (qsizetype i = 0; i < image.lines.size(); ++i) {
        text += image.lines[i];
        if (i + 1 < image.lines.size() || image.finalLineEnd) {
            text += QLatin1String("\r\n");
        }
    }
    switch (image.encoding) {
    case TextEncoding::Utf8:
        return Encode(QStringConverter::Utf8, text);
    case TextEncoding::Utf8WithMark:
        break;
    case TextEncoding::Utf16LE:
        return Utf16LEMark + Encode(QStringConverter::Utf16LE, text);
    case TextEncoding::Utf16BE:
        return Utf16BEMark + Encode(QStringConverter::Utf16BE, text);
    case TextEncoding::Windows1252:
        if (std::optional<QByteArray> bytes = ToWindows1252(text)) {
            return *bytes;
        }
        // A character typed since the file was read has no byte in that code page: marked
        // UTF-8 keeps every character, and the mark tells the next read what it is.
        break;
    }
    return Utf8Mark + Encode(QStringConverter::Utf8, text);
}

SheetImage ReadSheetImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path, file.errorString());
    }
    const QString tooLarge =
        QCoreApplication::translate("SheetFile", "The file is larger than 16 MiB.");
    if (file.size() > MaxSheetFileSize) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path, tooLarge);
    }
    // One byte past the limit tells a file that grew, or a device with no size, from one
    // that fits.
    const QByteArray bytes = file.read(MaxSheetFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot read"), path, file.errorString());
    }
    if (bytes.size() > MaxSheetFileSize) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot open"), path, tooLarge);
    }
    return DecodeSheetImage(bytes);
}

void WriteSheetImage(const SheetImage& image, const QString& path) {
    const QByteArray bytes = EncodeSheetImage(image);
    // The new content goes to a temporary file that replaces the old one only when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot save"), path, file.errorString());
    }
    const bool cut = writeLimit >= 0 && writeLimit < bytes.size();
    const qint64 length = cut ? writeLimit : bytes.size();
    if (file.write(bytes.constData(), length) != length || cut) {
        QString reason = file.errorString();
        if (cut) {
            file.flush();
            reason = QCoreApplication::translate("SheetFile", "No space left on device");
        }
        file.cancelWriting();
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot save"), path, reason);
    }
    if (!file.commit()) {
        throw FileError(QT_TRANSLATE_NOOP("SheetFile", "Cannot save"), path, file.errorString());
    }
}

void SheetFileTesting::SetWriteLimit(qint64 bytes) {
    writeLimit = bytes;
}
