/*
 * Does arithmetic, polar conversion, rescaling, console printing and RMS measures on vectors of
 * complex components indexed by harmonic order. Up to five elements live inside the object and a
 * longer vector keeps all of its elements on the heap; the methods reach either store through
 * Data(). Results are mostly built as a zero vector of the wanted length and then filled order by
 * order, so an element left unwritten stays zero. Polar values use the same two fields as
 * rectangular ones and nothing marks which form a vector is in, so the caller has to keep track
 * and convert back before summing or measuring.
 */
#include "arith/mac.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

const char* const ShortRuler = "--------------------------------";
const char* const LongRuler = "-------------------------------------------------------";

} // namespace

MAC::MAC() = default;

// Does not clamp: callers pass an order already within 0 to MaxOrder. Order 4 still fits h_, while
// order 5 allocates six elements, which make_unique zeroes.
MAC::MAC(OfOrders, int highestOrder) : highest_(highestOrder) {
    if (highest_ >= Size) {
        more_ = std::make_unique<MC[]>(static_cast<std::size_t>(highest_) + 1);
    }
}

MAC::MAC(const MC (&h)[Size]) {
    for (int k = 0; k < Size; ++k) {
        h_[k] = h[k];
    }
}

MAC::MAC(const double* re, const double* im) : MAC(re, im, Size - 1) {}

MAC::MAC(const double* re, const double* im, int highestOrder)
    : MAC(OfOrders{}, std::clamp(highestOrder, 0, MaxOrder)) {
    MC* h = Data();
    for (int k = 0; k <= highest_; ++k) {
        h[k] = MC(re[k], im[k]);
    }
}

// The empty case is tested first because size() - 1 would wrap around. Three components give
// highest order 2, sixty are cut to order 50, and none give the default five zeros.
MAC::MAC(std::span<const MC> components)
    : MAC(OfOrders{},
          components.empty()
              ? Size - 1
              : static_cast<int>(std::min<std::size_t>(components.size() - 1, MaxOrder))) {
    if (components.empty()) {
        return;
    }
    std::copy_n(components.begin(), highest_ + 1, Data());
}

// Needs highest_ already set and other.more_ present; the inline copy constructor sees to both.
void MAC::CopyLonger(const MAC& other) {
    more_ = std::make_unique<MC[]>(static_cast<std::size_t>(highest_) + 1);
    std::copy_n(other.more_.get(), highest_ + 1, more_.get());
}

// Reached when either side is on the heap. h_ goes stale while more_ is set, which is harmless
// because Data() prefers more_.
MAC& MAC::AssignLonger(const MAC& other) {
    if (this == &other) {
        return *this;
    }
    if (!other.more_) {
        h_ = other.h_;
        more_.reset();
    } else {
        // Compares with the old highest_, which is why that field is updated last. A block of the
        // same length is reused, and if an allocation throws, this vector is still unchanged.
        if (!more_ || highest_ != other.highest_) {
            more_ = std::make_unique<MC[]>(static_cast<std::size_t>(other.highest_) + 1);
        }
        std::copy_n(other.more_.get(), other.highest_ + 1, more_.get());
    }
    highest_ = other.highest_;
    return *this;
}

MAC MAC::Zeros(int highestOrder) {
    return MAC(OfOrders{}, std::clamp(highestOrder, 0, MaxOrder));
}

// Operands of the same orders (the default five, always) go straight through; otherwise a
// missing order is zero.
template <class Operation> MAC MAC::Elementwise(const MAC& b, Operation operation) const {
    MAC r(OfOrders{}, CommonHighest(b));
    MC* const out = r.Data();
    // Equal lengths need no bounds test, so the elements are read directly instead of through
    // At().
    if (highest_ == b.highest_) {
        const MC* const x = Data();
        const MC* const y = b.Data();
        for (int k = 0; k <= r.highest_; ++k) {
            out[k] = operation(x[k], y[k]);
        }
    } else {
        for (int k = 0; k <= r.highest_; ++k) {
            out[k] = operation(At(k), b.At(k));
        }
    }
    return r;
}

MAC MAC::WithHighestOrder(int highestOrder) const {
    MAC r(OfOrders{}, std::clamp(highestOrder, 0, MaxOrder));
    MC* const out = r.Data();
    // Stops at the shorter of the two lengths: going from order 4 to 7 copies 0 to 4 and leaves 5
    // to 7 zero.
    for (int k = 0; k <= r.highest_ && k <= highest_; ++k) {
        out[k] = Data()[k];
    }
    return r;
}

// Sets order k to the real value x, dropping its old imaginary part. An order past the end
// lengthens the result: k = 7 on a default vector gives orders 0 to 7, with 5 and 6 zero.
MAC MAC::ReplaceHarmonic(int k, double x) const {
    if (k < 0 || k > MaxOrder) {
        return *this;
    }
    MAC result(OfOrders{}, std::max(highest_, k));
    MC* const out = result.Data();
    for (int i = 0; i <= highest_; ++i) {
        out[i] = Data()[i];
    }
    out[k] = MC(x, 0);
    return result;
}

// Prints a row of moduli, then a row of angles in degrees. The last row is left without a newline,
// since each print method starts with its own.
void MAC::PrintPolarRows() const {
    std::cout << '\n' << ShortRuler << '\n';
    // The fundamental decides: a vector without one is printed as a row of zeros.
    if (Data()[1].Modulus() < 0.5) {
        for (int k = 1; k <= highest_; ++k) {
            std::cout << "0"
                      << " ";
        }
        std::cout << '\n';
        for (int k = 1; k <= highest_; ++k) {
            std::cout << "0"
                      << " ";
        }
        return;
    }
    for (int k = 1; k <= highest_; ++k) {
        std::cout << Data()[k].Modulus() << " ";
    }
    std::cout << '\n';
    for (int k = 1; k <= highest_; ++k) {
        std::cout << Data()[k].ArgumentDeg() << " ";
    }
}

void MAC::PrintPolarPairs(char label) const {
    std::cout << '\n' << LongRuler << '\n';
    for (int k = 1; k <= highest_; ++k) {
        const MC p = Data()[k].ToPolarDeg();
        // Here each harmonic is judged by its own modulus, unlike in PrintPolarRows: 0.4 prints as
        // (0, 0), whatever its angle.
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
    for (int k = 1; k <= highest_; ++k) {
        std::cout << Data()[k].Re() << " ";
    }
    std::cout << '\n';
    for (int k = 1; k <= highest_; ++k) {
        std::cout << Data()[k].Im() << " ";
    }
}

void MAC::PrintRectangularPairs(char label) const {
    std::cout << '\n';
    for (int k = 1; k <= highest_; ++k) {
        std::cout << label << k << "(" << Data()[k].Re() << ", " << Data()[k].Im() << ") ";
    }
}

MAC MAC::Add(const MAC& b) const {
    return Elementwise(b, [](const MC& x, const MC& y) { return x.Add(y); });
}

// Adds x to the real part of every order, element 0 included, not just to the fundamental.
MAC MAC::AddReal(double x) const {
    MAC r(OfOrders{}, highest_);
    MC* const out = r.Data();
    for (int k = 0; k <= highest_; ++k) {
        out[k] = Data()[k].AddReal(x);
    }
    return r;
}

MAC MAC::Subtract(const MAC& b) const {
    return Elementwise(b, [](const MC& x, const MC& y) { return x.Subtract(y); });
}

MAC MAC::SubtractReal(double x) const {
    MAC r(OfOrders{}, highest_);
    MC* const out = r.Data();
    for (int k = 0; k <= highest_; ++k) {
        out[k] = Data()[k].SubtractReal(x);
    }
    return r;
}

MAC MAC::Multiply(const MAC& b) const {
    return Elementwise(b, [](const MC& x, const MC& y) { return x.Multiply(y); });
}

MAC MAC::MultiplyReal(double x) const {
    MAC r(OfOrders{}, highest_);
    MC* const out = r.Data();
    for (int k = 0; k <= highest_; ++k) {
        out[k] = Data()[k].MultiplyReal(x);
    }
    return r;
}

MAC MAC::Divide(const MAC& b) const {
    // A harmonic divided by a zero harmonic passes through unchanged, silently. Zero means
    // zero: a divisor whose squared modulus underflows (1e-300) is divided by, scaled.
    return Elementwise(b, [](const MC& x, const MC& divisor) {
        // Tested here because MC::Divide would print a message for each zero divisor. An order
        // that b does not hold reads as zero, so it passes through too.
        return divisor.Re() == 0 && divisor.Im() == 0 ? x : x.Divide(divisor);
    });
}

MAC MAC::DivideReal(double x) const {
    // Returns before MC::DivideReal could report the same zero once per order.
    if (x == 0) {
        return *this;
    }
    MAC r(OfOrders{}, highest_);
    MC* const out = r.Data();
    for (int k = 0; k <= highest_; ++k) {
        out[k] = Data()[k].DivideReal(x);
    }
    return r;
}

MAC MAC::Conjugate() const {
    MAC r(OfOrders{}, highest_);
    MC* const out = r.Data();
    // Starts at 1, so element 0 of the result is zero rather than copied.
    for (int k = 1; k <= highest_; ++k) {
        out[k] = Data()[k].Conjugate();
    }
    return r;
}

MAC MAC::ToPolarDeg() const {
    MAC r(OfOrders{}, highest_);
    MC* const out = r.Data();
    for (int k = 0; k <= highest_; ++k) {
        out[k] = Data()[k].ToPolarDeg();
    }
    return r;
}

MAC MAC::ToPolarRad() const {
    MAC r(OfOrders{}, highest_);
    MC* const out = r.Data();
    for (int k = 0; k <= highest_; ++k) {
        out[k] = Data()[k].ToPolarRad();
    }
    return r;
}

MAC MAC::FromPolarDeg() const {
    MAC r(OfOrders{}, highest_);
    MC* const out = r.Data();
    for (int k = 0; k <= highest_; ++k) {
        out[k] = Data()[k].FromPolarDeg();
    }
    return r;
}

MAC MAC::WithoutElementZero() const {
    MAC q = *this;
    q.Data()[0] = MC();
    return q;
}

MAC MAC::PercentOfFundamental() const {
    // Element 1 can be read even when highest_ is 0, because h_ always has five slots.
    const double m1 = Data()[1].Modulus();
    if (m1 == 0) {
        return Zeros(highest_); // nothing to take a percentage of; no infinities
    }
    const MAC q = WithoutElementZero().ToPolarDeg();
    MAC polar(OfOrders{}, highest_);
    MC* const out = polar.Data();
    for (int k = 1; k <= highest_; ++k) {
        // Scales the modulus only and keeps the angle: a fundamental of 200 and a third harmonic
        // of 50 become 100 and 25.
        out[k] = MC(q.Data()[k].Re() / m1 * 100, q.Data()[k].Im());
    }
    return polar.FromPolarDeg();
}

// Expects moduli and angles in degrees, and returns rectangular components with the angles
// mirrored, 30 becoming 330.
MAC MAC::RmsScaledFromPolar(double x) const {
    double angle[MaxOrder + 1] = {};
    for (int k = 1; k <= highest_; ++k) {
        // Read before the conversion below, after which the imaginary part is no longer an angle.
        angle[k] = 360 - Data()[k].Im();
    }
    const MAC q = WithoutElementZero().FromPolarDeg();
    const double rms = q.Rms();
    if (rms == 0) {
        return Zeros(highest_); // no scale can be had from a zero vector
    }
    const double s = x / rms;
    MAC polar(OfOrders{}, highest_);
    MC* const out = polar.Data();
    // Order 1 gets s itself, which takes the fundamental's modulus to be 1. With moduli 1 and 0.75
    // the RMS is 1.25, so x = 250 gives s = 200, moduli 200 and 150, and an RMS of 250.
    out[1] = MC(s, angle[1]);
    for (int k = 2; k <= highest_; ++k) {
        out[k] = MC(q.Data()[k].Modulus() * s, angle[k]);
    }
    return polar.FromPolarDeg();
}

// Takes rectangular components in percent of the fundamental, so dividing by 100 brings a
// fundamental of 100 to the modulus 1 that the scaling relies on. Unlike RmsScaledFromPolar, it
// keeps the angles as they are.
MAC MAC::RmsScaledFromPercent(double x) const {
    MAC q = WithoutElementZero().DivideReal(100);
    const double rms = q.Rms();
    if (rms == 0) {
        return Zeros(highest_); // no scale can be had from a zero vector
    }
    const double s = x / rms;
    q = q.ToPolarDeg();
    MAC polar(OfOrders{}, highest_);
    MC* const out = polar.Data();
    out[1] = MC(s, q.Data()[1].Im());
    for (int k = 2; k <= highest_; ++k) {
        out[k] = MC(q.Data()[k].Re() * s, q.Data()[k].Im());
    }
    return polar.FromPolarDeg();
}

double MAC::Rms() const {
    double sum = 0;
    for (int k = 1; k <= highest_; ++k) {
        const double m = Data()[k].Modulus();
        sum += m * m;
    }
    return std::sqrt(sum);
}

// Changes the vector in place. Rms() skips element 0, so a repeated call stores the same value,
// but elementwise operations such as AddReal treat the stored figure like any other component.
void MAC::StoreRms() {
    Data()[0] = MC(Rms(), 0);
}

double MAC::DistortionRms() const {
    double sum = 0;
    for (int k = 2; k <= highest_; ++k) {
        const double m = Data()[k].Modulus();
        sum += m * m;
    }
    return sum == 0 ? 0 : std::sqrt(sum);
}

// Moduli 4 and 3 at orders 1 and 2 give 75 here and 60 from ThdRms, whose divisor is the full RMS
// of 5. A zero fundamental gives 0, even when distortion is present.
double MAC::ThdFundamental() const {
    const double m1 = Data()[1].Modulus();
    return m1 == 0 ? 0 : DistortionRms() / m1 * 100;
}

double MAC::ThdRms() const {
    const double r = Rms();
    return r == 0 ? 0 : DistortionRms() / r * 100;
}

MC MAC::Harmonic(int k) const {
    // At() guards only the upper end, so a negative order has to be caught here.
    return k >= 0 ? At(k) : MC();
}
