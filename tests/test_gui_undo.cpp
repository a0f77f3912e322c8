// Undo and Redo of every kind of command and of typing.

#include "guifixture.h"
#include "window/fields.h"
#include "window/sheetsnapshot.h"
#include "window/tfbazaxe.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Undo and Redo. Each kind of command is one step that undo takes back whole (every field, the
// choice, the grid, the image and the letter values) and redo does again.
struct UndoCase {
    // Becomes the test's name suffix in gtest, so each entry needs a unique one made of letters,
    // digits or underscores.
    const char* name;
    void (*setUp)(Gui& gui);
    void (*command)(Gui& gui);
    // Compared as a whole with the menu text after "Undo " and "Redo ", so a change of wording in
    // the window must be repeated here.
    const char* step; // as the Edit menu names it
    int errors = 0;   // a failed command is a step too, for what it wrote
};

// gtest finds this by argument-dependent lookup and prints the case's name on a failure instead of
// the raw bytes of the struct.
void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.name;
}

// Both parts are nonzero and differ from the modulus: 3 and 4 give modulus 5, so a conversion or a
// conjugate has something to change. A command that left the sheet as it was would fail the test's
// ASSERT_FALSE.
void SetWorkingValue(Gui& gui) {
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));
}

void ChooseLC(Gui& gui) {
    gui.Click(QStringLiteral("RadioButtonLC"));
    gui.Type(Fields::EditLC, QStringLiteral("0.1"));
}

// The folder of the Open case; made once, lives as long as the test program.
QString SheetToOpen() {
    // A function-local static: the folder is made on the first call and removed at program exit,
    // so the returned path stays usable after this function ends.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("open.mc"));
    QFile file(path);
    // A failed open is not reported here; the path is returned all the same. On success the QFile
    // closes as the function returns, so the bytes are on disk before the window reads them.
    if (file.open(QIODevice::WriteOnly)) {
        file.write("1\r\n2\r\nfree line\r\n");
    }
    return path;
}

const UndoCase UndoCases[] = {
    {"Run", SetUpRunSheet, [](Gui& gui) { gui.Click(QStringLiteral("Button4")); }, "RUN"},
    {"RunStoppedByAnError",
     [](Gui& gui) {
         SetUpRunSheet(gui);
         // Replaces the relationship of row 3 with one that RUN reports as an error, hence the
         // count of 1 at the end of this entry. The stopped RUN must still change the snapshot to
         // count as a step.
         gui.Type(Fields::Relationship(3), QStringLiteral("A+B*2"));
     },
     [](Gui& gui) { gui.Action("MeniuRun")->trigger(); }, "RUN", 1},
    {"Conjugate", SetWorkingValue, [](Gui& gui) { gui.Click(QStringLiteral("Button3")); },
     "Conjugate"},
    {"ToPolar", SetWorkingValue, [](Gui& gui) { gui.Click(QStringLiteral("RadioButtonMU")); },
     "conversion to (module, angle)"},
    {"ToRectangular",
     [](Gui& gui) {
         SetWorkingValue(gui);
         // Leaves the polar choice selected, so the command that follows is a real change of
         // choice and undo has to bring this one back.
         gui.Click(QStringLiteral("RadioButtonMU"));
     },
     [](Gui& gui) { gui.Click(QStringLiteral("RadioButtonAB")); }, "conversion to (a, b)"},
    {"FromModulusAndPowerFactor",
     [](Gui& gui) {
         // Read as modulus 10 and power factor 0.8, which makes a = 10 * 0.8 = 8; the second
         // number has to stay within the range of a cosine.
         gui.Type(Fields::EditRE, QStringLiteral("10"));
         gui.Type(Fields::EditIM, QStringLiteral("0.8"));
     },
     [](Gui& gui) { gui.Click(QStringLiteral("RadioButtonMcosFi")); },
     "conversion (module, cosFi)-->(a, b)"},
    {"ChoiceLC", SetWorkingValue, [](Gui& gui) { gui.Click(QStringLiteral("RadioButtonLC")); },
     "choice L,C->Z"},
    {"InductiveReactance", ChooseLC, [](Gui& gui) { gui.Click(QStringLiteral("Button1")); },
     "inductive reactance"},
    {"CapacitiveReactance", ChooseLC, [](Gui& gui) { gui.Click(QStringLiteral("Button2")); },
     "capacitive reactance"},
    {"StoreIntoRowC", SetWorkingValue, [](Gui& gui) { gui.Click(QStringLiteral("BitBtn8")); },
     "<< row C"},
    {"LoadFromRowC",
     [](Gui& gui) {
         gui.Type(Fields::RealPart(3), QStringLiteral("7"));
         gui.Click(QStringLiteral("RadioButtonMU"));
     },
     [](Gui& gui) { gui.Click(QStringLiteral("BitBtn19")); }, ">> row C"},
    {"New",
     [](Gui& gui) {
         SetUpRunSheet(gui);
         gui.Click(QStringLiteral("Button4"));
         // The answer is queued before the command, because the edited sheet makes New ask about
         // unsaved changes while the click is still being handled.
         gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
     },
     [](Gui& gui) { gui.Click(QStringLiteral("SpeedButtonNOU2")); }, "New"},
    {"Open",
     [](Gui& gui) {
         SetUpRunSheet(gui);
         gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
         gui.services.openAnswers.push_back(SheetToOpen());
     },
     [](Gui& gui) { gui.Click(QStringLiteral("SpeedButtonDeschide")); }, "Open"},
};

// The window shows what the model holds, radio buttons included.
void ExpectWindowShowsModel(const Gui& gui) {
    for (int i = 0; i < Fields::Count; ++i) {
        // A field without a line edit of its name is skipped, not failed, so this loop can't
        // notice a missing edit.
        if (auto* edit = gui.window->findChild<QLineEdit*>(FieldName(Field{i}))) {
            EXPECT_EQ(edit->text(), gui.model.Text(Field{i})) << FieldName(Field{i}).toStdString();
        }
    }
    const char* buttons[] = {"RadioButtonAB", "RadioButtonMU", "RadioButtonMcosFi",
                             "RadioButtonLC"};
    // The choice's number is used as an index into the array above, so the buttons must stand in
    // the order of the enum's values.
    const int chosen = static_cast<int>(gui.model.SelectedChoice());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gui.Find<QRadioButton>(QString::fromLatin1(buttons[i]))->isChecked(), i == chosen)
            << buttons[i];
    }
    EXPECT_EQ(gui.Panel("PanelLC")->isVisible(), gui.model.PanelVisible(Panel::LC));
}

class GuiUndo : public testing::TestWithParam<UndoCase> {};

TEST_P(GuiUndo, KeysAndMenuTakeTheStepBackAndDoItAgain) {
    const UndoCase& c = GetParam();
    Gui gui;
    c.setUp(gui);
    // Taken after the set-up, whose typing and clicks are steps of their own: a single undo must
    // land here and not go back to the empty sheet.
    const SheetSnapshot before = gui.model.Snapshot();
    c.command(gui);
    // Counts the set-up's errors too, so a set-up that fails also shows up here.
    EXPECT_EQ(gui.services.errors.size(), c.errors);
    const SheetSnapshot after = gui.model.Snapshot();
    // Without a difference, the undo and redo comparisons below would pass even if neither did
    // anything.
    ASSERT_FALSE(after == before);
    QAction* undo = gui.Action("Undo");
    QAction* redo = gui.Action("Redo");
    const QString step = QString::fromLatin1(c.step);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + step);
    EXPECT_FALSE(redo->isEnabled());

    QTest::keyClick(gui.window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(gui.model.Snapshot() == before);
    ExpectWindowShowsModel(gui);
    EXPECT_EQ(redo->text(), QStringLiteral("Redo ") + step);
    EXPECT_TRUE(redo->isEnabled());

    redo->trigger();
    EXPECT_TRUE(gui.model.Snapshot() == after);
    ExpectWindowShowsModel(gui);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + step);

    // The second way round swaps the means: undo by the menu action, redo by the keys, so both are
    // tried in both directions.
    undo->trigger();
    EXPECT_TRUE(gui.model.Snapshot() == before);
    QTest::keyClick(gui.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(gui.model.Snapshot() == after);
    EXPECT_TRUE(gui.services.questions.size() <= 1); // only the command's own question
}

INSTANTIATE_TEST_SUITE_P(Table, GuiUndo, testing::ValuesIn(UndoCases),
                         [](const testing::TestParamInfo<UndoCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(GuiUndoTyping, EachFieldEditIsOneStepAndTheFieldsUndoKeysReachTheSheet) {
    Gui gui;
    QLineEdit* relationship = gui.Edit(Fields::Relationship(3));
    QLineEdit* comment = gui.Edit(Fields::Comment(3));
    relationship->setFocus();
    QTest::keyClicks(relationship, QStringLiteral("A*2"));
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo typing in row C relationship"));
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("load"));
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo typing in row C comment"));
    // RUN between two spells of typing in the same field parts them: "load" and " A" become
    // separate steps, although the focus never leaves the comment.
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo RUN"));
    QTest::keyClicks(comment, QStringLiteral(" A"));
    EXPECT_EQ(gui.Shown(Fields::Comment(3)), QStringLiteral("load A"));

    // Ctrl+Z inside the focused field goes through the sheet's history, step by step.
    const auto keyInComment = [comment](Qt::KeyboardModifiers modifiers) {
        // The key goes to the line edit and not to the window, since QLineEdit has an undo of its
        // own that could otherwise take it.
        QTest::keyClick(comment, Qt::Key_Z, modifiers);
    };
    keyInComment(Qt::ControlModifier);
    EXPECT_EQ(gui.Shown(Fields::Comment(3)), QStringLiteral("load"));
    // A is empty and counts as zero, so A*2 wrote 0.0000 into row C; its presence shows that only
    // the " A" step was taken back.
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("0.0000")); // RUN stays
    keyInComment(Qt::ControlModifier);
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QString());
    keyInComment(Qt::ControlModifier);
    EXPECT_EQ(gui.Shown(Fields::Comment(3)), QString());
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QStringLiteral("A*2"));
    // The fourth undo changes the relationship while the focus is still in the comment: the
    // history belongs to the sheet, not to the focused field.
    keyInComment(Qt::ControlModifier);
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QString());
    EXPECT_FALSE(gui.Action("Undo")->isEnabled());
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo"));
    keyInComment(Qt::ControlModifier); // nothing left: the field keeps its text
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QString());

    // Redo starts with the step undone last, the oldest one, so the relationship returns first and
    // the comment is next in line.
    keyInComment(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QStringLiteral("A*2"));
    EXPECT_EQ(gui.Action("Redo")->text(), QStringLiteral("Redo typing in row C comment"));
    // Typing after an undo starts a new step and drops what could have been redone.
    QTest::keyClicks(comment, QStringLiteral("x"));
    EXPECT_FALSE(gui.Action("Redo")->isEnabled());
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo typing in row C comment"));
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.Shown(Fields::Comment(3)), QString());
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QStringLiteral("A*2"));
}

TEST(GuiUndoTyping, UndoingBackToTheSavedSheetLeavesNothingUnsaved) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Gui gui;
    gui.Type(Fields::Comment(1), QStringLiteral("kept"));
    gui.services.saveAnswers.push_back(folder.filePath(QStringLiteral("saved")));
    gui.Click(QStringLiteral("SpeedButtonSalvare"));
    // Read at once and closed when the lambda returns; a failed open gives an empty array, which
    // the assertion below turns into a stop.
    const QByteArray saved = [&folder] {
        QFile file(folder.filePath(QStringLiteral("saved.mc")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(saved.isEmpty());
    gui.Type(Fields::Comment(2), QStringLiteral("draft"));
    gui.Action("Undo")->trigger();
    // No answer is queued for a save question, and the check after it confirms that none was
    // asked.
    EXPECT_TRUE(gui.window->close()); // no question: the sheet is as saved
    EXPECT_TRUE(gui.services.questions.isEmpty());

    // Undo goes on past the save, and touches no file.
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.Shown(Fields::Comment(1)), QString());
    QFile file(folder.filePath(QStringLiteral("saved.mc")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

TEST(GuiUndoTyping, EditMenuFollowsFileWithUndoAndRedo) {
    Gui gui;
    QStringList titles;
    for (QAction* menu : gui.window->menuBar()->actions()) {
        titles << menu->text();
    }
    // Only the first three titles are compared, so menus after Operation can change without
    // touching this test.
    EXPECT_EQ(titles.mid(0, 3), (QStringList{"&File", "&Edit", "&Operation"}));
    auto* edit = gui.Find<QMenu>(QStringLiteral("EditMenu"));
    EXPECT_EQ(edit->title(), QStringLiteral("&Edit"));
    // Undo and Redo first; Copy sheet after a separator, then the way to the phasor line.
    ASSERT_EQ(edit->actions().size(), 6);
    EXPECT_EQ(edit->actions()[0], gui.Action("Undo"));
    EXPECT_EQ(edit->actions()[1], gui.Action("Redo"));
    EXPECT_TRUE(edit->actions()[2]->isSeparator());
    EXPECT_EQ(edit->actions()[3], gui.Action("CopySheet"));
    EXPECT_TRUE(edit->actions()[4]->isSeparator());
    EXPECT_EQ(edit->actions()[5], gui.Action("GoToPhasorLine"));
    // The bindings are asked of Qt because they differ between platforms; a fixed list would hold
    // on some of them only.
    EXPECT_EQ(gui.Action("Undo")->shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
    EXPECT_EQ(gui.Action("Redo")->shortcuts(), QKeySequence::keyBindings(QKeySequence::Redo));
    EXPECT_FALSE(gui.Action("Undo")->isEnabled());
    EXPECT_FALSE(gui.Action("Redo")->isEnabled());
}

} // namespace
