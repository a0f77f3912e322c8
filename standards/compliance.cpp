/*
 * Checks a harmonic spectrum, indexed by order with the DC component at 0, against the limits of a
 * chosen standard. The entry point refuses non-finite spectra, then passes control to the check
 * for that standard. Each check first refuses unusable inputs, since later steps dereference the
 * optional ones without testing them again. It then opens a result, names the table and sources,
 * and adds a verdict per limited order, plus a total for IEEE 519 and EN 50160. The verdicts share
 * one overall pass flag, which a single failure clears for good.
 */
#include "standards/compliance.h"

#include "arith/harmonicmeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool IsIeee519(ComplianceStandard standard) {
    return standard == ComplianceStandard::Ieee519_2014 ||
           standard == ComplianceStandard::Ieee519_2022;
}

// Anything but the 2014 edition maps to 2022, so this is meaningful only for the two IEEE 519
// values, the ones whose checks call it.
Ieee519Edition EditionOf(ComplianceStandard standard) {
    return standard == ComplianceStandard::Ieee519_2014 ? Ieee519Edition::Y2014
                                                        : Ieee519Edition::Y2022;
}

// A number as a table's words write it: the shortest of up to six digits.
std::string Figure(double x) {
    // Six significant digits with sign, point and a three-digit exponent take at most 13
    // characters, so 32 bytes suffice.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", x);
    return text;
}

// Orders past the end of the spectrum count as 0. A spectrum too short to hold order 1 therefore
// looks the same as one with a zero fundamental, and the checks that divide by it refuse both.
double ModulusAt(std::span<const MC> spectrum, int order) {
    return order < static_cast<int>(spectrum.size()) ? HarmonicModulus(spectrum[order]) : 0;
}

// The root of the sum of squared moduli of orders 2 to `last`, through hypot so that no
// finite spectrum overflows.
double DistortionOver(std::span<const MC> spectrum, int last) {
    // Starting at order 2 leaves out DC and the fundamental. Moduli of 3 and 4 at orders 2 and 3
    // give 5; a `last` below 2 gives 0.
    double sum = 0;
    for (int order = 2; order <= last; ++order) {
        sum = std::hypot(sum, ModulusAt(spectrum, order));
    }
    return sum;
}

bool AllFinite(std::span<const MC> spectrum) {
    return std::all_of(spectrum.begin(), spectrum.end(),
                       [](const MC& z) { return std::isfinite(z.Re()) && std::isfinite(z.Im()); });
}

// An empty spectrum gives -1, which keeps the loops from order 2 upward from running.
int HighestOf(std::span<const MC> spectrum) {
    return static_cast<int>(spectrum.size()) - 1;
}

// A value an input must hold: present, finite, above zero (and at most `atMost` if given).
std::optional<ComplianceRefusal> Require(const std::optional<double>& value, ComplianceInput input,
                                         double atMost = 0) {
    if (!value) {
        return ComplianceRefusal{ComplianceRefusal::Kind::Missing, input};
    }
    // NaN needs the isfinite test, as it would slip through both comparisons. An `atMost` of 0
    // means no upper bound; with 1, as for lambda, exactly 1 is accepted and 1.01 refused.
    if (!std::isfinite(*value) || *value <= 0 || (atMost > 0 && *value > atMost)) {
        return ComplianceRefusal{ComplianceRefusal::Kind::OutOfRange, input};
    }
    return std::nullopt;
}

// A value equal to its limit passes. The overall flag is combined with the new verdict, never
// overwritten, so a later pass can't hide an earlier failure.
void AddOrder(ComplianceResult& result, int order, double value, double limit) {
    const bool pass = value <= limit;
    result.harmonics.push_back({order, value, limit, pass});
    result.pass = result.pass && pass;
}

// Stores `last` with the total because the total's range of orders can differ from that of the
// individual verdicts, as it may for EN 50160.
void SetTotal(ComplianceResult& result, const char* name, double value, double limit, int last) {
    const bool pass = value <= limit;
    result.total = TotalVerdict{name, value, limit, pass, last};
    result.pass = result.pass && pass;
}

// Opens a result: the spectrum's N, the snapshot note and, where N is below the standard's
// highest order, which orders were checked.
ComplianceResult Begin(std::span<const MC> spectrum, ComplianceUnit unit, int standardHighest) {
    // `highestOrder` keeps the spectrum's own highest order, even above the standard's. Callers
    // must take the smaller of the two before looping over limits.
    ComplianceResult result;
    result.unit = unit;
    result.highestOrder = HighestOf(spectrum);
    result.notes.push_back({ComplianceNote::Kind::Snapshot});
    if (result.highestOrder < standardHighest) {
        result.notes.push_back({ComplianceNote::Kind::OrdersChecked, double(result.highestOrder),
                                double(standardHighest)});
    }
    return result;
}

// The lower edge is exclusive and the upper inclusive, so a bus exactly at `kvUpTo` still belongs
// to that table. A `kvUpTo` of 0 marks a range without an upper end.
const Ieee519CurrentTable& CurrentTableFor(double kv) {
    for (const Ieee519CurrentTable& table : Ieee519CurrentTables()) {
        if (kv > table.kvAbove && (table.kvUpTo == 0 || kv <= table.kvUpTo)) {
            return table;
        }
    }
    return Ieee519CurrentTables().back();
}

// Only the upper bound is tested, so the rows must be in ascending order of ratio. The bound is
// exclusive: a ratio equal to `ratioBelow` moves on to the next row. A bound of 0 marks the open
// last row.
std::size_t RowFor(const Ieee519CurrentTable& table, double ratio) {
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        if (table.rows[row].ratioBelow == 0 || ratio < table.rows[row].ratioBelow) {
            return row;
        }
    }
    return table.rows.size() - 1;
}

// A zero bound means that side is open. A row from 20 to below 50 reads "20 ≤ Isc/IL < 50".
std::string RowWords(const Ieee519CurrentRow& row) {
    if (row.ratioFrom == 0) {
        return "Isc/IL < " + Figure(row.ratioBelow);
    }
    if (row.ratioBelow == 0) {
        return "Isc/IL ≥ " + Figure(row.ratioFrom);
    }
    return Figure(row.ratioFrom) + " ≤ Isc/IL < " + Figure(row.ratioBelow);
}

// Finds the last band whose first order is not above `order`, which needs ascending band starts.
// Orders before the second band's start, including 2, fall in band 0, and the index never passes
// the last band.
int BandOf(int order) {
    int band = 0;
    while (band + 1 < Ieee519BandCount && order >= Ieee519BandFrom[band + 1]) {
        ++band;
    }
    return band;
}

// Even orders have no column of their own: their limit is a share of the odd limit in the same
// band, and the edition's rule sets the share and the order up to which the low one applies. An
// odd limit of 4 with a share of 0.25 gives 1.
double Ieee519CurrentLimit(const Ieee519CurrentRow& row, const Ieee519EvenRule& even, int order) {
    const double odd = row.odd[BandOf(order)];
    if (order % 2 == 1) {
        return odd;
    }
    return odd * (order <= even.lowUpTo ? even.lowShare : even.highShare);
}

std::optional<ComplianceRefusal> RefuseIeee519Current(const ComplianceInputs& inputs) {
    if (auto refusal = Require(inputs.il, ComplianceInput::IL)) {
        return refusal;
    }
    // Generation equipment is held to the first row whatever its short-circuit ratio, so Isc may
    // be absent then.
    if (!inputs.generation) {
        if (auto refusal = Require(inputs.isc, ComplianceInput::Isc)) {
            return refusal;
        }
    }
    return Require(inputs.busKv, ComplianceInput::BusKv);
}

ComplianceCheck CheckIeee519Current(std::span<const MC> spectrum, const ComplianceInputs& inputs) {
    if (auto refusal = RefuseIeee519Current(inputs)) {
        return *refusal;
    }
    const Ieee519Edition edition = EditionOf(inputs.standard);
    const Ieee519EvenRule& even = Ieee519EvenRuleOf(edition);
    const Ieee519CurrentTable& table = CurrentTableFor(*inputs.busKv);
    // The condition also guards the dereference of `isc`, which was checked only when generation
    // is off. With Isc 1000 and IL 50 the ratio is 20.
    const std::size_t rowIndex = inputs.generation ? 0 : RowFor(table, *inputs.isc / *inputs.il);
    const Ieee519CurrentRow& row = table.rows[rowIndex];
    ComplianceResult result = Begin(spectrum, ComplianceUnit::PercentOfIL, Ieee519HighestOrder);
    result.table = std::string(StandardName(inputs.standard)) + " " + table.table + " (" +
                   table.systems + "), row " + RowWords(row);
    const char* editionName = Ieee519EditionName(edition);
    result.sources.push_back({"IEEE 519", editionName, table.table, even.footnote});
    if (inputs.generation) {
        result.table += " (power generation equipment)";
        result.sources.push_back({"IEEE 519", editionName, table.table, Ieee519GenerationFootnote});
        result.notes.push_back({ComplianceNote::Kind::Generation});
    }
    // DC gets a source and a note but no verdict, as the limits below start at order 2. The empty
    // test must come before the access to element 0.
    if (HarmonicModulus(spectrum.empty() ? MC() : spectrum[0]) != 0) {
        result.sources.push_back({"IEEE 519", editionName, table.table, Ieee519DcFootnote});
        result.notes.push_back({ComplianceNote::Kind::DcOffset});
    }
    const int last = std::min(result.highestOrder, Ieee519HighestOrder);
    const double il = *inputs.il;
    for (int order = 2; order <= last; ++order) {
        // The percentage is of the demand current IL, not of the measured fundamental, so this
        // check needs no fundamental.
        AddOrder(result, order, ModulusAt(spectrum, order) / il * 100,
                 Ieee519CurrentLimit(row, even, order));
    }
    // The distortion is capped at the same highest order as `last`, so the order reported with the
    // total matches what was summed.
    SetTotal(result, "TDD", TotalDemandDistortion(spectrum, il), row.tdd, last);
    return result;
}

// Uses the same edges as the current tables: above `kvAbove`, up to and including `kvUpTo`, with 0
// for no upper end.
const Ieee519VoltageRow& VoltageRowFor(double kv) {
    for (const Ieee519VoltageRow& row : Ieee519VoltageRows()) {
        if (kv > row.kvAbove && (row.kvUpTo == 0 || kv <= row.kvUpTo)) {
            return row;
        }
    }
    return Ieee519VoltageRows().back();
}

ComplianceCheck CheckIeee519Voltage(std::span<const MC> spectrum, const ComplianceInputs& inputs) {
    if (auto refusal = Require(inputs.busKv, ComplianceInput::BusKv)) {
        return *refusal;
    }
    const double fundamental = ModulusAt(spectrum, 1);
    // The fundamental divides the individual values and the THD, so zero has to be refused before
    // either is computed.
    if (fundamental == 0) {
        return ComplianceRefusal{ComplianceRefusal::Kind::NoFundamental};
    }
    const Ieee519VoltageRow& row = VoltageRowFor(*inputs.busKv);
    ComplianceResult result = Begin(spectrum, ComplianceUnit::PercentOfV1, Ieee519HighestOrder);
    result.table = std::string(StandardName(inputs.standard)) + " Table 1, row " + row.busVoltage;
    const char* edition = Ieee519EditionName(EditionOf(inputs.standard));
    result.sources.push_back({"IEEE 519", edition, "Table 1", Ieee519VoltageFootnote});
    const int last = std::min(result.highestOrder, Ieee519HighestOrder);
    for (int order = 2; order <= last; ++order) {
        AddOrder(result, order, ModulusAt(spectrum, order) / fundamental * 100, row.individual);
    }
    SetTotal(result, "THD", DistortionOver(spectrum, last) / fundamental * 100, row.thd, last);
    return result;
}

// Establishes what the later steps rely on: the class is present, lambda is above 0 and at most 1
// for class C, and the power is above 0 for class D. Classes A and B need no further input. The
// class must be tested before it is dereferenced.
std::optional<ComplianceRefusal> RefuseIec61000(const ComplianceInputs& inputs) {
    if (inputs.quantity != CheckedQuantity::Current) {
        return ComplianceRefusal{ComplianceRefusal::Kind::WrongQuantity};
    }
    if (!inputs.iecClass) {
        return ComplianceRefusal{ComplianceRefusal::Kind::Missing, ComplianceInput::Class};
    }
    if (*inputs.iecClass == IecClass::C) {
        return Require(inputs.lambda, ComplianceInput::Lambda, 1);
    }
    if (*inputs.iecClass == IecClass::D) {
        return Require(inputs.watts, ComplianceInput::Watts);
    }
    return std::nullopt;
}

const LimitSource& IecSource(IecClass iecClass) {
    switch (iecClass) {
    case IecClass::A:
        return Iec61000ClassA;
    case IecClass::B:
        return Iec61000ClassB;
    case IecClass::C:
        return Iec61000ClassC;
    case IecClass::D:
        break;
    }
    return Iec61000ClassD;
}

// The limit of one order in the class's unit (A, or % of I1 for class C); 0 where none.
double IecLimit(const ComplianceInputs& inputs, int order) {
    switch (*inputs.iecClass) {
    case IecClass::A:
        return Iec61000ClassALimit(order);
    case IecClass::B:
        // An order without a class A limit stays at 0 after the multiplication, so it has no class
        // B limit either.
        return Iec61000ClassALimit(order) * Iec61000ClassBFactor;
    case IecClass::C:
        return Iec61000ClassCLimit(order, *inputs.lambda);
    case IecClass::D:
        break;
    }
    const double perWatt = Iec61000ClassDPerWatt(order);
    // The per-watt figure is in mA, hence the division by 1000: 2 mA/W at 300 W gives 0.6 A. The
    // class A limit caps the result, and 0 is returned directly so that the order still counts as
    // unlimited.
    return perWatt == 0 ? 0 : std::min(perWatt * *inputs.watts / 1000, Iec61000ClassALimit(order));
}

// These notes only accompany the result: a current or power outside the range neither refuses the
// check nor changes a verdict. The power range excludes its lower end and includes its upper one.
void AddIecNotes(ComplianceResult& result, const ComplianceInputs& inputs, double fundamental) {
    if (fundamental > Iec61000MaxInputCurrent) {
        result.notes.push_back({ComplianceNote::Kind::AboveSixteenAmps, fundamental});
    }
    if (*inputs.iecClass == IecClass::D &&
        (*inputs.watts <= Iec61000ClassDFromWatts || *inputs.watts > Iec61000ClassDUpToWatts)) {
        result.notes.push_back({ComplianceNote::Kind::ClassDPower, *inputs.watts});
    }
}

ComplianceCheck CheckIec61000(std::span<const MC> spectrum, const ComplianceInputs& inputs) {
    if (auto refusal = RefuseIec61000(inputs)) {
        return *refusal;
    }
    const IecClass iecClass = *inputs.iecClass;
    const double fundamental = ModulusAt(spectrum, 1);
    // Only class C is judged relative to the fundamental; the other classes compare amperes and
    // can go on without one.
    if (iecClass == IecClass::C && fundamental == 0) {
        return ComplianceRefusal{ComplianceRefusal::Kind::NoFundamental};
    }
    const ComplianceUnit unit =
        iecClass == IecClass::C ? ComplianceUnit::PercentOfI1 : ComplianceUnit::Ampere;
    ComplianceResult result = Begin(spectrum, unit, Iec61000HighestOrder);
    const LimitSource& source = IecSource(iecClass);
    // Indexed by the enum's numeric value, so the names must stay in the order of the IecClass
    // enumerators.
    static const char* const ClassNames[] = {"A", "B", "C", "D"};
    result.table = std::string("IEC 61000-3-2 ") + source.table + ", class " +
                   ClassNames[static_cast<int>(iecClass)];
    result.sources.push_back(source);
    AddIecNotes(result, inputs, fundamental);
    const int last = std::min(result.highestOrder, Iec61000HighestOrder);
    for (int order = 2; order <= last; ++order) {
        const double limit = IecLimit(inputs, order);
        // Orders without a limit are left out; otherwise a limit of 0 would fail them for any
        // current at all.
        if (limit > 0) {
            const double modulus = ModulusAt(spectrum, order);
            AddOrder(result, order,
                     unit == ComplianceUnit::Ampere ? modulus : modulus / fundamental * 100, limit);
        }
    }
    // No total is set here, so the overall verdict rests on the individual orders alone.
    return result;
}

ComplianceCheck CheckEn50160(std::span<const MC> spectrum, const ComplianceInputs& inputs) {
    if (inputs.quantity != CheckedQuantity::Voltage) {
        return ComplianceRefusal{ComplianceRefusal::Kind::WrongQuantity};
    }
    const double fundamental = ModulusAt(spectrum, 1);
    if (fundamental == 0) {
        return ComplianceRefusal{ComplianceRefusal::Kind::NoFundamental};
    }
    ComplianceResult result = Begin(spectrum, ComplianceUnit::PercentOfV1, En50160HighestOrder);
    result.table = "EN 50160 Table 1, THD by 4.2.4";
    result.sources = {En50160Individual, En50160Thd};
    const int last = std::min(result.highestOrder, En50160HighestOrder);
    for (int order = 2; order <= last; ++order) {
        AddOrder(result, order, ModulusAt(spectrum, order) / fundamental * 100,
                 En50160Limit(order));
    }
    // The THD has its own highest order, separate from the one for the individual limits. A
    // shorter spectrum is still summed as far as it goes, and the note records how far that was.
    const int thdLast = std::min(result.highestOrder, En50160ThdHighestOrder);
    if (thdLast < En50160ThdHighestOrder) {
        result.notes.push_back(
            {ComplianceNote::Kind::TotalOrders, double(thdLast), double(En50160ThdHighestOrder)});
    }
    SetTotal(result, "THD", DistortionOver(spectrum, thdLast) / fundamental * 100, En50160ThdLimit,
             thdLast);
    return result;
}

} // namespace

ComplianceCheck CheckCompliance(std::span<const MC> spectrum, const ComplianceInputs& inputs) {
    // Must come first: a NaN compares false with its limit and would be reported as an exceeded
    // limit instead of unusable data.
    if (!AllFinite(spectrum)) {
        return ComplianceRefusal{ComplianceRefusal::Kind::NotFinite};
    }
    switch (inputs.standard) {
    case ComplianceStandard::Ieee519_2014:
    case ComplianceStandard::Ieee519_2022:
        // IEEE 519 covers both quantities, so the quantity picks the check here, while the other
        // standards refuse the wrong one themselves.
        return inputs.quantity == CheckedQuantity::Current ? CheckIeee519Current(spectrum, inputs)
                                                           : CheckIeee519Voltage(spectrum, inputs);
    case ComplianceStandard::Iec61000_3_2:
        return CheckIec61000(spectrum, inputs);
    case ComplianceStandard::En50160:
        break;
    }
    return CheckEn50160(spectrum, inputs);
}

// Does not check `il`, which must be finite and above zero; the IEEE 519 check ensures that before
// calling. Harmonics of 3 A and 4 A with an IL of 50 A give 10 %.
double TotalDemandDistortion(std::span<const MC> current, double il) {
    return DistortionOver(current, std::min(HighestOf(current), Ieee519HighestOrder)) / il * 100;
}

// Returns the limits the checks pass to Begin, so both must change together. For EN 50160 this is
// the highest order of the individual limits, not that of the THD.
int StandardHighestOrder(const ComplianceInputs& inputs) {
    if (IsIeee519(inputs.standard)) {
        return Ieee519HighestOrder;
    }
    return inputs.standard == ComplianceStandard::Iec61000_3_2 ? Iec61000HighestOrder
                                                               : En50160HighestOrder;
}

const char* StandardName(ComplianceStandard standard) {
    switch (standard) {
    case ComplianceStandard::Ieee519_2014:
        return "IEEE 519-2014";
    case ComplianceStandard::Ieee519_2022:
        return "IEEE 519-2022";
    case ComplianceStandard::Iec61000_3_2:
        return "IEC 61000-3-2";
    case ComplianceStandard::En50160:
        break;
    }
    return "EN 50160";
}

// The three percentage units share one symbol; the base they refer to appears only in UnitWords.
const char* UnitSymbol(ComplianceUnit unit) {
    return unit == ComplianceUnit::Ampere ? "A" : "%";
}

const char* UnitWords(ComplianceUnit unit) {
    switch (unit) {
    case ComplianceUnit::PercentOfIL:
        return "% of IL";
    case ComplianceUnit::PercentOfV1:
        return "% of V1";
    case ComplianceUnit::PercentOfI1:
        return "% of I1";
    case ComplianceUnit::Ampere:
        break;
    }
    return "A";
}
