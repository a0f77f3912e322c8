#pragma once

#include "arith/mc.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>

// A harmonic vector: element k is the component of harmonic order k, k = 0 to its highest
// order (4 unless made longer, at most MaxOrder). Element 1 is the fundamental; element 0 lies
// outside the harmonic set. An order above the highest one a vector holds is zero. Nothing
// derives from it, so that a call through a reference is direct.
class MAC final {
public:
    static constexpr int Size = 5;
    // The highest order any vector may hold; a vector holds orders 0 to HighestOrder().
    static constexpr int MaxOrder = 50;

    MAC();
    explicit MAC(const MC (&h)[Size]);
    // Reads the first five entries of each table only; longer tables are allowed.
    MAC(const double* re, const double* im);
    // Orders 0 to highestOrder from the tables (highestOrder + 1 entries each).
    MAC(const double* re, const double* im, int highestOrder);
    // Element k is components[k]; at most MaxOrder + 1 of them are taken, at least one.
    explicit MAC(std::span<const MC> components);
    // Inline, and straight through for the default five orders: RUN copies vectors all the time.
    MAC(const MAC& other) : h_(other.h_), highest_(other.highest_) {
        if (other.more_) {
            CopyLonger(other);
        }
    }
    MAC(MAC&& other)
    noexcept : h_(other.h_), more_(std::move(other.more_)), highest_(other.highest_) {
        if (more_) {
            other.highest_ = Size - 1;
        }
    }
    MAC& operator=(const MAC& other) {
        if (more_ || other.more_) {
            return AssignLonger(other);
        }
        h_ = other.h_;
        highest_ = other.highest_;
        return *this;
    }
    MAC& operator=(MAC&& other) noexcept {
        h_ = other.h_;
        highest_ = other.highest_;
        if ((more_ || other.more_) && this != &other) {
            more_ = std::move(other.more_);
            other.highest_ = Size - 1;
        }
        return *this;
    }
    // The zero vector of orders 0 to highestOrder (clamped to 0..MaxOrder).
    static MAC Zeros(int highestOrder);
    // A copy holding orders 0 to highestOrder (clamped to 0..MaxOrder): the orders above this
    // vector's own are zero, those above highestOrder are left out.
    MAC WithHighestOrder(int highestOrder) const;

    virtual MAC ReplaceHarmonic(int k, double x) const;
    virtual void PrintPolarRows() const;
    virtual void PrintPolarPairs(char label) const;
    virtual void PrintRectangularRows() const;
    virtual void PrintRectangularPairs(char label) const;
    virtual MAC Add(const MAC& b) const;
    virtual MAC AddReal(double x) const;
    virtual MAC Subtract(const MAC& b) const;
    virtual MAC SubtractReal(double x) const;
    virtual MAC Multiply(const MAC& b) const;
    virtual MAC MultiplyReal(double x) const;
    virtual MAC Divide(const MAC& b) const;
    virtual MAC DivideReal(double x) const;
    virtual MAC Conjugate() const;
    virtual MAC ToPolarDeg() const;
    virtual MAC ToPolarRad() const;
    virtual MAC FromPolarDeg() const;
    virtual MAC PercentOfFundamental() const;
    virtual MAC RmsScaledFromPolar(double x) const;
    virtual MAC RmsScaledFromPercent(double x) const;
    virtual double Rms() const;
    virtual void StoreRms();
    virtual double DistortionRms() const;
    virtual double ThdFundamental() const;
    virtual double ThdRms() const;
    virtual MC Harmonic(int k) const;
    // Not virtual, so that the operations keep their slots.
    int HighestOrder() const { return highest_; }
    // Elements 0 to HighestOrder(), element k being order k.
    std::span<const MC> Components() const {
        return {Data(), static_cast<std::size_t>(highest_) + 1};
    }

    // Declared after the operations so that they keep slots 0 to 25 of the vtable.
    virtual ~MAC() = default;

private:
    struct OfOrders {};
    // Orders 0 to highestOrder, zero.
    MAC(OfOrders, int highestOrder);
    void CopyLonger(const MAC& other);
    MAC& AssignLonger(const MAC& other);
    MAC WithoutElementZero() const;
    template <class Operation> MAC Elementwise(const MAC& b, Operation operation) const;
    // Element k, zero above the highest order this vector holds.
    MC At(int k) const { return k <= highest_ ? Data()[k] : MC(); }
    // The higher of the two vectors' highest orders: what an elementwise result holds.
    int CommonHighest(const MAC& b) const { return highest_ > b.highest_ ? highest_ : b.highest_; }

    MC* Data() { return more_ ? more_.get() : h_.data(); }
    const MC* Data() const { return more_ ? more_.get() : h_.data(); }

    // A vector of the default five orders keeps them here, as it always did, and costs what it
    // did (its copies too: an undo step keeps every letter); a longer one keeps all of its
    // orders on the heap instead.
    std::array<MC, Size> h_;
    std::unique_ptr<MC[]> more_;
    int highest_ = Size - 1;
};
