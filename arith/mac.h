#pragma once

#include "arith/mc.h"

// A harmonic vector: element k is the component of harmonic order k (k = 0 to 4).
// Element 1 is the fundamental; element 0 lies outside the harmonic set.
class MAC {
public:
    static constexpr int Size = 5;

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
    // Declared after the operations so that they keep slots 0 to 25 of the vtable.
    virtual ~MAC() = default;

private:
    MAC WithoutElementZero() const;

    MC h_[Size];
};
