// Spectra judged against the harmonic limits. The cases and everything they expect are in
// tests/data/compliance.cases, worked out independently in python3 by compliancecases.py
// beside it (the tables typed in again from the published values).

#include "standards/compliance.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// One line of the case file. The expected part stays JSON because its fields differ between a
// refusal and a result.
struct ComplianceCase {
    std::string name;
    ComplianceInputs inputs;
    std::vector<MC> spectrum;
    QJsonObject expected;
};

// A name other than the three compared here gives En50160, so a new standard in the case file
// needs its own branch.
ComplianceStandard StandardOf(const QString& name) {
    if (name == u"ieee519-2014") {
        return ComplianceStandard::Ieee519_2014;
    }
    if (name == u"ieee519-2022") {
        return ComplianceStandard::Ieee519_2022;
    }
    return name == u"iec61000-3-2" ? ComplianceStandard::Iec61000_3_2 : ComplianceStandard::En50160;
}

// A key that is absent or holds no number gives nullopt, which keeps "not given" apart from a
// given 0.
std::optional<double> Optional(const QJsonObject& o, const char* key) {
    const QJsonValue value = o.value(QLatin1String(key));
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

// A part is a number, or "inf" or "nan" (which JSON cannot hold).
double Part(const QJsonValue& value) {
    // A string other than "inf" becomes NaN, and a part that is absent reads as 0.
    if (value.isString()) {
        return value.toString() == u"inf" ? std::numeric_limits<double>::infinity()
                                          : std::numeric_limits<double>::quiet_NaN();
    }
    return value.toDouble();
}

// Absent keys are allowed: the quantity is then Current, generation is false and the class keeps
// the default of ComplianceInputs.
ComplianceCase CaseOf(const QJsonObject& o) {
    ComplianceCase c;
    c.name = o.value(QLatin1String("name")).toString().toStdString();
    ComplianceInputs& in = c.inputs;
    in.standard = StandardOf(o.value(QLatin1String("standard")).toString());
    in.quantity = o.value(QLatin1String("quantity")).toString() == u"voltage"
                      ? CheckedQuantity::Voltage
                      : CheckedQuantity::Current;
    in.il = Optional(o, "il");
    in.isc = Optional(o, "isc");
    in.busKv = Optional(o, "kv");
    in.lambda = Optional(o, "lambda");
    in.watts = Optional(o, "watts");
    in.generation = o.value(QLatin1String("generation")).toBool();
    const QString iecClass = o.value(QLatin1String("class")).toString();
    if (!iecClass.isEmpty()) {
        // The letter's distance from 'A' is the enumerator's number: "A" gives 0 and "D" gives 3.
        // This holds only while IecClass lists its classes in that order from 0.
        in.iecClass = static_cast<IecClass>(iecClass.at(0).unicode() - 'A');
    }
    for (const QJsonValue& z : o.value(QLatin1String("spectrum")).toArray()) {
        c.spectrum.emplace_back(Part(z.toArray().at(0)), Part(z.toArray().at(1)));
    }
    c.expected = o.value(QLatin1String("expected")).toObject();
    return c;
}

// The file holds one JSON object a line; blank lines and lines starting with # are skipped. A line
// that cannot be parsed is reported and passed over, so the other cases still run.
std::vector<ComplianceCase> ReadCases() {
    QFile file(QStringLiteral(QUENVAR_TEST_DATA_DIR "/compliance.cases"));
    // ASSERT_TRUE would not compile here, since it returns nothing from a function that returns a
    // vector. A file that does not open therefore gives an empty list, which EveryCaseOfTheFile
    // refuses.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    std::vector<ComplianceCase> cases;
    int number = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Counted before any line is skipped, so the number reported is the line's number in the
        // file.
        ++number;
        if (line.trimmed().isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (!document.isObject()) {
            ADD_FAILURE() << "line " << number << " of the cases cannot be read";
            continue;
        }
        cases.push_back(CaseOf(document.object()));
    }
    return cases;
}

// The enumerator's number is the index, so the names must keep the order of
// ComplianceRefusal::Kind; one added there needs its name at the same place here.
const char* RefusalKindName(ComplianceRefusal::Kind kind) {
    static const char* const Names[] = {"Missing", "OutOfRange", "WrongQuantity", "NoFundamental",
                                        "NotFinite"};
    return Names[static_cast<int>(kind)];
}

// Builds the text the case file uses, such as "Missing IL". The input is named for Missing and
// OutOfRange only; for the other kinds it is left out of the comparison.
std::string RefusalName(const ComplianceRefusal& refusal) {
    static const char* const Inputs[] = {"IL", "Isc", "BusKv", "Class", "Lambda", "Watts"};
    std::string name = RefusalKindName(refusal.kind);
    if (refusal.kind == ComplianceRefusal::Kind::Missing ||
        refusal.kind == ComplianceRefusal::Kind::OutOfRange) {
        name += std::string(" ") + Inputs[static_cast<int>(refusal.input)];
    }
    return name;
}

// Builds the note as the case file writes it: OrdersChecked with 2 and 25 gives "OrdersChecked 2
// 25", as %g drops the decimals of whole numbers. The two longest %g figures take 13 characters
// each, so 64 are enough.
std::string NoteName(const ComplianceNote& note) {
    static const char* const Kinds[] = {"Snapshot",   "OrdersChecked",    "TotalOrders", "DcOffset",
                                        "Generation", "AboveSixteenAmps", "ClassDPower"};
    std::string name = Kinds[static_cast<int>(note.kind)];
    char numbers[64];
    switch (note.kind) {
    case ComplianceNote::Kind::OrdersChecked:
    case ComplianceNote::Kind::TotalOrders:
        std::snprintf(numbers, sizeof numbers, " %g %g", note.first, note.second);
        return name + numbers;
    case ComplianceNote::Kind::AboveSixteenAmps:
    case ComplianceNote::Kind::ClassDPower:
        std::snprintf(numbers, sizeof numbers, " %g", note.first);
        return name + numbers;
    default:
        return name;
    }
}

// The python3 figures and ours differ at most in the last bits of a sum's rounding.
void ExpectClose(double actual, double expected, const char* what, int order = 0) {
    // The tolerance is relative above 1 and absolute below it: an expected 230 may be off by
    // 2.3e-10, an expected 0.05 by 1e-12. Without the lower bound an expected 0 would have to be
    // met exactly.
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected)))
        << what << " of order " << order;
}

// An ASSERT in here leaves only this function, so the caller's loop goes on to the next case.
void ExpectResult(const ComplianceResult& result, const QJsonObject& expected) {
    EXPECT_EQ(result.pass, expected.value(QLatin1String("verdict")).toString() == u"pass");
    EXPECT_EQ(result.table, expected.value(QLatin1String("table")).toString().toStdString());
    EXPECT_EQ(UnitSymbol(result.unit), expected.value(QLatin1String("unit")).toString());
    const QJsonArray rows = expected.value(QLatin1String("harmonics")).toArray();
    // The rows are compared by position, so the counts must agree before any is read.
    ASSERT_EQ(result.harmonics.size(), static_cast<std::size_t>(rows.size()));
    for (std::size_t i = 0; i < result.harmonics.size(); ++i) {
        const OrderVerdict& got = result.harmonics[i];
        const QJsonArray row = rows.at(static_cast<int>(i)).toArray();
        EXPECT_EQ(got.order, row.at(0).toInt());
        ExpectClose(got.value, row.at(1).toDouble(), "value", got.order);
        ExpectClose(got.limit, row.at(2).toDouble(), "limit", got.order);
        EXPECT_EQ(got.pass, row.at(3).toBool()) << "order " << got.order;
    }
    const QJsonValue total = expected.value(QLatin1String("total"));
    // An expected total that is absent must be absent in the result too. After this check,
    // result.total alone decides whether there is something to compare.
    ASSERT_EQ(result.total.has_value(), total.isObject());
    if (result.total) {
        const QJsonObject t = total.toObject();
        EXPECT_EQ(result.total->name, t.value(QLatin1String("name")).toString());
        ExpectClose(result.total->value, t.value(QLatin1String("value")).toDouble(), "total");
        // The limit must match exactly; only the value, which comes out of sums, gets a tolerance.
        EXPECT_EQ(result.total->limit, t.value(QLatin1String("limit")).toDouble());
        EXPECT_EQ(result.total->pass, t.value(QLatin1String("pass")).toBool());
    }
    // The notes become text so that one comparison covers their kinds, numbers, count and order,
    // and a failure prints them readably.
    std::vector<std::string> notes;
    for (const ComplianceNote& note : result.notes) {
        notes.push_back(NoteName(note));
    }
    std::vector<std::string> expectedNotes;
    for (const QJsonValue& note : expected.value(QLatin1String("notes")).toArray()) {
        expectedNotes.push_back(note.toString().toStdString());
    }
    EXPECT_EQ(notes, expectedNotes);
}

TEST(Compliance, EveryCaseOfTheFile) {
    const std::vector<ComplianceCase> cases = ReadCases();
    ASSERT_FALSE(cases.empty());
    for (const ComplianceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ComplianceCheck check = CheckCompliance(c.spectrum, c.inputs);
        const QString refusal = c.expected.value(QLatin1String("refusal")).toString();
        if (!refusal.isEmpty()) {
            // std::get would throw on the wrong alternative, so this stops the test first.
            ASSERT_TRUE(std::holds_alternative<ComplianceRefusal>(check));
            EXPECT_EQ(RefusalName(std::get<ComplianceRefusal>(check)), refusal.toStdString());
            continue;
        }
        // An unexpected refusal is reported with its reason, and the loop goes on; std::get below
        // would throw on it.
        if (const auto* refused = std::get_if<ComplianceRefusal>(&check)) {
            ADD_FAILURE() << "refused: " << RefusalName(*refused);
            continue;
        }
        ExpectResult(std::get<ComplianceResult>(check), c.expected);
    }
}

// Every result says where its limits come from: standard, edition, table.
TEST(Compliance, EveryResultCitesItsSources) {
    for (const ComplianceCase& c : ReadCases()) {
        const ComplianceCheck check = CheckCompliance(c.spectrum, c.inputs);
        // A refusal has no limits to cite, so only results are examined.
        if (const auto* result = std::get_if<ComplianceResult>(&check)) {
            SCOPED_TRACE(c.name);
            ASSERT_FALSE(result->sources.empty());
            for (const LimitSource& source : result->sources) {
                EXPECT_NE(std::string(source.standard), "");
                EXPECT_NE(std::string(source.edition), "");
                EXPECT_NE(std::string(source.table), "");
            }
        }
    }
}

} // namespace
