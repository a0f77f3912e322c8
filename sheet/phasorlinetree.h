#pragma once

#include "sheet/phasorline.h"

#include <QString>
#include <QStringView>
#include <array>
#include <utility>
#include <vector>

struct LineFunction;

// A line parsed: its tree in postorder, each node after its operands, so that an evaluation is
// one pass over the nodes with a stack of values, and a reading one pass with a stack of texts.
enum class LineOp : unsigned char {
    Constant, // a number, j, pi: the same value at every order
    Letter,   // A to O
    Rotation, // a
    Orders,   // n
    Add,
    Subtract,
    Parallel,
    Multiply,
    Divide,
    Negate,
    Affirm, // a '+' sign: no arithmetic, only the reading shows it
    Polar,
    Power,
    Component, // X[k]
    Call,
};

struct LineNode {
    LineOp op = LineOp::Constant;
    // Decided from the text alone: no letter, n, a or h (a plain value is the same at every
    // order beside a vector, and a phasor at the fundamental as a result); depends on a letter.
    bool plain = true;
    bool fromLetters = false;
    bool negative = false; // a polar value's angle, negated by its signs
    QChar symbol;          // the operator as written, for messages ('∠' or '@', '+', ...)
    std::array<bool, 3> operandPlain{};
    int operands = 0;
    int size = 1;                           // the nodes of its tree, itself included
    int depth = 1;                          // the most values its evaluation holds at once
    int letter = 0;                         // a Letter's index, 0 = A
    const LineFunction* function = nullptr; // a Call's
    qsizetype at = 1;                       // the place of the operator, name or letter (from 1)
    qsizetype operandAt = 1;                // the place of an angle, an exponent or an index
    qsizetype begin = 0, end = 0;           // an atom's text, for the reading
    double re = 0, im = 0;                  // a Constant's value
};

struct LineTree {
    std::vector<LineNode> nodes;
    int stackDepth = 0; // the most values an evaluation holds at once
};

// Parses `text` from index `from` on. Throws PhasorLineError for a fault of the text; the
// letters read up to the fault are in `letters` either way.
LineTree ParsePhasorLine(QStringView text, const NumberLocale& locale, qsizetype from,
                         std::vector<std::pair<int, qsizetype>>* letters = nullptr);
// The same into `tree`, whose room is used again: a line parsed to be evaluated once.
void ParsePhasorLineInto(LineTree& tree, QStringView text, const NumberLocale& locale,
                         qsizetype from);

// The reading of the tree parsed from `text`: the expression with every operand that is itself
// an operation in parentheses.
QString PrintPhasorLine(const LineTree& tree, QStringView text);
