#pragma once

#include "arith/mc.h"
#include "sheet/phasorline.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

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

struct LineTokens {
    std::vector<LineToken> tokens;        // the last one is End, Other or Fault
    std::optional<PhasorLineError> fault; // the Fault token's
};

// Scans `text` from index `from` on. Scanning stops at the first token that can stand nowhere
// (Other) or cannot be read (Fault): the parser never goes past it.
LineTokens ScanPhasorLine(QStringView text, const NumberLocale& locale, qsizetype from);

// What stands at `index` cannot stand there (`position` is its place): a name is named whole,
// anything else by its character; a '.' where numbers have a decimal comma gets the advice.
PhasorLineError UnexpectedAt(QStringView text, const NumberLocale& locale, qsizetype index,
                             qsizetype position);

// A name or number as a message shows it: whole, or its first characters and "…".
QString CutForMessage(QStringView text);

// The line's own translation of a text of the "PhasorLine" context.
QString LineTr(const char* text);
