// Harmonic vectors beyond order 4: a vector of orders 0 to N, the measures over orders 1 to N,
// RUN, relationships and the phasor line at N, and the default N = 4 left as it was.
#include "arith/harmonicmeasures.h"
#include "arith/mac.h"
#include "sheet/evaluator.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/orderreplay.h"
#include "sheet/phasorline.h"
#include "sheet/tonarrow.h"
#include "window/fielderror.h"
#include "window/fields.h"
#include "window/sheetsnapshot.h"
#include "window/tfbazaxe.h"

#include <QString>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const NumberLocale English{".", ","};

// Each test evaluates over a store of its own, N = 4 at the start.
class Orders : public ::testing::Test {
protected:
    LetterStore store_;
    ActiveLetterStore active_{store_};
};

void ExpectSameComponents(const MAC& actual, const MAC& expected, int highest) {
    for (int k = 0; k <= highest; ++k) {
        EXPECT_EQ(actual.Harmonic(k).Re(), expected.Harmonic(k).Re()) << "order " << k;
        EXPECT_EQ(actual.Harmonic(k).Im(), expected.Harmonic(k).Im()) << "order " << k;
    }
}

// A six-pulse rectifier's current: fundamental 100 A, then 20 A, 14.3 A, 9.1 A and 7.7 A at
// the 5th, 7th, 11th and 13th orders.
struct Harmonic {
    int order;
    double amps;
};
constexpr Harmonic Rectifier[] = {{1, 100}, {5, 20}, {7, 14.3}, {11, 9.1}, {13, 7.7}};

MAC RectifierVector(int highest) {
    std::vector<MC> h(static_cast<std::size_t>(highest) + 1);
    for (const Harmonic& c : Rectifier) {
        if (c.order <= highest) {
            h[static_cast<std::size_t>(c.order)] = MC(c.amps, 0);
        }
    }
    return MAC(std::span<const MC>(h));
}

// Worked out with python3: math.sqrt(sum(a*a for a in amps)) and the same over the harmonics
// above the fundamental, for amps 100, 20, 14.3, 9.1, 7.7; printed to 15 digits.
constexpr double RectifierRms = 103.665760982110;
constexpr double RectifierDistortionRms = 27.3237991501914;
constexpr double RectifierThdFundamental = 27.3237991501914; // % of the fundamental's 100 A
constexpr double RectifierThdRms = 26.3575927975937;         // % of the RMS
// Python's figures are given to 15 significant digits: the tolerance is half their last digit.
constexpr double HalfLastDigit = 0.5e-12;

TEST_F(Orders, ARectifiersMeasuresAtOrder13AreThoseOfItsFourHarmonicsAndAt4ThoseOfItsFundamental) {
    const MAC at13 = RectifierVector(13);
    ASSERT_EQ(at13.HighestOrder(), 13);
    ASSERT_EQ(at13.Components().size(), 14u);
    EXPECT_NEAR(HarmonicRms(at13), RectifierRms, HalfLastDigit);
    EXPECT_NEAR(HarmonicDistortionRms(at13), RectifierDistortionRms, HalfLastDigit);
    EXPECT_NEAR(*HarmonicThdFundamental(at13), RectifierThdFundamental, HalfLastDigit);
    EXPECT_NEAR(*HarmonicThdRms(at13), RectifierThdRms, HalfLastDigit);
    // MAC's own routines square as they always did; the same figures.
    EXPECT_NEAR(at13.Rms(), RectifierRms, HalfLastDigit);
    EXPECT_NEAR(at13.ThdFundamental(), RectifierThdFundamental, HalfLastDigit);
    EXPECT_NEAR(at13.ThdRms(), RectifierThdRms, HalfLastDigit);

    // At the default N = 4 the 5th and above are not held: the fundamental alone, as specified.
    const MAC at4 = at13.WithHighestOrder(4);
    EXPECT_EQ(at4.HighestOrder(), 4);
    EXPECT_EQ(HarmonicRms(at4), 100);
    EXPECT_EQ(HarmonicDistortionRms(at4), 0);
    EXPECT_EQ(*HarmonicThdFundamental(at4), 0);
    EXPECT_EQ(at4.Rms(), 100);
    EXPECT_EQ(at4.DistortionRms(), 0);
    EXPECT_EQ(at4.ThdRms(), 0);
}

TEST_F(Orders, AVectorHoldsItsOwnOrdersAndIsZeroAboveThem) {
    const MAC five;
    EXPECT_EQ(five.HighestOrder(), MAC::Size - 1);
    EXPECT_EQ(MAC::Zeros(50).Components().size(), 51u);
    EXPECT_EQ(MAC::Zeros(99).HighestOrder(), MAC::MaxOrder);

    const MAC longer = RectifierVector(13);
    EXPECT_EQ(longer.Harmonic(13).Re(), 7.7);
    EXPECT_TRUE(longer.Harmonic(14).Equals(MC())); // above what it holds
    EXPECT_TRUE(longer.Harmonic(-1).Equals(MC()));

    // Copies and assignments take the other's orders, longer or shorter.
    MAC copy = longer;
    EXPECT_EQ(copy.HighestOrder(), 13);
    copy = five;
    EXPECT_EQ(copy.HighestOrder(), 4);
    copy = longer;
    ExpectSameComponents(copy, longer, 13);
    // Moves too, either way, and what was moved from is still a vector.
    MAC moved(std::move(copy));
    ExpectSameComponents(moved, longer, 13);
    MAC target = five;
    target = std::move(moved);
    EXPECT_EQ(target.HighestOrder(), 13);
    ExpectSameComponents(target, longer, 13);
    EXPECT_LE(moved.HighestOrder(), 4); // NOLINT: read after the move on purpose
    target = MAC();
    EXPECT_EQ(target.HighestOrder(), 4);

    // ReplaceHarmonic past the highest order holds that order, the ones between zero.
    const MAC replaced = five.ReplaceHarmonic(7, 2.5);
    EXPECT_EQ(replaced.HighestOrder(), 7);
    EXPECT_EQ(replaced.Harmonic(7).Re(), 2.5);
    EXPECT_TRUE(replaced.Harmonic(6).Equals(MC()));
    EXPECT_EQ(five.HighestOrder(), 4); // unchanged
}

// Elementwise over every order either operand holds, a missing order counting as zero.
TEST_F(Orders, ElementwiseOperationsCoverEveryOrderEitherOperandHolds) {
    const MAC a = MAC::Zeros(13).AddReal(2); // 2 at orders 0 to 13
    const MAC b = MAC().AddReal(4);          // 4 at orders 0 to 4
    const struct {
        const char* name;
        MAC result;
        double low;  // orders 0 to 4
        double high; // orders 5 to 13
    } cases[] = {
        {"Add", a.Add(b), 6, 2},
        {"AddReversed", b.Add(a), 6, 2},
        {"Subtract", a.Subtract(b), -2, 2},
        {"Multiply", a.Multiply(b), 8, 0},
        {"Divide", a.Divide(b), 0.5, 2}, // a zero divisor leaves the order as it was
        {"DivideReversed", b.Divide(a), 2, 0},
        {"MultiplyReal", a.MultiplyReal(3), 6, 6},
        {"DivideRealByZero", a.DivideReal(0), 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result.HighestOrder(), 13);
        for (int k = 0; k <= 13; ++k) {
            EXPECT_EQ(c.result.Harmonic(k).Re(), k <= 4 ? c.low : c.high) << "order " << k;
        }
    }
    const MAC conjugate = a.Conjugate();
    EXPECT_EQ(conjugate.HighestOrder(), 13);
    EXPECT_TRUE(conjugate.Harmonic(0).Equals(MC())); // element 0 of a conjugate is zero
    EXPECT_EQ(conjugate.Harmonic(13).Re(), 2);
}

TEST_F(Orders, TheConstantsHoldOrders0ToN) {
    LetterStore atThirteen;
    atThirteen.HighestOrder = 13;
    const ActiveLetterStore active(atThirteen);
    RebuildConstants();
    ASSERT_EQ(HarmonicOrders.HighestOrder(), 13);
    ASSERT_EQ(RotationOperator.HighestOrder(), 13);
    // Worked out by repeated products as the letter store's rule says: a^k = a^(k-1) * a,
    // a = -0.5 + j0.866, a^0 left as 0.
    const MC a(-0.5, 0.866);
    MC power = a;
    for (int k = 1; k <= 13; ++k) {
        EXPECT_EQ(HarmonicOrders.Harmonic(k).Re(), k);
        EXPECT_TRUE(RotationOperator.Harmonic(k).Equals(power)) << "order " << k;
        power = power.Multiply(a);
    }
    EXPECT_TRUE(RotationOperator.Harmonic(0).Equals(MC()));
    // A relationship that starts from zero starts from the zero of every order.
    EXPECT_EQ(EvaluateRelationship(ToNarrow(QStringLiteral("2*A")), English).HighestOrder(), 13);
}

// A sheet whose rows use n, a, division and every operator, relationships and value rows.
void FillSheet(TFBazaXE& window) {
    const char* values[][2] = {{"n*230", "n-1"}, {"n", "2"}, {"n*n", "n/n"}};
    for (int row = 1; row <= 3; ++row) {
        window.SetText(Fields::RealPart(row), QString::fromLatin1(values[row - 1][0]));
        window.SetText(Fields::ImaginaryPart(row), QString::fromLatin1(values[row - 1][1]));
    }
    const char* relationships[] = {"A*B", "D/n",   "E+a", "F-C",    "G*a", "H/A",
                                   "I+2", "J*1.5", "K/2", "L-0.25", "M/B", "N*n-A"};
    for (int row = 4; row <= Fields::SheetRows; ++row) {
        window.SetText(Fields::Relationship(row), QString::fromLatin1(relationships[row - 4]));
    }
}

TEST_F(Orders, ASheetGivesTheSameOrders0To4AtEveryN) {
    std::array<MAC, LetterCount> atFour;
    {
        TFBazaXE window(English);
        FillSheet(window);
        window.RunSheet();
        for (int row = 1; row <= LetterCount; ++row) {
            atFour[row - 1] = window.LetterValue(row);
            ASSERT_EQ(atFour[row - 1].HighestOrder(), 4);
        }
    }
    for (const int highest : {13, 50}) {
        SCOPED_TRACE(highest);
        TFBazaXE window(English);
        window.SetHighestOrder(highest);
        FillSheet(window);
        window.RunSheet();
        for (int row = 1; row <= LetterCount; ++row) {
            SCOPED_TRACE(row);
            ASSERT_EQ(window.LetterValue(row).HighestOrder(), highest);
            ExpectSameComponents(window.LetterValue(row), atFour[row - 1], 4);
        }
        // The displayed rows never depend on N.
        EXPECT_EQ(window.Text(Fields::RealPart(4)), QStringLiteral("230.0000"));
        // Order 13 of the value row n*230 + j(n - 1), worked out by hand: 2990 + j12.
        EXPECT_EQ(window.LetterValue(1).Harmonic(13).Re(), 2990);
        EXPECT_EQ(window.LetterValue(1).Harmonic(13).Im(), 12);
    }
}

TEST_F(Orders, ARunAtAnotherNBringsEveryLetterToIt) {
    TFBazaXE window(English);
    window.SetHighestOrder(13);
    window.SetText(Fields::RealPart(1), QStringLiteral("n"));
    window.SetText(Fields::Relationship(3), QStringLiteral("A+Q")); // stops at row C
    EXPECT_ANY_THROW(window.RunSheet());
    for (int row = 1; row <= LetterCount; ++row) {
        EXPECT_EQ(window.LetterValue(row).HighestOrder(), 13) << row; // also those below C
    }
    window.SetHighestOrder(3); // below 4: 4
    EXPECT_EQ(window.HighestOrder(), 4);
    window.SetHighestOrder(51);
    EXPECT_EQ(window.HighestOrder(), 50);
}

// A value row whose formula leaves the doubles at some order stops RUN there, naming the row,
// the part and the first such order; its letter keeps what it held. Old: n*1e307 at N = 50
// held infinity from order 18 on without a word (18e307 is above 1.797e308, 17e307 below).
TEST_F(Orders, AValueRowBeyondTheDoublesAtSomeOrderStopsRunNamingTheOrder) {
    const struct {
        const char* name;
        int highestOrder;
        const char* re;
        const char* im;
        const char* message; // nullptr: RUN goes through
    } cases[] = {
        {"real part from order 18", 50, "n*1e307", "1",
         "Row A, real part: The value is not a "
         "finite number at order 18."},
        {"imaginary part", 50, "1", "n*1e307",
         "Row A, imaginary part: The value is not a "
         "finite number at order 18."},
        {"both: the real part is named", 50, "n*1e307", "n*1e307",
         "Row A, real part: The value is not a finite number at order 18."},
        // Order 1 is the scan's own: a sum beyond the doubles is no valid number there.
        {"from order 2, at the default N", 4, "n*9e307", "",
         "Row A, real part: The value is not a finite number at order 2."},
        {"within the doubles up to N", 17, "n*1e307", "1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFBazaXE window(English);
        window.SetHighestOrder(c.highestOrder);
        window.SetText(Fields::RealPart(1), QString::fromLatin1(c.re));
        window.SetText(Fields::ImaginaryPart(1), QString::fromLatin1(c.im));
        window.SetText(Fields::Relationship(2), QStringLiteral("=A"));
        if (c.message == nullptr) {
            EXPECT_NO_THROW(window.RunSheet());
            EXPECT_EQ(window.LetterValue(1).Harmonic(17).Re(), 17e307);
            continue;
        }
        try {
            window.RunSheet();
            ADD_FAILURE() << "RUN went through";
        } catch (const FieldError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
        EXPECT_EQ(window.LetterValue(1).Harmonic(1).Re(), 0);
    }
}

// The model's line at the model's N, whatever store is active around it.
TEST_F(Orders, TheModelsLineComputesToTheModelsN) {
    TFBazaXE window(English);
    window.SetHighestOrder(13);
    const MAC value = window.EvaluateExpression(QStringLiteral("n[13]+n"));
    EXPECT_EQ(value.HighestOrder(), 13);
    EXPECT_EQ(value.Harmonic(13).Re(), 26);
    EXPECT_EQ(ActiveHighestOrder(), 4); // the store around it is as it was
}

// An undo step that changes a letter above order 4 only is a change.
TEST_F(Orders, ASnapshotTellsLettersApartAboveOrder4) {
    SheetSnapshot a;
    a.letters.Set(0, RectifierVector(13));
    SheetSnapshot b = a;
    EXPECT_TRUE(a == b);
    b.letters.Set(0, a.letters[0].ReplaceHarmonic(13, 7.8));
    EXPECT_FALSE(a == b);
    b.letters.Set(0, a.letters[0].WithHighestOrder(12));
    EXPECT_FALSE(a == b);
}

// Replayed at every order, an order formula's arithmetic gives, bit for bit, what the scan gives.
TEST_F(Orders, AnOrderFormulaReplayedGivesTheScansValueAtEveryOrder) {
    const char* formulas[] = {"230",     "n",         "n*n*n",  "n*50", "n-1",    "n-2.5",
                              "n/n",     "n+1",       "n/2",    "2e-3", "-0.002", "n*0.1",
                              "n*1.5e2", "n-n",       "n+n",    "n/0",  "n*-2",   "7",
                              "n^2",     "n*n/n+n-n", "n*3.14", "0.1",  "n-0.3",  "n*n-n*n"};
    for (const char* formula : formulas) {
        SCOPED_TRACE(formula);
        const QString text = QString::fromLatin1(formula);
        OrderFormulaReplay replay;
        CurrentOrder = 1;
        EvaluateOrderFormula(ToNarrow(text), English, &replay);
        for (int order = 1; order <= MAC::MaxOrder; ++order) {
            CurrentOrder = order;
            const double scanned = EvaluateOrderFormula(ToNarrow(text), English);
            EXPECT_EQ(replay.At(order), scanned) << "order " << order;
        }
    }
}

// Lagrange's indicator of order k over orders 1 to 13: the product of (n - j) for every other
// j, divided by its value at k, exactly 1 at order k and exactly 0 at the others (every
// product a whole number well below 2^53), times the amplitude.
QString RectifierLine() {
    QStringList terms;
    for (const Harmonic& c : Rectifier) {
        QString term;
        long long at = 1;
        for (int j = 1; j <= 13; ++j) {
            if (j != c.order) {
                term += QStringLiteral("(n-%1)*").arg(j);
                at *= c.order - j;
            }
        }
        term.chop(1);
        terms << QStringLiteral("%1/(%2)*%3").arg(term).arg(at).arg(c.amps);
    }
    return terms.join(QLatin1Char('+'));
}

TEST_F(Orders, ThePhasorLineComputesEveryOrder0ToN) {
    const std::array<MAC, LetterCount> letters{};
    // N is the evaluation's own, handed to it.
    const PhasorLineContext atThirteen(letters, 13);
    const MAC rectifier = EvaluatePhasorLine(RectifierLine(), English, atThirteen);
    ASSERT_EQ(rectifier.HighestOrder(), 13);
    for (int k = 1; k <= 13; ++k) {
        double expected = 0;
        for (const Harmonic& c : Rectifier) {
            expected = c.order == k ? c.amps : expected;
        }
        EXPECT_EQ(rectifier.Harmonic(k).Re(), expected) << "order " << k;
    }
    EXPECT_NEAR(HarmonicRms(rectifier), RectifierRms, HalfLastDigit);
    EXPECT_NEAR(*HarmonicThdFundamental(rectifier), RectifierThdFundamental, HalfLastDigit);
    // thd() in the line is the same figure.
    EXPECT_NEAR(EvaluatePhasorLine(QStringLiteral("thd(") + RectifierLine() + QStringLiteral(")"),
                                   English, atThirteen)
                    .Harmonic(1)
                    .Re(),
                RectifierThdFundamental, HalfLastDigit);

    // X[k] takes k from 0 to N.
    EXPECT_EQ(EvaluatePhasorLine(QStringLiteral("n[13]"), English, atThirteen).Harmonic(1).Re(),
              13);
    try {
        EvaluatePhasorLine(QStringLiteral("n[14]"), English, atThirteen);
        ADD_FAILURE() << "n[14] was accepted at N = 13";
    } catch (const PhasorLineError& e) {
        EXPECT_EQ(e.Why(), PhasorLineError::Kind::ComponentIndex);
        EXPECT_EQ(e.Reason(),
                  QStringLiteral("a component is chosen by a whole number from 0 to 13"));
    }
    // a: the exact powers of 1∠120°, one every third order.
    const MAC a = EvaluatePhasorLine(QStringLiteral("a"), English, atThirteen);
    EXPECT_EQ(a.Harmonic(12).Re(), 1);
    EXPECT_EQ(a.Harmonic(13).Re(), -0.5);

    // At the default N the same line holds orders 0 to 4: the fundamental alone.
    const MAC atFour = EvaluatePhasorLine(RectifierLine(), English, letters);
    EXPECT_EQ(atFour.HighestOrder(), 4);
    EXPECT_EQ(HarmonicRms(atFour), 100);
    EXPECT_EQ(*HarmonicThdFundamental(atFour), 0);
}

} // namespace
