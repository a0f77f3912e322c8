/*
 * Window-model tests that play the user: they put texts into fields and grid cells, select a
 * choice or run a command, then read back texts, grid, panels and letter values. WindowModel
 * supplies a fresh model and the working-value helpers; Conversions adds a table of choice
 * changes, and Run adds helpers for sheet rows. Commands report failure by throwing, so the
 * failure tests check the message as well as the state left behind. Steps are order-dependent,
 * because the model remembers its selected choice, whether the working value is polar, and the
 * letters of its last RUN.
 */
#include "scripteddesktop.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "sheet/tonarrow.h"
#include "window/fielderror.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Fields;

// GoogleTest constructs a new fixture for each test, so no choice, text or letter carries over
// between tests. Loops inside one test do share the window and must reset it themselves.
class WindowModel : public testing::Test {
protected:
    // Writes the two texts as they are. Nothing is parsed here, so an unreadable text shows up as
    // an error only when a later choice or command reads it.
    void SetWorkingValue(const char* re, const char* im) {
        window.SetText(EditRE, QString::fromUtf8(re));
        window.SetText(EditIM, QString::fromUtf8(im));
    }
    // The comparison is on exact text, which lets a test tell an untouched "3" from a rewritten
    // "3.0000".
    void ExpectWorkingValue(const char* re, const char* im) {
        EXPECT_EQ(window.Text(EditRE).toStdString(), re);
        EXPECT_EQ(window.Text(EditIM).toStdString(), im);
    }
    // Runs a command as the desktop does and returns the error it reported, if any.
    std::string Failure(void (TFBazaXE::*command)()) {
        // Errors that are not a QuenvarError are not caught here and make the calling test fail.
        try {
            (window.*command)();
        } catch (const QuenvarError& e) {
            return e.what();
        }
        // An empty string means the command succeeded, so comparing the result with an expected
        // message also catches a failure that did not happen.
        return {};
    }

    // The English locale fixes the point as decimal sign and the comma as grouping sign, which
    // expected texts such as "1,234.5000" depend on.
    TFBazaXE window{NumberLocale::English()};
};

TEST_F(WindowModel, StartsEmptyWithTheInertRowsFilled) {
    for (int i = 0; i < Count; ++i) {
        const Field f{i};
        // Inert(0) is the dividing line: fields with a lower index must start empty, and the inert
        // ones are compared with their own texts below.
        if (Index(f) < Index(Inert(0))) {
            EXPECT_TRUE(window.Text(f).isEmpty()) << FieldName(f).toStdString();
        }
    }
    // Entries stand in the order of Inert(i), counted from zero. The loop below indexes this array
    // up to InertCount, so a new inert field needs an entry here too.
    const char* inert[] = {"O*1.79", "M^2", "L^2",       "N^2",       "R*S",
                           "P*Q/T",  "K+U", "EditNFTrX", "EditNFTrY", "EditNFTrZ"};
    for (int i = 0; i < InertCount; ++i) {
        EXPECT_EQ(window.Text(Inert(i)).toStdString(), inert[i]);
    }
    // Inert counts from zero, while row numbers count from one and match the letter that ends the
    // name: row 13 gives "m", row 12 gives "l" and row 3 gives "c".
    EXPECT_EQ(FieldName(Inert(0)), "EditNFTrP");
    EXPECT_EQ(FieldName(Inert(7)), "EditNFTrX");
    EXPECT_EQ(FieldName(Relationship(13)), "EditMAm");
    EXPECT_EQ(FieldName(Comment(12)), "EditEXPLl");
    EXPECT_EQ(FieldFromName("EditIMc"), ImaginaryPart(3));
    EXPECT_EQ(window.SelectedChoice(), Choice::AB);
    EXPECT_FALSE(window.PanelVisible(Panel::LC));
    EXPECT_FALSE(window.PanelVisible(Panel::Despre));
    EXPECT_EQ(window.MemoSalvare().lines.size(), 214);
    EXPECT_TRUE(window.GridCell(1, 25).isEmpty());
}

// One row of the conversion table: the texts typed, the choice then selected, and the exact texts
// expected afterwards.
struct ConversionCase {
    const char* name;
    Choice choice;
    const char* re;
    const char* im;
    const char* outRe;
    const char* outIm;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ConversionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class Conversions : public WindowModel, public testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversions, ConvertTheWorkingValueWhenTheChoiceChanges) {
    const ConversionCase& c = GetParam();
    // A new model already has "(a, b)" selected, and selecting it again does nothing, so the
    // rectangular cases must go through polar first. That step converts the still empty working
    // value to zeros, which the next line overwrites.
    if (c.choice == Choice::AB) {
        window.SelectChoice(Choice::MU); // the texts below are then modulus and angle
    }
    SetWorkingValue(c.re, c.im);
    window.SelectChoice(c.choice);
    ExpectWorkingValue(c.outRe, c.outIm);
    EXPECT_FALSE(window.PanelVisible(Panel::LC));
}

// Polar: 3 and 4 give the root of 9 + 16 = 5 and 53.1301 degrees. Angles run from 0 up to 360, so
// (1, -1) gives 315, not -45. A zero second part skips the conversion and is just reformatted: -2
// stays -2 instead of becoming 2 at 180 degrees. Power factor: 10 and 0.8 give 10 * 0.8 = 8 and
// minus the root of 100 - 64, thus -6. Values are held in single precision, hence 123456.789 shown
// as 123,456.7891.
INSTANTIATE_TEST_SUITE_P(
    Table, Conversions,
    testing::Values(
        ConversionCase{"PolarThreeFour", Choice::MU, "3", "4", "5.0000", "53.1301"},
        ConversionCase{"PolarSecondQuadrant", Choice::MU, "-3", "4", "5.0000", "126.8699"},
        ConversionCase{"PolarFourthQuadrant", Choice::MU, "1", "-1", "1.4142", "315.0000"},
        ConversionCase{"PolarDown", Choice::MU, "0", "-5", "5.0000", "270.0000"},
        ConversionCase{"PolarZeroSecondPartNotConverted", Choice::MU, "-2", "0", "-2.0000",
                       "0.0000"},
        ConversionCase{"PolarEmpty", Choice::MU, "", "", "0.0000", "0.0000"},
        ConversionCase{"PolarGrouped", Choice::MU, "3000", "4000", "5,000.0000", "53.1301"},
        ConversionCase{"PolarSinglePrecision", Choice::MU, "123456.789", "0", "123,456.7891",
                       "0.0000"},
        ConversionCase{"RectangularThreeFour", Choice::AB, "5", "53.1301", "3.0000", "4.0000"},
        ConversionCase{"RectangularThirty", Choice::AB, "10", "30", "8.6603", "5.0000"},
        ConversionCase{"RectangularZeroAngle", Choice::AB, "10", "0", "10.0000", "0.0000"},
        ConversionCase{"RectangularReadsItsOwnGrouping", Choice::AB, "5,000.0000", "53.1301",
                       "3,000.0001", "3,999.9999"},
        ConversionCase{"PowerFactor", Choice::McosFi, "10", "0.8", "8.0000", "-6.0000"},
        ConversionCase{"PowerFactorNinety", Choice::McosFi, "100", "0.9", "90.0000", "-43.5890"},
        ConversionCase{"PowerFactorZeroNotConverted", Choice::McosFi, "10", "0", "10.0000",
                       "0.0000"},
        ConversionCase{"BlanksAroundNumbers", Choice::MU, " 3 ", "4 ", "5.0000", "53.1301"}),
    [](const testing::TestParamInfo<ConversionCase>& info) {
        // This becomes the suffix of the test name, so GoogleTest needs it to be unique within the
        // table and made of letters, digits or underscores.
        return std::string(info.param.name);
    });

// A repeated conversion would be visible: taking (5, 53.1301) as rectangular once more would give
// a modulus of about 53.36.
TEST_F(WindowModel, ChoosingTheSelectedChoiceRunsNothing) {
    SetWorkingValue("3", "4");
    window.SelectChoice(Choice::AB);
    ExpectWorkingValue("3", "4");
    window.SelectChoice(Choice::MU);
    window.SelectChoice(Choice::MU);
    ExpectWorkingValue("5.0000", "53.1301");
    window.SelectChoice(Choice::AB);
    ExpectWorkingValue("3.0000", "4.0000");
}

// Choosing "(a, b)" converts only texts in polar form: after "(module, cosFi)-->(a, b)", the
// L,C panel, Conjugate, `>>` or RUN they are a real and an imaginary part already.
TEST_F(WindowModel, ChoosingRectangularConvertsOnlyPolarTexts) {
    // The steps are lambdas without captures, so they convert to plain function pointers and can
    // work only on the model passed to them.
    const struct {
        const char* name;
        void (*steps)(TFBazaXE&);
        const char* re;
        const char* im;
    } cases[] = {
        {"cosFi, then (a, b)",
         [](TFBazaXE& w) {
             // Selecting the power factor choice turns 8 and 0.8 into 8 * 0.8 = 6.4 and minus the
             // root of 64 - 40.96, thus -4.8. The later "(a, b)" must leave both numbers alone.
             w.SetText(EditRE, "8");
             w.SetText(EditIM, "0.8");
             w.SelectChoice(Choice::McosFi);
             w.SelectChoice(Choice::AB);
         },
         "6.4000", "-4.8000"},
        {"cosFi, then Conjugate",
         [](TFBazaXE& w) {
             // Conjugate starts by going to "(a, b)". Since the texts are rectangular already, it
             // just turns -4.8 into 4.8.
             w.SetText(EditRE, "8");
             w.SetText(EditIM, "0.8");
             w.SelectChoice(Choice::McosFi);
             w.Conjugate();
         },
         "6.4000", "4.8000"},
        {"L,C capacitive, then (a, b)",
         [](TFBazaXE& w) {
             // The capacitive reactance is -1 / (100 pi * 0.0001), about -31.83. The real part
             // stays "10" as typed, which shows that neither the panel nor "(a, b)" rewrote it.
             w.SetText(EditRE, "10");
             w.SelectChoice(Choice::LC);
             w.SetText(EditLC, "0.0001");
             w.CapacitiveReactance();
             w.SelectChoice(Choice::AB);
         },
         "10", "-31.8309898376465"},
        {"polar, L,C inductive, then (a, b)",
         [](TFBazaXE& w) {
             // The polar choice reformats 10 and the empty part to 10.0000 and 0.0000. The panel
             // button then replaces the second text with a reactance of 100 pi, which must no
             // longer be taken for an angle.
             w.SetText(EditRE, "10");
             w.SelectChoice(Choice::MU);
             w.SelectChoice(Choice::LC);
             w.SetText(EditLC, "1");
             w.InductiveReactance();
             w.SelectChoice(Choice::AB);
         },
         "10.0000", "314.159271240234"},
        {"polar, L,C opened and left, then (a, b)",
         [](TFBazaXE& w) {
             // Opening the L,C panel without pressing one of its buttons keeps the polar form, so
             // "(a, b)" still converts 5 at 53.1301 degrees back to 3 and 4.
             w.SetText(EditRE, "3");
             w.SetText(EditIM, "4");
             w.SelectChoice(Choice::MU);
             w.SelectChoice(Choice::LC);
             w.SelectChoice(Choice::AB);
         },
         "3.0000", "4.0000"},
        // Grouped texts that a polar reading would refuse do not stop RUN.
        {"cosFi of 2000, then RUN",
         [](TFBazaXE& w) {
             // The choice leaves 1600 and -1200 in the working value. RUN then replaces them with
             // the texts of the last value row, which are empty here.
             w.SetText(EditRE, "2000");
             w.SetText(EditIM, "0.8");
             w.SelectChoice(Choice::McosFi);
             w.RunSheet();
         },
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own model, because the polar state and the selected choice of one
        // case would change the outcome of the next.
        TFBazaXE model{NumberLocale::English()};
        c.steps(model);
        // Conjugate and RUN select "(a, b)" themselves, so this holds for the cases that never
        // select it as their last step.
        EXPECT_EQ(model.SelectedChoice(), Choice::AB);
        EXPECT_FALSE(model.PanelVisible(Panel::LC));
        EXPECT_EQ(model.Text(EditRE).toStdString(), c.re);
        EXPECT_EQ(model.Text(EditIM).toStdString(), c.im);
    }
}

TEST_F(WindowModel, PowerFactorOutsideItsRangeIsRefused) {
    SetWorkingValue("10", "1.5");
    // Opening the panel first lets the test see that a refused conversion still closes it.
    window.SelectChoice(Choice::LC);
    try {
        window.SelectChoice(Choice::McosFi);
        FAIL() << "no error";
    } catch (const QuenvarError& e) {
        EXPECT_STREQ(e.what(), "Working value b: The power factor must lie between -1 and 1.");
    }
    // The choice changes and the panel closes even though the conversion throws; the texts stay as
    // typed.
    EXPECT_EQ(window.SelectedChoice(), Choice::McosFi);
    EXPECT_FALSE(window.PanelVisible(Panel::LC));
    ExpectWorkingValue("10", "1.5");
}

TEST_F(WindowModel, ConversionErrorNamesTheTextAndWritesNothing) {
    // Blanks around a number are accepted, as the table above shows, but a blank inside it is not.
    SetWorkingValue("3 4", "4");
    window.SelectChoice(Choice::LC);
    EXPECT_TRUE(window.PanelVisible(Panel::LC));
    try {
        window.SelectChoice(Choice::MU);
        FAIL() << "no error";
    } catch (const FieldError& e) {
        EXPECT_STREQ(e.what(), "Working value a: '3 4' is not a valid number");
        // Besides its message, the error carries the field it concerns.
        EXPECT_EQ(e.Where(), EditRE);
    }
    EXPECT_FALSE(window.PanelVisible(Panel::LC));
    ExpectWorkingValue("3 4", "4");
}

TEST_F(WindowModel, LCPanelReactances) {
    const struct {
        const char* name;
        void (TFBazaXE::*button)();
        const char* lc;
        const char* im;
    } cases[] = {
        {"inductive 1", &TFBazaXE::Button1Click, "1", "314.159271240234"},
        {"inductive 0.1", &TFBazaXE::Button1Click, "0.1", "31.4159278869629"},
        {"capacitive 0.0001", &TFBazaXE::Button2Click, "0.0001", "-31.8309898376465"},
    };
    // With an L,C value of 1 the inductive reactance is 100 pi, about 314.159; with 0.1 it is a
    // tenth of that. The long digits come from single precision, so changing the arithmetic to
    // double would change these texts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round leaves the L,C choice selected, and selecting it again would not open
        // the panel. Going through "(a, b)" makes the next selection a real change.
        window.SelectChoice(Choice::AB);
        SetWorkingValue("7", "");
        window.SelectChoice(Choice::LC);
        EXPECT_TRUE(window.PanelVisible(Panel::LC));
        window.SetText(EditLC, QString::fromUtf8(c.lc));
        (window.*c.button)();
        ExpectWorkingValue("7", c.im);
        EXPECT_FALSE(window.PanelVisible(Panel::LC));
        // The button closes the panel but leaves the choice on L,C.
        EXPECT_EQ(window.SelectedChoice(), Choice::LC);
        window.SelectChoice(Choice::LC); // already selected: the panel stays closed
        EXPECT_FALSE(window.PanelVisible(Panel::LC));
    }
}

TEST_F(WindowModel, LCPanelFailuresKeepThePanelAndTheValue) {
    // An empty text is refused by the inductive button but counts as zero for the capacitive one,
    // hence the division by zero. The limits are those of single precision, about 3.4e38: 1e40
    // cannot be read, 3e38 can but overflows when multiplied by 100 pi, and 1e-45 is just above
    // zero, so its reciprocal overflows.
    const struct {
        const char* name;
        void (TFBazaXE::*button)();
        const char* lc;
        const char* error;
    } cases[] = {
        {"inductive empty", &TFBazaXE::Button1Click, "", "L,C value: '' is not a valid number"},
        {"inductive too large", &TFBazaXE::Button1Click, "1e40", "L,C value: '1e40' is too large"},
        {"capacitive zero", &TFBazaXE::Button2Click, "0", "L,C value: Division by zero."},
        {"capacitive empty", &TFBazaXE::Button2Click, "", "L,C value: Division by zero."},
        {"capacitive tiny", &TFBazaXE::Button2Click, "1e-45",
         "L,C value: The result is not a finite number."},
        {"inductive huge", &TFBazaXE::Button1Click, "3e38",
         "L,C value: The result is not a finite number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.SelectChoice(Choice::AB);
        SetWorkingValue("7", "8");
        window.SelectChoice(Choice::LC);
        window.SetText(EditLC, QString::fromUtf8(c.lc));
        EXPECT_EQ(Failure(c.button), c.error);
        // After a failure the panel stays open and the working value is untouched, so the user can
        // correct the L,C text and press again.
        EXPECT_TRUE(window.PanelVisible(Panel::LC));
        ExpectWorkingValue("7", "8");
    }
}

// The button, the menu entry and the plain method must all behave alike. Both parts are rewritten
// with four decimals, grouped input is read back, and a zero imaginary part comes out as "0.0000"
// without a minus sign.
TEST_F(WindowModel, Conjugate) {
    SetWorkingValue("3", "4");
    window.Button3Click();
    ExpectWorkingValue("3.0000", "-4.0000");
    SetWorkingValue("3", "0");
    window.MeniuConjugateClick();
    ExpectWorkingValue("3.0000", "0.0000");
    SetWorkingValue("1,234.5000", "1");
    window.Conjugate();
    ExpectWorkingValue("1,234.5000", "-1.0000");
}

// 5 at 53.1301 degrees first becomes 3 and 4, and then the sign of the second part changes.
// Negating the angle text directly would leave a polar value under "(a, b)".
TEST_F(WindowModel, ConjugateConvertsToRectangularFirst) {
    window.SelectChoice(Choice::MU);
    SetWorkingValue("5", "53.1301");
    window.Conjugate();
    EXPECT_EQ(window.SelectedChoice(), Choice::AB);
    ExpectWorkingValue("3.0000", "-4.0000");
}

// Unlike the polar conversion, which takes empty texts as zero, Conjugate refuses an empty part.
// The second input has a readable real part, so the error must come from the imaginary one.
TEST_F(WindowModel, ConjugateOfAnEmptyFieldFails) {
    SetWorkingValue("", "4");
    EXPECT_EQ(Failure(&TFBazaXE::Conjugate), "Working value a: '' is not a valid number");
    ExpectWorkingValue("", "4");
    SetWorkingValue("1", "1e40");
    EXPECT_EQ(Failure(&TFBazaXE::Conjugate), "Working value b: '1e40' is too large");
}

// The texts are copied as typed, without conversion or formatting, to the row's fields and to the
// grid, where column 0 holds the real part and column 1 the imaginary one. Storing empty texts
// clears the row's fields.
TEST_F(WindowModel, StoreIntoRowCopiesTextsAndGrid) {
    SetWorkingValue("3", "4");
    window.StoreIntoRow(3);
    EXPECT_EQ(window.Text(RealPart(3)), "3");
    EXPECT_EQ(window.Text(ImaginaryPart(3)), "4");
    EXPECT_EQ(window.GridCell(0, 3), "3");
    EXPECT_EQ(window.GridCell(1, 3), "4");
    SetWorkingValue("", "");
    window.StoreIntoRow(3);
    EXPECT_TRUE(window.Text(RealPart(3)).isEmpty());
    EXPECT_TRUE(window.Text(ImaginaryPart(3)).isEmpty());
}

TEST_F(WindowModel, LoadFromRowConvertsThenReplaces) {
    window.SetText(RealPart(1), "1");
    window.SetText(ImaginaryPart(1), "2");
    // The polar choice makes the load convert first. The converted 3 and 4 are then overwritten by
    // the row's texts, so what remains visible of the conversion is the choice.
    window.SelectChoice(Choice::MU);
    SetWorkingValue("5.0000", "53.1301");
    window.LoadFromRow(1);
    EXPECT_EQ(window.SelectedChoice(), Choice::AB);
    ExpectWorkingValue("1", "2");

    SetWorkingValue("not a number", "x"); // (a, b) already selected: no conversion runs
    window.LoadFromRow(2);
    ExpectWorkingValue("", "");
}

// The conversion runs before the row is read, so its error prevents the load: the choice has
// already moved to "(a, b)", but the working value keeps its old texts.
TEST_F(WindowModel, LoadFromRowStopsWhenTheConversionFails) {
    window.SetText(RealPart(1), "1");
    window.SelectChoice(Choice::MU);
    SetWorkingValue("abc", "1");
    EXPECT_THROW(window.LoadFromRow(1), FieldError);
    EXPECT_EQ(window.SelectedChoice(), Choice::AB);
    ExpectWorkingValue("abc", "1");
}

// RUN

class Run : public WindowModel {
protected:
    // This helper hides the function of the same name in Fields, so inside the fixture and its
    // tests the field itself must be written as Fields::Relationship.
    void Relationship(int row, const char* text) {
        window.SetText(Fields::Relationship(row), QString::fromUtf8(text));
    }
    // Both parts are written each time, so leaving out the imaginary part clears any earlier text
    // there. Rows from 13 on take their values through SetGridCell instead.
    void Value(int row, const char* re, const char* im = "") {
        window.SetText(RealPart(row), QString::fromUtf8(re));
        window.SetText(ImaginaryPart(row), QString::fromUtf8(im));
    }
    void ExpectRow(int row, const char* re, const char* im) {
        EXPECT_EQ(window.Text(RealPart(row)).toStdString(), re) << "row " << row;
        EXPECT_EQ(window.Text(ImaginaryPart(row)).toStdString(), im) << "row " << row;
    }
    // The grid shows the same result in a shorter form than the fields: "460" where the field has
    // "460.0000".
    void ExpectGrid(int row, const char* re, const char* im) {
        EXPECT_EQ(window.GridCell(0, row).toStdString(), re) << "grid row " << row;
        EXPECT_EQ(window.GridCell(1, row).toStdString(), im) << "grid row " << row;
    }
};

// Rows A to L keep their value texts in their fields, M to O in the grid; the letter values are
// the ones RUN left.
TEST_F(Run, RowsAnswerTheirValueTextsAndLetterValues) {
    window.SetText(RealPart(12), QStringLiteral("1"));
    window.SetText(ImaginaryPart(12), QStringLiteral("2"));
    // Row L has fields, so this grid text must be ignored. If RUN read it, it would fail, since
    // the text is not a number.
    window.SetGridCell(0, 12, QStringLiteral("grid L"));
    window.SetGridCell(0, 13, QStringLiteral("5"));
    window.SetGridCell(1, 13, QStringLiteral("6"));
    const std::array<QString, 2> rowL{QStringLiteral("1"), QStringLiteral("2")};
    const std::array<QString, 2> rowM{QStringLiteral("5"), QStringLiteral("6")};
    EXPECT_EQ(window.ValueTexts(12), rowL);
    EXPECT_EQ(window.ValueTexts(13), rowM);
    window.RunSheet();
    EXPECT_EQ(window.LetterValue(12).Harmonic(1).Re(), 1);
    EXPECT_EQ(window.LetterValue(13).Harmonic(1).Im(), 6);
}

// Each model keeps its own letters: a RUN in one window changes no letter of another, and each
// window's panels read what its own last RUN left.
TEST_F(Run, TwoModelsNeverSeeEachOthersLetters) {
    TFBazaXE other{NumberLocale::English()};
    other.SetText(RealPart(1), QStringLiteral("7"));
    other.RunSheet();
    Value(1, "230");
    Relationship(2, "A*2");
    window.RunSheet();
    EXPECT_EQ(other.LetterValue(1).Harmonic(1).Re(), 7);
    // The other model's row B was empty in its own run, so the 460 computed here must not appear
    // there.
    EXPECT_EQ(other.LetterValue(2).Rms(), 0);
    EXPECT_EQ(window.LetterValue(2).Harmonic(1).Re(), 460);
    other.RunSheet();
    EXPECT_EQ(window.LetterValue(1).Harmonic(1).Re(), 230);
    EXPECT_EQ(window.LetterValue(2).Harmonic(1).Re(), 460);
    // Nothing of either is left in the store that is active between runs.
    EXPECT_EQ(LetterValues[0].Rms(), 0);
    EXPECT_EQ(LetterValues[1].Rms(), 0);
}

TEST_F(Run, EmptySheetGivesZeroLettersAndChangesNoText) {
    // The first run gives row E a value, so the second one has to reset that letter to zero once
    // the text is cleared.
    Value(5, "9");
    window.RunSheet();
    Value(5, "");
    SetWorkingValue("3", "4");
    window.RunSheet();
    // LetterValue counts rows from one, hence k + 1.
    for (int k = 0; k < LetterCount; ++k) {
        EXPECT_EQ(window.LetterValue(k + 1).Rms(), 0);
        EXPECT_EQ(window.LetterValue(k + 1).Harmonic(0).Re(), 0);
    }
    for (int row = 1; row <= SheetRows; ++row) {
        ExpectGrid(row, "", "");
    }
    ExpectWorkingValue("", "");
}

// A relationship row shows harmonic 1 in its fields and in the grid: 230 * 2 = 460. A value row
// keeps its text and gets no grid entry.
TEST_F(Run, RelationshipRowShowsItsFundamental) {
    Value(1, "230");
    Relationship(2, "A*2");
    window.Button4Click();
    ExpectRow(2, "460.0000", "0.0000");
    ExpectGrid(2, "460", "0");
    ExpectRow(1, "230", "");
    ExpectGrid(1, "", "");
    ExpectWorkingValue("", "");
}

// Rows are evaluated from A downwards, so row A sees the B of the run before: zero the first time,
// 5 the second. A plain number applies to harmonic 4 as well, while harmonic 0 stays zero.
TEST_F(Run, RowsBelowHoldThePreviousRun) {
    Relationship(1, "B");
    Value(2, "5");
    window.RunSheet();
    ExpectRow(1, "0.0000", "0.0000");
    window.MeniuRunClick();
    ExpectRow(1, "5.0000", "0.0000");
    EXPECT_EQ(window.LetterValue(1).Harmonic(4).Re(), 5);
    EXPECT_EQ(window.LetterValue(1).Harmonic(0).Re(), 0);
}

// In a value row n is the harmonic order: for order 2, "n*10" gives 20 and "n-1" gives 1. Order 0
// is held at zero, although "n-1" would give -1 there. Row B shows order 1, thus 10 and 0.
TEST_F(Run, ValueRowFollowsTheHarmonicOrder) {
    Value(1, "n*10", "n-1");
    Relationship(2, "A");
    window.RunSheet();
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(window.LetterValue(1).Harmonic(k).Re(), 10 * k);
        EXPECT_EQ(window.LetterValue(1).Harmonic(k).Im(), k == 0 ? 0 : k - 1);
    }
    ExpectRow(2, "10.0000", "0.0000");
    ExpectRow(1, "n*10", "n-1");
}

// Lowercase "a" is the operator 1 at 120 degrees, -0.5 + 0.866j, and not the letter of row A.
TEST_F(Run, RotationOperator) {
    Relationship(3, "a");
    window.RunSheet();
    ExpectRow(3, "-0.5000", "0.8660");
    ExpectGrid(3, "-0.5", "0.866");
}

// A single blank is enough to make this a relationship row, so the typed 12 is overwritten with a
// zero result.
TEST_F(Run, BlankRelationshipIsARelationshipRow) {
    Value(4, "12");
    Relationship(4, " ");
    window.RunSheet();
    ExpectRow(4, "0.0000", "0.0000");
}

TEST_F(Run, HiddenRowsGoThroughTheGrid) {
    Value(1, "230");
    Relationship(13, "A*2");
    window.RunSheet();
    ExpectGrid(13, "460", "0");
    // With the relationship gone, row M becomes a value row whose input is the 460 the last run
    // wrote to the grid, so the letter keeps its value.
    Relationship(13, "");
    window.RunSheet();
    ExpectWorkingValue("", ""); // row O's empty grid row is the last input
    EXPECT_EQ(window.LetterValue(13).Harmonic(1).Re(), 460);
    EXPECT_EQ(window.LetterValue(13).Harmonic(4).Re(), 460);
    ExpectGrid(13, "460", "0");
}

// The displayed "1,234.5000" becomes row B's input in the second run and must be read as 1234.5,
// comma included; doubled in row C it gives 2,469.
TEST_F(Run, GroupedDisplayTextIsReadBackWhenTheRelationshipIsCleared) {
    Value(1, "1234.5");
    Relationship(2, "A");
    window.RunSheet();
    ExpectRow(2, "1,234.5000", "0.0000");
    Relationship(2, "");
    Relationship(3, "B*2");
    window.RunSheet();
    ExpectRow(3, "2,469.0000", "0.0000");
}

TEST_F(Run, SmallReactanceStoredIntoARowReadsBack) {
    // 1 nH gives a reactance written in exponent notation; as an order formula it must still
    // read as the one number it is.
    window.SelectChoice(Choice::LC);
    window.SetText(EditLC, "1e-9");
    window.Button1Click();
    window.StoreIntoRow(1);
    // The reactance is 100 pi * 1e-9, about 3.14e-7, which four decimals would show as zero.
    // Multiplying by 1e9 brings it back to 314.1593.
    Relationship(2, "A*1e9");
    window.RunSheet();
    ExpectRow(2, "0.0000", "314.1593");
}

// Row B gives 1 * 3 = 3 and row C 3 + 1 = 4 before row D fails. Finished rows keep their results,
// the failing row keeps its old text, and row E is never reached.
TEST_F(Run, FailingRowStopsTheRunWhereItIs) {
    Value(1, "1");
    Relationship(2, "A*3");
    Relationship(3, "B+1");
    Relationship(4, "A+B*2");
    Relationship(5, "A");
    window.SetText(RealPart(4), "keep");
    try {
        window.RunSheet();
        FAIL() << "no error";
    } catch (const FieldError& e) {
        EXPECT_STREQ(e.what(), "Row D, relationship: 'B*2' is not a valid number");
        EXPECT_EQ(e.Where(), Fields::Relationship(4));
    }
    ExpectRow(2, "3.0000", "0.0000");
    ExpectRow(3, "4.0000", "0.0000");
    ExpectRow(4, "keep", "");
    ExpectRow(5, "", "");
    EXPECT_EQ(window.LetterValue(5).Rms(), 0);
}

// A value row copies its texts to the working value before evaluating them, so the text that
// failed is the one left there.
TEST_F(Run, ValueRowErrorLeavesItsInputInTheWorkingValue) {
    Value(1, "2*n", "");
    EXPECT_THROW(window.RunSheet(), FieldError);
    ExpectWorkingValue("2*n", "");
}

// Every failure of RUN names its place as the user sees it and quotes the text as typed, from
// where the failing number starts: cut, with control characters shown, never half a character.
TEST_F(Run, ErrorsNameTheirPlace) {
    // Long enough to be cut: the message quotes 60 characters, "B*" and 58 ones, followed by an
    // ellipsis.
    const QString longTail = QString(100, QLatin1Char('1'));
    const struct {
        const char* name;
        std::optional<Field> field; // none: row M's real part, in the grid
        QString text;
        QString message;
    } cases[] = {
        {"relationship", Fields::Relationship(4), "A+B*2",
         "Row D, relationship: 'B*2' is not a valid number"},
        {"operator at the end", Fields::Relationship(7), "A+",
         "Row G, relationship: '+' at the end has no number after it"},
        {"whole characters", Fields::Relationship(2), "\u20AC+B*2",
         "Row B, relationship: '\u20AC+B*2' is not a valid number"},
        {"control characters", Fields::Relationship(1), "A+B*\t2\x01",
         "Row A, relationship: 'B*\\t2\\x01' is not a valid number"},
        {"long text", Fields::Relationship(1), "A+B*" + longTail,
         "Row A, relationship: 'B*" + QString(58, QLatin1Char('1')) +
             "\u2026' is not a valid number"},
        {"too large", Fields::Relationship(3), "A*1e400",
         "Row C, relationship: '1e400' is too large"},
        {"too long", Fields::Relationship(1), QString(NarrowBufferSize, QLatin1Char('A')),
         "Row A, relationship: The text is too long to evaluate."},
        {"real part", RealPart(1), "2*n", "Row A, real part: '2*n' is not a valid number"},
        {"imaginary part", ImaginaryPart(12), "n*n*2",
         "Row L, imaginary part: 'n*2' is not a valid number"},
        {"grid of row M", std::nullopt, "-2e-3", "Row M, real part: 'e-3' is not a valid number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFBazaXE fresh{NumberLocale::English()};
        if (c.field) {
            fresh.SetText(*c.field, c.text);
        } else {
            // Row M has no field for its real part, so its text goes to grid column 0, and the
            // error is expected to carry no field either.
            fresh.SetGridCell(0, 13, c.text);
        }
        try {
            fresh.RunSheet();
            ADD_FAILURE() << "no error";
        } catch (const FieldError& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(e.Where(), c.field);
        }
    }
}

// RUN calculates in double precision: 1e308 can still be read, but ten times that overflows. The
// result is checked before the row's fields or grid are written.
TEST_F(Run, NonFiniteResultStopsWithoutWriting) {
    Value(1, "1e308");
    Relationship(2, "A*10");
    try {
        window.RunSheet();
        FAIL() << "no error";
    } catch (const QuenvarError& e) {
        EXPECT_STREQ(e.what(), "Row B, relationship: The result is not a finite number.");
    }
    ExpectRow(2, "", "");
    ExpectGrid(2, "", "");
}

TEST_F(Run, StartsByConvertingToRectangular) {
    window.SelectChoice(Choice::MU);
    SetWorkingValue("5", "53.1301");
    // Relationships in rows M to O keep their empty grid texts from being the last input copied to
    // the working value.
    Relationship(13, "a");
    Relationship(14, "a");
    Relationship(15, "a");
    window.RunSheet();
    EXPECT_EQ(window.SelectedChoice(), Choice::AB);
    ExpectWorkingValue("", ""); // row L was the last value row, and it is empty
}

// The working value is converted before the first row, so an unreadable one stops RUN early;
// otherwise row A would show -0.5000 and 0.8660.
TEST_F(Run, RunStopsBeforeRowAWhenTheWorkingValueCannotBeConverted) {
    window.SelectChoice(Choice::MU);
    SetWorkingValue("x", "1");
    Relationship(1, "a");
    EXPECT_THROW(window.RunSheet(), FieldError);
    ExpectRow(1, "", "");
}

TEST_F(WindowModel, HelpAboutAndPrint) {
    // The window receives a pointer, so the services object must stay alive while commands that
    // use it run.
    ScriptedServices services;
    services.unscriptedFails = false;
    window.SetServices(&services);
    window.SetWebAddresses(WebAddresses{"file:///guide.html", {}, {}, {}, {}, {}});
    window.AsistentMeniuClick();
    EXPECT_EQ(services.urls, QStringList{"file:///guide.html"});
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.errors.empty());
    // Each door on its own, checked before the next one opens or closes the panel again.
    window.DespreMeniuClick();
    EXPECT_TRUE(window.PanelVisible(Panel::Despre));
    window.Button5Click();
    EXPECT_FALSE(window.PanelVisible(Panel::Despre));
    window.ShowAbout();
    EXPECT_TRUE(window.PanelVisible(Panel::Despre));
    window.CloseAbout();
    EXPECT_FALSE(window.PanelVisible(Panel::Despre));
    window.SpeedButton1Click();
    // The count adds up over the test: the button makes it 1 and the menu entry 2.
    EXPECT_EQ(services.printed, 1);
    window.TiparClick();
    EXPECT_EQ(services.printed, 2);
}

TEST_F(WindowModel, HelpWithoutABrowserSaysWhereTheGuideIs) {
    const struct {
        const char* name;
        const char* address;
        const char* shown; // in the message
    } cases[] = {
        {"a guide on disk is named by its path", "file:///usr/share/doc/quenvar/guide.html",
         "/usr/share/doc/quenvar/guide.html"},
        {"a web address as it is", "https://example.org/help.html",
         "https://example.org/help.html"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // New services for each row, so the count below covers the messages of this row alone.
        ScriptedServices services;
        services.unscriptedFails = false;
        services.browserMissing = true;
        window.SetServices(&services);
        window.SetWebAddresses(WebAddresses{row.address, {}, {}, {}, {}, {}});
        window.AsistentMeniuClick();
        // ASSERT rather than EXPECT, because the lines below read the first message and an empty
        // list must end the test before that.
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_TRUE(services.messages[0].contains(QString::fromUtf8(row.shown)))
            << services.messages[0].toStdString();
        // A guide on disk must appear as a plain path, without its URL scheme.
        EXPECT_FALSE(services.messages[0].contains(QStringLiteral("file:")));
    }
}

} // namespace
