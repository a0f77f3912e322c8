#pragma once

#include <QCoreApplication>
#include <QString>
#include <stdexcept>
#include <string>

// Every failure a command reports to the user. The message is UTF-8.
class QuenvarError : public std::runtime_error {
public:
    explicit QuenvarError(const std::string& message) : std::runtime_error(message) {}
    explicit QuenvarError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// A text that is no number where a number is read, or a number too large to hold. Names the
// text it was handed (quoted, cut and with control characters escaped; see quotedtext.h).
class ConversionError : public QuenvarError {
public:
    enum class Reason { NotANumber, TooLarge };

    explicit ConversionError(const std::string& text, Reason reason = Reason::NotANumber);
    const std::string& Text() const { return text_; }
    Reason Why() const { return reason_; }

    // The message for `quoted`, a text already quoted by QuotedText.
    static QString MessageFor(const QString& quoted, Reason reason);

private:
    std::string text_;
    Reason reason_;
};

// A text that does not fit the evaluators' scratch buffer.
class TextTooLongError : public QuenvarError {
public:
    TextTooLongError()
        : QuenvarError(QCoreApplication::translate("TextTooLongError",
                                                   "The text is too long to evaluate.")) {}
};
