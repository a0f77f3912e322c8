#pragma once

#include "arith/mc.h"
#include "standards/limits.h"

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// One spectrum judged against a standard's harmonic limits, order by order. The spectrum is a
// letter's components as RMS phasors, element k being order k (element 0 lies outside the
// harmonic set), as every view holds them. The standards themselves judge statistics of many
// intervals; this is one spectrum, and every result says so.

enum class ComplianceStandard { Ieee519_2014, Ieee519_2022, Iec61000_3_2, En50160 };
// What the spectrum is: a current or a voltage.
enum class CheckedQuantity { Current, Voltage };

// The inputs a check may need; which it needs depends on the standard and the quantity.
struct ComplianceInputs {
    ComplianceStandard standard = ComplianceStandard::Ieee519_2014;
    CheckedQuantity quantity = CheckedQuantity::Current;
    std::optional<double> il;    // IEEE 519 current: maximum demand load current, A
    std::optional<double> isc;   // IEEE 519 current: short-circuit current at the PCC, A
    std::optional<double> busKv; // IEEE 519: the PCC's nominal voltage, kV
    std::optional<IecClass> iecClass;
    std::optional<double> lambda; // class C: the circuit power factor
    std::optional<double> watts;  // class D: the input power, W
    bool generation = false;      // IEEE 519 current: power generation equipment
};

enum class ComplianceInput { IL, Isc, BusKv, Class, Lambda, Watts };

// Why a check gave no verdict. Missing, OutOfRange and WrongQuantity are the caller's
// (`input` names which); NoFundamental and NotFinite are the spectrum's.
struct ComplianceRefusal {
    enum class Kind { Missing, OutOfRange, WrongQuantity, NoFundamental, NotFinite };
    Kind kind;
    ComplianceInput input = ComplianceInput::IL;
    bool operator==(const ComplianceRefusal&) const = default;
};

enum class ComplianceUnit { PercentOfIL, PercentOfV1, PercentOfI1, Ampere };

struct OrderVerdict {
    int order;
    double value;
    double limit;
    bool pass;
    double Margin() const { return limit - value; }
};

// TDD or THD and its limit, over orders 2 to `highestOrder`.
struct TotalVerdict {
    const char* name;
    double value;
    double limit;
    bool pass;
    int highestOrder;
};

// What a result says beside its table; `first` and `second` are the numbers its text names.
struct ComplianceNote {
    enum class Kind {
        Snapshot,         // one spectrum, not the statistical assessment
        OrdersChecked,    // orders 2 to first checked; the limits go to order second
        TotalOrders,      // the total over orders 2 to first; the standard's over 2 to second
        DcOffset,         // component 0 is not zero
        Generation,       // generation equipment: the first row whatever Isc/IL
        AboveSixteenAmps, // the fundamental (first, A) is above the standard's scope
        ClassDPower,      // the power (first, W) is outside class D's range
    };
    Kind kind;
    double first = 0;
    double second = 0;
};

struct ComplianceResult {
    ComplianceUnit unit = ComplianceUnit::PercentOfIL;
    std::string table; // the table and row applied, in words
    std::vector<LimitSource> sources;
    std::vector<OrderVerdict> harmonics; // every order from 2 with a limit, ascending
    std::optional<TotalVerdict> total;
    std::vector<ComplianceNote> notes;
    int highestOrder = 0; // N, the spectrum's highest order
    bool pass = true;
};

using ComplianceCheck = std::variant<ComplianceResult, ComplianceRefusal>;

ComplianceCheck CheckCompliance(std::span<const MC> spectrum, const ComplianceInputs& inputs);

// IEEE 519's total demand distortion of a current in percent of `il` (above 0): the root of
// the sum of the squared moduli of orders 2 to the lower of the spectrum's highest order and
// 50, over IL. What a check's TDD is, and the phasor line's tdd(I, IL).
double TotalDemandDistortion(std::span<const MC> current, double il);

// The highest order the standard gives a limit for (its total may reach further).
int StandardHighestOrder(const ComplianceInputs& inputs);
// "IEEE 519-2014", "IEC 61000-3-2", ...
const char* StandardName(ComplianceStandard standard);
// The unit as the table reads: "%" or "A"; and in words ("% of IL", "% of V1", "% of I1", "A").
const char* UnitSymbol(ComplianceUnit unit);
const char* UnitWords(ComplianceUnit unit);
