#pragma once

#include "sheet/evaluator.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string_view>
#include <vector>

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
// are findings. Changes no letter value. A text that starts with "=" is read by the phasor
// line instead: its expression with the grouping in parentheses, "(A + B) / 2", its parts that
// depend on no letter checked at the highest order `highestOrder` (h(5) is no order at N = 4).
RelationshipReading ReadRelationship(const QString& text, const NumberLocale& locale, int row = 0,
                                     int highestOrder = DefaultHighestOrder);

// The same for an order formula (a value row's real or imaginary part). Changes no letter
// value and not CurrentOrder.
RelationshipReading ReadOrderFormula(const QString& text, const NumberLocale& locale);
