// Relationship rows written "=...": the phasor line's expression evaluated by RUN over whole
// harmonic vectors, beside the rows the sheet's own scan reads.
#include "arith/harmonicmeasures.h"
#include "sheet/evaluator.h"
#include "sheet/letterstore.h"
#include "sheet/numbertext.h"
#include "sheet/phasorline.h"
#include "sheet/relationshipreading.h"
#include "sheet/tonarrow.h"
#include "window/fielderror.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <array>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Complex = std::complex<double>;

struct RowText {
    int row;
    const char* relationship;
    const char* re = "";
};

class LineRows : public testing::Test {
protected:
    void Write(const std::vector<RowText>& rows) {
        for (const RowText& r : rows) {
            window.SetText(Fields::Relationship(r.row), QString::fromUtf8(r.relationship));
            window.SetText(Fields::RealPart(r.row), QString::fromUtf8(r.re));
        }
    }
    std::string RunFailure() {
        try {
            window.RunSheet();
        } catch (const FieldError& e) {
            return e.what();
        }
        return {};
    }

    TFBazaXE window{NumberLocale::English()};
};

// Within rounding: 1e-13 of the larger modulus.
void ExpectNear(const MC& z, Complex expected, int order) {
    const double tolerance = 1e-13 * std::max(1.0, std::abs(expected));
    EXPECT_NEAR(z.Re(), expected.real(), tolerance) << "order " << order;
    EXPECT_NEAR(z.Im(), expected.imag(), tolerance) << "order " << order;
}

// Values by python3 (math, cmath; the program's Pi = 3.141592653589 for ∠): I1 = 10∠-30 is
// 8.660254037845048-4.999999999998855j.
TEST_F(LineRows, RunEvaluatesEachRowOverWholeVectors) {
    const struct {
        const char* name;
        std::vector<RowText> rows;
        int row; // the row whose letter is checked
        std::array<Complex, MAC::Size> components;
    } cases[] = {
        // python3: (230 + I1) / 2 at order 1, 3/2 at order 3, I1 = cmath.rect(10,
        // math.radians(-30)): the line's degrees have the true pi.
        {"Mean",
         {{1, "=230*h(1)"}, {2, "=10∠-30*h(1) + 3*h(3)"}, {3, "=(A+B)/2"}},
         3,
         {0, Complex(119.3301270189222, -2.4999999999999996), 0, 1.5, 0}},
        // A value row 10 holds 10 at orders 1 to 4; python3: 10*(5+5j)/(10+5+5j).
        {"ProductOverSum",
         {{1, "", "10"}, {2, "=5+5j"}, {3, "=A*B/(A+B)"}},
         3,
         {0, Complex(4, 2), 0, 0, 0}},
        // The scan reads 2*A as 0; the line as twice A at every order.
        {"TwiceA", {{1, "", "230"}, {2, "=2*A"}}, 2, {0, 460, 460, 460, 460}},
        // python3: 220*cmath.rect(1, math.radians(-118)).
        {"PhaseVoltage",
         {{1, "=220∠-118"}},
         1,
         {0, Complex(-103.283743812896, -194.2484704289639), 0, 0, 0}},
        {"Supply", {{1, "=230*h(1)"}}, 1, {0, 230, 0, 0, 0}},
        {"DistortedCurrent", {{1, "=10*h(1) + 3*h(3)"}}, 1, {0, 10, 0, 3, 0}},
        // Complex power of a voltage A and a current B; python3: 230 * I1.conjugate().
        {"ComplexPower",
         {{1, "=230*h(1)"}, {2, "=10∠-30*h(1)"}, {3, "=A*conj(B)"}},
         3,
         {0, Complex(1991.858428704209, 1149.9999999999998), 0, 0, 0}},
        // A measure of a row is a plain number: its value at the fundamental.
        {"RmsOfARow", {{1, "", "230"}, {2, "=rms(A)"}}, 2, {0, 460, 0, 0, 0}},
        {"ActivePower",
         {{1, "=230*h(1)"}, {2, "=10∠-30*h(1) + 3*h(3)"}, {3, "=p(A, B)"}},
         3,
         {0, 1991.858428704209, 0, 0, 0}},
        {"RowOfTheGrid", {{1, "=3∠0*h(2)"}, {13, "=A*j"}}, 13, {0, 0, Complex(0, 3), 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFBazaXE sheet{NumberLocale::English()};
        for (const RowText& r : c.rows) {
            sheet.SetText(Fields::Relationship(r.row), QString::fromUtf8(r.relationship));
            sheet.SetText(Fields::RealPart(r.row), QString::fromUtf8(r.re));
        }
        sheet.RunSheet();
        for (int k = 0; k < MAC::Size; ++k) {
            ExpectNear(sheet.LetterValue(c.row).Harmonic(k), c.components[k], k);
        }
    }
}

// The figures the Harmonics panel shows; python3: sqrt(10**2 + 3**2), 3 / 10 * 100, and
// abs(220*P(1, -118)).
TEST_F(LineRows, SpectraInOneRowHaveTheirMeasures) {
    Write({{1, "=230*h(1)"}, {2, "=10*h(1) + 3*h(3)"}, {3, "=220∠-118"}});
    window.RunSheet();
    EXPECT_EQ(HarmonicRms(window.LetterValue(1)), 230);
    EXPECT_EQ(HarmonicThdFundamental(window.LetterValue(1)), 0);
    EXPECT_NEAR(HarmonicRms(window.LetterValue(2)), 10.44030650891055, 1e-13);
    EXPECT_NEAR(*HarmonicThdFundamental(window.LetterValue(2)), 30, 1e-13);
    EXPECT_NEAR(HarmonicRms(window.LetterValue(3)), 220, 1e-12);
}

// The fields as a relationship row's: the display format; the grid its full precision.
TEST_F(LineRows, ValueFieldsShowTheFundamental) {
    Write({{1, "=230*h(1)"}, {2, "=10∠-30*h(1)"}, {3, "=A*conj(B)"}});
    window.RunSheet();
    EXPECT_EQ(window.Text(Fields::RealPart(3)), QStringLiteral("1,991.8584"));
    EXPECT_EQ(window.Text(Fields::ImaginaryPart(3)), QStringLiteral("1,150.0000"));
    EXPECT_EQ(window.GridCell(0, 3), FullPrecisionFormat(1991.858428704209, window.Locale()));
}

// Rows below keep what the previous RUN gave them, as in any relationship row.
TEST_F(LineRows, LettersBelowHoldThePreviousRun) {
    Write({{1, "=B*2"}, {2, "=5"}});
    window.RunSheet();
    EXPECT_EQ(window.LetterValue(1).Harmonic(1).Re(), 0);
    window.RunSheet();
    EXPECT_EQ(window.LetterValue(1).Harmonic(1).Re(), 10);
    EXPECT_EQ(window.Text(Fields::RealPart(1)), QStringLiteral("10.0000"));
}

// The letter holds the exact double, not the four decimals of its fields: 1/3*3 - 1 is 0 only
// from the double itself (from 0.3333 it would be -0.0001).
TEST_F(LineRows, RowsBelowComputeWithTheExactValue) {
    Write({{1, "=1/3"}, {2, "=A*3 - 1"}, {3, "A*3"}});
    window.RunSheet();
    EXPECT_EQ(window.Text(Fields::RealPart(1)), QStringLiteral("0.3333"));
    EXPECT_EQ(window.LetterValue(1).Harmonic(1).Re(), 1.0 / 3);
    EXPECT_EQ(window.LetterValue(2).Harmonic(1).Re(), 0);
    EXPECT_EQ(window.LetterValue(3).Harmonic(1).Re(), 1);
}

TEST_F(LineRows, ErrorsNameTheRowAndThePlaceInIt) {
    const struct {
        std::vector<RowText> rows;
        const char* error;
    } cases[] = {
        {{{4, "=A+(B"}}, "Row D, relationship: At 4: '(' has no ')' after it"},
        {{{2, "=A/0"}}, "Row B, relationship: At 3: division by zero at harmonic order 1"},
        {{{1, "=2*h(7)"}},
         "Row A, relationship: At 4: h(7) is above the sheet's highest harmonic order, 4: raise "
         "it to 7 with View > Highest harmonic order, or --orders 7"},
        {{{3, "=pf(A, B)"}},
         "Row C, relationship: At 2: the apparent power is zero: pf has no value"},
        {{{14, "=2A"}},
         "Row N, relationship: At 3: '2A' joins a number to a name: write 2*A for a product, or 2 "
         "alone (the line reads no units)"},
        {{{1, "="}}, "Row A, relationship: At 2: a number, a letter or '(' is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Write(c.rows);
        EXPECT_EQ(RunFailure(), c.error);
        for (const RowText& r : c.rows) {
            window.SetText(Fields::Relationship(r.row), QString());
        }
    }
}

// A RUN stopped by an "=" row has run the rows above it, as with any row.
TEST_F(LineRows, AFailingRowStopsTheRunWhereItIs) {
    Write({{1, "", "7"}, {2, "=A/(A-7)"}, {3, "=9"}});
    EXPECT_EQ(RunFailure(), "Row B, relationship: At 3: division by zero at harmonic order 1");
    EXPECT_EQ(window.LetterValue(1).Harmonic(1).Re(), 7);
    EXPECT_EQ(window.LetterValue(3).Harmonic(1).Re(), 0);
}

// The rows the scan reads give exactly what they give without any "=" row, and exactly what
// the scan gives for their text: a text that does not start with "=" never reaches the line.
TEST_F(LineRows, SpecifiedRowsKeepTheirResultsBesideLineRows) {
    const std::vector<RowText> specified = {{1, "", "230"}, {2, "A*2"}, {3, "A+B*C"},
                                            {5, " =A"},     {6, "2*A"}, {7, "A=B"}};
    auto run = [](const std::vector<RowText>& rows) {
        TFBazaXE sheet{NumberLocale::English()};
        for (const RowText& r : rows) {
            sheet.SetText(Fields::Relationship(r.row), QString::fromUtf8(r.relationship));
            sheet.SetText(Fields::RealPart(r.row), QString::fromUtf8(r.re));
        }
        try {
            sheet.RunSheet();
        } catch (const FieldError&) {
        }
        std::array<MAC, LetterCount> letters;
        for (int row = 1; row <= LetterCount; ++row) {
            letters[row - 1] = sheet.LetterValue(row);
        }
        return letters;
    };
    const std::array<MAC, LetterCount> alone = run(specified);
    std::vector<RowText> mixed = specified;
    mixed.push_back({4, "=(A+B)/2"});
    mixed.push_back({8, "=D*2 + h(3)"});
    const std::array<MAC, LetterCount> beside = run(mixed);
    for (const int row : {1, 2, 3, 5, 6, 7}) {
        for (int k = 0; k < MAC::Size; ++k) {
            EXPECT_EQ(alone[row - 1].Harmonic(k).Re(), beside[row - 1].Harmonic(k).Re())
                << "row " << row << " order " << k;
            EXPECT_EQ(alone[row - 1].Harmonic(k).Im(), beside[row - 1].Harmonic(k).Im())
                << "row " << row << " order " << k;
        }
    }
    // The scan's own result for each of those texts, over the letters above them.
    LetterStore store;
    store.LetterValues[0] = alone[0];
    store.LetterValues[1] = alone[1];
    const ActiveLetterStore active(store);
    for (const char* text : {"A+B*C", " =A", "2*A", "A=B"}) {
        SCOPED_TRACE(text);
        RebuildConstants();
        const MAC scanned = EvaluateRelationship(ToNarrow(QString::fromUtf8(text)),
                                                 NumberLocale::English(), nullptr);
        const int row = std::string(text) == "A+B*C" ? 3
                        : std::string(text) == " =A" ? 5
                        : std::string(text) == "2*A" ? 6
                                                     : 7;
        EXPECT_EQ(scanned.Harmonic(1).Re(), alone[row - 1].Harmonic(1).Re());
    }
    // D is (A + B)/2 with the line's precedence: (230 + 460)/2 at every order 1 to 4.
    EXPECT_EQ(beside[3].Harmonic(2).Re(), 345);
    EXPECT_EQ(beside[7].Harmonic(3).Re(), 691);
}

// Before RUN: the reading with its grouping, the letters that hold the previous RUN, and the
// faults of the text itself, at their place in the whole field.
TEST_F(LineRows, TheReadingShowsThePrecedence) {
    const struct {
        const char* text;
        int row;
        Diagnostic state;
        const char* shown; // the tooltip's text
    } cases[] = {
        {"=(A+B)/2", 3, Diagnostic::None, "Read as: (A + B) / 2"},
        {"=A+B*C", 4, Diagnostic::None, "Read as: A + (B \u00D7 C)"},
        {"=10*h(1) + 3∠20*h(3)", 1, Diagnostic::None,
         "Read as: (10 \u00D7 h(1)) + ((3\u222020\u00B0) \u00D7 h(3))"},
        {"=-2^2", 1, Diagnostic::None, "Read as: -(2^2)"},
        {"=A-(B-C)", 4, Diagnostic::None, "Read as: A - (B - C)"},
        {"=p(A, B)/2", 3, Diagnostic::None, "Read as: p(A, B) / 2"},
        {"=A[1]*2", 2, Diagnostic::None, "Read as: A[1] \u00D7 2"},
        // Faults of the values are no faults of the text: the letters have none yet.
        {"=A/B", 3, Diagnostic::None, "Read as: A / B"},
        {"=thd(A)", 2, Diagnostic::None, "Read as: thd(A)"},
        {"=C*2", 2, Diagnostic::Warning,
         "'C' is row C, further down: its value is the one of the previous RUN"},
        {"=B+1", 2, Diagnostic::Warning,
         "'B' is this row: its value is the one of the previous RUN"},
        {"=A+(B", 4, Diagnostic::Error, "At 4: '(' has no ')' after it"},
        {"=1/0", 1, Diagnostic::Error, "At 3: division by zero at harmonic order 1"},
        {"=A[7]", 2, Diagnostic::Error,
         "At 4: a component is chosen by a whole number from 0 to 4"},
        {"=h(5)", 1, Diagnostic::Error,
         "At 2: h(5) is above the sheet's highest harmonic order, 4: raise it to 5 with View > "
         "Highest harmonic order, or --orders 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RelationshipReading reading =
            ReadRelationship(QString::fromUtf8(c.text), NumberLocale::English(), c.row);
        EXPECT_EQ(reading.State(), c.state);
        EXPECT_TRUE(reading.Text().contains(QString::fromUtf8(c.shown)))
            << reading.Text().toStdString();
    }
}

} // namespace
