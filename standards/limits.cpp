/*
 * Stores harmonic limits as constant tables and small lookup functions, and takes no part in
 * judging a spectrum. The IEEE 519 tables stay private to the anonymous namespace and go out as
 * spans or references into static storage, so callers may keep them. The IEC and EN limits come
 * from functions of the order, where 0 means "no limit" and must not be compared against as a
 * limit. Units differ by function: amperes for class A, percent for class C and EN 50160, mA per
 * watt for class D.
 */
#include "standards/limits.h"

namespace {

// IEEE Std 519-2014 and IEEE Std 519-2022, Tables 2, 3 and 4: the individual odd limits by
// band (3-11, 11-17, 17-23, 23-35, 35-50) and TDD, % of IL. The first row of each table also
// binds power generation equipment whatever its Isc/IL (footnote c).
constexpr Ieee519CurrentRow Table2[] = {
    {0, 20, {4.0, 2.0, 1.5, 0.6, 0.3}, 5.0},     {20, 50, {7.0, 3.5, 2.5, 1.0, 0.5}, 8.0},
    {50, 100, {10.0, 4.5, 4.0, 1.5, 0.7}, 12.0}, {100, 1000, {12.0, 5.5, 5.0, 2.0, 1.0}, 15.0},
    {1000, 0, {15.0, 7.0, 6.0, 2.5, 1.4}, 20.0},
};
// Each limit is half its counterpart in Table2, with the same ratio bounds. A ratio of exactly 20
// belongs to the second row.
constexpr Ieee519CurrentRow Table3[] = {
    {0, 20, {2.0, 1.0, 0.75, 0.3, 0.15}, 2.5},    {20, 50, {3.5, 1.75, 1.25, 0.5, 0.25}, 4.0},
    {50, 100, {5.0, 2.25, 2.0, 0.75, 0.35}, 6.0}, {100, 1000, {6.0, 2.75, 2.5, 1.0, 0.5}, 7.5},
    {1000, 0, {7.5, 3.5, 3.0, 1.25, 0.7}, 10.0},
};
// The ratio breaks differ here, so a row index can't be carried over from the other tables: a
// ratio of 22 is in the first row here but in the second of Table2.
constexpr Ieee519CurrentRow Table4[] = {
    {0, 25, {1.0, 0.5, 0.38, 0.15, 0.1}, 1.5},
    {25, 50, {2.0, 1.0, 0.75, 0.3, 0.15}, 2.5},
    {50, 0, {3.0, 1.5, 1.15, 0.45, 0.22}, 3.75},
};
// Voltage bounds close at the top, unlike the ratio bounds: exactly 69 kV takes Table 2. The final
// 0 means no end and needs its own test, since no positive voltage is at or below it.
constexpr Ieee519CurrentTable CurrentTables[] = {
    {"Table 2", "120 V through 69 kV", 0, 69, Table2},
    {"Table 3", "above 69 kV through 161 kV", 69, 161, Table3},
    {"Table 4", "above 161 kV", 161, 0, Table4},
};

// IEEE Std 519-2014, Tables 2 to 4, footnote a; IEEE Std 519-2022, the same tables' footnote a,
// which loosened it.
constexpr Ieee519EvenRule EvenRule2014{
    6, 0.25, 0.25,
    "footnote a: even harmonics are limited to 25 % of the odd harmonic limits above"};
// With an odd limit of 4.0 %, order 6 gets 2.0 % and order 8 gets 4.0 %; the 2014 rule gives 1.0 %
// for both.
constexpr Ieee519EvenRule EvenRule2022{
    6, 0.50, 1.00,
    "footnote a: even harmonics are limited to 50 % of the odd harmonic limits for h <= 6 "
    "and to 100 % for h >= 8"};

// IEEE Std 519-2014 and -2022, Table 1.
constexpr Ieee519VoltageRow VoltageRows[] = {
    {0, 1, "V ≤ 1.0 kV", 5.0, 8.0},
    {1, 69, "1 kV < V ≤ 69 kV", 3.0, 5.0},
    {69, 161, "69 kV < V ≤ 161 kV", 1.5, 2.5},
    {161, 0, "161 kV < V", 1.0, 1.5},
};

} // namespace

// A namespace-scope const has internal linkage by default; the extern declarations in the included
// header are what make these constants visible to other files.
const char* const Ieee519DcFootnote =
    "footnote b: current distortions that result in a dc offset are not allowed";
const char* const Ieee519GenerationFootnote =
    "footnote c: all power generation equipment is limited to these values of current "
    "distortion, regardless of actual Isc/IL";
const char* const Ieee519VoltageFootnote =
    "footnote a: high-voltage systems can have up to 2.0 % THD where the cause is an HVDC "
    "terminal whose effects will have attenuated at points where future users may connect";

std::span<const Ieee519CurrentTable> Ieee519CurrentTables() {
    return CurrentTables;
}

// Both operands are lvalues of one type, so the reference binds to a static object, not a
// temporary. An edition added to the enum would fall through to the 2022 rule.
const Ieee519EvenRule& Ieee519EvenRuleOf(Ieee519Edition edition) {
    return edition == Ieee519Edition::Y2014 ? EvenRule2014 : EvenRule2022;
}

const char* Ieee519EditionName(Ieee519Edition edition) {
    return edition == Ieee519Edition::Y2014 ? "2014" : "2022";
}

std::span<const Ieee519VoltageRow> Ieee519VoltageRows() {
    return VoltageRows;
}

// IEC 61000-3-2:2018+AMD1:2020 (edition 5.1): Table 1 (class A), 7.2 (class B: Table 1 times
// 1.5), Table 2 (class C), Table 3 (class D).
const LimitSource Iec61000ClassA{"IEC 61000-3-2", "2018+AMD1:2020", "Table 1", ""};
// Class B has no function of its own; its limits are class A's times Iec61000ClassBFactor, so
// order 3 is 2.30 x 1.5 = 3.45 A.
const LimitSource Iec61000ClassB{"IEC 61000-3-2", "2018+AMD1:2020", "Table 1 x 1.5 (7.2)", ""};
const LimitSource Iec61000ClassC{"IEC 61000-3-2", "2018+AMD1:2020", "Table 2",
                                 "lambda is the circuit power factor"};
// Iec61000ClassDPerWatt doesn't apply this cap. At 700 W order 3 would give 2.38 A, above class
// A's 2.30 A.
const LimitSource Iec61000ClassD{"IEC 61000-3-2", "2018+AMD1:2020", "Table 3",
                                 "at most the maximum permissible current of Table 1"};

double Iec61000ClassALimit(int order) {
    switch (order) {
    case 2:
        return 1.08;
    case 3:
        return 2.30;
    case 4:
        return 0.43;
    case 5:
        return 1.14;
    case 6:
        return 0.30;
    case 7:
        return 0.77;
    case 9:
        return 0.40;
    case 11:
        return 0.33;
    case 13:
        return 0.21;
    default:
        break;
    }
    // The product is formed first, in floating point, so nothing truncates: order 15 gives 0.15 A
    // and order 39 about 0.058 A.
    if (order >= 15 && order <= 39 && order % 2 == 1) {
        return 0.15 * 15 / order;
    }
    // Orders 2, 4 and 6 have already returned above; order 40 gives 0.046 A.
    if (order >= 8 && order <= 40 && order % 2 == 0) {
        return 0.23 * 8 / order;
    }
    return 0;
}

// Only order 3 uses lambda, which is taken unchecked: 0.9 gives 27 %. Even orders above 2 have no
// limit.
double Iec61000ClassCLimit(int order, double lambda) {
    switch (order) {
    case 2:
        return 2;
    case 3:
        return 30 * lambda;
    case 5:
        return 10;
    case 7:
        return 7;
    case 9:
        return 5;
    default:
        break;
    }
    return order >= 11 && order <= 39 && order % 2 == 1 ? 3 : 0;
}

double Iec61000ClassDPerWatt(int order) {
    switch (order) {
    case 3:
        return 3.4;
    case 5:
        return 1.9;
    case 7:
        return 1.0;
    case 9:
        return 0.5;
    case 11:
        return 0.35;
    default:
        break;
    }
    // Even orders yield 0. For order 13 the result is about 0.296 mA/W, or roughly 29.6 mA at 100
    // W.
    return order >= 13 && order <= 39 && order % 2 == 1 ? 3.85 / order : 0;
}

// EN 50160:2010, 4.2.4 (low voltage) and 5.2.4 (medium voltage), Table 1: no values are given
// above order 25, as they are usually small but largely unpredictable through resonance.
const LimitSource En50160Individual{"EN 50160", "2010", "Table 1",
                                    "no values are given for orders above 25"};
// Orders 26 to 40 count towards the THD although they have no individual limit.
const LimitSource En50160Thd{"EN 50160", "2010", "4.2.4",
                             "THD including all harmonics up to the order 40"};

double En50160Limit(int order) {
    switch (order) {
    case 2:
        return 2.0;
    case 3:
        return 5.0;
    case 4:
        return 1.0;
    case 5:
        return 6.0;
    case 7:
        return 5.0;
    case 9:
        return 1.5;
    case 11:
        return 3.5;
    case 13:
        return 3.0;
    case 15:
        return 0.5;
    case 17:
        return 2.0;
    case 19:
        return 1.5;
    case 21:
        return 0.5;
    case 23:
        return 1.5;
    case 25:
        return 1.5;
    default:
        break;
    }
    // Orders 2 and 4 returned above with higher limits, so together with the odd cases every order
    // from 2 to 25 has a limit.
    return order >= 6 && order <= 24 && order % 2 == 0 ? 0.5 : 0;
}
