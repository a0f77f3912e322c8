#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "window/fields.h"
#include "window/sheethistory.h"
#include "window/sheetsnapshot.h"
#include "window/tfbazaxe.h"

#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Fields;

class History : public testing::Test {
protected:
    // Runs a command as the window does: one step, whose failure goes on to the caller.
    bool Step(const char* name, const std::function<void()>& command) {
        // Turns a QuenvarError into false, so a test can go on and look at the step a failed
        // command left behind. Other exceptions pass through.
        try {
            history.Run(QString::fromLatin1(name), command);
        } catch (const QuenvarError&) {
            return false;
        }
        return true;
    }

    TFBazaXE window{NumberLocale::English()};
    // Must stay below the window, since members are initialised in the order they are declared and
    // this one is built from it.
    SheetHistory history{window};
};

TEST_F(History, AFailedRunIsOneStepOfWhatItWrote) {
    window.SetText(RealPart(1), QStringLiteral("230"));
    window.SetText(Relationship(2), QStringLiteral("A*2"));
    window.SetText(Relationship(3), QStringLiteral("A+B*2")); // no number where one is read
    const SheetSnapshot before = window.Snapshot();
    EXPECT_FALSE(Step("RUN", [this] { window.RunSheet(); }));
    ASSERT_EQ(window.Text(RealPart(2)), QStringLiteral("460.0000"));
    EXPECT_EQ(window.LetterValue(2).Harmonic(1).Re(), 460);
    EXPECT_EQ(history.UndoName(), QStringLiteral("RUN"));

    history.Undo();
    EXPECT_TRUE(window.Snapshot() == before);
    EXPECT_EQ(window.Text(RealPart(2)), QString());
    EXPECT_EQ(window.GridCell(0, 2), QString());
    EXPECT_EQ(window.LetterValue(2).Harmonic(1).Re(), 0);
    history.Redo();
    EXPECT_EQ(window.LetterValue(2).Harmonic(1).Re(), 460);
    EXPECT_EQ(window.GridCell(0, 2), QStringLiteral("460"));
}

TEST_F(History, TypingJoinsItsFieldsStepUntilAnotherFieldOrStepComes) {
    window.SetText(EditRE, QStringLiteral("3"));
    window.SetText(EditIM, QStringLiteral("4"));
    // Three calls for one field, which together make one step: the last undo below goes from "230"
    // straight to the empty text.
    for (const char* text : {"2", "23", "230"}) {
        history.Type(RealPart(1), QString::fromLatin1(text));
    }
    history.Type(Comment(1), QStringLiteral("mains"));
    history.Type(RealPart(1), QStringLiteral("231"));
    EXPECT_TRUE(Step("Conjugate", [this] { window.Conjugate(); }));
    history.Type(RealPart(1), QStringLiteral("232"));

    // Seven calls made five steps. Each entry gives the name of the step about to be undone and
    // the two texts that must stand after it. Conjugate works on the edits set at the top, so
    // undoing it leaves row A at "231".
    const struct {
        const char* undone;
        const char* realPart;
        const char* comment;
    } expected[] = {
        {"typing in row A real part", "231", "mains"}, {"Conjugate", "231", "mains"},
        {"typing in row A real part", "230", "mains"}, {"typing in row A comment", "230", ""},
        {"typing in row A real part", "", ""},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.undone);
        EXPECT_EQ(history.UndoName(), QString::fromLatin1(row.undone));
        history.Undo();
        EXPECT_EQ(window.Text(RealPart(1)), QString::fromLatin1(row.realPart));
        EXPECT_EQ(window.Text(Comment(1)), QString::fromLatin1(row.comment));
    }
    EXPECT_FALSE(history.CanUndo());
    // Typing after an undo is a new step, and what was undone can no longer be redone.
    history.Type(RealPart(1), QStringLiteral("5"));
    EXPECT_FALSE(history.CanRedo());
    history.Type(RealPart(1), QStringLiteral("50"));
    history.Undo();
    EXPECT_EQ(window.Text(RealPart(1)), QString());
}

TEST_F(History, StepsThatChangeNothingOrRunInsideAnotherAreNoStepsOfTheirOwn) {
    // Neither an empty command nor typing an empty text into an empty field changes the window, so
    // there is nothing to undo.
    EXPECT_TRUE(Step("Help", [] {}));
    history.Type(Comment(1), QString());
    EXPECT_FALSE(history.CanUndo());
    window.SetText(EditRE, QStringLiteral("3"));
    EXPECT_TRUE(Step("outer", [this] {
        // The inner step stores 3 into row A and the outer one then sets 4. A single undo must
        // take back both, down to the state before the outer step.
        Step("inner", [this] { window.StoreIntoRow(1); });
        window.SetText(EditRE, QStringLiteral("4"));
    }));
    EXPECT_EQ(history.UndoName(), QStringLiteral("outer"));
    history.Undo();
    EXPECT_EQ(window.Text(RealPart(1)), QString());
    EXPECT_EQ(window.Text(EditRE), QStringLiteral("3"));
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(History, UndoRestoresTheChoiceWithoutRunningItsConversion) {
    window.SetText(EditRE, QStringLiteral("3"));
    window.SetText(EditIM, QStringLiteral("4"));
    // The modulus of 3 and 4 is 5, which the window shows as "5.0000".
    EXPECT_TRUE(Step("polar", [this] { window.SelectChoice(Choice::MU); }));
    EXPECT_TRUE(Step("rectangular", [this] { window.SelectChoice(Choice::AB); }));
    history.Undo();
    EXPECT_EQ(window.SelectedChoice(), Choice::MU);
    EXPECT_EQ(window.Text(EditRE), QStringLiteral("5.0000"));
    history.Undo();
    EXPECT_EQ(window.SelectedChoice(), Choice::AB);
    // The text exactly as it was entered. Undo puts back the stored text; a conversion run again
    // would have written a calculated one.
    EXPECT_EQ(window.Text(EditRE), QStringLiteral("3"));
}

TEST_F(History, KeepsTheLatestStepsOnly) {
    for (int i = 1; i <= SheetHistory::MaxSteps + 20; ++i) {
        Step("count", [this, i] { window.SetText(EditZ, QString::number(i)); });
    }
    int undone = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undone;
    }
    // The 20 oldest steps were dropped, so the earliest state within reach is the one after step
    // 20, and its text is "20".
    EXPECT_EQ(undone, SheetHistory::MaxSteps);
    EXPECT_EQ(window.Text(EditZ), QStringLiteral("20"));
}

TEST_F(History, CleanIsThePlaceOfTheLastSaveInTheHistory) {
    EXPECT_TRUE(history.IsClean());
    history.Type(Comment(1), QStringLiteral("a"));
    EXPECT_FALSE(history.IsClean());
    history.MarkClean();
    EXPECT_TRUE(history.IsClean());
    // The save ended the typing step: typing on is a step of its own that undo takes back.
    history.Type(Comment(1), QStringLiteral("ab"));
    EXPECT_FALSE(history.IsClean());
    history.Undo();
    EXPECT_EQ(window.Text(Comment(1)), QStringLiteral("a"));
    EXPECT_TRUE(history.IsClean());
    history.Undo();
    EXPECT_FALSE(history.IsClean()); // before the save
    history.Redo();
    EXPECT_TRUE(history.IsClean());
    // Same texts as saved, but a place of its own.
    history.Type(Comment(1), QStringLiteral("b"));
    history.Type(Comment(1), QStringLiteral("a"));
    EXPECT_EQ(window.Text(Comment(1)), QStringLiteral("a"));
    EXPECT_FALSE(history.IsClean());

    // A change that no step recorded leaves no way back to the saved place.
    history.MarkClean();
    window.SetText(EditZ, QStringLiteral("outside"));
    EXPECT_FALSE(history.IsClean());
    // Going back and forth ends at the marked place again, but the text set outside any step means
    // that it must no longer count as saved.
    history.Undo();
    history.Redo();
    EXPECT_FALSE(history.IsClean());
}

// A step that changes no text of the sheet (a RUN whose results were already shown, a choice,
// the L,C panel) leaves it as saved, whichever way the history is walked. Such steps marked a
// just-opened sheet modified.
TEST_F(History, StepsThatKeepEveryTextLeaveTheSheetSaved) {
    Step("set up", [this] {
        window.SetText(RealPart(1), QStringLiteral("230"));
        window.SetText(Relationship(2), QStringLiteral("A*2"));
        window.RunSheet();
    });
    // As after Open: the texts show results, the letters are zero.
    SheetSnapshot opened = window.Snapshot();
    opened.letters = {};
    window.Restore(opened);
    history.MarkClean();
    ASSERT_TRUE(Step("RUN", [this] { window.RunSheet(); }));
    ASSERT_EQ(history.UndoName(), QStringLiteral("RUN")); // a step: undo takes the letters back
    EXPECT_TRUE(history.IsClean());
    Step("L,C", [this] { window.SelectChoice(Choice::LC); });
    EXPECT_TRUE(history.IsClean());
    history.Undo();
    EXPECT_TRUE(history.IsClean());
    history.Undo();
    EXPECT_TRUE(history.IsClean());
    // The saved place undone, a new step that keeps the texts takes its room: still as saved.
    Step("RUN again", [this] { window.RunSheet(); });
    EXPECT_TRUE(history.IsClean());

    history.Type(Comment(1), QStringLiteral("a"));
    EXPECT_FALSE(history.IsClean());
    Step("RUN", [this] { window.SelectChoice(Choice::AB); });
    EXPECT_FALSE(history.IsClean());
    history.Undo();
    history.Undo();
    EXPECT_TRUE(history.IsClean());
    // The texts differ from the saved ones however many steps that keep them follow.
    history.Type(Comment(1), QStringLiteral("b"));
    Step("L,C", [this] { window.SelectChoice(Choice::LC); });
    EXPECT_FALSE(history.IsClean());
}

TEST_F(History, AMarkInsideAStepIsCleanWhereTheStepEnds) {
    history.Type(Comment(1), QStringLiteral("draft"));
    Step("Open", [this] {
        window.SetText(Comment(1), QStringLiteral("opened"));
        history.MarkClean();
        EXPECT_FALSE(history.IsClean()); // not yet: the step is still running
    });
    // A mark set while a step runs stands for the place after that step, so undoing the step leads
    // away from it.
    EXPECT_TRUE(history.IsClean());
    history.Undo();
    EXPECT_FALSE(history.IsClean());
}

TEST_F(History, ASavedPlaceDroppedOrReplacedIsNeverCleanAgain) {
    Step("one", [this] { window.SetText(EditZ, QStringLiteral("1")); });
    history.MarkClean();
    history.Undo();
    // A new step after an undo replaces the one that led to the saved place, so that place can no
    // longer be reached.
    Step("other", [this] { window.SetText(EditZ, QStringLiteral("2")); });
    history.Undo();
    EXPECT_FALSE(history.IsClean());
    // Redoes "other" where possible. Its place is just as many steps from the start as the saved
    // one was, but it is a different place and must not be taken for clean.
    EXPECT_FALSE(history.CanRedo() && (history.Redo(), history.IsClean()));

    history.MarkClean();
    // Enough steps to push the marked place out of the history, so none of the places passed on
    // the way back may be clean.
    for (int i = 1; i <= SheetHistory::MaxSteps + 1; ++i) {
        Step("count", [this, i] { window.SetText(EditZ, QString::number(i)); });
    }
    while (history.CanUndo()) {
        history.Undo();
        EXPECT_FALSE(history.IsClean());
    }
}

// A long session stays undoable to its start: 1,000 steps, typing in turn in two fields so
// that each edit is a step of its own, and RUNs between them.
TEST_F(History, UndoesAThousandStepsBackToTheStart) {
    window.SetText(RealPart(1), QStringLiteral("1"));
    window.SetText(Relationship(2), QStringLiteral("A*2"));
    const SheetSnapshot start = window.Snapshot();
    for (int i = 1; i <= 1000; ++i) {
        // In every ten steps there are five comments, four real parts and one RUN. The real part
        // has changed since the last RUN, so each RUN writes something new; one that changed
        // nothing would be no step and the count of 1000 would fall short.
        if (i % 10 == 0) {
            Step("RUN", [this] { window.RunSheet(); });
        } else {
            history.Type(i % 2 == 0 ? RealPart(1) : Comment(1), QString::number(i));
        }
    }
    int undone = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 1000);
    EXPECT_TRUE(window.Snapshot() == start);
    EXPECT_EQ(window.Text(RealPart(2)), QString());
}

// An undo step keeps its letters as plain numbers, without the zeros above a letter's last
// nonzero order: every one comes back bit for bit, with its own highest order.
TEST(LetterImage, GivesBackEveryLetterBitForBit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    MAC letters[LetterCount];
    letters[0] = MAC::Zeros(50);
    letters[1] = MAC::Zeros(50).ReplaceHarmonic(1, 230);
    letters[2] = MAC::Zeros(13).ReplaceHarmonic(13, -0.0); // a -0 is no zero to leave out
    letters[3] = MAC::Zeros(50).ReplaceHarmonic(50, nan);
    letters[4] = MAC::Zeros(4).ReplaceHarmonic(0, 7);
    std::vector<MC> full(51);
    for (std::size_t k = 0; k < full.size(); ++k) {
        full[k] = MC(1e-300 * static_cast<double>(k), -1e300 / static_cast<double>(k + 1));
    }
    letters[5] = MAC(full);
    const LetterImage image(letters);
    for (int i = 0; i < LetterCount; ++i) {
        SCOPED_TRACE(i);
        const MAC back = image.Letter(i);
        ASSERT_EQ(back.HighestOrder(), letters[i].HighestOrder());
        for (int k = 0; k <= back.HighestOrder(); ++k) {
            const MC a = back.Harmonic(k);
            const MC b = letters[i].Harmonic(k);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "order " << k;
        }
    }
}

// Snapshots of letters that did not change share one copy of them: at the highest order 50 a
// RUN's letters are 15 x 51 complex numbers, and each step would otherwise keep them twice.
TEST_F(History, StepsShareTheLettersThatStayTheSame) {
    window.SetHighestOrder(50);
    window.SetText(RealPart(1), QStringLiteral("n*230"));
    window.SetText(Relationship(2), QStringLiteral("A*2"));
    ASSERT_TRUE(Step("RUN", [this] { window.RunSheet(); }));
    const SheetSnapshot ran = window.Snapshot();
    history.Type(Comment(1), QStringLiteral("typed"));
    EXPECT_EQ(window.Snapshot().letters.Image(), ran.letters.Image());
    history.Undo();
    history.Undo();
    EXPECT_EQ(window.LetterValue(2).Harmonic(50).Re(), 0);
    history.Redo();
    EXPECT_EQ(window.LetterValue(2).HighestOrder(), 50);
    EXPECT_EQ(window.LetterValue(2).Harmonic(50).Re(), 23000);
    EXPECT_EQ(window.Snapshot().letters.Image(), ran.letters.Image());
}

struct TypingName {
    Field field;
    const char* name;
};

void PrintTo(const TypingName& c, std::ostream* os) {
    *os << c.name;
}

class TypingNames : public testing::TestWithParam<TypingName> {};

TEST_P(TypingNames, SayWhichFieldWasTyped) {
    EXPECT_EQ(TypingStepName(GetParam().field), QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypingNames,
    testing::Values(TypingName{EditRE, "typing in working value a"},
                    TypingName{EditIM, "typing in working value b"},
                    TypingName{EditZ, "typing in the toolbar line"},
                    TypingName{EditLC, "typing in the L,C value"},
                    TypingName{Relationship(3), "typing in row C relationship"},
                    TypingName{RealPart(12), "typing in row L real part"},
                    TypingName{ImaginaryPart(1), "typing in row A imaginary part"},
                    TypingName{Comment(2), "typing in row B comment"}),
    [](const testing::TestParamInfo<TypingName>& info) {
        // Test names may hold only letters, digits and underscores. The common beginning is cut
        // off and every other character replaced, so "typing in the L,C value" becomes
        // "the_L_C_value".
        std::string name = info.param.name;
        name = name.substr(std::string("typing in ").size());
        for (char& c : name) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can have.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

} // namespace
