#include "sheet/letterstore.h"

#include <algorithm>

MAC LetterValues[LetterCount];
MAC RotationOperator;
MAC HarmonicOrders;
double PowerTableRe[OrderCount];
double PowerTableIm[OrderCount];
int CurrentOrder = 0;
int HighestOrder = DefaultHighestOrder;
MC OrderValues[OrderCount];

namespace {

struct Powers {
    double re[OrderCount] = {};
    double im[OrderCount] = {};
};

// The running powers of a, worked out once: they come out the same every time, and the chain of
// fifty dependent products would otherwise dominate each evaluation. Entry 0 stays 0, not a^0:
// component 0 lies outside the harmonic set.
const Powers& RotationPowers() {
    static const Powers powers = [] {
        Powers p;
        // 0.866 exactly, not sqrt(3)/2: sheets' results depend on the slight drift of its
        // powers, each the previous one times a.
        const MC a(-0.5, 0.866);
        MC power = a;
        p.re[1] = power.Re();
        p.im[1] = power.Im();
        for (int j = 2; j < OrderCount; ++j) {
            power = power.Multiply(a);
            p.re[j] = power.Re();
            p.im[j] = power.Im();
        }
        return p;
    }();
    return powers;
}

} // namespace

void RebuildConstants() {
    const int highest = std::clamp(HighestOrder, DefaultHighestOrder, MaxHighestOrder);
    for (int i = 0; i < OrderCount; ++i) {
        PowerTableRe[i] = i;
        PowerTableIm[i] = 0;
    }
    HarmonicOrders = MAC(PowerTableRe, PowerTableIm, highest);

    const Powers& powers = RotationPowers();
    std::copy(powers.re, powers.re + OrderCount, PowerTableRe);
    std::copy(powers.im, powers.im + OrderCount, PowerTableIm);
    RotationOperator = MAC(PowerTableRe, PowerTableIm, highest);
}

void ResetLetterStore() {
    for (MAC& v : LetterValues) {
        v = MAC();
    }
    RotationOperator = MAC();
    HarmonicOrders = MAC();
    for (int i = 0; i < OrderCount; ++i) {
        PowerTableRe[i] = 0;
        PowerTableIm[i] = 0;
        OrderValues[i] = MC();
    }
    CurrentOrder = 0;
    HighestOrder = DefaultHighestOrder;
}
