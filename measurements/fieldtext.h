#pragma once

#include "measurements/measurementerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

// What the text readers of records and tables share: lines, fields, numbers.

// Blanks (spaces and tabs) around `text` removed.
QByteArrayView TrimBlanks(QByteArrayView text);

// The fields of a line split at `separator`, each without blanks around it.
std::vector<QByteArrayView> SplitFields(QByteArrayView line, char separator = ',');
// The same into `fields`, whose room is kept from line to line.
void SplitFieldsInto(QByteArrayView line, char separator, std::vector<QByteArrayView>& fields);

// `text` as a number: optional sign, digits, a decimal point (or `decimal`), an exponent.
// None for anything else, an empty text, or a number out of range.
std::optional<double> ReadDecimal(QByteArrayView text, char decimal = '.');

// A name of a record: UTF-8 where it is UTF-8, otherwise Latin-1 (`latin1` says so).
QString ReadName(QByteArrayView text, bool& latin1);

// The lines of a text one after the other, numbered from `firstLine`, a trailing '\r' removed;
// the text ends at its end or at the first 0x1A (the end-of-file mark of old systems).
class LineCursor {
public:
    LineCursor(QByteArrayView text, qsizetype firstLine = 1);
    // The next line, or none at the end.
    std::optional<QByteArrayView> Next();
    // The number of the line Next gave last.
    qsizetype LineNumber() const { return line_ - 1; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Whether the text held an end-of-file mark before its end.
    bool Padded() const { return padded_; }
    // The offset of the next line in the text.
    qsizetype Offset() const { return pos_; }

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
    qsizetype line_;
    bool padded_ = false;
};
