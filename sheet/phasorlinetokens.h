#pragma once

#include "arith/mc.h"
#include "sheet/phasorline.h"
#include "sheet/phasorlinewords.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <string>

// The phasor line's tokens. Blanks (space, tab) separate tokens and are dropped.
enum class LineTokenKind : unsigned char {
    End,    // after the last token
    Number, // a number with what is glued to it (2.2kj, 2pi), or j / i right before one (j4)
    Name,   // letters, or a function's name that ends in digits (pf1)
    Symbol, // one of + - * / ^ ( ) [ ] ∠ @ ° ; ,
    Bars,   // ||
    Other,  // any other character: it can stand nowhere
    Fault,  // a number that cannot be read: its fault is the scan's fault
};

struct LineToken {
    LineTokenKind kind = LineTokenKind::End;
    QChar symbol;             // a Symbol's character
    bool pi = false;          // a number glued to pi (2pi), for the warning on 2pi^2
    qsizetype index = 0;      // where it starts in the text
    qsizetype end = 0;        // one past its last character
    qsizetype position = 1;   // where it starts as the user counts (characters from 1)
    qsizetype digitIndex = 0; // a Number's first digit (after the j of j4)
    MC value;                 // a Number's value
};

// A decimal number as scanned: 0.digits × 10^exponent, digits without leading zeros.
struct LineDecimal {
    std::string digits;
    long long exponent = 0;
};

// Scans `text` from index `from` on, one token at a time, as the parser asks for them: no list
// of tokens is made. Scanning stops at the first token that can stand nowhere (Other) or
// cannot be read (Fault): the parser never goes past it.
class LineScanner {
public:
    LineScanner(QStringView text, const NumberLocale& locale, qsizetype from);

    const LineToken& Current() const { return token_; }
    // The next token; at End, Other or Fault it stays where it is.
    void Advance();
    // How many tokens were passed over so far.
    std::size_t Passed() const { return passed_; }
    // The Fault token's fault.
    const PhasorLineError& Fault() const { return *fault_; }

private:
    void Scan();
    void Next(LineToken& token);
    void Name(LineToken& token);
    MC Number(qsizetype at, qsizetype& end, bool& pi);
    LineDecimal ScanDigits(qsizetype& k) const;
    void ScanExponent(qsizetype& at, LineDecimal& d) const;
    [[noreturn]] void FailGlued(qsizetype numberAt, qsizetype wordAt, QStringView word) const;
    [[noreturn]] void Fail(PhasorLineError::Kind kind, qsizetype index,
                           const QString& reason) const;
    void SkipBlanks();
    void MoveTo(qsizetype index);
    QChar At(qsizetype index) const { return index < text_.size() ? text_[index] : QChar(); }
    bool IsDecimalAt(qsizetype index) const;
    bool StartsNumber(qsizetype index) const;

    QStringView text_;
    QString decimal_;
    QChar decimalChar_; // the separator when it is one character, as it nearly always is
    qsizetype i_;
    qsizetype position_ = 1;
    LineToken token_;
    std::size_t passed_ = 0;
    std::optional<PhasorLineError> fault_;
};

// What stands at `index` cannot stand there (`position` is its place): a name is named whole,
// anything else by its character; a '.' where numbers have a decimal comma gets the advice.
PhasorLineError UnexpectedAt(QStringView text, const NumberLocale& locale, qsizetype index,
                             qsizetype position);

// A name or number as a message shows it: whole, or its first characters and "…".
QString CutForMessage(QStringView text);
