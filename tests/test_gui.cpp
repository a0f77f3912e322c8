// The desktop window driven as a user drives it: clicks, keys and typing, with every dialog
// answered by a script. Runs on the offscreen platform; no real dialog ever opens.

#include "app/fielddiagnostics.h"
#include "app/mainwindow.h"
#include "app/phasordiagram.h"
#include "app/webaddresssettings.h"
#include "app/windowimage.h"
#include "scripteddesktop.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "window/fields.h"
#include "window/sheetsnapshot.h"
#include "window/tfbazaxe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives a real MainWindow with simulated clicks and keys and checks its widgets against the
// TFBazaXE model behind them. Tests built on Gui queue the answers for coming dialogs in
// ScriptedServices, act, and then read the widgets, the model and the recorded questions, errors
// and opened addresses. An answer must be queued before the action that asks for it. The letter
// values are shared by the whole program, so each Gui resets them before its window is built. The
// recovery tests add a second process that runs a window of its own, and main settles platform and
// locale before the application starts.
const WebAddresses Links{
    QStringLiteral("https://example.org/help.html"), QStringLiteral("https://example.org/"),
    QStringLiteral("https://doi.org/10.1000/182"),   QStringLiteral("10.1000/182"),
    QStringLiteral("https://example.org/maker"),     QStringLiteral("https://example.org/donate"),
};

// One program: model, scripted desktop and the shown, active window.
struct Gui {
    // The order matters: letters are reset and the addresses set before the window is built, so
    // that it starts from zero letters and shows the right links. A test that needs other links
    // passes its own addresses.
    explicit Gui(const WebAddresses& addresses = Links) : model(NumberLocale::English()) {
        ResetLetterStore();
        model.SetWebAddresses(addresses);
        window = std::make_unique<MainWindow>(model, services);
        window->show();
        window->activateWindow(); // shortcuts need the active window
        // EXPECT rather than ASSERT, because ASSERT returns from the function on failure and gtest
        // does not allow that in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Searches the whole widget tree for an object with this name and of type T. A name that
    // belongs to another type counts as not found, and the failure message carries the name.
    template <class T> T* Find(const QString& name) const {
        auto* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Works for fields that have a line edit in the window. Hidden rows and inert fields exist in
    // the model alone, and tests reach those through model.Text.
    QLineEdit* Edit(Field field) const { return Find<QLineEdit>(FieldName(field)); }
    QString Shown(Field field) const { return Edit(field)->text(); }
    // Replaces the field's text by typing, as the user does.
    void Type(Field field, const QString& text) const {
        // Delete on the selected text does the clearing, since keyClicks with an empty string
        // sends no key. So Type with an empty QString empties the field, and on a field already
        // empty it changes nothing. The keys go straight to the widget, whether or not it has the
        // focus.
        QLineEdit* edit = Edit(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Near the left edge: a radio button takes clicks on its circle and caption only.
    void Click(const QString& name) const {
        QAbstractButton* button = Find<QAbstractButton>(name);
        // On a button 100 wide the click lands at x = 8, on one 10 wide at x = 5, so the point
        // stays inside even a very narrow button. The height is halved to hit the middle of the
        // caption line.
        const QPoint point(std::min(8, button->width() / 2), button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, point);
    }
    QAction* Action(const char* name) const { return Find<QAction>(QString::fromLatin1(name)); }
    QWidget* Panel(const char* name) const { return Find<QWidget>(QString::fromLatin1(name)); }

    // The declaration order is needed: the window is built from references to model and services,
    // and members are destroyed in reverse, so the window goes first while both still exist.
    ScriptedServices services;
    TFBazaXE model;
    std::unique_ptr<MainWindow> window;
};

// Every way the user can start one command.
struct Door {
    // The function pointer takes lambdas that capture nothing. A door gets the Gui passed in, so
    // one table can serve a fresh window for each entry. The stale-docks test uses the same type
    // for its list of changes.
    const char* name;
    void (*open)(Gui& gui);
};

// Row A holds a plain value and row B a relationship, so RUN must give B = 230 * 2 = 460. The
// sheet is typed, which also leaves it with unsaved changes and with steps in the undo history.
void SetUpRunSheet(Gui& gui) {
    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*2"));
}

TEST(GuiRun, EveryDoorGivesTheSameSheet) {
    const Door doors[] = {
        {"RUN button", [](Gui& gui) { gui.Click(QStringLiteral("Button4")); }},
        {"Operation > Run", [](Gui& gui) { gui.Action("MeniuRun")->trigger(); }},
        {"F5", [](Gui& gui) { QTest::keyClick(gui.window.get(), Qt::Key_F5); }},
    };
    // Each door gets its own Gui, so a result left by one door cannot make the next one pass.
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        Gui gui;
        SetUpRunSheet(gui);
        door.open(gui);
        EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("460.0000"));
        EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(2)), QStringLiteral("0.0000"));
        // RUN writes the rows that have a relationship. Row A keeps its text as typed, 230 and not
        // 230.0000, its empty imaginary part stays empty, and the working value is not touched.
        EXPECT_EQ(gui.Shown(Fields::RealPart(1)), QStringLiteral("230"));
        EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(1)), QString());
        EXPECT_EQ(gui.Shown(Fields::EditRE), QString());
        EXPECT_TRUE(gui.services.errors.isEmpty());
    }
}

// Rows are evaluated from the top and results are written as they come, so an error in row D
// leaves B = 460 and C = 230 in place. Nothing is rolled back, and D itself stays empty.
TEST(GuiRun, BadNumberShowsTheErrorBoxAndKeepsRowsAbove) {
    Gui gui;
    SetUpRunSheet(gui);
    gui.Type(Fields::Relationship(3), QStringLiteral("A"));
    gui.Type(Fields::Relationship(4), QStringLiteral("A+B*2"));
    gui.Click(QStringLiteral("Button4"));

    ASSERT_EQ(gui.services.errors.size(), 1);
    // The message must quote the part that could not be read, B*2, and not just report a failure.
    EXPECT_TRUE(gui.services.errors[0].contains(QStringLiteral("B*2")))
        << gui.services.errors[0].toStdString();
    EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("460.0000"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("230.0000"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(4)), QString());
    // The window goes on working.
    gui.Type(Fields::Relationship(4), QStringLiteral("B"));
    // With D corrected to B the next RUN fills it with 460. The error count stays at 1, which
    // shows that this second run raised nothing new.
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(4)), QStringLiteral("460.0000"));
    EXPECT_EQ(gui.services.errors.size(), 1);
}

// The working value 3 + 4i has modulus sqrt(9 + 16) = 5 and angle atan(4/3) = 53.1301 degrees.
// Each step starts from the texts the step before it left, so the order of the clicks is part of
// the test.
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

    // A second click on the selected choice must not convert again. Reading 5 and 53.1301 as a and
    // b once more would turn the modulus into about 53.3649.
    gui.Click(QStringLiteral("RadioButtonMU"));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5.0000"));

    // Conjugate selects "(a, b)" first, and the radio buttons follow the model.
    gui.Click(QStringLiteral("Button3"));
    EXPECT_TRUE(rectangular->isChecked());
    EXPECT_FALSE(polar->isChecked());
    // The value goes back from (5, 53.1301) to (3, 4) and then the sign of b is turned, giving (3,
    // -4). Negating b without the conversion would give the angle -53.1301 instead.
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
    // An inductance of 1 gives 2 * pi * 50 = 314.159265 and a bit more. The expected text is the
    // single-precision number nearest to that, written with 15 digits, so a calculation in double
    // precision would fail here.
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("314.159271240234"));
    EXPECT_FALSE(panel->isVisible());

    // A failure leaves the panel up and shows the error box.
    gui.Click(QStringLiteral("RadioButtonAB"));
    gui.Click(QStringLiteral("RadioButtonLC"));
    // An empty value cannot be turned into a reactance. The panel must stay open so that the user
    // can correct it on the spot.
    gui.Type(Fields::EditLC, QString());
    gui.Click(QStringLiteral("Button2"));
    EXPECT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(panel->isVisible());
}

// The store and load buttons copy the texts as they stand: 3 arrives as 3, not 3.0000, and the
// letter x passes through without an error because nothing is read as a number here.
TEST(GuiTransfer, StoreAndLoadButtonsMoveTexts) {
    Gui gui;
    // The button table counts rows from 0 while the Fields functions count from 1, so entry 2
    // belongs to row C, which is RealPart(3).
    const TFBazaXE::RowButtons& rowC = TFBazaXE::TransferButtons[2];
    const TFBazaXE::RowButtons& rowA = TFBazaXE::TransferButtons[0];
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));
    gui.Click(QString::fromLatin1(rowC.store));
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("3"));
    EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(3)), QStringLiteral("4"));
    // The grid in the model must get the text too, not just the line edit.
    EXPECT_EQ(gui.model.GridCell(0, 3), QStringLiteral("3"));

    gui.Type(Fields::RealPart(1), QStringLiteral("7"));
    gui.Type(Fields::ImaginaryPart(1), QStringLiteral("x"));
    gui.Click(QString::fromLatin1(rowA.load));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("7"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("x"));
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

// Checks both directions of the binding: keys typed into a widget reach the model, and a text set
// in the model reaches the widget.
TEST(GuiBinding, TypingWritesTheModelAndCommandsWriteTheWidgets) {
    Gui gui;
    gui.Type(Fields::Comment(5), QStringLiteral("feeder"));
    EXPECT_EQ(gui.model.Text(Fields::Comment(5)), QStringLiteral("feeder"));
    gui.model.SetText(Fields::EditZ, QStringLiteral("note"));
    EXPECT_EQ(gui.Shown(Fields::EditZ), QStringLiteral("note"));
}

TEST(GuiBinding, LongTextsFromAFileShowWhole) {
    // A line edit cuts text at 32767 characters by default; editing such a field would then
    // lose the rest of what the file held.
    Gui gui;
    // 40000 characters lie clearly above the limit of 32767, so a field left at the default would
    // show a shorter text and the comparison would fail.
    const QString longText(40000, QLatin1Char('x'));
    gui.model.SetText(Fields::Comment(2), longText);
    EXPECT_EQ(gui.Shown(Fields::Comment(2)), longText);
}

TEST(GuiHelp, F1OpensTheHelpAddressAndF2ShowsAbout) {
    Gui gui;
    QTest::keyClick(gui.window.get(), Qt::Key_F1);
    EXPECT_EQ(gui.services.urls, QStringList{Links.help});

    QWidget* about = gui.Panel("PanelDespre");
    EXPECT_FALSE(about->isVisible());
    // The key goes to a cell and not to the window: the shortcut must also work while the user is
    // editing. F1 above covers the case of the window itself.
    QTest::keyClick(gui.Edit(Fields::RealPart(7)), Qt::Key_F2);
    EXPECT_TRUE(about->isVisible());
    // The About panel has to cover the whole central widget, so that the sheet underneath cannot
    // be seen or clicked.
    EXPECT_EQ(about->geometry(), gui.window->centralWidget()->rect());
}

TEST(GuiAbout, LinksOpenTheirPagesAndOnlyCloseHidesThePanel) {
    Gui gui;
    gui.Action("DespreMeniu")->trigger();
    QWidget* about = gui.Panel("PanelDespre");
    ASSERT_TRUE(about->isVisible());

    // The point (4, 4) lies near the corner of the panel, away from the links and the Close
    // button. The click must neither hide the panel nor open a page.
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(4, 4)); // the background
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(gui.services.urls.isEmpty());

    // Two labels, ProductLogo and ProductAddress, lead to the same page, so the table has five
    // links but four addresses.
    const struct {
        const char* link;
        QString address;
    } links[] = {
        {"MakerLogo", Links.maker},        {"ProductLogo", Links.product},
        {"ProductAddress", Links.product}, {"PublicationAddress", Links.publication},
        {"Donate", Links.donation},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.link);
        auto* label = gui.Find<QLabel>(QString::fromLatin1(link.link));
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        // Cleared before each click so that the comparison sees the addresses opened by this label
        // alone. It proves one click opens one page.
        gui.services.urls.clear();
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(gui.services.urls, QStringList{link.address});
        EXPECT_TRUE(about->isVisible());
    }
    // The label shows the short form of the publication address, while the click opens the full
    // one. WebAddresses carries both.
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("PublicationAddress"))->text(),
              QStringLiteral("10.1000/182"));
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("PublicationSentence"))->isVisible());
    EXPECT_EQ(gui.Find<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(),
              QStringLiteral("Quenvar program is fully for free.\nAlso, any support is welcome. "));

    gui.Click(QStringLiteral("Button5"));
    EXPECT_FALSE(about->isVisible());
    // The window and the model must agree that the panel is closed, as later commands read the
    // state from the model.
    EXPECT_FALSE(gui.model.PanelVisible(Panel::Despre));
}

// A default WebAddresses holds empty strings. Labels that exist only as links are hidden then,
// while ProductLogo is checked just for its cursor: without an address it must not look clickable.
TEST(GuiAbout, EmptyAddressesShowNoLinks) {
    Gui gui{WebAddresses{}};
    gui.Action("DespreMeniu")->trigger();
    for (const char* link :
         {"MakerLogo", "ProductAddress", "PublicationAddress", "PublicationSentence", "Donate"}) {
        EXPECT_FALSE(gui.Find<QLabel>(QString::fromLatin1(link))->isVisible()) << link;
    }
    EXPECT_NE(gui.Find<QLabel>(QStringLiteral("ProductLogo"))->cursor().shape(),
              Qt::PointingHandCursor);
}

// New, Open and closing the window ask about unsaved changes, and only then.
struct DiscardCase {
    // One row of a table shared by the New, Open and Close tests, which differ only in how they
    // change the sheet and in what going on means. The answer does double duty: it is queued for
    // the dialog, and its presence tells that exactly one question is expected.
    const char* name;
    bool changed;
    std::optional<DesktopServices::SaveChoice> answer; // none: no question expected
    // Whether the command carries on after the question. With no question it does so at once;
    // Cancel is the one answer in the table that stops it.
    bool goesOn;
};

const DiscardCase DiscardCases[] = {
    {"unchanged sheet: no question", false, std::nullopt, true},
    {"changed, discard", true, DesktopServices::SaveChoice::Discard, true},
    {"changed, cancel", true, DesktopServices::SaveChoice::Cancel, false},
};

TEST(GuiFiles, NewAsksOnlyAboutUnsavedChanges) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        // The unchanged row types an empty text into an empty field, which must not count as a
        // change.
        gui.Type(Fields::RealPart(1), row.changed ? QStringLiteral("230") : QString());
        if (row.answer) {
            gui.services.saveChangesAnswers.push_back(*row.answer);
        }
        gui.Click(QStringLiteral("SpeedButtonNOU2"));
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
        // The cell is empty if New went through or if nothing was ever typed. Only the Cancel row
        // keeps its 230: there goesOn is false and changed is true, so the expected value is
        // false.
        EXPECT_EQ(gui.Shown(Fields::RealPart(1)).isEmpty(), row.goesOn || !row.changed);
    }
}

TEST(GuiFiles, OpenAsksOnlyAboutUnsavedChanges) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        if (row.changed) {
            gui.Type(Fields::EditZ, QStringLiteral("draft"));
        }
        if (row.answer) {
            gui.services.saveChangesAnswers.push_back(*row.answer);
        }
        // The open dialog is reached only if the user did not cancel the question before it, so an
        // answer is queued for those rows alone.
        if (row.goesOn) {
            gui.services.openAnswers.push_back(std::nullopt); // then cancels the dialog
        }
        gui.Action("Deschide")->trigger();
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
        // An empty queue shows that the dialog really came up and took its answer. In the Cancel
        // row nothing was queued.
        EXPECT_TRUE(gui.services.openAnswers.empty());
    }
}

TEST(GuiFiles, CloseAsksOnlyAboutUnsavedChanges) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        if (row.changed) {
            gui.Type(Fields::Comment(1), QStringLiteral("draft"));
        }
        if (row.answer) {
            gui.services.saveChangesAnswers.push_back(*row.answer);
        }
        // QWidget::close returns false when the window refuses the close event, which is how
        // Cancel shows itself here. The window must then still be visible.
        EXPECT_EQ(gui.window->close(), row.goesOn);
        EXPECT_EQ(gui.window->isVisible(), !row.goesOn);
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
    }
}

// Follows one sheet through save, New and open. The answers are queued one at a time, each just
// before the button that needs it.
TEST(GuiFiles, SaveNewOpenRoundTripThroughTheToolbar) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The path is given without an extension on purpose: saving has to add .mc, and the checks
    // below look for the file under that longer name.
    const QString path = folder.filePath(QStringLiteral("circuit"));
    Gui gui;
    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*2"));
    gui.services.saveAnswers.push_back(path);
    gui.Click(QStringLiteral("SpeedButtonSalvare"));
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".mc")));

    gui.Click(QStringLiteral("SpeedButtonNOU2"));
    // New must have emptied the sheet, otherwise the texts found after opening could simply be the
    // old ones.
    EXPECT_EQ(gui.Shown(Fields::Relationship(2)), QString());
    EXPECT_TRUE(gui.services.questions.isEmpty()); // saved just before

    gui.services.openAnswers.push_back(path + QStringLiteral(".mc"));
    gui.Click(QStringLiteral("SpeedButtonDeschide"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(1)), QStringLiteral("230"));
    EXPECT_EQ(gui.Shown(Fields::Relationship(2)), QStringLiteral("A*2"));
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

TEST(GuiFiles, UnreadableFileShowsTheErrorBox) {
    Gui gui;
    // Calls OpenSheet with a path directly, so no dialog takes part. The folder does not exist, so
    // the file cannot be read and exactly one error box must report it.
    gui.window->OpenSheet(QStringLiteral("/nonexistent/folder/sheet.mc"));
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_FALSE(gui.services.errors[0].isEmpty());
}

// The toolbar button and the menu item each add one to the printed count, hence 2. The missing
// printer is switched on only afterwards, so the single error belongs to the third attempt.
TEST(GuiPrint, BothDoorsPrintAndAMissingPrinterShowsTheErrorBox) {
    Gui gui;
    gui.Click(QStringLiteral("SpeedButton1"));
    gui.Action("Tipar")->trigger();
    EXPECT_EQ(gui.services.printed, 2);
    EXPECT_TRUE(gui.services.errors.isEmpty());

    gui.services.printerMissing = true;
    gui.Action("Tipar")->trigger();
    EXPECT_EQ(gui.services.errors, QStringList{QStringLiteral("No printer is available.")});
}

TEST(GuiPrint, WindowImageRendersOntoAPage) {
    Gui gui;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner block ends the life of the writer before the buffer is read. A PDF is complete
        // only when its writer has finished, and its closing part would otherwise be missing.
        QPdfWriter writer(&pdf);
        RenderWindowImage(*gui.window, writer);
    }
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
    // A lower bound on the size, so that a file with little more than a header does not pass for a
    // rendered window.
    EXPECT_GT(pdf.data().size(), 1000);
}

// Walks through all fields of the model and checks that a line edit exists exactly where the user
// should see one, and that it starts empty.
TEST(GuiLayout, EveryShownFieldHasItsWidgetAndHiddenRowsHaveNone) {
    Gui gui;
    for (int i = 0; i < Fields::Count; ++i) {
        const Field field{i};
        const int index = Fields::Index(field);
        // Relationships 13 to 15 lie next to each other in the numbering and the inert fields come
        // last, so two index ranges describe the fields that have no widget. Another numbering of
        // the fields would break this test.
        const bool hiddenRow = (index >= Fields::Index(Fields::Relationship(13)) &&
                                index <= Fields::Index(Fields::Relationship(15))) ||
                               index >= Fields::Index(Fields::Inert(0));
        auto* edit = gui.window->findChild<QLineEdit*>(FieldName(field));
        EXPECT_EQ(edit != nullptr, !hiddenRow) << FieldName(field).toStdString();
        if (edit != nullptr) {
            EXPECT_EQ(edit->text(), QString()) << FieldName(field).toStdString();
        }
    }
    QStringList buttons = {"SpeedButtonNOU2",
                           "SpeedButtonDeschide",
                           "SpeedButtonSalvare",
                           "SpeedButton1",
                           "Button1",
                           "Button2",
                           "Button3",
                           "Button4",
                           "Button5",
                           "RadioButtonAB",
                           "RadioButtonMU",
                           "RadioButtonMcosFi",
                           "RadioButtonLC"};
    for (const TFBazaXE::RowButtons& row : TFBazaXE::TransferButtons) {
        buttons << QString::fromLatin1(row.store) << QString::fromLatin1(row.load);
    }
    // Buttons are looked up by object name because the tests click them by name. A renamed button
    // shows up here with its name rather than as a failed click.
    for (const QString& name : buttons) {
        EXPECT_NE(gui.window->findChild<QAbstractButton*>(name), nullptr) << name.toStdString();
    }
    EXPECT_NE(gui.window->findChild<QWidget*>(QStringLiteral("RadioGroup1")), nullptr);
    EXPECT_EQ(gui.window->windowTitle(),
              QStringLiteral("Quenvar - Calculator for Electrical Engineering"));
    EXPECT_FALSE(gui.window->windowIcon().isNull());
}

// The order is read from the actions of the toolbar. A separator has no named widget, so it is
// written as a bar and its place is checked together with the buttons.
TEST(GuiLayout, ToolbarHoldsItsButtonsInOrderWithTheirHints) {
    Gui gui;
    auto* toolBar = gui.window->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    QStringList order;
    for (QAction* action : toolBar->actions()) {
        order << (action->isSeparator() ? QStringLiteral("|")
                                        : toolBar->widgetForAction(action)->objectName());
    }
    EXPECT_EQ(order, (QStringList{"SpeedButtonNOU2", "SpeedButtonDeschide", "SpeedButtonSalvare",
                                  "SpeedButton1", "|", "Button4", "Button3", "|", "EditZ"}));
    EXPECT_EQ(gui.Find<QAbstractButton>(QStringLiteral("Button4"))->text(), QStringLiteral("RUN"));
    EXPECT_EQ(gui.Find<QAbstractButton>(QStringLiteral("Button3"))->text(),
              QStringLiteral("Conjugate"));

    const struct {
        const char* button;
        const char* hint; // nullptr: none
    } hints[] = {
        {"SpeedButton1", nullptr}, // first: a tooltip shown before fades out slowly
        {"SpeedButtonNOU2", "NEW"},
        {"SpeedButtonDeschide", "OPEN..."},
        {"SpeedButtonSalvare", "SALVARE..."},
    };
    // The tooltip is asked for by sending the help event by hand. sendEvent delivers it at once,
    // so the text can be read on the next line without a hover delay.
    for (const auto& row : hints) {
        SCOPED_TRACE(row.button);
        auto* button = gui.Find<QAbstractButton>(QString::fromLatin1(row.button));
        EXPECT_FALSE(button->icon().isNull());
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &event);
        if (row.hint != nullptr) {
            EXPECT_EQ(QToolTip::text(), QString::fromLatin1(row.hint));
        } else {
            EXPECT_FALSE(QToolTip::isVisible());
        }
    }
    // Tooltips are global to the application, so the last one is put away before the next test
    // looks at any.
    QToolTip::hideText();
}

TEST(GuiLayout, MenusHoldTheirItemsWithCaptionsAndShortcuts) {
    Gui gui;
    const struct {
        const char* menu;
        const char* title;
        QStringList items;
    } menus[] = {
        {"Fisier", "&File", {"Nou", "Deschide", "SalvareCa", "N1", "Tipar", "ExportPdf"}},
        {"Operare", "&Operation", {"MeniuRun", "MeniuConjugate"}},
        {"Ajuror", "&Help", {"AsistentMeniu", "DespreMeniu"}},
    };
    // Object names are compared rather than captions, so the order of the items is checked apart
    // from their wording. Captions, shortcuts and icons follow in the second table.
    for (const auto& menu : menus) {
        auto* widget = gui.Find<QMenu>(QString::fromLatin1(menu.menu));
        EXPECT_EQ(widget->title(), QString::fromLatin1(menu.title));
        QStringList items;
        for (QAction* action : widget->actions()) {
            items << action->objectName();
        }
        EXPECT_EQ(items, menu.items) << menu.menu;
    }
    const struct {
        const char* action;
        const char* text;
        QString shortcuts;
        bool icon;
    } actions[] = {
        {"Nou", "&New", QStringLiteral("Ctrl+N"), true},
        {"Deschide", "Open ...", QStringLiteral("Ctrl+O"), true},
        {"SalvareCa", "Save as...", QStringLiteral("Ctrl+S"), true},
        {"Tipar", "Print", QStringLiteral("Ctrl+P"), true},
        {"ExportPdf", "Export PDF...", QString(), false},
        {"MeniuRun", "Run", QStringLiteral("F5"), false},
        {"MeniuConjugate", "Conjugate", QString(), false},
        {"AsistentMeniu", "Help...", QStringLiteral("F1"), true},
        {"DespreMeniu", "About...", QStringLiteral("F2"), false},
    };
    for (const auto& row : actions) {
        SCOPED_TRACE(row.action);
        QAction* action = gui.Action(row.action);
        EXPECT_EQ(action->text(), QString::fromLatin1(row.text));
        // An action without a shortcut gives an empty string, which equals the QString() in the
        // table, so those rows check that no key was assigned.
        EXPECT_EQ(action->shortcut().toString(), row.shortcuts);
        EXPECT_EQ(!action->icon().isNull(), row.icon);
    }
}

TEST(GuiStartUp, PanelsHiddenAndFirstChoiceSelected) {
    Gui gui;
    EXPECT_FALSE(gui.Panel("PanelLC")->isVisible());
    EXPECT_FALSE(gui.Panel("PanelDespre")->isVisible());
    EXPECT_TRUE(gui.Find<QRadioButton>(QStringLiteral("RadioButtonAB"))->isChecked());
    // An inert field has no widget and is not empty at the start, so the check goes through the
    // model.
    EXPECT_EQ(gui.model.Text(Fields::Inert(0)), QStringLiteral("O*1.79"));
}

// A sheet whose row H comes out as fundamental 230 and third harmonic 23, nothing else:
// (n - 2)(n - 4) keeps orders 1 and 3 only, as 3 and -1; 13 of its square added to it gives
// 120 and 12, which scale to 230 and 23.
void SetUpDistortedSheet(Gui& gui) {
    // Row by row, at orders 1 and 3: A is -1 and 1, B is -3 and -1, C is 3 and -1, D is 9 and 1, E
    // is 117 and 13, F is 120 and 12, G is 10 and 1, H is 230 and 23. At orders 2 and 4 either A
    // or B is 0, so C and all rows built on it are 0 as well.
    const struct {
        Field field;
        const char* text;
    } texts[] = {
        {Fields::RealPart(1), "n-2"},      {Fields::RealPart(2), "n-4"},
        {Fields::Relationship(3), "A*B"},  {Fields::Relationship(4), "C*C"},
        {Fields::Relationship(5), "D*13"}, {Fields::Relationship(6), "E+C"},
        {Fields::Relationship(7), "F/12"}, {Fields::Relationship(8), "G*23"},
    };
    for (const auto& text : texts) {
        // Set through the model instead of typed, so no keys are sent and the focus stays where
        // the test left it.
        gui.model.SetText(text.field, QString::fromLatin1(text.text));
    }
}

TEST(GuiViews, DocksStartShownAtTheRightAndTheViewMenuTogglesThem) {
    Gui gui;
    auto* view = gui.Find<QMenu>(QStringLiteral("Vedere"));
    EXPECT_EQ(view->title(), QStringLiteral("&View"));
    const struct {
        const char* dock;
        const char* title;
    } docks[] = {{"HarmonicsDock", "Harmonics"}, {"PhasorDock", "Phasor diagram"}};
    // ASSERT, because the loop below indexes this list and would read past its end if an entry
    // were missing.
    ASSERT_EQ(view->actions().size(), 2);
    for (std::size_t i = 0; i < std::size(docks); ++i) {
        SCOPED_TRACE(docks[i].dock);
        auto* dock = gui.Find<QDockWidget>(QString::fromLatin1(docks[i].dock));
        EXPECT_EQ(dock->windowTitle(), QString::fromLatin1(docks[i].title));
        EXPECT_TRUE(dock->isVisible());
        EXPECT_EQ(gui.window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        // The menu must hold the dock's own toggle action and not a copy. Qt then keeps its check
        // mark right even when the dock is closed with its own button.
        EXPECT_EQ(view->actions()[static_cast<int>(i)], dock->toggleViewAction());
        dock->toggleViewAction()->trigger();
        EXPECT_FALSE(dock->isVisible());
    }
}

TEST(GuiViews, HarmonicsDockShowsTheFocusedRowAfterRun) {
    Gui gui;
    SetUpDistortedSheet(gui);
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());

    auto* row = gui.Find<QComboBox>(QStringLiteral("HarmonicsRow"));
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    const auto measure = [&gui](const char* name) {
        return gui.Find<QLabel>(QString::fromLatin1(name))->text();
    };
    // Focus on any field of a row selects that row in the dock, so a comment field does as well as
    // a value field. The table rows are addressed by harmonic order: row 1 is the fundamental and
    // row 3 the third.
    gui.Edit(Fields::Comment(8))->setFocus();
    EXPECT_EQ(row->currentText(), QStringLiteral("H"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("230.0000"));
    EXPECT_EQ(table->item(3, 3)->text(), QStringLiteral("23.0000")); // modulus
    EXPECT_EQ(table->item(3, 4)->text(), QStringLiteral("0.0000"));  // angle
    EXPECT_EQ(measure("HarmonicsRms"), QStringLiteral("231.1471"));
    EXPECT_EQ(measure("HarmonicsDistortionRms"), QStringLiteral("23.0000"));
    EXPECT_EQ(measure("HarmonicsThdFundamental"), QStringLiteral("10.0000"));
    EXPECT_EQ(measure("HarmonicsThdRms"), QStringLiteral("9.9504"));

    // Another row's field takes the dock along; the chooser reaches the hidden rows.
    gui.Edit(Fields::RealPart(2))->setFocus();
    EXPECT_EQ(row->currentText(), QStringLiteral("B"));
    // Row B is n - 4, so -3 at order 1. Its modulus is 3 and the minus sign shows up as an angle
    // of 180 degrees.
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("-3.0000"));
    EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("180.0000"));
    // The chooser counts from 0, so index 12 is row M. It has no line edit to focus, and the
    // chooser is the way to reach it. Nothing was entered there, so its RMS value is 0.
    row->setCurrentIndex(12);
    EXPECT_EQ(measure("HarmonicsRms"), QStringLiteral("0.0000"));

    // The next RUN refreshes the letter shown.
    row->setCurrentIndex(7);
    // G is 10 and 1, so a factor of 46 gives 460 and 46, twice the earlier values, and the RMS
    // value doubles to 462.2943. The chooser is not touched again: RUN itself must refresh the
    // dock.
    gui.model.SetText(Fields::Relationship(8), QStringLiteral("G*46"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(measure("HarmonicsRms"), QStringLiteral("462.2943"));
}

// Keeps the order of the arrows, so a comparison checks which letters are drawn and in what order.
QStringList ArrowLabels(const PhasorLayout& layout) {
    QStringList labels;
    for (const PhasorLayout::Arrow& arrow : layout.arrows) {
        labels << arrow.label;
    }
    return labels;
}

TEST(GuiViews, PhasorDiagramDrawsTheLettersOfTheChosenOrderAfterRun) {
    Gui gui;
    gui.Type(Fields::RealPart(1), QStringLiteral("3"));
    gui.Type(Fields::ImaginaryPart(1), QStringLiteral("4"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*a"));
    gui.Type(Fields::Relationship(3), QStringLiteral(" ")); // the zero vector: no arrow
    auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    // Before RUN the letters are still zero, whatever has been typed, so there is nothing to draw.
    // The diagram follows the letter values and not the texts of the sheet.
    EXPECT_TRUE(diagram->CurrentLayout().arrows.empty());

    gui.Click(QStringLiteral("Button4"));
    auto* order = gui.Find<QSpinBox>(QStringLiteral("PhasorOrder"));
    EXPECT_EQ(order->value(), 1);
    for (const int k : {1, 2, 4}) {
        SCOPED_TRACE(k);
        order->setValue(k);
        const PhasorLayout layout = diagram->CurrentLayout();
        // ASSERT, because the loop below takes arrows 0 and 1 by index. Rows left empty and the
        // zero row C must add no label.
        ASSERT_EQ(ArrowLabels(layout), (QStringList{"A", "B"}));
        for (int letter = 0; letter < 2; ++letter) {
            const MC value = LetterValues[letter].Harmonic(k);
            // QLineF::angle measures counter-clockwise although y grows downwards on the screen,
            // so it can be compared with the mathematical angle as it is. A diagram with y turned
            // the wrong way would fail for any arrow that is not horizontal.
            EXPECT_NEAR(layout.arrows[letter].line.angle(), value.ArgumentDeg(), 1e-9);
            // The arrow tip must stay inside the widget, so the scale has to fit the longest arrow
            // at each order.
            EXPECT_TRUE(diagram->rect().contains(layout.arrows[letter].line.p2().toPoint()));
        }
    }
}

// The file content is recognised by its first bytes, so a file with the right name and the wrong
// format is caught. An extension that was typed decides the format in any case of letters, and a
// name without one becomes a .png with the first filter.
TEST(GuiViews, PhasorImageIsSavedAsTheChosenNameSays) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char* chosen;
        const char* written;
        QByteArray start;
    } cases[] = {
        {"plain", "plain.png", "\x89PNG"},
        {"drawing.svg", "drawing.svg", "<?xml"},
        {"upper.PNG", "upper.PNG", "\x89PNG"},
    };
    Gui gui;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.chosen);
        gui.services.saveAnswers.push_back(folder.filePath(QString::fromLatin1(row.chosen)));
        gui.Click(QStringLiteral("SavePhasorImage"));
        QFile file(folder.filePath(QString::fromLatin1(row.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(row.start));
    }
    // A name without extension takes the format picked in the dialog.
    gui.services.chosenFilterIndex = 1;
    gui.services.saveAnswers.push_back(folder.filePath(QStringLiteral("picked")));
    gui.Click(QStringLiteral("SavePhasorImage"));
    QFile picked(folder.filePath(QStringLiteral("picked.svg")));
    ASSERT_TRUE(picked.open(QIODevice::ReadOnly));
    EXPECT_TRUE(picked.readAll().startsWith("<?xml"));
    gui.services.chosenFilterIndex = 0;

    // An extension that stands for neither format must be refused with an error that names the
    // path. No file may be left behind, neither empty nor in another format.
    const QString other = folder.filePath(QStringLiteral("drawing.jpg"));
    gui.services.saveAnswers.push_back(other);
    gui.Click(QStringLiteral("SavePhasorImage"));
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].contains(other)) << gui.services.errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(other));
}

// The live diagnosis comes a moment after typing; this waits for it.
bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 5 * FieldDiagnostics::PauseMs);
}

// The state lives in a dynamic property of the line edit. A property that was never set gives an
// empty string, the same as a field with nothing to report, so callers need not tell the two
// apart.
QString DiagnosticOf(const QLineEdit* edit) {
    return edit->property("diagnostic").toString();
}

// The table pins down how texts are read: operators go from left to right without precedence, so
// A+B*C means (A + B) * C. A warning marks text that RUN still takes but perhaps not as meant; an
// error marks text that stops RUN.
TEST(GuiDiagnostics, FieldsShowWhatRunWillDoWithTheirText) {
    const struct {
        Field field;
        const char* text;
        const char* state;
        const char* reason; // in the tooltip and, with the focus, the status bar
    } cases[] = {
        {Fields::Relationship(4), "A+B*C", "", "Read as: (A + B) \u00D7 C"},
        {Fields::Relationship(2), "2*A", "warning", "'2' is no operand letter"},
        {Fields::Relationship(1), "B", "warning", "'B' is row B, further down"},
        {Fields::Relationship(4), "A+B*2", "error", "'B*2' is not a valid number"},
        {Fields::RealPart(3), "-1.5e-7", "warning", "'.5e-7' is read as one more number"},
        {Fields::ImaginaryPart(3), "2*n", "error", "'2*n' is not a valid number"},
        {Fields::RealPart(5), "n*50", "", "Read as: n \u00D7 50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Gui gui;
        QLineEdit* edit = gui.Edit(c.field);
        // The texts go through fromUtf8 because the expected reasons contain the multiplication
        // sign.
        gui.Type(c.field, QString::fromUtf8(c.text));
        const QString reason = QString::fromUtf8(c.reason);
        // The tooltip is waited for first, as the diagnosis comes with a delay. Once it is there
        // the state can be read without a further wait.
        EXPECT_TRUE(WaitFor([&] { return edit->toolTip().contains(reason); }))
            << edit->toolTip().toStdString();
        EXPECT_EQ(DiagnosticOf(edit), QString::fromUtf8(c.state));

        // The status bar shows the reason only for the field with the focus. Type does not move
        // the focus, so it is set by hand, and moving on to a comment field must clear the message
        // again.
        edit->setFocus();
        EXPECT_TRUE(gui.window->statusBar()->currentMessage().contains(reason));
        gui.Edit(Fields::Comment(1))->setFocus();
        EXPECT_EQ(gui.window->statusBar()->currentMessage(), QString());

        // Emptied, the field says nothing.
        gui.Type(c.field, QString());
        EXPECT_TRUE(WaitFor([&] { return edit->toolTip().isEmpty(); }));
        EXPECT_EQ(DiagnosticOf(edit), QString());
    }
}

// In a row with a relationship RUN does not read the value fields, so a bad text there does no
// harm. Typing the relationship must therefore take the error off a field that itself was not
// edited.
TEST(GuiDiagnostics, ValueFieldsOfARelationshipRowAreNotRead) {
    Gui gui;
    QLineEdit* real = gui.Edit(Fields::RealPart(2));
    gui.Type(Fields::RealPart(2), QStringLiteral("2*n"));
    // The error has to appear first. Without this wait the empty state checked later could be the
    // one from before the scan.
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(real) == QStringLiteral("error"); }));
    gui.Type(Fields::Relationship(2), QStringLiteral("A"));
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(real).isEmpty(); }));
    EXPECT_EQ(real->toolTip(), QString());
}

// The command marks its field by itself, so nothing here waits for the pause. The same message
// must turn up in the error box, the tooltip and the status bar.
TEST(GuiDiagnostics, AFailedCommandFocusesItsFieldUntilItIsEdited) {
    const struct {
        const char* name;
        Field field;
        const char* text;
        const char* command; // the object clicked
        const char* error;
    } cases[] = {
        {"RUN", Fields::Relationship(4), "A+B*2", "Button4",
         "Row D, relationship: 'B*2' is not a valid number"},
        {"RUN on a value row", Fields::ImaginaryPart(2), "n*n*2", "Button4",
         "Row B, imaginary part: 'n*2' is not a valid number"},
        {"Conjugate", Fields::EditIM, "1e40", "Button3", "Working value b: '1e40' is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gui gui;
        QLineEdit* edit = gui.Edit(c.field);
        // Gives the working value a readable part a, so that in the Conjugate case part b is the
        // only thing that can fail. RUN does not read it.
        gui.Type(Fields::EditRE, QStringLiteral("1"));
        gui.Type(c.field, QString::fromUtf8(c.text));
        gui.Click(QString::fromLatin1(c.command));

        EXPECT_EQ(gui.services.errors, QStringList{QString::fromUtf8(c.error)});
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(DiagnosticOf(edit), QStringLiteral("error"));
        EXPECT_TRUE(edit->toolTip().contains(QString::fromUtf8(c.error)));
        EXPECT_TRUE(gui.window->statusBar()->currentMessage().contains(QString::fromUtf8(c.error)));

        // One Backspace turns A+B*2 into A+B*. The old failure must go at the first change, before
        // the new text has been scanned.
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_NE(DiagnosticOf(edit), QStringLiteral("error"));
    }
}

// A*10 is a well-formed text and fails only when it is evaluated: 1e308 * 10 exceeds the largest
// double, about 1.8e308. The later scan of the text finds no fault and must not wipe out what the
// command reported.
TEST(GuiDiagnostics, AnErrorTheScanCannotSeeStaysUntilTheFieldIsEdited) {
    Gui gui;
    QLineEdit* edit = gui.Edit(Fields::Relationship(2));
    gui.Type(Fields::RealPart(1), QStringLiteral("1e308"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*10"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.services.errors, QStringList{QStringLiteral(
                                       "Row B, relationship: The result is not a finite number.")});
    EXPECT_TRUE(edit->hasFocus());
    // The pause passes; the failure stays, though the scan finds nothing in the text.
    QTest::qWait(2 * FieldDiagnostics::PauseMs);
    EXPECT_EQ(DiagnosticOf(edit), QStringLiteral("error"));

    gui.Type(Fields::Relationship(2), QStringLiteral("A*2"));
    // Read without waiting: the edit itself clears the failure. The second check, two pauses
    // later, makes sure that the scan does not bring it back.
    EXPECT_EQ(DiagnosticOf(edit), QString());
    QTest::qWait(2 * FieldDiagnostics::PauseMs);
    EXPECT_EQ(DiagnosticOf(edit), QString());
    EXPECT_TRUE(edit->toolTip().startsWith(QStringLiteral("Read as: A \u00D7 2")));
}

// Whether both docks say that their values are older than the sheet, and grey them.
void ExpectStale(const Gui& gui, bool stale) {
    for (const char* note : {"HarmonicsStaleNote", "PhasorStaleNote"}) {
        auto* label = gui.Find<QLabel>(QString::fromLatin1(note));
        EXPECT_EQ(label->isVisible(), stale) << note;
        if (stale) {
            EXPECT_EQ(label->text(),
                      QStringLiteral("Values of the last RUN; RUN (F5) updates them."));
        }
    }
    EXPECT_EQ(gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"))->isEnabled(), !stale);
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("HarmonicsRms"))->isEnabled(), !stale);
    EXPECT_EQ(gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"))->Greyed(), stale);
}

TEST(GuiViews, DocksSayWhenTheSheetChangedSinceRun) {
    const Door changes[] = {
        {"typing a relationship",
         [](Gui& gui) { gui.Type(Fields::Relationship(3), QStringLiteral("A*2")); }},
        {"typing a value",
         [](Gui& gui) { gui.Type(Fields::ImaginaryPart(1), QStringLiteral("1")); }},
        {"New",
         [](Gui& gui) {
             // The sheet has unsaved changes by then, so New and Open would ask; the answer lets
             // them go on.
             gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
             gui.Click(QStringLiteral("SpeedButtonNOU2"));
         }},
        {"Open",
         [](Gui& gui) {
             gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
             gui.services.openAnswers.push_back(
                 QStringLiteral(QUENVAR_GOLDEN_DIR "/supply-and-harmonics.mc"));
             gui.Click(QStringLiteral("SpeedButtonDeschide"));
         }},
        {"<<",
         [](Gui& gui) {
             gui.Type(Fields::EditRE, QStringLiteral("5"));
             // Entry 0 stores into row A, which RUN reads. Typing into the working value alone
             // would leave the docks up to date.
             gui.Click(QString::fromLatin1(TFBazaXE::TransferButtons[0].store));
         }},
    };
    // Each change is made on a sheet that has just been run, so the stale state can only come from
    // that change. The RUN at the end must clear it again in every case.
    for (const Door& change : changes) {
        SCOPED_TRACE(change.name);
        Gui gui;
        ExpectStale(gui, false); // an empty sheet and zero letters agree
        SetUpRunSheet(gui);
        ExpectStale(gui, true);
        gui.Click(QStringLiteral("Button4"));
        ExpectStale(gui, false);
        // Neither a comment nor the working value is read by RUN.
        gui.Type(Fields::Comment(1), QStringLiteral("source"));
        gui.Type(Fields::EditIM, QStringLiteral("7"));
        ExpectStale(gui, false);

        change.open(gui);
        ExpectStale(gui, true);
        EXPECT_TRUE(gui.services.errors.isEmpty());
        gui.Click(QStringLiteral("Button4"));
        ExpectStale(gui, false);
    }
}

TEST(GuiViews, ARunThatStopsLeavesTheDocksStale) {
    Gui gui;
    // The bad text stands in the very first row, so this RUN computes nothing. The docks must not
    // take the mere attempt for an update.
    gui.Type(Fields::Relationship(1), QStringLiteral("A+B*2"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.services.errors.size(), 1);
    ExpectStale(gui, true);
}

// Row A has the same 1e200 at four orders, so its RMS value is sqrt(4) * 1e200 = 2E200 and its THD
// is sqrt(3) = 173.2051 % of the fundamental. Squaring 1e200 would overflow a double, so the sum
// has to be scaled.
TEST(GuiViews, DocksShowHugeValuesAndNoThdWithoutAFundamental) {
    Gui gui;
    gui.Type(Fields::RealPart(1), QStringLiteral("1e200"));
    gui.Type(Fields::RealPart(2), QStringLiteral("n-1")); // 0 at order 1
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    const auto measure = [&gui](const char* name) {
        return gui.Find<QLabel>(QString::fromLatin1(name));
    };

    gui.Edit(Fields::RealPart(1))->setFocus();
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("1E200"));
    EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(measure("HarmonicsRms")->text(), QStringLiteral("2E200"));
    EXPECT_EQ(measure("HarmonicsThdFundamental")->text(), QStringLiteral("173.2051"));
    auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    // The diagram stands at order 1, where row B is n - 1 = 0. A zero vector has no arrow, so only
    // A is left.
    EXPECT_EQ(ArrowLabels(diagram->CurrentLayout()), QStringList{"A"});

    gui.Edit(Fields::RealPart(2))->setFocus();
    // With a fundamental of 0 the first ratio cannot be formed, so a dash takes its place and a
    // tooltip explains it. The ratio to the RMS value still exists: everything in the row is
    // distortion, so it is 100 %.
    EXPECT_EQ(measure("HarmonicsThdFundamental")->text(), QStringLiteral("—"));
    EXPECT_FALSE(measure("HarmonicsThdFundamental")->toolTip().isEmpty());
    EXPECT_EQ(measure("HarmonicsThdRms")->text(), QStringLiteral("100.0000"));
    EXPECT_TRUE(measure("HarmonicsThdRms")->toolTip().isEmpty());
}

// When the guide cannot be shown, the user gets an ordinary message with the place of the file, so
// that it can be opened by hand. It is not treated as an error, hence the empty error list.
TEST(GuiHelp, WithoutABrowserHelpSaysWhereTheGuideIs) {
    WebAddresses addresses = Links;
    addresses.help = QStringLiteral("file:///usr/share/doc/quenvar/guide.html");
    Gui gui{addresses};
    gui.services.browserMissing = true;
    QTest::keyClick(gui.window.get(), Qt::Key_F1);
    ASSERT_EQ(gui.services.messages.size(), 1);
    EXPECT_TRUE(
        gui.services.messages[0].contains(QStringLiteral("/usr/share/doc/quenvar/guide.html")))
        << gui.services.messages[0].toStdString();
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

TEST(GuiLayout, TheWindowWithBothDocksFitsA1024By640Screen) {
    Gui gui;
    // The larger of the layout's own minimum and any minimum set on the window, taken for width
    // and height separately. It is the smallest size the user can give the window.
    const QSize least = gui.window->minimumSizeHint().expandedTo(gui.window->minimumSize());
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 640);

    // Also with the docks' notes shown and the L,C panel open.
    gui.Type(Fields::Relationship(1), QStringLiteral("B"));
    gui.Click(QStringLiteral("RadioButtonLC"));
    const QSize stale = gui.window->minimumSizeHint().expandedTo(gui.window->minimumSize());
    EXPECT_LE(stale.width(), 1024);
    EXPECT_LE(stale.height(), 640);

    gui.window->resize(1024, 640);
    // The layout is recalculated through events, so they must run before any position is read.
    // Otherwise the rectangles below could still be those of the old size.
    QCoreApplication::processEvents();
    for (const char* dock : {"HarmonicsDock", "PhasorDock"}) {
        EXPECT_TRUE(gui.Find<QWidget>(QString::fromLatin1(dock))->isVisible()) << dock;
    }
    // Every sheet row in view, none under the L,C panel.
    QWidget* panel = gui.Panel("PanelLC");
    ASSERT_TRUE(panel->isVisible());
    // Both rectangles are mapped to window coordinates. Panel and fields may have different
    // parents, and their own geometry could not be compared.
    const QRect panelRect(panel->mapTo(gui.window.get(), QPoint(0, 0)), panel->size());
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        for (const Field field : {Fields::Relationship(row), Fields::Comment(row)}) {
            QLineEdit* edit = gui.Edit(field);
            const QRect rect(edit->mapTo(gui.window.get(), QPoint(0, 0)), edit->size());
            EXPECT_TRUE(gui.window->rect().contains(rect)) << FieldName(field).toStdString();
            EXPECT_FALSE(rect.intersects(panelRect)) << FieldName(field).toStdString();
        }
    }
}

// Hover hints are compared by how they start, so a longer explanation can change without breaking
// the test. Accessible names are compared in full, since screen readers rely on them to tell the
// fields apart.
TEST(GuiLayout, ButtonsAndChoicesExplainThemselves) {
    Gui gui;
    const struct {
        QString widget;
        QString hint; // the start of it
    } hints[] = {
        {QString::fromLatin1(TFBazaXE::TransferButtons[2].store),
         QStringLiteral("Store the working value into row C")},
        {QString::fromLatin1(TFBazaXE::TransferButtons[2].load),
         QStringLiteral("Load row C into the working value")},
        {QString::fromLatin1(TFBazaXE::TransferButtons[11].store),
         QStringLiteral("Store the working value into row L")},
        {QString::fromLatin1(TFBazaXE::TransferButtons[0].load),
         QStringLiteral("Load row A into the working value")},
        {QStringLiteral("Button4"), QStringLiteral("Evaluate the sheet, rows A to O (F5)")},
        {QStringLiteral("Button3"),
         QStringLiteral("Replace the working value by its complex conjugate")},
        {QStringLiteral("RadioButtonAB"), QStringLiteral("Read a as modulus and b as angle")},
        {QStringLiteral("RadioButtonMU"),
         QStringLiteral("Read a and b as real and imaginary parts")},
        {QStringLiteral("RadioButtonMcosFi"),
         QStringLiteral("Read a as modulus and b as power factor")},
        {QStringLiteral("RadioButtonLC"),
         QStringLiteral("Open the panel that turns an inductance")},
        {QStringLiteral("Button1"), QStringLiteral("Write the reactance of the inductance L")},
        {QStringLiteral("Button2"), QStringLiteral("Write the reactance of the capacitance C")},
    };
    for (const auto& row : hints) {
        SCOPED_TRACE(row.widget.toStdString());
        const QString hint = gui.Find<QWidget>(row.widget)->toolTip();
        EXPECT_TRUE(hint.startsWith(row.hint)) << hint.toStdString();
    }
    // Compared whole, unlike the hints above: the hint of a store button must end after the row
    // letter.
    EXPECT_EQ(gui.Find<QWidget>(QString::fromLatin1(TFBazaXE::TransferButtons[2].store))->toolTip(),
              QStringLiteral("Store the working value into row C"));

    const struct {
        Field field;
        const char* name;
    } names[] = {
        {Fields::Relationship(3), "Row C relationship"},
        {Fields::RealPart(3), "Row C real part"},
        {Fields::ImaginaryPart(3), "Row C imaginary part"},
        {Fields::Comment(3), "Row C comment"},
        {Fields::Relationship(12), "Row L relationship"},
        {Fields::EditRE, "Working value a"},
        {Fields::EditIM, "Working value b"},
        {Fields::EditLC, "L,C value"},
        {Fields::EditZ, "Free text"},
    };
    for (const auto& row : names) {
        EXPECT_EQ(gui.Edit(row.field)->accessibleName(), QString::fromLatin1(row.name));
    }
    // Every field a user can reach has a name of its own.
    QStringList seen;
    for (QLineEdit* edit : gui.window->findChildren<QLineEdit*>()) {
        // Spin boxes contain a line edit of their own, which findChildren returns as well. Only
        // those whose name belongs to a sheet field are counted.
        if (FieldFromName(edit->objectName())) {
            EXPECT_FALSE(edit->accessibleName().isEmpty()) << edit->objectName().toStdString();
            EXPECT_FALSE(seen.contains(edit->accessibleName())) << edit->objectName().toStdString();
            seen << edit->accessibleName();
        }
    }
    // Four fields stand outside the rows (EditRE, EditIM, EditLC and EditZ), and each visible row
    // adds a relationship, a real part, an imaginary part and a comment. With rows A to L that
    // makes 4 + 4 * 12 = 52.
    EXPECT_EQ(seen.size(), 4 + 4 * Fields::VisibleRows);
}

TEST(GuiExport, ExportPdfWritesThePrintedImageAndAsksBeforeReplacing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("sheet"));
    const QString written = chosen + QStringLiteral(".pdf");
    // Reads the file anew on each call, so every check sees what is on disk at that moment. A
    // missing file gives an empty array.
    const auto contents = [&written] {
        QFile file(written);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    Gui gui;
    gui.services.saveAnswers.push_back(chosen);
    gui.Action("ExportPdf")->trigger();
    EXPECT_TRUE(contents().startsWith("%PDF"));
    // The file did not exist before, so no question may come up. The later exports meet an
    // existing file and must ask.
    EXPECT_TRUE(gui.services.questions.isEmpty());

    QFile old(written);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing writes the three bytes out. The next export must find a finished file that no one
    // holds open.
    old.close();
    gui.services.saveAnswers.push_back(chosen);
    gui.services.yesNoAnswers.push_back(false);
    gui.Action("ExportPdf")->trigger();
    // The question names the file with the .pdf that export added, not the name as it was chosen.
    // This comparison also checks that it was asked once.
    EXPECT_EQ(gui.services.questions,
              QStringList{QStringLiteral("sheet.pdf already exists. Replace it?")});
    // After No the file must be untouched, byte for byte. Yes, further down, replaces it with a
    // real PDF.
    EXPECT_EQ(contents(), QByteArray("old"));

    gui.services.saveAnswers.push_back(chosen);
    gui.services.yesNoAnswers.push_back(true);
    gui.Action("ExportPdf")->trigger();
    EXPECT_TRUE(contents().startsWith("%PDF"));

    // The folder named missing was never made, so the file cannot be written. Saving does not
    // create folders; it reports the path in the form the platform uses.
    const QString unwritable = folder.filePath(QStringLiteral("missing/sheet.pdf"));
    gui.services.saveAnswers.push_back(unwritable);
    gui.Action("ExportPdf")->trigger();
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].contains(QDir::toNativeSeparators(unwritable)))
        << gui.services.errors[0].toStdString();
}

// The guide is looked for relative to the folder of the program: from bin, the installed copy is
// ../share/doc/quenvar/guide.html. The temporary folder plays the part of the installation prefix.
TEST(GuiHelpAddress, BundledGuidePrefersTheInstalledCopy) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    const QString bin = root.filePath(QStringLiteral("bin"));
    // Nothing installed: the source tree's guide.
    const QString fromSource = BundledGuideAddress(bin);
    EXPECT_TRUE(fromSource.startsWith(QStringLiteral("file:///")));
    EXPECT_TRUE(fromSource.endsWith(QStringLiteral("/docs/guide.html")));

    ASSERT_TRUE(root.mkpath(QStringLiteral("share/doc/quenvar")));
    QFile guide(root.filePath(QStringLiteral("share/doc/quenvar/guide.html")));
    // Opening and closing is enough to create an empty file, as only its existence counts for the
    // choice.
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.close();
    EXPECT_EQ(BundledGuideAddress(bin),
              QUrl::fromLocalFile(QFileInfo(guide).canonicalFilePath()).toString());
}

// Undo and Redo. Each kind of command is one step that undo takes back whole (every field, the
// choice, the grid, the image and the letter values) and redo does again.
struct UndoCase {
    // setUp brings the sheet into the state that undo must restore and command makes the one step
    // under test. Anything that setUp types lies in the history as well, but below that step.
    const char* name;
    void (*setUp)(Gui& gui);
    void (*command)(Gui& gui);
    const char* step; // as the Edit menu names it
    int errors = 0;   // a failed command is a step too, for what it wrote
};

// gtest finds this function by argument type and uses it to print the parameter in its messages.
// Without it the struct would appear as raw bytes.
void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.name;
}

void SetWorkingValue(Gui& gui) {
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));
}

// Typing the 0.1 belongs to the preparation, so that the button click is the only step the
// reactance cases undo.
void ChooseLC(Gui& gui) {
    gui.Click(QStringLiteral("RadioButtonLC"));
    gui.Type(Fields::EditLC, QStringLiteral("0.1"));
}

// The folder of the Open case; made once, lives as long as the test program.
QString SheetToOpen() {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("open.mc"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("1\r\n2\r\nfree line\r\n");
    }
    return path;
}

// The names become parts of test names and so use letters only. The step texts are what the Edit
// menu shows after the word Undo, and each case starts from a window of its own.
const UndoCase UndoCases[] = {
    {"Run", SetUpRunSheet, [](Gui& gui) { gui.Click(QStringLiteral("Button4")); }, "RUN"},
    {"RunStoppedByAnError",
     [](Gui& gui) {
         SetUpRunSheet(gui);
         // Row B is computed before row C stops the run. Its result is what this failed command
         // leaves behind, and so undo has something to take back.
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
         gui.Click(QStringLiteral("RadioButtonMU"));
     },
     [](Gui& gui) { gui.Click(QStringLiteral("RadioButtonAB")); }, "conversion to (a, b)"},
    {"FromModulusAndPowerFactor",
     [](Gui& gui) {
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
         // Typing has left the sheet unsaved, so New asks. The answer is queued here because setUp
         // runs before the command.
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
        if (auto* edit = gui.window->findChild<QLineEdit*>(FieldName(Field{i}))) {
            EXPECT_EQ(edit->text(), gui.model.Text(Field{i})) << FieldName(Field{i}).toStdString();
        }
    }
    const char* buttons[] = {"RadioButtonAB", "RadioButtonMU", "RadioButtonMcosFi",
                             "RadioButtonLC"};
    // The list of buttons must stand in the order of the Choice values, because the number of the
    // choice is used as an index. Exactly one button may be checked.
    const int chosen = static_cast<int>(gui.model.SelectedChoice());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gui.Find<QRadioButton>(QString::fromLatin1(buttons[i]))->isChecked(), i == chosen)
            << buttons[i];
    }
    EXPECT_EQ(gui.Panel("PanelLC")->isVisible(), gui.model.PanelVisible(Panel::LC));
}

class GuiUndo : public testing::TestWithParam<UndoCase> {};

// Snapshots are compared as wholes, so a field or letter value that undo forgets makes the test
// fail even if no widget shows it. Both ways of giving the commands, keys and menu, take a turn.
TEST_P(GuiUndo, KeysAndMenuTakeTheStepBackAndDoItAgain) {
    const UndoCase& c = GetParam();
    Gui gui;
    c.setUp(gui);
    const SheetSnapshot before = gui.model.Snapshot();
    c.command(gui);
    EXPECT_EQ(gui.services.errors.size(), c.errors);
    const SheetSnapshot after = gui.model.Snapshot();
    // The command must have changed something. With equal snapshots the checks of undo below would
    // pass without proving anything.
    ASSERT_FALSE(after == before);
    QAction* undo = gui.Action("Undo");
    QAction* redo = gui.Action("Redo");
    const QString step = QString::fromLatin1(c.step);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + step);
    EXPECT_FALSE(redo->isEnabled());

    // A single Ctrl+Z must take back the entire command, however many fields it wrote, and must
    // not reach into the typing that came before.
    QTest::keyClick(gui.window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(gui.model.Snapshot() == before);
    ExpectWindowShowsModel(gui);
    EXPECT_EQ(redo->text(), QStringLiteral("Redo ") + step);
    EXPECT_TRUE(redo->isEnabled());

    redo->trigger();
    EXPECT_TRUE(gui.model.Snapshot() == after);
    ExpectWindowShowsModel(gui);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + step);

    // A second round starting from a redone state: undo must work on it just as on the original
    // command.
    undo->trigger();
    EXPECT_TRUE(gui.model.Snapshot() == before);
    QTest::keyClick(gui.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(gui.model.Snapshot() == after);
    EXPECT_TRUE(gui.services.questions.size() <= 1); // only the command's own question
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, GuiUndo, testing::ValuesIn(UndoCases),
                         [](const testing::TestParamInfo<UndoCase>& info) {
                             // Used without changing any character, so a new entry needs a unique
                             // name of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// Builds a history of four steps (relationship, comment, RUN, comment again), then walks down it
// to the empty sheet, and then up again.
TEST(GuiUndoTyping, EachFieldEditIsOneStepAndTheFieldsUndoKeysReachTheSheet) {
    Gui gui;
    QLineEdit* relationship = gui.Edit(Fields::Relationship(3));
    QLineEdit* comment = gui.Edit(Fields::Comment(3));
    relationship->setFocus();
    // Three key presses in one field must form one step. The step is named after the field and
    // ends when typing goes on elsewhere or a command runs.
    QTest::keyClicks(relationship, QStringLiteral("A*2"));
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo typing in row C relationship"));
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("load"));
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo typing in row C comment"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo RUN"));
    // The same field as before RUN, but the command in between closes the earlier step. So " A"
    // becomes a step of its own and is the first to go.
    QTest::keyClicks(comment, QStringLiteral(" A"));
    EXPECT_EQ(gui.Shown(Fields::Comment(3)), QStringLiteral("load A"));

    // Ctrl+Z inside the focused field goes through the sheet's history, step by step.
    const auto keyInComment = [comment](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(comment, Qt::Key_Z, modifiers);
    };
    // Four undos follow, newest first: " A", RUN, "load" and "A*2". All keys go to the comment
    // field, although two of the steps belong to other fields. A line edit has an undo of its own,
    // which must not handle them.
    keyInComment(Qt::ControlModifier);
    EXPECT_EQ(gui.Shown(Fields::Comment(3)), QStringLiteral("load"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("0.0000")); // RUN stays
    keyInComment(Qt::ControlModifier);
    // Before RUN the real part of row C was empty. The 0.0000 it showed came from A*2 with an
    // empty row A.
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QString());
    keyInComment(Qt::ControlModifier);
    EXPECT_EQ(gui.Shown(Fields::Comment(3)), QString());
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QStringLiteral("A*2"));
    keyInComment(Qt::ControlModifier);
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QString());
    EXPECT_FALSE(gui.Action("Undo")->isEnabled());
    // With nothing to take back the caption loses its step name as well, not only its enabled
    // state.
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo"));
    keyInComment(Qt::ControlModifier); // nothing left: the field keeps its text
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QString());

    // One redo restores the relationship alone. The menu must then name the comment, which is the
    // next step upwards.
    keyInComment(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QStringLiteral("A*2"));
    EXPECT_EQ(gui.Action("Redo")->text(), QStringLiteral("Redo typing in row C comment"));
    // Typing after an undo starts a new step and drops what could have been redone.
    QTest::keyClicks(comment, QStringLiteral("x"));
    EXPECT_FALSE(gui.Action("Redo")->isEnabled());
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo typing in row C comment"));
    // Takes back only the x. The relationship restored by redo lies below it and must stay.
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.Shown(Fields::Comment(3)), QString());
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QStringLiteral("A*2"));
}

// Whether a sheet counts as unsaved depends on its being the same as at the last save, not on
// whether anything was done since. Undoing the one later edit must therefore make closing free of
// questions.
TEST(GuiUndoTyping, UndoingBackToTheSavedSheetLeavesNothingUnsaved) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Gui gui;
    gui.Type(Fields::Comment(1), QStringLiteral("kept"));
    gui.services.saveAnswers.push_back(folder.filePath(QStringLiteral("saved")));
    gui.Click(QStringLiteral("SpeedButtonSalvare"));
    // Read at once and kept, to be compared with the file at the end, after undo has gone back
    // past the save.
    const QByteArray saved = [&folder] {
        QFile file(folder.filePath(QStringLiteral("saved.mc")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(saved.isEmpty());
    gui.Type(Fields::Comment(2), QStringLiteral("draft"));
    gui.Action("Undo")->trigger();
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
    // Only the first three menus are compared. The place of Edit matters here, and the menus after
    // Operation are covered elsewhere.
    EXPECT_EQ(titles.mid(0, 3), (QStringList{"&File", "&Edit", "&Operation"}));
    auto* edit = gui.Find<QMenu>(QStringLiteral("EditMenu"));
    EXPECT_EQ(edit->title(), QStringLiteral("&Edit"));
    ASSERT_EQ(edit->actions().size(), 2);
    EXPECT_EQ(edit->actions()[0], gui.Action("Undo"));
    EXPECT_EQ(edit->actions()[1], gui.Action("Redo"));
    // The standard keys differ between platforms and can be several for one action, so the
    // expected list comes from Qt instead of being spelled out.
    EXPECT_EQ(gui.Action("Undo")->shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
    EXPECT_EQ(gui.Action("Redo")->shortcuts(), QKeySequence::keyBindings(QKeySequence::Redo));
    EXPECT_FALSE(gui.Action("Undo")->isEnabled());
    EXPECT_FALSE(gui.Action("Redo")->isEnabled());
}

// Recovery sheets: a window keeps one while it has unsaved changes; a start offers those of
// windows that no longer run.
QStringList RecoverySheets(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.mc")}, QDir::Files, QDir::Name);
}

// Gives an empty array for a file that cannot be opened, so the waiting loops can call it while
// the file is still on its way.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits, with the event loop running, until the folder holds `count` sheets.
bool WaitForSheets(const QString& folder, int count) {
    return QTest::qWaitFor([&] { return RecoverySheets(folder).size() == count; }, 10000);
}

// Another window, in a process of its own, with `text` typed and its recovery sheet written.
struct OtherWindow {
    OtherWindow(const QString& folder, const QString& text) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The helper opens a window too, so it is given the offscreen platform whatever this
        // process runs on.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUENVAR_RECOVERY_HELPER), {folder, text});
        written = process.waitForStarted() &&
                  QTest::qWaitFor(
                      [&] {
                          const QStringList sheets = RecoverySheets(folder);
                          // The number of files alone is not enough: the text must be in the sheet
                          // as well, so that a test does not start from a half-written one.
                          return sheets.size() == 1 &&
                                 Contents(QDir(folder).filePath(sheets[0])).contains(text.toUtf8());
                      },
                      10000);
    }
    // Ends the process even when an ASSERT leaves the test early. After an explicit Kill the
    // second call finds nothing running and does nothing.
    ~OtherWindow() { Kill(); }
    void Kill() {
        process.kill(); // SIGKILL: no chance to clean up
        // Waiting makes sure that the process is really gone before the test looks for sheets
        // without an owner.
        process.waitForFinished();
    }

    QProcess process;
    bool written = false;
};

// Follows the sheet through three rounds of being written and taken away: by saving, by undoing
// back to the saved state, and by closing with Discard.
TEST(GuiRecovery, SheetIsKeptWhileUnsavedAndGoesWhenSavedUndoneOrClosed) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("recovery"));
    Gui gui;
    // The second argument is the delay in milliseconds before a change is written. 20 keeps the
    // test quick, and the 60 waited at the end is three times that.
    gui.window->KeepRecoverySheetIn(folder, 20);
    gui.Type(Fields::Comment(1), QStringLiteral("draft"));
    ASSERT_TRUE(WaitForSheets(folder, 1));
    // Read before saving, because saving removes the recovery sheet. The bytes are then compared
    // with the saved file.
    const QByteArray recovered = Contents(QDir(folder).filePath(RecoverySheets(folder)[0]));

    // The sheet holds what Save as writes, byte for byte.
    gui.services.saveAnswers.push_back(home.filePath(QStringLiteral("saved")));
    gui.Click(QStringLiteral("SpeedButtonSalvare"));
    EXPECT_EQ(Contents(home.filePath(QStringLiteral("saved.mc"))), recovered);
    EXPECT_EQ(RecoverySheets(folder), QStringList());

    gui.Type(Fields::Comment(2), QStringLiteral("more"));
    ASSERT_TRUE(WaitForSheets(folder, 1));
    gui.Action("Undo")->trigger(); // back to the saved sheet
    EXPECT_EQ(RecoverySheets(folder), QStringList());

    gui.Type(Fields::Comment(2), QStringLiteral("again"));
    ASSERT_TRUE(WaitForSheets(folder, 1));
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
    EXPECT_TRUE(gui.window->close());
    QTest::qWait(60); // past the write delay: nothing comes back
    // Hidden files are included, so a lock file left behind fails the test too.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(GuiRecovery, SheetOfAKilledWindowIsOfferedAtTheNextStart) {
    const struct {
        const char* name;
        DesktopServices::RestoreChoice answer;
    } cases[] = {
        {"restore", DesktopServices::RestoreChoice::Restore},
        {"discard", DesktopServices::RestoreChoice::Discard},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath(QStringLiteral("recovery"));
        OtherWindow other(folder, QStringLiteral("lost work"));
        ASSERT_TRUE(other.written);
        other.Kill();
        // The name and date are taken while the file still exists. Offering it removes it,
        // whichever answer is given.
        const QString left = QDir(folder).filePath(RecoverySheets(folder)[0]);
        const QString date =
            QFileInfo(left).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

        Gui gui;
        // Set before the offer, so that the window has a sheet of its own to write what it
        // restores into.
        gui.window->KeepRecoverySheetIn(folder, 20);
        gui.services.restoreAnswers.push_back(row.answer);
        gui.window->OfferRecoveredSheets(folder);
        EXPECT_EQ(gui.services.questions,
                  QStringList{QStringLiteral("Restore the unsaved sheet from %1?").arg(date)});
        EXPECT_FALSE(QFile::exists(left));
        gui.services.questions.clear();
        // Asked a second time with no answer queued. The question must not return, neither for the
        // old sheet nor for the new one this window keeps itself.
        gui.window->OfferRecoveredSheets(folder); // nothing is offered twice
        EXPECT_TRUE(gui.services.questions.isEmpty());

        if (row.answer == DesktopServices::RestoreChoice::Discard) {
            EXPECT_EQ(gui.Shown(Fields::Comment(1)), QString());
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
            continue;
        }
        EXPECT_EQ(gui.Shown(Fields::Comment(1)), QStringLiteral("lost work"));
        // The window keeps it in a sheet of its own, and counts it as unsaved.
        const QStringList own = RecoverySheets(folder);
        ASSERT_EQ(own.size(), 1);
        EXPECT_TRUE(Contents(QDir(folder).filePath(own[0])).contains("lost work"));
        // A restored sheet has never been saved by the user, so closing must ask. Cancel keeps the
        // window open.
        gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Cancel);
        EXPECT_FALSE(gui.window->close());
        EXPECT_EQ(gui.services.questions,
                  QStringList{QStringLiteral("Save changes to the sheet?")});
    }
}

// The other process stays alive here, and that alone separates this case from the one before. Its
// sheet is the same kind of file but still has an owner.
TEST(GuiRecovery, SheetOfARunningWindowIsNeitherOfferedNorTouched) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("recovery"));
    OtherWindow other(folder, QStringLiteral("still working"));
    ASSERT_TRUE(other.written);
    // The complete listing, lock file included, is compared again at the end. That catches a
    // removed sheet as well as a lock taken over or left behind.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    Gui gui;
    gui.window->KeepRecoverySheetIn(folder, 20);
    gui.window->OfferRecoveredSheets(folder);
    EXPECT_TRUE(gui.services.questions.isEmpty());
    gui.Type(Fields::Comment(1), QStringLiteral("mine"));
    // Two sheets side by side: both windows use the same folder, so each must write under a name
    // of its own.
    ASSERT_TRUE(WaitForSheets(folder, 2));
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
    EXPECT_TRUE(gui.window->close());
    // Only this window's own sheet and lock went.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    // Makes sure that the sheet was left alone because its owner was running, and that the owner
    // had not ended unnoticed.
    EXPECT_EQ(other.process.state(), QProcess::Running);
}

} // namespace

// The platform variable has to be set before QApplication is built, since that is when Qt picks
// its platform. A value already set is respected, so the tests can also be watched on a real
// display.
int main(int argc, char** argv) {
    // Test discovery runs this without the test's environment: no display needed either way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Set before the application and any window exist, so that numbers are read and shown with a
    // decimal point whatever the machine uses.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Runs while app is still alive, as the widgets in the tests need it. QApplication and gtest
    // have each taken their own arguments from argv by then.
    return RUN_ALL_TESTS();
}
