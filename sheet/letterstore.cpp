#include "sheet/letterstore.h"

MAC LetterValues[LetterCount];
MAC RotationOperator;
MAC HarmonicOrders;
double PowerTableRe[OrderCount];
double PowerTableIm[OrderCount];
int CurrentOrder = 0;
MC OrderValues[OrderCount];

void RebuildConstants() {
    for (int i = 0; i < OrderCount; ++i) {
        PowerTableRe[i] = i;
        PowerTableIm[i] = 0;
    }
    HarmonicOrders = MAC(PowerTableRe, PowerTableIm);

    // 0.866 exactly, not sqrt(3)/2: sheets' results depend on the slight drift of its powers.
    const MC a(-0.5, 0.866);
    MC p = a;
    PowerTableRe[0] = 0; // component 0 lies outside the harmonic set, so not a^0
    PowerTableIm[0] = 0;
    PowerTableRe[1] = p.Re();
    PowerTableIm[1] = p.Im();
    for (int j = 2; j < OrderCount; ++j) {
        p = p.Multiply(a);
        PowerTableRe[j] = p.Re();
        PowerTableIm[j] = p.Im();
    }
    RotationOperator = MAC(PowerTableRe, PowerTableIm);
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
}
