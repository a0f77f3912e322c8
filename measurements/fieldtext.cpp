/*
 * Cuts the bytes of a record or table into lines, the lines into trimmed fields, and turns fields
 * into numbers or names. Lines and fields are views into the caller's bytes, not copies, so those
 * bytes must outlive them. Input that is not a number comes back as an empty optional, leaving the
 * caller to decide what that means.
 */
#include "measurements/fieldtext.h"

#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <string>

QByteArrayView TrimBlanks(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

std::vector<QByteArrayView> SplitFields(QByteArrayView line, char separator) {
    std::vector<QByteArrayView> fields;
    SplitFieldsInto(line, separator, fields);
    return fields;
}

void SplitFieldsInto(QByteArrayView line, char separator, std::vector<QByteArrayView>& fields) {
    fields.clear();
    qsizetype start = 0;
    // The loop runs one step past the last character so that the line's end closes the last field:
    // "a,,b" gives three fields, "a," two, and an empty line one empty field.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == separator) {
            fields.push_back(TrimBlanks(line.sliced(start, i - start)));
            start = i + 1;
        }
    }
}

namespace {

// A whole number of at most 15 digits, the common case of a record's samples, read without the
// general conversion; none for anything else.
std::optional<double> WholeNumber(QByteArrayView text) {
    qsizetype i = text.startsWith('-') ? 1 : 0;
    if (text.size() == i || text.size() - i > 15) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        // A character below '0' wraps round to a huge unsigned value, so the one comparison with 9
        // turns away both sides of the digit range.
        const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
        if (digit > 9) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return static_cast<double>(text.startsWith('-') ? -value : value);
}

} // namespace

std::optional<double> ReadDecimal(QByteArrayView text, char decimal) {
    if (const std::optional<double> whole = WholeNumber(text)) {
        return whole;
    }
    // std::from_chars takes no leading '+', so it is dropped here; a second sign is refused, or
    // "+-5" would read as -5.
    if (text.startsWith('+')) {
        text = text.sliced(1);
        if (text.startsWith('-') || text.startsWith('+')) {
            return std::nullopt;
        }
    }
    if (text.isEmpty() || text.size() > 400) {
        return std::nullopt;
    }
    const char* begin = text.data();
    std::string copy;
    if (decimal != '.') {
        copy.assign(text.data(), text.size());
        for (char& c : copy) {
            if (c == decimal) {
                c = '.';
            } else if (c == '.') {
                // With a decimal comma "1,5" becomes "1.5", but "1.234,5" is refused.
                return std::nullopt;
            }
        }
        begin = copy.data();
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(begin, begin + text.size(), value, std::chars_format::general);
    // Leftover text such as "12abc" is refused, as are "inf" and "nan", which std::from_chars
    // accepts.
    if (error != std::errc() || end != begin + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString ReadName(QByteArrayView text, bool& latin1) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString name = decoder.decode(text);
    latin1 = decoder.hasError();
    if (latin1) {
        name = QString::fromLatin1(text);
    }
    return name;
}

LineCursor::LineCursor(QByteArrayView text, qsizetype firstLine) : text_(text), line_(firstLine) {
    const qsizetype mark = text_.indexOf('\x1a');
    if (mark >= 0) {
        padded_ = true;
        text_ = text_.first(mark);
    }
}

std::optional<QByteArrayView> LineCursor::Next() {
    if (pos_ >= text_.size()) {
        return std::nullopt;
    }
    qsizetype end = text_.indexOf('\n', pos_);
    // A last line without '\n' is still given, while a final '\n' adds no empty line after it.
    const qsizetype next = end < 0 ? text_.size() : end + 1;
    if (end < 0) {
        end = text_.size();
    }
    QByteArrayView line = text_.sliced(pos_, end - pos_);
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    pos_ = next;
    ++line_;
    return line;
}
