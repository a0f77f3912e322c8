#pragma once

#include "sheet/numberlocale.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string_view>

// The relationship scanner's steps, reported as it goes, so that a view can explain a text
// exactly as it is evaluated rather than by a second parser that could disagree.
// A `position` is the index, in the text as handed in (before any number shifted it), of the
// operand place of a pair; its operator place is position - 1. Places past the end read NUL.
class ScanObserver {
public:
    virtual ~ScanObserver() = default;
    // The first character: an operand letter, or not (then the value starts from zero).
    virtual void Start(char first, bool isOperandLetter) = 0;
    // The running value combined by `op` with an operand letter.
    virtual void Letter(std::size_t position, char op, char letter) = 0;
    // The running value combined by `op` with a number converted from `text`: everything from
    // the third character of the text as it then stands to its end.
    virtual void Number(std::size_t position, char op, std::string_view text, double value) = 0;
    // A pair whose operator place holds no operator; `c` is the character after it. Pairs at
    // or past the end of the text are reported too.
    virtual void Skip(std::size_t position, char op, char c) = 0;
    // The number conversion of `text` is about to fail; the conversion error follows.
    virtual void Failure(std::size_t position, char op, std::string_view text) = 0;
};

// How the evaluator reads a relationship text: the bracketed left-to-right reading, e.g.
// "(A + B) × C", and notes on every pair skipped, a start from zero and a failing number.
struct RelationshipReading {
    QString expression;
    QStringList notes;
    bool fails = false;

    // Expression and notes, one per line, for a tooltip or the status bar.
    QString Text() const;
};

// Reads `text` by running the relationship evaluator over a scratch copy with an observer.
// Changes no letter value.
RelationshipReading ReadRelationship(const QString& text, const NumberLocale& locale);
