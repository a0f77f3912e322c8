#pragma once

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

// A text that is no number where a number is read. Names the text it was handed.
class ConversionError : public QuenvarError {
public:
    explicit ConversionError(const std::string& text)
        : QuenvarError("'" + text + "' is not a valid number"), text_(text) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A text that does not fit the evaluators' scratch buffer.
class TextTooLongError : public QuenvarError {
public:
    TextTooLongError() : QuenvarError(std::string("The text is too long to evaluate.")) {}
};
