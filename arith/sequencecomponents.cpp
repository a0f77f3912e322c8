/*
 * Splits three-phase phasors into their zero, positive or negative sequence part, sums the phases,
 * and rates voltage unbalance from the same parts. Each calculation first scales its three phasors
 * by one shared power of two, adds them after any rotation, and scales a phasor result back, so
 * that an intermediate sum cannot overflow where the answer fits. Vectors of different lengths are
 * read as if padded with zeros.
 */
#include "arith/sequencecomponents.h"

#include "arith/harmonicmeasures.h"
#include "arith/rotation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace {

MC At(std::span<const MC> v, std::size_t k) {
    return k < v.size() ? v[k] : MC();
}

// The power of two that brings the largest finite part into [0.5, 1); 0 for a zero set or
// one holding a part that is not finite (which then goes through as it is).
int CommonExponent(std::initializer_list<MC> parts) {
    double largest = 0;
    for (const MC& z : parts) {
        largest = std::max({largest, std::fabs(z.Re()), std::fabs(z.Im())});
    }
    if (!std::isfinite(largest)) {
        return 0;
    }
    // frexp gives 230 as 0.898 · 2^8, so a set whose largest part is 230 is divided by 256.
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
}

// Which power of a multiplies B and C.
struct Rotations {
    int b;
    int c;
};

Rotations RotationsOf(Sequence sequence) {
    switch (sequence) {
    case Sequence::Positive:
        return {1, 2};
    case Sequence::Negative:
        return {2, 1};
    case Sequence::Zero:
        break;
    }
    // The identity is asked for as power 3, since ExactRotationPower(0) is 0 and would drop B and
    // C from the sum.
    return {3, 3};
}

std::size_t LongestOf(std::span<const MC> a, std::span<const MC> b, std::span<const MC> c) {
    return std::max({a.size(), b.size(), c.size()});
}

} // namespace

MC SequenceComponent(Sequence sequence, const MC& a, const MC& b, const MC& c) {
    const int exponent = CommonExponent({a, b, c});
    const Rotations r = RotationsOf(sequence);
    const MC sa = TimesPowerOfTwo(a, -exponent);
    const MC sb = TimesPowerOfTwo(b, -exponent).Multiply(ExactRotationPower(r.b));
    const MC sc = TimesPowerOfTwo(c, -exponent).Multiply(ExactRotationPower(r.c));
    const MC sum = sa.Add(sb).Add(sc);
    // The division by 3 comes before scaling back, so three phasors near the largest double still
    // give their mean.
    return TimesPowerOfTwo(MC(sum.Re() / 3, sum.Im() / 3), exponent);
}

std::vector<MC> SequenceComponents(Sequence sequence, std::span<const MC> a, std::span<const MC> b,
                                   std::span<const MC> c) {
    std::vector<MC> result(LongestOf(a, b, c));
    for (std::size_t k = 1; k < result.size(); ++k) {
        result[k] = SequenceComponent(sequence, At(a, k), At(b, k), At(c, k));
    }
    return result;
}

std::vector<MC> PhaseSum(std::span<const MC> a, std::span<const MC> b, std::span<const MC> c) {
    std::vector<MC> result(LongestOf(a, b, c));
    for (std::size_t k = 1; k < result.size(); ++k) {
        const MC x = At(a, k);
        const MC y = At(b, k);
        const MC z = At(c, k);
        // With parts 1e308, 1e308 and -1e308 a plain sum would overflow at its second term;
        // scaled, it comes back as 1e308.
        const int exponent = CommonExponent({x, y, z});
        const MC sum = TimesPowerOfTwo(x, -exponent)
                           .Add(TimesPowerOfTwo(y, -exponent))
                           .Add(TimesPowerOfTwo(z, -exponent));
        result[k] = TimesPowerOfTwo(sum, exponent);
    }
    return result;
}

std::optional<double> VoltageUnbalanceFactor(std::span<const MC> a, std::span<const MC> b,
                                             std::span<const MC> c) {
    const MC va = At(a, 1);
    const MC vb = At(b, 1);
    const MC vc = At(c, 1);
    for (const MC& z : {va, vb, vc}) {
        if (!std::isfinite(z.Re()) || !std::isfinite(z.Im())) {
            return std::nullopt;
        }
    }
    // Both sequences in the same scaled units: the ratio neither overflows nor vanishes.
    const int exponent = CommonExponent({va, vb, vc});
    const MC sa = TimesPowerOfTwo(va, -exponent);
    const MC sb = TimesPowerOfTwo(vb, -exponent);
    const MC sc = TimesPowerOfTwo(vc, -exponent);
    const double positive = HarmonicModulus(SequenceComponent(Sequence::Positive, sa, sb, sc));
    // A missing order 1 is read as zero, so empty vectors end here. With only phase A present,
    // both sequences are a third of it and the factor is 100.
    if (positive == 0) {
        return std::nullopt;
    }
    const double negative = HarmonicModulus(SequenceComponent(Sequence::Negative, sa, sb, sc));
    return negative / positive * 100;
}
