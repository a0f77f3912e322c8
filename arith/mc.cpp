#include "arith/mc.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

double Pi = 3.141592653589;

namespace {

void StandardErrorHook(const std::string& message) {
    std::cerr << message << '\n';
}

MessageHook messageHook = &StandardErrorHook;

// A product of two nonzero factors that left the normal range: a square or a product of
// the quotient's formula that overflowed, or underflowed and lost digits.
bool LeavesRange(double u, double v) {
    const double p = std::fabs(u * v);
    return u != 0 && v != 0 && (p < std::numeric_limits<double>::min() || std::isinf(p));
}

// Zero, or far enough inside the range that any product of two such parts, and a sum of two
// such products, is a normal double: 2^-800 to 2^801.
bool Moderate(double x) {
    const double magnitude = std::fabs(x);
    return magnitude == 0 || (magnitude >= 0x1p-400 && magnitude <= 0x1p400);
}

bool FormulaLeavesRange(double a, double b, double c, double d) {
    // What nearly every quotient is: nothing of the formula can leave the range.
    if (Moderate(a) && Moderate(b) && Moderate(c) && Moderate(d) && (c != 0 || d != 0)) {
        return false;
    }
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) {
        return false; // nothing to rescue: the formula says what such parts give
    }
    const double q = c * c + d * d;
    return LeavesRange(c, c) || LeavesRange(d, d) || std::isinf(q) ||
           q < std::numeric_limits<double>::min() || LeavesRange(a, c) || LeavesRange(b, d) ||
           LeavesRange(b, c) || LeavesRange(a, d) || std::isinf(a * c + b * d) ||
           std::isinf(b * c - a * d);
}

// Both operands scaled by powers of two, exactly, so that the larger part of each lies in
// [1, 2); the formula then meets no overflow or underflow, and the quotient is scaled back once.
MC ScaledQuotient(double a, double b, double c, double d) {
    const int divisorExponent = std::ilogb(std::max(std::fabs(c), std::fabs(d)));
    const int dividendExponent =
        a == 0 && b == 0 ? 0 : std::ilogb(std::max(std::fabs(a), std::fabs(b)));
    a = std::scalbn(a, -dividendExponent);
    b = std::scalbn(b, -dividendExponent);
    c = std::scalbn(c, -divisorExponent);
    d = std::scalbn(d, -divisorExponent);
    const double q = c * c + d * d;
    const int back = dividendExponent - divisorExponent;
    return MC(std::scalbn((a * c + b * d) / q, back), std::scalbn((b * c - a * d) / q, back));
}

} // namespace

MC Quotient(const MC& x, const MC& y) {
    const double a = x.Re();
    const double b = x.Im();
    const double c = y.Re();
    const double d = y.Im();
    if (FormulaLeavesRange(a, b, c, d)) {
        return ScaledQuotient(a, b, c, d);
    }
    const double q = c * c + d * d;
    return MC((a * c + b * d) / q, (b * c - a * d) / q);
}

void SetMessageHook(MessageHook hook) {
    messageHook = hook ? hook : &StandardErrorHook;
}

void ShowMessage(const std::string& message) {
    messageHook(message);
}

MC MC::ReadConsole() {
    std::cout << "\nDati partea reala:";
    std::cin >> re_;
    std::cout << "Dati partea imaginara:";
    std::cin >> im_;
    return *this;
}

void MC::PrintConsole() const {
    std::cout << re_;
    if (im_ < 0) {
        std::cout << "-i" << std::fabs(im_);
    } else if (im_ > 0) {
        std::cout << "+i" << im_;
    }
    std::cout << '\n';
}

MC MC::Divide(const MC& z) const {
    if (z.re_ == 0 && z.im_ == 0) {
        std::cout << "Operatie imposibila: impartire la zero !!!" << '\n';
        return *this; // no caller uses the value; this unchanged is the least surprising
    }
    return Quotient(*this, z);
}

MC MC::DivideReal(double x) const {
    if (x == 0) {
        ShowMessage("Impartire la zero!!!");
        return *this; // as Divide: report and leave the value as it was
    }
    return MC(re_ / x, im_ / x);
}

MC MC::Power(int n) const {
    // Exponents of 1 and below return this unchanged: no reciprocal, no unit for n = 0.
    MC result = *this;
    for (int i = 2; i <= n; ++i) {
        result = result.Multiply(*this);
    }
    return result;
}

MC MC::DivideAssign(const MC& z) {
    // Divide reports a zero divisor and returns this unchanged, so no infinity is stored.
    *this = Divide(z);
    return *this;
}

double MC::Modulus() const {
    // No hypot: the squared sum is rounded first, so underflowing parts give 0, the
    // same test that Divide makes.
    const double sum = re_ * re_ + im_ * im_;
    return std::sqrt(sum);
}

double MC::ArgumentDeg() const {
    const double m = Modulus();
    if (m == 0) {
        return 0;
    }
    if (im_ >= 0) {
        return std::acos(re_ / m) * 180 / Pi;
    }
    return std::acos(-re_ / m) * 180 / Pi + 180;
}

MC MC::ToPolarDeg() const {
    return MC(Modulus(), ArgumentDeg());
}

MC MC::ToPolarRad() const {
    const double m = Modulus();
    if (m == 0) {
        return MC(m, 0);
    }
    if (im_ >= 0) {
        return MC(m, std::acos(re_ / m));
    }
    return MC(m, std::acos(-re_ / m) + Pi);
}

MC MC::FromPolarDeg() const {
    const double t = im_ * Pi / 180;
    return MC(re_ * std::cos(t), re_ * std::sin(t));
}

MC MC::FromModulusCosPhi() const {
    // A power factor outside [-1, 1] gives a NaN imaginary part; callers test for it.
    return MC(re_ * im_, -(re_ * std::sqrt(1 - im_ * im_)));
}

MC TimesPowerOfTwo(const MC& z, int exponent) {
    return MC(std::ldexp(z.Re(), exponent), std::ldexp(z.Im(), exponent));
}
