#pragma once

#include "arith/mc.h"

#include <span>

// A harmonic vector: element k is the component of harmonic order k (k = 0 to 4).
// Element 1 is the fundamental; element 0 lies outside the harmonic set.
class MAC {
public:
    static constexpr int Size = 5;
    // The highest order any vector may hold; a vector holds orders 0 to HighestOrder().
    static constexpr int MaxOrder = 50;

    MAC() = default;
    explicit MAC(const MC (&h)[Size]);
    // Reads the first five entries of each table only; longer tables are allowed.
    MAC(const double* re, const double* im);
    MAC(const MAC&) = default;
    MAC& operator=(const MAC&) = default;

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
    int HighestOrder() const { return Size - 1; }
    // Elements 0 to HighestOrder(), element k being order k.
    std::span<const MC> Components() const { return h_; }

    // Declared after the operations so that they keep slots 0 to 25 of the vtable.
    virtual ~MAC() = default;

private:
    MAC WithoutElementZero() const;

    MC h_[Size];
};
