#pragma once

#include <string>

// The circle constant used by every degree/radian conversion and by the L,C panel.
// Deliberately these thirteen digits, not the full double value of pi: existing
// sheets' results depend on it.
extern double Pi;

// Where DivideReal reports a division by zero. The core has no message box; the desktop
// program points this at one. Defaults to standard error.
using MessageHook = void (*)(const std::string& message);
void SetMessageHook(MessageHook hook);
void ShowMessage(const std::string& message);

class MC;

// x / y for a y that is not zero, and the quotient of MC::Divide. It is the textbook formula
// ((a·c + b·d) / q, (b·c − a·d) / q) with q = c·c + d·d, bit for bit, wherever none of its
// squares and products overflows or underflows; where one would, both operands are first
// scaled by powers of two (as hypot scales), so that 1 / 1e200 is 1e-200, not 0. Writes nothing.
MC Quotient(const MC& x, const MC& y);
// z times 2^exponent: each part's exponent moves, its digits stay (exact unless a part leaves
// the range of doubles). A negative exponent scales down.
MC TimesPowerOfTwo(const MC& z, int exponent);

// A complex quantity in rectangular form. A polar value travels in the same two fields
// (modulus in the real part, angle in the imaginary part). Nothing derives from it, so that a
// call through a reference is direct, and the small operations are here to be inlined: every
// harmonic vector and every line's value is made of these.
class MC final {
public:
    MC(double re, double im) : re_(re), im_(im) {}
    MC() = default;
    explicit MC(double re) : re_(re) {}
    MC(const MC&) = default;
    MC& operator=(const MC&) = default;

    virtual MC ReadConsole();
    virtual void PrintConsole() const;
    virtual MC Add(const MC& z) const { return MC(re_ + z.re_, im_ + z.im_); }
    virtual MC AddReal(double x) const { return MC(re_ + x, im_); }
    virtual MC Subtract(const MC& z) const { return MC(re_ - z.re_, im_ - z.im_); }
    virtual MC SubtractReal(double x) const { return MC(re_ - x, im_); }
    virtual MC Multiply(const MC& z) const {
        return MC(re_ * z.re_ - im_ * z.im_, re_ * z.im_ + im_ * z.re_);
    }
    virtual MC MultiplyReal(double x) const { return MC(re_ * x, im_ * x); }
    virtual MC Divide(const MC& z) const;
    virtual MC DivideReal(double x) const;
    virtual MC Power(int n) const;
    virtual MC AddAssign(const MC& z) {
        *this = Add(z);
        return *this;
    }
    virtual MC SubtractAssign(const MC& z) {
        *this = Subtract(z);
        return *this;
    }
    virtual MC MultiplyAssign(const MC& z) {
        *this = Multiply(z);
        return *this;
    }
    virtual MC DivideAssign(const MC& z);
    virtual bool Equals(const MC& z) const { return re_ == z.re_ && im_ == z.im_; }
    virtual bool NotEquals(const MC& z) const { return !Equals(z); }
    virtual double Re() const { return re_; }
    virtual double Im() const { return im_; }
    virtual double Modulus() const;
    virtual double ArgumentDeg() const;
    virtual MC Conjugate() const { return MC(re_, -im_); }
    virtual MC ToPolarDeg() const;
    virtual MC ToPolarRad() const;
    virtual MC FromPolarDeg() const;
    virtual MC FromModulusCosPhi() const;
    // Declared after the operations so that they keep slots 0 to 25 of the vtable.
    virtual ~MC() = default;

private:
    double re_ = 0.0;
    double im_ = 0.0;
};
