/*
 * Builds the messages for text that fails to convert to a number, quoting the offending part in a
 * readable, bounded form. The scan functions take the length of the text held by the error, count
 * back from the end of the original text to find where the failure starts, and quote from there.
 * Both they and the error's constructor decode only a short head of the UTF-8 before the quote is
 * escaped and cut.
 */
#include "sheet/quotedtext.h"

#include "sheet/errors.h"

#include <QCoreApplication>

namespace {

bool IsContinuationByte(char b) {
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

void AppendEscaped(QString& out, char32_t c) {
    switch (c) {
    case U'\t':
        out += QStringLiteral("\\t");
        return;
    case U'\n':
        out += QStringLiteral("\\n");
        return;
    case U'\r':
        out += QStringLiteral("\\r");
        return;
    default:
        break;
    }
    // Two hex digits are enough here: 0x01 becomes \x01 and 0x7F becomes \x7f.
    if (c < 0x20 || c == 0x7F) {
        out += QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
    } else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
        out += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
    } else {
        out += QString::fromUcs4(&c, 1);
    }
}

// The quote never shows more than QuotedLength characters of four bytes at most; decoding
// one more than that is enough to know whether "…" follows.
QString DecodeForQuote(std::string_view utf8) {
    // The limit is 61 * 4 = 244 bytes. If the cut splits a character, at least 61 whole ones
    // precede it, so the damaged one is never shown.
    const std::string_view head = utf8.substr(0, (QuotedLength + 1) * 4);
    return QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size()));
}

} // namespace

QString ConversionError::MessageFor(const QString& quoted, Reason reason) {
    return (reason == Reason::TooLarge
                ? QCoreApplication::translate("ConversionError", "%1 is too large")
                : QCoreApplication::translate("ConversionError", "%1 is not a valid number"))
        .arg(quoted);
}

ConversionError::ConversionError(const std::string& text, Reason reason)
    : QuenvarError(MessageFor(QuotedText(DecodeForQuote(text)), reason)), text_(text),
      reason_(reason) {}

QString QuotedText(QStringView text) {
    QString out(QLatin1Char('\''));
    int count = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // Tested only while text remains, so exactly 60 characters get no "…". An escape such as
        // \x01 counts as one character.
        if (count == QuotedLength) {
            out += QChar(0x2026);
            break;
        }
        char32_t c = text[i].unicode();
        // A pair of surrogates is one character; a lone one is kept as it is.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        ++i;
        ++count;
        if (c >= 0xD800 && c <= 0xDFFF) {
            out += QChar(static_cast<char16_t>(c));
        } else {
            AppendEscaped(out, c);
        }
    }
    out += QLatin1Char('\'');
    return out;
}

QString ScanFailureQuote(std::string_view narrow, const ConversionError& error) {
    const std::size_t handed = error.Text().size();
    if (handed == 0) {
        return {};
    }
    // With "A*2x" and 2 bytes handed over, this is 4 - 2 = 2, the place of "2x". A longer handed
    // text quotes from the start.
    std::size_t from = handed <= narrow.size() ? narrow.size() - handed : 0;
    // Steps back to a lead byte, so decoding never begins inside a character.
    while (from > 0 && IsContinuationByte(narrow[from])) {
        --from;
    }
    return QuotedText(DecodeForQuote(narrow.substr(from)));
}

QString ScanFailureMessage(std::string_view narrow, const ConversionError& error) {
    if (error.Text().empty()) {
        // Only an operator in the last place hands over nothing.
        const QString op = narrow.empty() ? QString() : QString(QLatin1Char(narrow.back()));
        // For "A+" the message names '+'; an empty text has no last character to name.
        return narrow.empty() ? ConversionError::MessageFor(QStringLiteral("''"), error.Why())
                              : QCoreApplication::translate("ConversionError",
                                                            "%1 at the end has no number after it")
                                    .arg(QuotedText(op));
    }
    return ConversionError::MessageFor(ScanFailureQuote(narrow, error), error.Why());
}
