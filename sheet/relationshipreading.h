#pragma once

#include "sheet/numberlocale.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string_view>
#include <vector>

// The scanners' steps, reported as they go, so that a view can explain a text exactly as it is
// evaluated rather than by a second parser that could disagree.
// A `position` is the index, in the text as handed in (before any number shifted it), of the
// operand place of a pair; its operator place is position - 1. Places past the end read NUL.
class ScanObserver {
public:
    virtual ~ScanObserver() = default;
    // The first character: an operand letter, or not (a relationship then starts from zero, an
    // order formula is converted whole and a Number or a Failure at position 0 follows).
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

// What a field's text tells the user before RUN: nothing, a reading that differs from what was
// typed, or a text that stops RUN.
enum class Diagnostic { None, Warning, Error };

// One thing the scan did that a user would not expect, at a byte of the text as handed in.
struct Finding {
    enum class Kind {
        StartsFromZero, // a relationship whose first character is no operand letter (0)
        Skipped,        // a pair with no operator (its operand place)
        NeverRead,      // the last character, which no step visits (its first byte)
        NumberInNumber, // a sign inside a number read before starts one more (its operand place)
        EarlierRun,     // a letter of this row or one below: the previous RUN's value
        Failure,        // a number that cannot be converted (its operand place)
        TooLong,        // a text that does not fit the scratch buffer (0)
    };
    Kind kind;
    std::size_t position;

    bool operator==(const Finding&) const = default;
};

// How an evaluator reads a text: the bracketed left-to-right reading, e.g. "(A + B) × C",
// notes on every finding, and the findings themselves.
struct RelationshipReading {
    QString expression;
    QStringList notes;
    bool fails = false;
    std::vector<Finding> findings;

    Diagnostic State() const;
    // Expression and notes, one per line, for a tooltip or the status bar.
    QString Text() const;
};

// Reads `text` by running the relationship evaluator over a scratch copy of its own with an
// observer, so that it may run at any time, also inside a command.
// Given the row (1 = A ... 15 = O) the relationship stands in, letters of that row or below
// are findings. Changes no letter value.
RelationshipReading ReadRelationship(const QString& text, const NumberLocale& locale, int row = 0);

// The same for an order formula (a value row's real or imaginary part). Changes no letter
// value and not CurrentOrder.
RelationshipReading ReadOrderFormula(const QString& text, const NumberLocale& locale);
