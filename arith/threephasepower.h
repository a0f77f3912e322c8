#pragma once

#include "arith/mc.h"

#include <optional>
#include <span>

// The effective quantities of IEEE Std 1459-2010 for a three-phase set of voltages and line
// currents given as RMS phasors by harmonic order (element k is order k; element 0 takes no
// part; every RMS runs over orders 1 to N, N being the longest vector's last index).
//
// Four-wire, the voltages phase to neutral:
//   In = Ia + Ib + Ic order by order     Ie = √((Ia² + Ib² + Ic² + In²)/3)
//   Ve = √((3·(Va² + Vb² + Vc²) + Vab² + Vbc² + Vca²)/18), Vab = Va − Vb order by order
// Three-wire, the voltages line to line (Vab, Vbc, Vca) and no neutral (In has no value):
//   Ve = √((Vab² + Vbc² + Vca²)/9)       Ie = √((Ia² + Ib² + Ic²)/3)
// and P taken against the voltages to the artificial star point, Va = (Vab − Vca)/3 and so
// on, as two wattmeters would measure it.
//   Ve1, Ie1 the same of the fundamentals; VeH = √(Ve² − Ve1²), IeH likewise
//   Se = 3·Ve·Ie   Se1 = 3·Ve1·Ie1   SeN = √(Se² − Se1²)   P = Σ phases, orders Re(V conj I)
//   S1+ = 3·V1+·conj(I1+) (|S1+| given; P1+, Q1+ its parts), V1+, I1+ the fundamentals'
//   positive sequence; SU1 = √(Se1² − |S1+|²); PF = P/Se; PF1+ = P1+/|S1+|
//   DeI = 3·Ve1·IeH   DeV = 3·VeH·Ie1   SeH = 3·VeH·IeH
// A quantity without a value is empty, never NaN: PF when Se is 0, PF1+ when S1+ is 0, In
// three-wire, and every one when a part of the input is not finite. No difference of squares
// is formed: the harmonic parts come from the harmonics themselves, SeN as √(DeI² + DeV² +
// SeH²), SU1 from the sequence components (Se1² − |S1+|² is 9·(V1+²·Iu² + Vu²·Ie1²), Vu and
// Iu the fundamentals' negative and zero sequence parts of Ve1 and Ie1); each sum is scaled by
// its own largest term (ScaledSum) and every figure rounded once, so that no finite input
// overflows or is lost where the result is finite.
enum class Wiring { FourWire, ThreeWire };

struct ThreePhaseSet {
    std::span<const MC> a, b, c;
};

struct ThreePhasePower {
    std::optional<double> Ve, Ie, Ve1, Ie1, VeH, IeH, Se, Se1, SeN, P, P1plus, Q1plus, S1plus, SU1,
        PF, PF1plus, DeI, DeV, SeH, In;
};

ThreePhasePower ComputeThreePhasePower(const ThreePhaseSet& voltage, const ThreePhaseSet& current,
                                       Wiring wiring);

// Each quantity's symbol (also a JSON key), its unit symbol (empty for a ratio) and where it
// lives, in the order every view lists them.
struct ThreePhaseQuantityInfo {
    const char* symbol;
    const char* unit;
    std::optional<double> ThreePhasePower::*value;
};

std::span<const ThreePhaseQuantityInfo> ThreePhaseQuantityList();
