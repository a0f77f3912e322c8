#pragma once

#include "arith/mc.h"

#include <optional>
#include <span>

// The power quantities of a voltage V and a current I given as RMS phasors by harmonic order
// (element k is order k; element 0 lies outside the harmonic set and takes no part; every sum
// runs over orders 1 to N, N being the longer vector's last index, a missing order being zero).
// Names and definitions as IEEE Std 1459 gives them:
//   P  = sum of Re(Vh conj Ih)    P1 = Re(V1 conj I1)   Q1 = Im(V1 conj I1)   PH = P - P1
//   S  = V I (RMS values)         S1 = |V1| |I1|        SN = sqrt(S^2 - S1^2)
//   VH = sqrt(V^2 - |V1|^2)       IH = sqrt(I^2 - |I1|^2)
//   DI = |V1| IH    DV = VH |I1|    SH = VH IH    PF = P / S    PF1 = P1 / S1
//   THDV = VH / |V1| and THDI = IH / |I1|, in percent.
// A quantity without a value is empty, never NaN: PF when S is 0, PF1 when S1 is 0, a THD when
// its fundamental is 0, and every one when a component of V or I is not finite. Every sum is
// scaled by its own largest term and every figure rounded to a double once (ScaledSum), so
// that each is within a rounding error or two of its true value whenever that value is a
// finite double, whatever the sizes of the components; a figure beyond the doubles is
// infinite. The harmonic parts come from the harmonics themselves (never as a difference of
// squares), SN as sqrt(DI^2 + DV^2 + SH^2).
struct PowerQuantities {
    std::optional<double> P, P1, Q1, S, S1, SN, VH, IH, DI, DV, SH, PH, PF, PF1, THDV, THDI;
};

PowerQuantities ComputePowerQuantities(std::span<const MC> voltage, std::span<const MC> current);

// Each quantity's symbol (also a JSON key), its unit symbol (empty for a ratio) and where it
// lives, in the order a list of them reads best, so that every view lists the same way.
struct PowerQuantityInfo {
    const char* symbol;
    const char* unit;
    std::optional<double> PowerQuantities::*value;
};

std::span<const PowerQuantityInfo> PowerQuantityList();
