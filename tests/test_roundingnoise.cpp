// What a view shows as zero: a component within the rounding of the operations that made it
// (a difference of two equal phasors), never one that is small beside another letter.
#include "sheet/roundingscale.h"
#include "window/fielderror.h"
#include "window/fields.h"
#include "window/sheetsnapshot.h"
#include "window/tfbazaxe.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct RowText {
    int row;
    const char* relationship;
    const char* re = "";
    const char* im = "";
};

// The series-RL golden sheet: 230 V over 10 + j3.1415926536·n ohm, its current C, D = C*B back
// to the voltage and F = A - D, a residual of rounding alone.
const std::vector<RowText> SeriesRl = {
    {1, "", "230"}, {2, "", "10", "n*3.1415926536"}, {3, "A/B"}, {4, "C*B"}, {5, "C*a"}, {6, "A-D"},
};

// 10 pF, its reactance 1/(2π·50·10p) = 318.31 MΩ and the 0.72 µA it draws at 230 V.
const std::vector<RowText> TenPicofarad = {
    {1, "=230*h(1)"},
    {2, "=10p"},
    {3, "=1/(2*pi*50*B[1])"},
    {4, "=A/(-1j*C[1])"},
};

// A sheet of those rows after RUN.
class Sheet {
public:
    explicit Sheet(const std::vector<RowText>& rows, int highestOrder = DefaultHighestOrder) {
        Run(rows, highestOrder);
    }
    void Run(const std::vector<RowText>& rows, int highestOrder = DefaultHighestOrder) {
        window.SetHighestOrder(highestOrder);
        for (const RowText& r : rows) {
            window.SetText(Fields::Relationship(r.row), QString::fromUtf8(r.relationship));
            window.SetText(Fields::RealPart(r.row), QString::fromUtf8(r.re));
            window.SetText(Fields::ImaginaryPart(r.row), QString::fromUtf8(r.im));
        }
        window.RunSheet();
    }
    bool RawIsZero(int row) const {
        for (const MC& z : window.LetterValue(row).Components()) {
            if (z.Re() != 0 || z.Im() != 0) {
                return false;
            }
        }
        return true;
    }
    bool ShownIsZero(int row) const {
        const MAC shown = window.ShownLetter(row);
        for (const MC& z : shown.Components()) {
            if (z.Re() != 0 || z.Im() != 0) {
                return false;
            }
        }
        return true;
    }
    bool ShownAsItIs(int row) const {
        const MAC raw = window.LetterValue(row);
        const MAC shown = window.ShownLetter(row);
        for (int k = 0; k <= raw.HighestOrder(); ++k) {
            if (!raw.Harmonic(k).Equals(shown.Harmonic(k))) {
                return false;
            }
        }
        return true;
    }

    TFBazaXE window{NumberLocale::English()};
};

// Each case: a sheet, a row whose rounding noise (not all zero as computed) shows as zero.
struct NoiseCase {
    const char* name;
    std::vector<RowText> rows;
    int row;
};

const NoiseCase NoiseCases[] = {
    {"the series-RL residual A - D", SeriesRl, 6},
    {"the residual carried through a product",
     [] {
         auto rows = SeriesRl;
         rows.push_back({7, "F*100000"});
         return rows;
     }(),
     7},
    // 230∠0+230∠-120+230∠120 is exactly 0 on the line (its angles are exact): turned by 10°
    // the three phases leave rounding.
    {"three phases of 230 V summed on the line", {{1, "=230∠10+230∠130+230∠250"}}, 1},
    {"the line's root of that sum", {{1, "=sqrt(230∠10+230∠130+230∠250)"}}, 1},
    // 230/7.1*7.1-230 = 2.842170943040401e-14, by python3.
    {"the scan's difference of equal letters",
     {{1, "", "230"}, {2, "A/7.1"}, {3, "B*7.1"}, {4, "C-A"}},
     4},
    {"the line's division and product undone", {{1, "=(230∠30/7.1)*7.1-230∠30"}}, 1},
};

TEST(RoundingNoise, AComponentWithinItsOwnRoundingShowsAsZero) {
    for (const NoiseCase& c : NoiseCases) {
        SCOPED_TRACE(c.name);
        const Sheet sheet(c.rows);
        ASSERT_FALSE(sheet.RawIsZero(c.row)) << "no noise to hide";
        EXPECT_TRUE(sheet.ShownIsZero(c.row));
    }
}

// Each case: a sheet and a row shown as it is, however small beside the other letters.
struct ValueCase {
    const char* name;
    std::vector<RowText> rows;
    std::vector<int> shownRows;
};

const ValueCase ValueCases[] = {
    {"10 pF, its reactance and its current", TenPicofarad, {1, 2, 3, 4}},
    {"1,538 beside 9.4e44",
     {{1, "", "9.4e44"}, {2, "", "1538"}, {3, "A*0"}, {4, "C+B"}},
     {1, 2, 4}},
    {"a small difference that rounding does not make", {{1, "=230.000001-230"}}, {1}},
    {"the series-RL sheet's values", SeriesRl, {1, 2, 3, 5}},
    {"a value row's harmonics beside 1e200", {{1, "", "1e200"}, {2, "", "n-1"}}, {1, 2}},
};

TEST(RoundingNoise, AValueShowsAsItIsBesideLargerLetters) {
    for (const ValueCase& c : ValueCases) {
        SCOPED_TRACE(c.name);
        const Sheet sheet(c.rows);
        for (int row : c.shownRows) {
            EXPECT_FALSE(sheet.RawIsZero(row)) << row;
            EXPECT_TRUE(sheet.ShownAsItIs(row)) << row;
        }
    }
}

// A part is no better known than its component: D = C*B of the series-RL sheet is 230 +
// j1.42e-14 at orders 2 to 4 (the report showed "1.42109E-14"), its imaginary part rounding
// of a product of 230; shown 230 + j0, the real part as it is.
TEST(RoundingNoise, APartWithinItsComponentsRoundingShowsAsZero) {
    const Sheet sheet(SeriesRl);
    const MAC raw = sheet.window.LetterValue(4);
    const MAC shown = sheet.window.ShownLetter(4);
    bool anyNoise = false;
    for (int k = 1; k <= raw.HighestOrder(); ++k) {
        anyNoise = anyNoise || raw.Harmonic(k).Im() != 0;
        EXPECT_EQ(shown.Harmonic(k).Im(), 0) << k;
        EXPECT_EQ(shown.Harmonic(k).Re(), raw.Harmonic(k).Re()) << k;
    }
    EXPECT_TRUE(anyNoise);
}

// A value row's orders round each at its own: n*0.1 less 0.3 is 5.55e-17 at order 3 (python3:
// 3*0.1-0.3), rounding, and -0.2 at order 1, a value.
TEST(RoundingNoise, AValueRowRoundsOrderByOrder) {
    const Sheet sheet({{1, "", "n*0.1"}, {2, "A-0.3"}});
    const TFBazaXE& window = sheet.window;
    EXPECT_NE(window.LetterValue(2).Harmonic(3).Re(), 0);
    EXPECT_EQ(window.ShownLetter(2).Harmonic(3).Re(), 0);
    EXPECT_EQ(window.ShownLetter(2).Harmonic(1).Re(), window.LetterValue(2).Harmonic(1).Re());
}

// At N = 50 the line's rows keep their scales at every order.
TEST(RoundingNoise, TheRuleHoldsAtEveryOrderOfN) {
    auto rows = SeriesRl;
    rows.push_back({7, "=A*h(49)+10p*h(50)"});
    const Sheet sheet(rows, 50);
    EXPECT_FALSE(sheet.RawIsZero(6));
    EXPECT_TRUE(sheet.ShownIsZero(6));
    EXPECT_TRUE(sheet.ShownAsItIs(7));
    EXPECT_EQ(sheet.window.ShownLetter(7).Harmonic(50).Re(), 10e-12);
}

// A row that reads a lower row reads its value of the last RUN, with that RUN's scales: A is
// G, F's residual times 1e5, noise as F is. A RUN that stops keeps the rows from the failing one
// on as they were, scales and all.
TEST(RoundingNoise, RowsReadingLowerRowsAndRowsARunDidNotReachKeepTheirScales) {
    auto rows = SeriesRl;
    rows.push_back({7, "F*100000"});
    rows.push_back({8, "=G*2"});
    // A reads G, a lower row: at the second RUN, G of the first, as the views showed it (a
    // scale not yet computed counts as typed).
    Sheet twice(rows);
    for (int row = 1; row <= LetterCount; ++row) {
        twice.window.ShownLetter(row);
    }
    twice.window.SetText(Fields::Relationship(1), QStringLiteral("G*1"));
    twice.window.RunSheet();
    EXPECT_FALSE(twice.RawIsZero(1));
    EXPECT_TRUE(twice.ShownIsZero(1));

    Sheet stopped(rows);
    stopped.window.SetText(Fields::Relationship(3), QStringLiteral("A/B+x"));
    EXPECT_THROW(stopped.window.RunSheet(), FieldError);
    for (int row : {6, 7, 8}) {
        EXPECT_FALSE(stopped.RawIsZero(row)) << row;
        EXPECT_TRUE(stopped.ShownIsZero(row)) << row;
    }
}

// Undo puts the letters back with their scales: the sheet shows what it showed.
TEST(RoundingNoise, ASheetPutBackShowsWhatItShowed) {
    Sheet sheet(SeriesRl);
    TFBazaXE& window = sheet.window;
    const SheetSnapshot before = window.Snapshot();
    window.SetText(Fields::Relationship(6), QStringLiteral("A*1"));
    window.RunSheet();
    EXPECT_TRUE(sheet.ShownAsItIs(6));
    window.Restore(before);
    EXPECT_FALSE(sheet.RawIsZero(6));
    EXPECT_TRUE(sheet.ShownIsZero(6));
    for (int row = 1; row <= LetterCount; ++row) {
        for (std::size_t k = 0; k < OrderCount; ++k) {
            if (window.LetterValue(row).Harmonic(static_cast<int>(k)).Re() != 0 ||
                window.LetterValue(row).Harmonic(static_cast<int>(k)).Im() != 0) {
                EXPECT_EQ(window.LetterScales(row)[k], before.letters.Scales(row - 1)[k]);
            }
        }
    }
}

// A letter's scales are kept as powers of two, which an undo step stores exactly.
TEST(RoundingScales, AreKeptAsPowersOfTwo) {
    const struct {
        double scale;
        double kept;
    } cases[] = {{0, 0},
                 {1, 1},
                 {3, 4},
                 {690, 1024},
                 {1e-11, std::ldexp(1.0, -36)},
                 {DBL_MIN / 8, DBL_MIN / 8},
                 {HUGE_VAL, HUGE_VAL},
                 {NAN, 0},
                 {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(KeptScale(c.scale), c.kept) << c.scale;
    }
    // 2^-36 = 1.4551915228366852e-11 >= 1e-11 > 2^-37, by python3.
    MAC letters[LetterCount];
    const MC orders[] = {MC(), MC(230, 0), MC(1e-14, 0), MC(), MC()};
    letters[0] = MAC(orders);
    LetterImage::Scales scales{};
    scales[0][1] = 690;
    scales[0][2] = 3e300;
    const LetterImage image(letters, &scales);
    EXPECT_EQ(image.LetterScales(0)[1], 1024);
    EXPECT_EQ(image.LetterScales(0)[2], KeptScale(3e300));
    // Letters put in without scales show as they are: their own magnitude.
    const LetterImage plain(letters);
    EXPECT_EQ(plain.LetterScales(0)[2], 1e-14);
    EXPECT_FALSE(image.Identical(plain));
}

} // namespace

namespace {

// p() and friends of a letter that holds one value at every order say so beside their value,
// as the Power panel does; a fundamental-only letter and an expression of letters say nothing.
TEST(LineNotes, APowerFunctionOfAConstantSourceIsNoted) {
    TFBazaXE window(NumberLocale::English());
    window.SetText(Fields::RealPart(1), QStringLiteral("230"));
    window.SetText(Fields::RealPart(2), QStringLiteral("8"));
    window.SetText(Fields::ImaginaryPart(2), QStringLiteral("-6"));
    window.SetText(Fields::Relationship(3), QStringLiteral("=10*h(1)"));
    window.RunSheet();
    const QString voltage = QStringLiteral(
        "A holds one value at every order 1 to 4: as the voltage it is a source of that value "
        "at every harmonic. For a fundamental only, write its row as \"=230*h(1)\".");
    const QString current = QStringLiteral(
        "B holds one value at every order 1 to 4: as the current it is a source of that value "
        "at every harmonic. For a fundamental only, write its row as \"=10*h(1)\".");
    const struct {
        const char* line;
        QStringList notes;
    } cases[] = {
        {"p(A, B)", {voltage, current}},
        {"q1(A, C) + s(A, C)", {voltage}},
        {"pf(C, B)", {current}},
        {"p(A*1, C)", {}},
        {"rms(A)", {}},
    };
    for (const auto& c : cases) {
        window.EvaluateExpression(QString::fromUtf8(c.line));
        EXPECT_EQ(window.ExpressionNotes(), c.notes) << c.line;
    }
}

} // namespace
