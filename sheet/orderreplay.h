#pragma once

#include "sheet/evaluator.h"

#include <cstddef>
#include <string_view>
#include <vector>

// An order formula's scan, heard once and replayed at other orders. The scan of an order formula
// takes the same path and converts the same numbers at every order (nothing in it depends on
// the value of n but the arithmetic), so replaying its arithmetic steps with another n gives,
// operation for operation, what EvaluateOrderFormula gives at that order, without reading the
// numbers again: that is what lets RUN go to order 50 at little more than the cost of order 4.
class OrderFormulaReplay : public ScanObserver {
public:
    void Start(char first, bool isOperandLetter) override;
    void Letter(std::size_t position, char op, char letter) override;
    void Number(std::size_t position, char op, std::string_view text, double value) override;
    void Skip(std::size_t position, char op, char c) override;
    void Failure(std::size_t position, char op, std::string_view text) override;

    // The formula's value at `order`, as EvaluateOrderFormula computes it with CurrentOrder =
    // order. Only after a scan that ended without failure.
    double At(int order) const;

private:
    struct Step {
        char op;    // '*', '+', '-' or '/'; '\0' for the number a formula starts with
        bool order; // n, or the number x
        double x;
    };
    std::vector<Step> steps_;
};
