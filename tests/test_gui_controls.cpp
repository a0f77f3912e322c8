// The table of controls, walked: every control it names exists in the window, and clicking it
// (a menu item: triggering it) does what its handler does.

#include "app/commands/controltable.h"
#include "app/widgets/mainwindow.h"
#include "scripteddesktop.h"
#include "sheet/letterstore.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One constant serves both ends: Gui hands it to the model and the AsistentMeniu case expects
// exactly this address among the opened URLs.
const QString HelpAddress = QStringLiteral("https://example.org/help.html");

// Members are destroyed in reverse order, so the window, which is built from the model and the
// services, goes before both of them.
struct Gui {
    Gui() : model(NumberLocale::English()) {
        // Dialogs are cancelled; a sheet with changes is discarded when asked.
        services.unscriptedFails = false;
        // One answer is enough, since New and Open ask a single question about the 3 and 4 entered
        // below.
        services.saveChangesAnswers = {DesktopServices::SaveChoice::Discard};
        WebAddresses addresses;
        addresses.help = HelpAddress;
        model.SetWebAddresses(addresses);
        window = std::make_unique<MainWindow>(model, services, Preferences::ReadSnapshot());
        window->show();
        window->activateWindow();
        // EXPECT is used because a fatal ASSERT returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // 3 and 4 give results that are easy to recognise: the modulus is 5, the conjugate has -4,
        // and 3 with a power factor of 0.8 gives a real part of 2.4.
        model.SetText(Fields::EditRE, QStringLiteral("3"));
        model.SetText(Fields::EditIM, QStringLiteral("4"));
    }

    QString Text(Field field) const { return model.Text(field); }
    // The Undo item's text names the last step, so it tells which command ran even where two
    // commands could leave the same fields.
    QString UndoText() const { return window->findChild<QAction*>(QStringLiteral("Undo"))->text(); }

    ScriptedServices services;
    TFBazaXE model;
    std::unique_ptr<MainWindow> window;
};

// One control: what the sheet holds before the click, and what shows that it reached its
// command.
struct Case {
    // This is the object name Press looks up and also the name of the parameterised test, so it
    // must be unique and hold nothing but letters, digits and underscores.
    std::string control;
    // Runs after Gui has entered 3 and 4 and before the click, so it can replace those values.
    std::function<void(Gui&)> setUp;
    std::function<void(Gui&)> check;
};

// The test name and ctest show the control's name, not the case's bytes.
void PrintTo(const Case& entry, std::ostream* out) {
    *out << entry.control;
}

void Nothing(Gui&) {}

// The choice comes first because Press requires a visible button. With 1 in EditLC the inductive
// result starts with 314.159 and the capacitive one with -0.00318, its negative reciprocal.
void SelectLC(Gui& gui) {
    gui.model.SelectChoice(Choice::LC);
    gui.model.SetText(Fields::EditLC, QStringLiteral("1"));
}

// A is 230, so A*2 in row B gives 460, written with four decimals.
void ChecksRun(Gui& gui) {
    EXPECT_EQ(gui.Text(Fields::RealPart(2)), QStringLiteral("460.0000"));
    EXPECT_EQ(gui.UndoText(), QStringLiteral("Undo RUN"));
}

void SetUpRun(Gui& gui) {
    gui.model.SetText(Fields::RealPart(1), QStringLiteral("230"));
    gui.model.SetText(Fields::Relationship(2), QStringLiteral("A*2"));
}

void ChecksConjugate(Gui& gui) {
    EXPECT_EQ(gui.Text(Fields::EditIM), QStringLiteral("-4.0000"));
    EXPECT_EQ(gui.UndoText(), QStringLiteral("Undo Conjugate"));
}

// The changed sheet causes one question, answered with Discard. An empty EditRE shows that the
// sheet was cleared, and the undo text that New can itself be undone.
void ChecksNew(Gui& gui) {
    EXPECT_EQ(gui.services.questions.size(), 1);
    EXPECT_TRUE(gui.services.openDialogs.empty());
    EXPECT_EQ(gui.Text(Fields::EditRE), QString());
    EXPECT_EQ(gui.UndoText(), QStringLiteral("Undo New"));
}

// The dialog is cancelled, so reaching it is all that can be checked here.
void ChecksOpen(Gui& gui) {
    EXPECT_EQ(gui.services.questions.size(), 1);
    EXPECT_EQ(gui.services.openDialogs.size(), 1u);
}

void ChecksSaveAs(Gui& gui) {
    EXPECT_TRUE(gui.services.questions.isEmpty());
    EXPECT_EQ(gui.services.saveDialogs.size(), 1u);
}

void ChecksPrint(Gui& gui) {
    EXPECT_EQ(gui.services.printed, 1);
}

void ChecksChoice(Gui& gui, Choice choice, const QString& step) {
    EXPECT_EQ(gui.model.SelectedChoice(), choice);
    EXPECT_EQ(gui.UndoText(), QStringLiteral("Undo ") + step);
}

std::vector<Case> Cases() {
    // A command with two controls has two entries sharing one check. A control added to Controls()
    // needs an entry here too, or the last test of the file fails.
    std::vector<Case> cases{
        {"Nou", Nothing, ChecksNew},
        {"SpeedButtonNOU2", Nothing, ChecksNew},
        {"Deschide", Nothing, ChecksOpen},
        {"SpeedButtonDeschide", Nothing, ChecksOpen},
        {"SalvareCa", Nothing, ChecksSaveAs},
        {"SpeedButtonSalvare", Nothing, ChecksSaveAs},
        // Without a file of its own, Save is Save as.
        {"Salvare", Nothing, ChecksSaveAs},
        {"SpeedButtonSalvareFisier", Nothing, ChecksSaveAs},
        {"Tipar", Nothing, ChecksPrint},
        {"SpeedButton1", Nothing, ChecksPrint},
        {"MeniuRun", SetUpRun, ChecksRun},
        {"Button4", SetUpRun, ChecksRun},
        {"MeniuConjugate", Nothing, ChecksConjugate},
        {"Button3", Nothing, ChecksConjugate},
        {"AsistentMeniu", Nothing,
         [](Gui& gui) { EXPECT_EQ(gui.services.urls, QStringList{HelpAddress}); }},
        {"DespreMeniu", Nothing,
         [](Gui& gui) { EXPECT_TRUE(gui.model.PanelVisible(Panel::Despre)); }},
        {"Button5", [](Gui& gui) { gui.model.ShowAbout(); },
         [](Gui& gui) { EXPECT_FALSE(gui.model.PanelVisible(Panel::Despre)); }},
        {"RadioButtonAB", [](Gui& gui) { gui.model.SelectChoice(Choice::MU); },
         [](Gui& gui) { ChecksChoice(gui, Choice::AB, QStringLiteral("conversion to (a, b)")); }},
        {"RadioButtonMU", Nothing,
         [](Gui& gui) {
             // The modulus of 3 + j4 is the square root of 9 + 16, which is 5.
             ChecksChoice(gui, Choice::MU, QStringLiteral("conversion to (module, angle)"));
             EXPECT_EQ(gui.Text(Fields::EditRE), QStringLiteral("5.0000"));
         }},
        {"RadioButtonMcosFi",
         [](Gui& gui) { gui.model.SetText(Fields::EditIM, QStringLiteral("0.8")); },
         [](Gui& gui) {
             // With modulus 3 and cosFi 0.8 the real part is 3 * 0.8 = 2.4.
             ChecksChoice(gui, Choice::McosFi,
                          QStringLiteral("conversion (module, cosFi)-->(a, b)"));
             EXPECT_EQ(gui.Text(Fields::EditRE), QStringLiteral("2.4000"));
         }},
        {"RadioButtonLC", Nothing,
         [](Gui& gui) {
             ChecksChoice(gui, Choice::LC, QStringLiteral("choice L,C->Z"));
             EXPECT_TRUE(gui.model.PanelVisible(Panel::LC));
         }},
        {"Button1", SelectLC,
         [](Gui& gui) {
             EXPECT_TRUE(gui.Text(Fields::EditIM).startsWith(QStringLiteral("314.159")));
             EXPECT_EQ(gui.UndoText(), QStringLiteral("Undo inductive reactance"));
         }},
        {"Button2", SelectLC,
         [](Gui& gui) {
             EXPECT_TRUE(gui.Text(Fields::EditIM).startsWith(QStringLiteral("-0.00318")));
             EXPECT_EQ(gui.UndoText(), QStringLiteral("Undo capacitive reactance"));
         }},
    };
    // Rows count from 1 and TransferButtons from 0, hence the row - 1.
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        const TFBazaXE::RowButtons& names = TFBazaXE::TransferButtons[row - 1];
        const QString letter(QLatin1Char(Fields::RowLetter(row)));
        // Row and letter are captured by value, because the check runs long after the loop has
        // ended. The text stays "3", not "3.0000": a transfer copies it as typed.
        cases.push_back({names.store, Nothing, [row, letter](Gui& gui) {
                             EXPECT_EQ(gui.Text(Fields::RealPart(row)), QStringLiteral("3"));
                             EXPECT_EQ(gui.Text(Fields::ImaginaryPart(row)), QStringLiteral("4"));
                             EXPECT_EQ(gui.UndoText(), QStringLiteral("Undo << row ") + letter);
                         }});
        // 7 and 8 differ from the 3 and 4 already in the working value, so a button that does
        // nothing fails the check.
        cases.push_back({names.load,
                         [row](Gui& gui) {
                             gui.model.SetText(Fields::RealPart(row), QStringLiteral("7"));
                             gui.model.SetText(Fields::ImaginaryPart(row), QStringLiteral("8"));
                         },
                         [letter](Gui& gui) {
                             EXPECT_EQ(gui.Text(Fields::EditRE), QStringLiteral("7"));
                             EXPECT_EQ(gui.Text(Fields::EditIM), QStringLiteral("8"));
                             EXPECT_EQ(gui.UndoText(), QStringLiteral("Undo >> row ") + letter);
                         }});
    }
    return cases;
}

// Clicks a button as the user does, near its left edge (a radio button takes clicks on its
// circle and caption only); triggers a menu item.
void Press(Gui& gui, const QString& name) {
    if (auto* action = gui.window->findChild<QAction*>(name)) {
        action->trigger();
        return;
    }
    auto* button = gui.window->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isVisible()) << name.toStdString();
    // The click lands 8 pixels in, or in the middle of a button narrower than 16: a width of 12
    // gives 6.
    const QPoint point(std::min(8, button->width() / 2), button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, point);
}

class GuiControl : public testing::TestWithParam<Case> {};

TEST_P(GuiControl, ReachesItsCommand) {
    const Case& entry = GetParam();
    Gui gui;
    entry.setUp(gui);
    Press(gui, QString::fromStdString(entry.control));
    entry.check(gui);
    EXPECT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join(u'\n').toStdString();
}

// Cases() is evaluated while the tests are being registered, before one has run, so it must do no
// more than build names and functions; the windows come later, inside the test body.
INSTANTIATE_TEST_SUITE_P(Table, GuiControl, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return info.param.control;
                         });

// The parameterised test goes from the cases to the window; this one goes from Controls() to both,
// so it catches a control that has no case.
TEST(GuiControlTable, EveryControlExistsAndIsClickedAbove) {
    Gui gui;
    const std::vector<Case> cases = Cases();
    for (const Control& control : Controls()) {
        SCOPED_TRACE(control.name.toStdString());
        QObject* found = gui.window->findChild<QAction*>(control.name);
        if (found == nullptr) {
            found = gui.window->findChild<QAbstractButton*>(control.name);
        }
        EXPECT_NE(found, nullptr);
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const Case& entry) {
            return entry.control == control.name.toStdString();
        }));
    }
}

} // namespace
