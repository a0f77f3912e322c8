#include "sheet/roundingscale.h"

#include "arith/harmonicmeasures.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

bool IsRoundingNoise(const MC& z, double scale) {
    const double modulus = HarmonicModulus(z);
    return std::isfinite(modulus) && modulus <= RoundingUnits * DBL_EPSILON * scale;
}

// A part is no better known than its component: within the component's rounding it is 0 too
// (230 + j1.4e-14 is 230).
MC WithoutRoundingNoise(const MC& z, double scale) {
    if (IsRoundingNoise(z, scale)) {
        return MC();
    }
    const double bound = RoundingUnits * DBL_EPSILON * scale;
    const bool re = std::fabs(z.Re()) <= bound;
    const bool im = std::fabs(z.Im()) <= bound;
    return re || im ? MC(re ? 0.0 : z.Re(), im ? 0.0 : z.Im()) : z;
}

MAC WithoutRoundingNoise(const MAC& value, const ComponentScales& scales) {
    MC h[MAC::MaxOrder + 1];
    const std::span<const MC> components = value.Components();
    for (std::size_t k = 0; k < components.size(); ++k) {
        h[k] = WithoutRoundingNoise(components[k], scales[k]);
    }
    return MAC(std::span<const MC>(h, components.size()));
}

ComponentScales OwnScales(const MAC& value) {
    ComponentScales scales{};
    const std::span<const MC> components = value.Components();
    for (std::size_t k = 0; k < components.size() && k < scales.size(); ++k) {
        scales[k] = ScaleMagnitude(components[k]);
    }
    return scales;
}

double KeptScale(double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) {
        return scale > 0 ? scale : 0; // infinity stays; nothing (or NaN) carries nothing
    }
    // A positive double's bits: a power of two has no fraction bits; any other goes up to the
    // next exponent (the largest doubles to infinity, which they are as bounds).
    constexpr std::uint64_t Fraction = (std::uint64_t{1} << 52) - 1;
    const auto bits = std::bit_cast<std::uint64_t>(scale);
    if (bits <= Fraction) { // subnormal: the next power of two of its fraction
        return std::bit_cast<double>(std::bit_ceil(bits));
    }
    if ((bits & Fraction) == 0) {
        return scale;
    }
    return std::bit_cast<double>((bits & ~Fraction) + (std::uint64_t{1} << 52));
}

double ScaleMagnitude(const MC& z) {
    return std::fabs(z.Re()) + std::fabs(z.Im());
}

double SumScale(const MC& r, double sx, double sy) {
    return sx + sy + ScaleMagnitude(r);
}

double ProductScale(const MC& r, const MC& x, double sx, const MC& y, double sy) {
    return ScaleMagnitude(x) * sy + ScaleMagnitude(y) * sx + ScaleMagnitude(r);
}

// A divisor's modulus lies between its parts' sum and that over the square root of 2: the
// larger of its parts is a bound from below that needs no root.
double QuotientScale(const MC& r, double sx, const MC& y, double sy) {
    const double divisor = std::max(std::fabs(y.Re()), std::fabs(y.Im()));
    return (sx + ScaleMagnitude(r) * sy) / divisor + ScaleMagnitude(r);
}

void ScanScaleReplay::Start(char first, bool isOperandLetter) {
    steps_.clear();
    if (isOperandLetter) {
        steps_.push_back({'\0', first, 0});
    }
}

void ScanScaleReplay::Letter(std::size_t, char op, char letter) {
    steps_.push_back({op, letter, 0});
}

void ScanScaleReplay::Number(std::size_t, char op, std::string_view, double value) {
    steps_.push_back({op, '\0', value});
}

void ScanScaleReplay::Skip(std::size_t, char, char) {}

void ScanScaleReplay::Failure(std::size_t, char, std::string_view) {}

namespace {

struct Scaled {
    MC z;
    double scale = 0;
};

// One step of the scan at one order, with the scan's own operations: a zero divisor leaves
// the value as it was.
Scaled Combine(const Scaled& v, char op, const Scaled& y) {
    switch (op) {
    case '*': {
        const MC r = v.z.Multiply(y.z);
        return {r, ProductScale(r, v.z, v.scale, y.z, y.scale)};
    }
    case '+': {
        const MC r = v.z.Add(y.z);
        return {r, SumScale(r, v.scale, y.scale)};
    }
    case '-': {
        const MC r = v.z.Subtract(y.z);
        return {r, SumScale(r, v.scale, y.scale)};
    }
    default:
        if (y.z.Re() == 0 && y.z.Im() == 0) {
            return v;
        }
        const MC r = v.z.Divide(y.z);
        return {r, QuotientScale(r, v.scale, y.z, y.scale)};
    }
}

// A number operand of a relationship is real and the same at every order (MAC's ...Real
// operations); MC's real operations give what its complex ones give for x + j0.
Scaled CombineReal(const Scaled& v, char op, double x) {
    switch (op) {
    case '*': {
        const MC r = v.z.MultiplyReal(x);
        return {r, ProductScale(r, v.z, v.scale, MC(x, 0), std::fabs(x))};
    }
    case '+': {
        const MC r = v.z.AddReal(x);
        return {r, SumScale(r, v.scale, std::fabs(x))};
    }
    case '-': {
        const MC r = v.z.SubtractReal(x);
        return {r, SumScale(r, v.scale, std::fabs(x))};
    }
    default:
        if (x == 0) {
            return v;
        }
        const MC r = v.z.DivideReal(x);
        return {r, QuotientScale(r, v.scale, MC(x, 0), std::fabs(x))};
    }
}

} // namespace

std::uint16_t ScanScaleReplay::LettersRead() const {
    std::uint16_t read = 0;
    for (const Step& step : steps_) {
        if (step.letter >= 'A' && step.letter <= 'O') {
            read |= static_cast<std::uint16_t>(1U << (step.letter - 'A'));
        }
    }
    return read;
}

ComponentScales
ScanScaleReplay::Relationship(std::span<const MAC, LetterCount> letters, const MAC& a, const MAC& n,
                              int highest,
                              std::span<const ComponentScales, LetterCount> letterScales) const {
    const auto operand = [&](char letter, int k) -> Scaled {
        if (letter == 'a' || letter == 'n') {
            const MC z = (letter == 'a' ? a : n).Harmonic(k);
            return {z, ScaleMagnitude(z)};
        }
        const auto i = static_cast<std::size_t>(letter - 'A');
        return {letters[i].Harmonic(k), letterScales[i][static_cast<std::size_t>(k)]};
    };
    ComponentScales scales{};
    for (int k = 0; k <= highest; ++k) {
        Scaled v;
        for (const Step& step : steps_) {
            if (step.op == '\0') {
                v = operand(step.letter, k);
            } else if (step.letter != '\0') {
                v = Combine(v, step.op, operand(step.letter, k));
            } else {
                v = CombineReal(v, step.op, step.x);
            }
        }
        scales[static_cast<std::size_t>(k)] = v.scale;
    }
    return scales;
}

// As EvaluateOrderFormula: n combines as n * r, n + r, r - n, r / n.
std::array<double, 2> ScanScaleReplay::OrderFormula(int order) const {
    const double n = order;
    double r = n;
    double s = n;
    for (const Step& step : steps_) {
        const double x = step.letter != '\0' ? n : step.x;
        const double sx = std::fabs(x);
        switch (step.op) {
        case '\0':
            r = x;
            s = sx;
            break;
        case '*':
            s = std::fabs(r) * sx + sx * s + std::fabs(x * r);
            r = x * r;
            break;
        case '+':
            r = step.letter != '\0' ? x + r : r + x;
            s = s + sx + std::fabs(r);
            break;
        case '-':
            r = r - x;
            s = s + sx + std::fabs(r);
            break;
        default:
            if (x != 0) {
                r = r / x;
                s = (s + std::fabs(r) * sx) / sx + std::fabs(r);
            }
            break;
        }
    }
    return {r, s};
}
