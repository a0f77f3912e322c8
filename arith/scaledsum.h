#pragma once

// Sums and products over the whole range of doubles. A value is held as a mantissa and a power
// of two, so that no intermediate overflows or vanishes however far apart the operands' sizes
// are: only the last step, Value(), rounds to a double, and it gives infinity or zero only
// where the result itself lies beyond the range.
struct ScaledDouble {
    double mantissa = 0; // 0, or of magnitude in [0.5, 1)
    int exponent = 0;

    // x, finite, held exactly.
    static ScaledDouble Of(double x);
    // mantissa * 2^exponent, brought to that form (mantissa finite, of any size).
    static ScaledDouble Of(double mantissa, int exponent);
    double Value() const;
    bool IsZero() const { return mantissa == 0; }
};

ScaledDouble operator*(ScaledDouble a, ScaledDouble b);
// b not zero.
ScaledDouble operator/(ScaledDouble a, ScaledDouble b);
// a not negative.
ScaledDouble Sqrt(ScaledDouble a);

// A sum of terms, each scaled by the largest term seen so far: the terms may span the whole
// range of doubles, and their products beyond it. A product is added exactly (its rounding
// error, taken with fma, is a term of its own) and the total is kept to twice a double's
// digits, so that it is the correctly rounded sum unless the terms cancel to within 2^-100 or
// so of the largest (products that cancel exactly leave nothing); a term more than 2^1074
// times below the largest takes no part.
//
// While every term lies between 2^-200 and 2^200 (the usual case), the sum is kept unscaled:
// no intermediate can overflow or fall below the normal range there, and scaling by a power of
// two commutes with every rounding, so the total is the same to the last bit; the first term
// outside moves the sum to its scaled form.
class ScaledSum {
public:
    void Add(double term);
    void Add(ScaledDouble term);
    void AddProduct(double a, double b);
    void AddSquare(double a) { AddProduct(a, a); }
    ScaledDouble Total() const;

private:
    void AddScaled(double term);
    void AddUnscaled(double term);
    void LeaveUnscaled();

    bool scaled_ = false;
    double largest_ = 0; // unscaled: the largest term's magnitude so far
    bool empty_ = true;  // scaled: no term yet
    int exponent_ = 0; // scaled: the largest term's exponent; every term is held times 2^-exponent_
    double sum_ = 0;
    double compensation_ = 0;
};
