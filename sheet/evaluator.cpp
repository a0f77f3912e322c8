#include "sheet/evaluator.h"

#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "sheet/numbertext.h"

#include <cstring>
#include <string_view>

namespace {

bool IsOperandLetter(char c) {
    return (c >= 'A' && c <= 'O') || c == 'a' || c == 'n';
}

bool IsOperator(char c) {
    return c == '*' || c == '+' || c == '-' || c == '/';
}

const MAC& OperandValue(char c) {
    if (c == 'a') {
        return RotationOperator;
    }
    if (c == 'n') {
        return HarmonicOrders;
    }
    return LetterValues[c - 'A'];
}

// The scan looks one or two places past the end of a short text. Those places read NUL in a
// ToNarrow buffer; reading them as NUL here gives the same result without touching memory past
// the terminator of a caller's own text.
char At(const char* s, std::size_t length, std::size_t i) {
    return i <= length ? s[i] : '\0';
}

// A number pair: drop the first two characters (the terminator moves along) and read all that
// remains as the number. Only called with an operator at position 1 or later, so length >= 2.
void ShiftOff(char* s, std::size_t& length) {
    std::memmove(s, s + 2, length - 1);
    length -= 2;
}

double ShiftAndConvert(char* s, std::size_t& length, const NumberLocale& locale) {
    ShiftOff(s, length);
    return ConvertNumber(std::string_view(s, length), locale);
}

// The conversion with an observer told of the outcome. Kept apart so that the unobserved scan
// stays as it was.
[[gnu::noinline]] double ConvertObserved(std::string_view text, const NumberLocale& locale,
                                         ScanObserver& observer, std::size_t position, char op) {
    double x;
    try {
        x = ConvertNumber(text, locale);
    } catch (const ConversionError&) {
        observer.Failure(position, op, text);
        throw;
    }
    observer.Number(position, op, text, x);
    return x;
}

double ShiftAndConvertObserved(char* s, std::size_t& length, const NumberLocale& locale,
                               ScanObserver& observer, std::size_t position, char op) {
    ShiftOff(s, length);
    return ConvertObserved(std::string_view(s, length), locale, observer, position, op);
}

MAC Combine(const MAC& v, char op, const MAC& operand) {
    switch (op) {
    case '*':
        return v.Multiply(operand);
    case '+':
        return v.Add(operand);
    case '-':
        return v.Subtract(operand);
    default:
        return v.Divide(operand);
    }
}

MAC CombineReal(const MAC& v, char op, double x) {
    switch (op) {
    case '*':
        return v.MultiplyReal(x);
    case '+':
        return v.AddReal(x);
    case '-':
        return v.SubtractReal(x);
    default:
        return v.DivideReal(x);
    }
}

// The running value of an order formula combined with n, the order.
double CombineOrder(double r, char op, double order) {
    switch (op) {
    case '*':
        return order * r;
    case '+':
        return order + r;
    case '-':
        return r - order;
    case '/':
        return r / order;
    default:
        return r;
    }
}

// The running value of an order formula combined with a number.
double CombineNumber(double r, char op, double x) {
    switch (op) {
    case '*':
        return x * r;
    case '+':
        return r + x;
    case '-':
        return r - x;
    default:
        // Like a vector divided by 0: the value stays as it was.
        return x != 0 ? r / x : r;
    }
}

// The start of an order formula: n itself, or else the whole text as one number.
double OrderFormulaStart(const char* s, std::size_t length, double order,
                         const NumberLocale& locale, ScanObserver* observer) {
    if (observer != nullptr) {
        observer->Start(s[0], s[0] == 'n');
        if (s[0] != 'n') {
            return ConvertObserved(std::string_view(s, length), locale, *observer, 0, '\0');
        }
    } else if (s[0] != 'n') {
        return ConvertNumber(std::string_view(s, length), locale);
    }
    return order;
}

} // namespace

MAC EvaluateRelationship(char* s, const NumberLocale& locale, ScanObserver* observer) {
    RebuildConstants();
    std::size_t length = std::strlen(s);
    // A relationship that starts from zero starts from the zero of every order it computes.
    MAC v = IsOperandLetter(s[0]) ? OperandValue(s[0]) : MAC::Zeros(ActiveHighestOrder());
    if (observer != nullptr) {
        observer->Start(s[0], IsOperandLetter(s[0]));
    }

    // Operands at even positions, operators at odd ones, strictly left to right. Pairs that fit
    // no rule are skipped; the loop runs at least once whatever the length. The observer hears
    // positions in the text as handed in: each number pair has shifted it by two.
    std::size_t shifted = 0;
    std::size_t i = 2;
    do {
        const char c = At(s, length, i);
        const char op = At(s, length, i - 1);
        if (IsOperator(op)) {
            if (IsOperandLetter(c)) {
                v = Combine(v, op, OperandValue(c));
                if (observer != nullptr) {
                    observer->Letter(i + shifted, op, c);
                }
            } else if (observer == nullptr) {
                v = CombineReal(v, op, ShiftAndConvert(s, length, locale));
            } else {
                const std::size_t position = i + shifted;
                shifted += 2;
                v = CombineReal(
                    v, op, ShiftAndConvertObserved(s, length, locale, *observer, position, op));
            }
        } else if (observer != nullptr) {
            observer->Skip(i + shifted, op, c);
        }
        i += 2;
    } while (i < length);
    return v;
}

double EvaluateOrderFormula(char* s, const NumberLocale& locale, ScanObserver* observer) {
    const double order = CurrentOrder;
    std::size_t length = std::strlen(s);
    // A formula that does not start with n must be a plain number as a whole.
    double r = OrderFormulaStart(s, length, order, locale, observer);

    // As in a relationship, the observer hears positions in the text as handed in.
    std::size_t shifted = 0;
    std::size_t i = 2;
    do {
        const char c = At(s, length, i);
        const char op = At(s, length, i - 1);
        if (c == 'n') {
            r = CombineOrder(r, op, order);
            if (observer != nullptr) {
                if (IsOperator(op)) {
                    observer->Letter(i + shifted, op, c);
                } else {
                    observer->Skip(i + shifted, op, c);
                }
            }
        } else if (IsOperator(op)) {
            double x;
            if (observer == nullptr) {
                x = ShiftAndConvert(s, length, locale);
            } else {
                const std::size_t position = i + shifted;
                shifted += 2;
                x = ShiftAndConvertObserved(s, length, locale, *observer, position, op);
            }
            r = CombineNumber(r, op, x);
        } else if (observer != nullptr) {
            observer->Skip(i + shifted, op, c);
        }
        i += 2;
    } while (i < length);
    return r;
}
