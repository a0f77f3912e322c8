// Commands as the user starts them: Run, the working value and its choices, Store and Load.

#include "guifixture.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

// All ways to start a run must end in the same results. Each door is a name for the failure
// message and a function that starts the run.
TEST(GuiRun, EveryDoorGivesTheSameSheet) {
    const Door doors[] = {
        {"RUN button", [](Gui& gui) { gui.Click(QStringLiteral("Button4")); }},
        {"Operation > Run", [](Gui& gui) { gui.Action("MeniuRun")->trigger(); }},
        {"F5", [](Gui& gui) { QTest::keyClick(gui.window.get(), Qt::Key_F5); }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        // A new window for each door: with a shared one, the results of the first run would still
        // be there and hide a door that does nothing.
        Gui gui;
        SetUpRunSheet(gui);
        door.open(gui);
        EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("460.0000"));
        EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(2)), QStringLiteral("0.0000"));
        // Row A is input, so the run must leave its text as typed: 230 without decimals and an
        // empty imaginary part, not 230.0000 and 0.0000. The working value stays empty too.
        EXPECT_EQ(gui.Shown(Fields::RealPart(1)), QStringLiteral("230"));
        EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(1)), QString());
        EXPECT_EQ(gui.Shown(Fields::EditRE), QString());
        EXPECT_TRUE(gui.services.errors.isEmpty());
    }
}

// Rows are worked out from the top. B and C come before the faulty relation in D, so they keep
// their new results, 460 and 230, while D shows nothing.
TEST(GuiRun, BadNumberShowsTheErrorBoxAndKeepsRowsAbove) {
    Gui gui;
    SetUpRunSheet(gui);
    gui.Type(Fields::Relationship(3), QStringLiteral("A"));
    gui.Type(Fields::Relationship(4), QStringLiteral("A+B*2"));
    gui.Click(QStringLiteral("Button4"));

    // The count is asserted, not just expected, because the next check reads the first entry of
    // the list.
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].contains(QStringLiteral("B*2")))
        << gui.services.errors[0].toStdString();
    EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("460.0000"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("230.0000"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(4)), QString());
    // The window goes on working.
    gui.Type(Fields::Relationship(4), QStringLiteral("B"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(4)), QStringLiteral("460.0000"));
    // Still the one error of the first run: the corrected sheet must not raise another box.
    EXPECT_EQ(gui.services.errors.size(), 1);
}

TEST(GuiWorkingValue, ChoicesConvertOnlyWhenTheSelectionChanges) {
    Gui gui;
    auto* polar = gui.Find<QRadioButton>(QStringLiteral("RadioButtonMU"));
    auto* rectangular = gui.Find<QRadioButton>(QStringLiteral("RadioButtonAB"));
    EXPECT_TRUE(rectangular->isChecked());
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));

    gui.Click(QStringLiteral("RadioButtonMU"));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5.0000"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("53.1301"));
    EXPECT_TRUE(polar->isChecked());
    EXPECT_EQ(gui.model.SelectedChoice(), Choice::MU);

    // The button is already selected, so nothing may change. A second conversion would take 5 and
    // 53.1301 as a and b and show a modulus of about 53.4.
    gui.Click(QStringLiteral("RadioButtonMU"));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5.0000"));

    // Conjugate selects "(a, b)" first, and the radio buttons follow the model.
    gui.Click(QStringLiteral("Button3"));
    EXPECT_TRUE(rectangular->isChecked());
    EXPECT_FALSE(polar->isChecked());
    // The value goes back to 3 and 4 before the sign of b changes. Without that step the sign
    // would fall on the angle and leave 5 and -53.1301.
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("3.0000"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("-4.0000"));
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

TEST(GuiWorkingValue, LCPanelOpensWithItsChoiceAndClosesAfterItsButton) {
    Gui gui;
    QWidget* panel = gui.Panel("PanelLC");
    EXPECT_FALSE(panel->isVisible());
    gui.Click(QStringLiteral("RadioButtonLC"));
    ASSERT_TRUE(panel->isVisible());
    gui.Type(Fields::EditLC, QStringLiteral("1"));
    gui.Click(QStringLiteral("Button1"));
    // The reactance is 2 * pi * f * L. For L = 1 the expected text is 100 * pi, so f is 50 here;
    // its digits after 314.15927 are those of a single precision number.
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("314.159271240234"));
    EXPECT_FALSE(panel->isVisible());

    // A failure leaves the panel up and shows the error box.
    gui.Click(QStringLiteral("RadioButtonAB"));
    // Choosing (a, b) in between makes this click a change of selection, whatever the button left
    // selected, and so the panel opens again.
    gui.Click(QStringLiteral("RadioButtonLC"));
    gui.Type(Fields::EditLC, QString());
    gui.Click(QStringLiteral("Button2"));
    EXPECT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(panel->isVisible());
}

// Store and Load copy the text as it stands: 3 arrives as 3, not as 3.0000. TransferButtons counts
// from 0, so entry 2 is row C, which Fields calls row 3.
TEST(GuiTransfer, StoreAndLoadButtonsMoveTexts) {
    Gui gui;
    const TFBazaXE::RowButtons& rowC = TFBazaXE::TransferButtons[2];
    const TFBazaXE::RowButtons& rowA = TFBazaXE::TransferButtons[0];
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));
    gui.Click(QString::fromLatin1(rowC.store));
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("3"));
    EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(3)), QStringLiteral("4"));
    // The grid cell is read from the model as well, so a store that changed only the widget would
    // fail here.
    EXPECT_EQ(gui.model.GridCell(0, 3), QStringLiteral("3"));

    gui.Type(Fields::RealPart(1), QStringLiteral("7"));
    // A text that is no number shows that Load does not parse what it copies: x must arrive
    // unchanged and without an error box.
    gui.Type(Fields::ImaginaryPart(1), QStringLiteral("x"));
    gui.Click(QString::fromLatin1(rowA.load));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("7"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("x"));
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

TEST(GuiBinding, TypingWritesTheModelAndCommandsWriteTheWidgets) {
    Gui gui;
    gui.Type(Fields::Comment(5), QStringLiteral("feeder"));
    EXPECT_EQ(gui.model.Text(Fields::Comment(5)), QStringLiteral("feeder"));
    // Here the model is changed directly, with no command or key press, so the widget can only
    // show the text if it follows the model by itself.
    gui.model.SetText(Fields::EditZ, QStringLiteral("note"));
    EXPECT_EQ(gui.Shown(Fields::EditZ), QStringLiteral("note"));
}

TEST(GuiBinding, LongTextsFromAFileShowWhole) {
    // A line edit cuts text at 32767 characters by default; editing such a field would then
    // lose the rest of what the file held.
    Gui gui;
    // Longer than the default limit by 7233 characters, so a field left at that limit would show a
    // shorter text and fail the comparison.
    const QString longText(40000, QLatin1Char('x'));
    gui.model.SetText(Fields::Comment(2), longText);
    EXPECT_EQ(gui.Shown(Fields::Comment(2)), longText);
}

} // namespace

namespace {

// An exception no command expected still shows why, in one box; the window goes on.
TEST(GuiRun, AnUnexpectedFailureShowsItsReason) {
    // Stands for an exception whose reason is an empty text, where the message would otherwise end
    // after its colon.
    struct NoReason : std::exception {
        const char* what() const noexcept override { return ""; }
    };
    const struct {
        const char* name;
        std::function<void()> command;
        const char* shown;
    } cases[] = {
        {"Library", [] { throw std::runtime_error("vector::_M_range_check"); },
         "An unexpected error stopped this: vector::_M_range_check"},
        {"Memory", [] { throw std::bad_alloc(); }, "There is not enough memory to finish this."},
        {"NoWords", [] { throw NoReason(); },
         "An unexpected error stopped this, without a reason."},
    };
    // One window serves all the cases, so each later one also shows that the window outlived the
    // failure before it. The errors are cleared each time to count only the box of the current
    // case.
    Gui gui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gui.services.errors.clear();
        // RunCommand must catch what the command throws and report it by returning false. An
        // exception that got past it would end the test here.
        EXPECT_FALSE(gui.window->RunCommand(c.command));
        ASSERT_EQ(gui.services.errors.size(), 1);
        EXPECT_EQ(gui.services.errors[0], QString::fromUtf8(c.shown));
    }
    // The counterpart: a command that throws nothing returns true, even after three failures in
    // the same window.
    EXPECT_TRUE(gui.window->RunCommand([] {}));
}

} // namespace
