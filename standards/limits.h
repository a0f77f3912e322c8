#pragma once

#include <array>
#include <span>

// The harmonic limits of the standards a spectrum is judged against, as data, each with where
// it is published, so that every view can say what it applied. The values are the published
// tables; nothing here computes.

// Where a limit is published.
struct LimitSource {
    const char* standard; // "IEEE 519"
    const char* edition;  // "2014"
    const char* table;    // "Table 2"
    const char* footnote; // the footnote that qualifies it, or "" where none does
};

enum class Ieee519Edition { Y2014, Y2022 };

// IEEE 519's bands of orders for the individual current limits: 3 <= h < 11, 11 <= h < 17,
// 17 <= h < 23, 23 <= h < 35, 35 <= h <= 50. Order 2 takes the first band.
inline constexpr int Ieee519BandCount = 5;
inline constexpr std::array<int, Ieee519BandCount> Ieee519BandFrom{3, 11, 17, 23, 35};
inline constexpr int Ieee519HighestOrder = 50;

// One row of an IEEE 519 current table: Isc/IL from `ratioFrom` up to (not including)
// `ratioBelow` (0 for the last row, which has no end), the odd limits by band and the TDD
// limit, all in percent of IL.
struct Ieee519CurrentRow {
    double ratioFrom;
    double ratioBelow;
    std::array<double, Ieee519BandCount> odd;
    double tdd;
};

// One IEEE 519 current table and the bus voltages (kV) it is for: above `kvAbove`, up to and
// including `kvUpTo` (0 for the last table, which has no end).
struct Ieee519CurrentTable {
    const char* table;
    const char* systems;
    double kvAbove;
    double kvUpTo;
    std::span<const Ieee519CurrentRow> rows;
};

// Tables 2 to 4, by bus voltage: the same values in the 2014 and the 2022 edition.
std::span<const Ieee519CurrentTable> Ieee519CurrentTables();

// How an edition limits the even orders: a share of the odd limit of the order's band, one
// share up to order `lowUpTo` and another above it.
struct Ieee519EvenRule {
    int lowUpTo;
    double lowShare;
    double highShare;
    const char* footnote;
};
const Ieee519EvenRule& Ieee519EvenRuleOf(Ieee519Edition edition);
const char* Ieee519EditionName(Ieee519Edition edition);
// The footnotes every current table of both editions carries besides the even rule.
extern const char* const Ieee519DcFootnote;
extern const char* const Ieee519GenerationFootnote;

// IEEE 519 Table 1, voltage distortion limits by bus voltage (kV): above `kvAbove`, up to and
// including `kvUpTo` (0: no end); individual order and THD in percent of the fundamental.
struct Ieee519VoltageRow {
    double kvAbove;
    double kvUpTo;
    const char* busVoltage;
    double individual;
    double thd;
};
std::span<const Ieee519VoltageRow> Ieee519VoltageRows();
extern const char* const Ieee519VoltageFootnote;

// IEC 61000-3-2, equipment with an input current up to 16 A per phase, orders 2 to 40.
enum class IecClass { A, B, C, D };
inline constexpr int Iec61000HighestOrder = 40;
inline constexpr double Iec61000MaxInputCurrent = 16;
extern const LimitSource Iec61000ClassA;
extern const LimitSource Iec61000ClassB;
extern const LimitSource Iec61000ClassC;
extern const LimitSource Iec61000ClassD;
// Class A, Table 1, in A; 0 for orders 0 and 1 and past 40.
double Iec61000ClassALimit(int order);
inline constexpr double Iec61000ClassBFactor = 1.5;
// Class C, Table 2, in percent of the fundamental input current; order 3 is 30 times the
// circuit power factor `lambda`. 0 where the class has no limit.
double Iec61000ClassCLimit(int order, double lambda);
// Class D, Table 3, in mA per W of input power; 0 where the class has no limit.
double Iec61000ClassDPerWatt(int order);
// The powers (W) class D's per-watt limits are given for: above 75 W up to 600 W.
inline constexpr double Iec61000ClassDFromWatts = 75;
inline constexpr double Iec61000ClassDUpToWatts = 600;

// EN 50160, harmonic voltages at the supply terminals, in percent of the fundamental, orders
// 2 to 25; the THD over orders 2 to 40.
inline constexpr int En50160HighestOrder = 25;
inline constexpr int En50160ThdHighestOrder = 40;
inline constexpr double En50160ThdLimit = 8.0;
extern const LimitSource En50160Individual;
extern const LimitSource En50160Thd;
// 0 where there is no limit.
double En50160Limit(int order);
