#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

class ConversionError;

// Characters of a text that a message quotes before it cuts the rest off with "…".
inline constexpr int QuotedLength = 60;

// `text` between single quotes as a message shows it: at most QuotedLength characters then
// "…", control characters as visible escapes (\t, \n, \r, \x01, \u0085), and never half of a
// character.
QString QuotedText(QStringView text);

// The message of a conversion that failed inside a scan of `narrow`, the text as it was handed
// to an evaluator: the evaluator hands over all that remains from some place on, so the quote
// starts at the first whole character of that place in the text as typed. An operator at the
// end, which hands over nothing, is named itself.
QString ScanFailureMessage(std::string_view narrow, const ConversionError& error);
// The quoted text of that message: the failing number from where it starts, as typed.
// Empty when the evaluator handed over nothing.
QString ScanFailureQuote(std::string_view narrow, const ConversionError& error);
