#include "arith/mc.h"

#include <cmath>
#include <iostream>

double Pi = 3.141592653589;

namespace {

void StandardErrorHook(const std::string& message) {
    std::cerr << message << '\n';
}

MessageHook messageHook = &StandardErrorHook;

} // namespace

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

MC MC::Add(const MC& z) const {
    return MC(re_ + z.re_, im_ + z.im_);
}
MC MC::AddReal(double x) const {
    return MC(re_ + x, im_);
}
MC MC::Subtract(const MC& z) const {
    return MC(re_ - z.re_, im_ - z.im_);
}
MC MC::SubtractReal(double x) const {
    return MC(re_ - x, im_);
}

MC MC::Multiply(const MC& z) const {
    return MC(re_ * z.re_ - im_ * z.im_, re_ * z.im_ + im_ * z.re_);
}

MC MC::MultiplyReal(double x) const {
    return MC(re_ * x, im_ * x);
}

MC MC::Divide(const MC& z) const {
    const double q = z.re_ * z.re_ + z.im_ * z.im_;
    if (q == 0) {
        std::cout << "Operatie imposibila: impartire la zero !!!" << '\n';
        return *this; // no caller uses the value; this unchanged is the least surprising
    }
    return MC((re_ * z.re_ + im_ * z.im_) / q, (im_ * z.re_ - re_ * z.im_) / q);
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

MC MC::AddAssign(const MC& z) {
    *this = Add(z);
    return *this;
}

MC MC::SubtractAssign(const MC& z) {
    *this = Subtract(z);
    return *this;
}

MC MC::MultiplyAssign(const MC& z) {
    *this = Multiply(z);
    return *this;
}

MC MC::DivideAssign(const MC& z) {
    // Divide reports a zero divisor and returns this unchanged, so no infinity is stored.
    *this = Divide(z);
    return *this;
}

bool MC::Equals(const MC& z) const {
    return re_ == z.re_ && im_ == z.im_;
}
bool MC::NotEquals(const MC& z) const {
    return !Equals(z);
}
double MC::Re() const {
    return re_;
}
double MC::Im() const {
    return im_;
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

MC MC::Conjugate() const {
    return MC(re_, -im_);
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
