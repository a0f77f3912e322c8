#pragma once

#include <QStringList>

// How a sheet file's text was encoded; the next save writes the same way.
enum class TextEncoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE, Windows1252 };

// The in-memory copy of one sheet file, one field text per line at a fixed index.
struct SheetImage {
    static constexpr int StartLines = 214;

    QStringList lines = QStringList(StartLines, QString());
    TextEncoding encoding = TextEncoding::Utf8;
    bool finalLineEnd = true; // false when the file read had no line end after its last line

    QString Line(int i) const { return i >= 0 && i < lines.size() ? lines[i] : QString(); }
    void SetLine(int i, const QString& text) {
        if (i >= 0 && i < lines.size()) {
            lines[i] = text;
        }
    }
};
