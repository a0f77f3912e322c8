#include "arith/rotation.h"

#include <numbers>

void SheetRotationPowers(double* re, double* im, int count) {
    // 0.866 exactly, not sqrt(3)/2: sheets' results depend on the slight drift of its powers.
    const MC a(-0.5, 0.866);
    re[0] = 0;
    im[0] = 0;
    MC power = a;
    for (int j = 1; j < count; ++j) {
        if (j > 1) {
            power = power.Multiply(a);
        }
        re[j] = power.Re();
        im[j] = power.Im();
    }
}

MC ExactRotationPower(int k) {
    constexpr double half = std::numbers::sqrt3 / 2;
    if (k == 0) {
        return MC();
    }
    switch (k % 3) {
    case 1:
        return MC(-0.5, half);
    case 2:
        return MC(-0.5, -half);
    default:
        return MC(1, 0);
    }
}
