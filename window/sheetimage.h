#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// How a sheet file's text was encoded; the next save writes the same way.
enum class TextEncoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE, Windows1252 };

// The in-memory copy of one sheet file, one field text per line at a fixed index.
struct SheetImage {
    static constexpr int StartLines = 214;

    QStringList lines = QStringList(StartLines, QString());
    TextEncoding encoding = TextEncoding::Utf8;
    bool finalLineEnd = true; // false when the file read had no line end after its last line

    // A line read from a file whose text, written anew, would not give back the bytes it was
    // read with (bytes invalid in the encoding; 8-bit text a save in UTF-8 would recode).
    struct KeptLine {
        int index;
        QByteArray bytes;
    };
    // In line order. A line whose text is still the one these bytes give is saved as them.
    QList<KeptLine> keptLines;

    QString Line(int i) const { return i >= 0 && i < lines.size() ? lines[i] : QString(); }
    void SetLine(int i, const QString& text) {
        if (i >= 0 && i < lines.size()) {
            lines[i] = text;
        }
    }
};
