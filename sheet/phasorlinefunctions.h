#pragma once

#include "arith/mc.h"
#include "sheet/phasorline.h"

#include <QString>
#include <QStringView>
#include <span>

// What a function of the line gives, which decides whether its result is plain.
enum class LineFunctionKind : unsigned char {
    Elementwise, // order by order: plain when its argument is (conj, sqrt)
    Measure,     // one number about whole vectors: always plain (rms, p)
    Vector,      // a harmonic vector: never plain (h)
};

// One call of a function while a line is evaluated: its arguments (each a vector of Size()
// components), where the result goes, and how a fault of the values is reported (at the
// function's name).
class LineFunctionCall {
public:
    LineFunctionCall(const MC* const* arguments, const bool* plain, int count, MC* result,
                     MC* fundamentals, int size, qsizetype position)
        : arguments_(arguments), plain_(plain), count_(count), result_(result),
          fundamentals_(fundamentals), size_(size), position_(position) {}

    int Size() const { return size_; }
    int HighestOrder() const { return size_ - 1; }
    int Count() const { return count_; }
    std::span<const MC> Argument(int k) const {
        return {arguments_[k], static_cast<std::size_t>(size_)};
    }
    bool IsPlain(int k) const { return plain_[k]; }
    // The argument as a measure sees it: a plain value is that phasor at the fundamental only.
    std::span<const MC> AsVector(int k) const;
    std::span<MC> Result() const { return {result_, static_cast<std::size_t>(size_)}; }
    // Every component of the result the one number x.
    void SetNumber(double x) const;
    [[noreturn]] void Fail(PhasorLineError::Kind kind, const QString& reason) const;

private:
    const MC* const* arguments_;
    const bool* plain_;
    int count_;
    MC* result_;
    MC* fundamentals_; // room for Count() vectors of Size() components
    int size_;
    qsizetype position_;
};

// A function of the line. Adding one is one entry in the table of phasorlinefunctions.cpp and
// its implementation; the grammar, the reading, the help and the guides' check follow it.
struct LineFunction {
    const char16_t* name;
    const char* arguments; // as the help shows them: "X", "V, I"
    LineFunctionKind kind;
    int arity; // 1 to MaxLineArity; arguments separated by ';' (or ',' with a decimal point)
    // Reads the arguments, then fills the result; never keeps anything between calls.
    void (*apply)(const LineFunctionCall& call);
    const char* summary; // one line for the help, translated in the context "PhasorLine"
    // For arity > 1, the refusal of a call with fewer arguments: %1 the name, %2 the
    // separator (translated in the context "PhasorLine").
    const char* fewerArguments = nullptr;
    // What the kinds of the arguments alone decide (a vector is never an order), checked also
    // in a reading before any value is known: reads only IsPlain().
    void (*checkKinds)(const LineFunctionCall& call) = nullptr;
};

inline constexpr int MaxLineArity = 3;

// Every function, in the order the help lists them.
std::span<const LineFunction> PhasorLineFunctions();

// The function of that name, or nothing.
const LineFunction* FindLineFunction(QStringView name);
