#include "sheet/orderreplay.h"

// A formula that starts with n starts from n, one that does not from its number (a step).
void OrderFormulaReplay::Start(char, bool) {
    steps_.clear();
}

void OrderFormulaReplay::Letter(std::size_t, char op, char) {
    steps_.push_back({op, true, 0});
}

void OrderFormulaReplay::Number(std::size_t, char op, std::string_view, double value) {
    steps_.push_back({op, false, value});
}

void OrderFormulaReplay::Skip(std::size_t, char, char) {}

void OrderFormulaReplay::Failure(std::size_t, char, std::string_view) {}

// The same operations, in the same order and with the same operands, as the scan's.
double OrderFormulaReplay::At(int order) const {
    const double n = order;
    double r = n;
    for (const Step& step : steps_) {
        if (step.order) {
            switch (step.op) {
            case '*':
                r = n * r;
                break;
            case '+':
                r = n + r;
                break;
            case '-':
                r = r - n;
                break;
            default:
                r = r / n;
                break;
            }
            continue;
        }
        switch (step.op) {
        case '\0':
            r = step.x;
            break;
        case '*':
            r = step.x * r;
            break;
        case '+':
            r = r + step.x;
            break;
        case '-':
            r = r - step.x;
            break;
        default:
            if (step.x != 0) {
                r = r / step.x;
            }
            break;
        }
    }
    return r;
}
