#include "arith/mac.h"

#include <cmath>
#include <iostream>

namespace {

const char* const ShortRuler = "--------------------------------";
const char* const LongRuler = "-------------------------------------------------------";

} // namespace

MAC::MAC(const MC (&h)[Size]) {
    for (int k = 0; k < Size; ++k) {
        h_[k] = h[k];
    }
}

MAC::MAC(const double* re, const double* im) {
    for (int k = 0; k < Size; ++k) {
        h_[k] = MC(re[k], im[k]);
    }
}

MAC MAC::ReplaceHarmonic(int k, double x) const {
    MAC result = *this;
    result.h_[k] = MC(x, 0);
    return result;
}

void MAC::PrintPolarRows() const {
    std::cout << '\n' << ShortRuler << '\n';
    // The fundamental decides: a vector without one is printed as a row of zeros.
    if (h_[1].Modulus() < 0.5) {
        for (int k = 1; k < Size; ++k) {
            std::cout << "0"
                      << " ";
        }
        std::cout << '\n';
        for (int k = 1; k < Size; ++k) {
            std::cout << "0"
                      << " ";
        }
        return;
    }
    for (int k = 1; k < Size; ++k) {
        std::cout << h_[k].Modulus() << " ";
    }
    std::cout << '\n';
    for (int k = 1; k < Size; ++k) {
        std::cout << h_[k].ArgumentDeg() << " ";
    }
}

void MAC::PrintPolarPairs(char label) const {
    std::cout << '\n' << LongRuler << '\n';
    for (int k = 1; k < Size; ++k) {
        const MC p = h_[k].ToPolarDeg();
        if (p.Re() < 0.5) {
            std::cout << label << k << "(0, 0)"
                      << "  ";
        } else {
            std::cout << label << k << "(" << p.Re() << ", " << p.Im() << ") "
                      << " ";
        }
    }
}

void MAC::PrintRectangularRows() const {
    std::cout << '\n' << ShortRuler << '\n';
    for (int k = 1; k < Size; ++k) {
        std::cout << h_[k].Re() << " ";
    }
    std::cout << '\n';
    for (int k = 1; k < Size; ++k) {
        std::cout << h_[k].Im() << " ";
    }
}

void MAC::PrintRectangularPairs(char label) const {
    std::cout << '\n';
    for (int k = 1; k < Size; ++k) {
        std::cout << label << k << "(" << h_[k].Re() << ", " << h_[k].Im() << ") ";
    }
}

MAC MAC::Add(const MAC& b) const {
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].Add(b.h_[k]);
    }
    return r;
}

MAC MAC::AddReal(double x) const {
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].AddReal(x);
    }
    return r;
}

MAC MAC::Subtract(const MAC& b) const {
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].Subtract(b.h_[k]);
    }
    return r;
}

MAC MAC::SubtractReal(double x) const {
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].SubtractReal(x);
    }
    return r;
}

MAC MAC::Multiply(const MAC& b) const {
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].Multiply(b.h_[k]);
    }
    return r;
}

MAC MAC::MultiplyReal(double x) const {
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].MultiplyReal(x);
    }
    return r;
}

MAC MAC::Divide(const MAC& b) const {
    // A harmonic divided by a zero harmonic passes through unchanged, silently. Zero means
    // zero: a divisor whose squared modulus underflows (1e-300) is divided by, scaled.
    MAC r;
    for (int k = 0; k < Size; ++k) {
        const MC& divisor = b.h_[k];
        r.h_[k] = divisor.Re() == 0 && divisor.Im() == 0 ? h_[k] : h_[k].Divide(divisor);
    }
    return r;
}

MAC MAC::DivideReal(double x) const {
    if (x == 0) {
        return *this;
    }
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].DivideReal(x);
    }
    return r;
}

MAC MAC::Conjugate() const {
    MAC r;
    for (int k = 1; k < Size; ++k) {
        r.h_[k] = h_[k].Conjugate();
    }
    return r;
}

MAC MAC::ToPolarDeg() const {
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].ToPolarDeg();
    }
    return r;
}

MAC MAC::ToPolarRad() const {
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].ToPolarRad();
    }
    return r;
}

MAC MAC::FromPolarDeg() const {
    MAC r;
    for (int k = 0; k < Size; ++k) {
        r.h_[k] = h_[k].FromPolarDeg();
    }
    return r;
}

MAC MAC::WithoutElementZero() const {
    MAC q = *this;
    q.h_[0] = MC();
    return q;
}

MAC MAC::PercentOfFundamental() const {
    const double m1 = h_[1].Modulus();
    if (m1 == 0) {
        return MAC(); // nothing to take a percentage of; no infinities
    }
    const MAC q = WithoutElementZero().ToPolarDeg();
    MAC polar;
    for (int k = 1; k < Size; ++k) {
        polar.h_[k] = MC(q.h_[k].Re() / m1 * 100, q.h_[k].Im());
    }
    return polar.FromPolarDeg();
}

MAC MAC::RmsScaledFromPolar(double x) const {
    double angle[Size] = {};
    for (int k = 1; k < Size; ++k) {
        angle[k] = 360 - h_[k].Im();
    }
    const MAC q = WithoutElementZero().FromPolarDeg();
    const double rms = q.Rms();
    if (rms == 0) {
        return MAC(); // no scale can be had from a zero vector
    }
    const double s = x / rms;
    MAC polar;
    polar.h_[1] = MC(s, angle[1]);
    for (int k = 2; k < Size; ++k) {
        polar.h_[k] = MC(q.h_[k].Modulus() * s, angle[k]);
    }
    return polar.FromPolarDeg();
}

MAC MAC::RmsScaledFromPercent(double x) const {
    MAC q = WithoutElementZero().DivideReal(100);
    const double rms = q.Rms();
    if (rms == 0) {
        return MAC(); // no scale can be had from a zero vector
    }
    const double s = x / rms;
    q = q.ToPolarDeg();
    MAC polar;
    polar.h_[1] = MC(s, q.h_[1].Im());
    for (int k = 2; k < Size; ++k) {
        polar.h_[k] = MC(q.h_[k].Re() * s, q.h_[k].Im());
    }
    return polar.FromPolarDeg();
}

double MAC::Rms() const {
    double sum = 0;
    for (int k = 1; k < Size; ++k) {
        const double m = h_[k].Modulus();
        sum += m * m;
    }
    return std::sqrt(sum);
}

void MAC::StoreRms() {
    h_[0] = MC(Rms(), 0);
}

double MAC::DistortionRms() const {
    double sum = 0;
    for (int k = 2; k < Size; ++k) {
        const double m = h_[k].Modulus();
        sum += m * m;
    }
    return sum == 0 ? 0 : std::sqrt(sum);
}

double MAC::ThdFundamental() const {
    const double m1 = h_[1].Modulus();
    return m1 == 0 ? 0 : DistortionRms() / m1 * 100;
}

double MAC::ThdRms() const {
    const double r = Rms();
    return r == 0 ? 0 : DistortionRms() / r * 100;
}

MC MAC::Harmonic(int k) const {
    return h_[k];
}
