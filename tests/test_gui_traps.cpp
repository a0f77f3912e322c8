// Traps a user falls into with mouse and keyboard: a conversion that garbles a value already in
// (a, b), a sign scrolled out of sight, arrow keys that convert, Tab that never leaves a table,
// mnemonics that clash, the L,C panel's frequency and prefixes, a window larger than the screen.

#include "app/platform/uitranslations.h"
#include "app/widgets/phasordiagram.h"
#include "guifixture.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// The texts are compared exactly, so their form counts as well as their value: a typed 3 stays
// "3", while the same number after a conversion reads "3.0000". Both checks are non-fatal, so a
// wrong real part does not hide a wrong imaginary part.
void Expect(const Gui& gui, const char* re, const char* im) {
    EXPECT_EQ(gui.Shown(Fields::EditRE), QString::fromUtf8(re));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QString::fromUtf8(im));
}

// Choosing L,C is what opens the panel, so it comes before the typing. The ASSERT leaves this
// helper alone when the panel stays hidden; the calling test goes on. The value is read as UTF-8.
void ClickLC(Gui& gui, const char* value, const char* button) {
    gui.Click(QStringLiteral("RadioButtonLC"));
    ASSERT_TRUE(gui.Panel("PanelLC")->isVisible());
    gui.Type(Fields::EditLC, QString::fromUtf8(value));
    gui.Click(QString::fromLatin1(button));
}

// What the user does once the working value is (a, b) already, and what stays.
TEST(GuiWorkingValueForm, ValuesAlreadyInRectangularFormAreNotConvertedAgain) {
    // Each case holds its user steps as a lambda without captures, which converts to a plain
    // function pointer, and the two texts the working value must show at the end. In the first
    // three the value is rectangular before the last step; the fourth is the contrast, where a
    // conversion is due.
    const struct {
        const char* name;
        void (*steps)(Gui&);
        const char* re;
        const char* im;
    } cases[] = {
        {"cosFi, then Conjugate",
         [](Gui& gui) {
             // With modulus 8 and cosine 0.8 the sine is 0.6, so the parts are 8·0.8 = 6.4 and
             // 8·0.6 = 4.8, the latter shown negative. Conjugate must then turn just the sign;
             // reading 6.4 and -4.8 as modulus and cosine once more would spoil both.
             gui.Type(Fields::EditRE, QStringLiteral("8"));
             gui.Type(Fields::EditIM, QStringLiteral("0.8"));
             gui.Click(QStringLiteral("RadioButtonMcosFi"));
             Expect(gui, "6.4000", "-4.8000");
             gui.Click(QStringLiteral("Button3"));
         },
         "6.4000", "4.8000"},
        {"L,C capacitive, then (a, b)",
         [](Gui& gui) {
             // At 50 Hz, 100u gives -1/(2·pi·50·0.0001), about -31.83, beside the typed 10. Taken
             // as modulus and angle in degrees by the last click, the pair would turn into a real
             // part of about 8.50, so the untouched "10" proves that no conversion ran.
             gui.Type(Fields::EditRE, QStringLiteral("10"));
             ClickLC(gui, "100u", "Button2");
             gui.Click(QStringLiteral("RadioButtonAB"));
         },
         "10", "-31.8309898376465"},
        {"L,C inductive, then >> of an empty row",
         [](Gui& gui) {
             // The inductive button leaves (10, 314.159...) as the working value. Loading the
             // empty row A must replace it with two blanks, not with the result of converting
             // blanks, and must raise no error.
             gui.Type(Fields::EditRE, QStringLiteral("10"));
             ClickLC(gui, "1", "Button1");
             gui.Click(QStringLiteral("BitBtn17"));
         },
         "", ""},
        {"polar, then (a, b): still converted",
         [](Gui& gui) {
             // Here the choice really is polar in between: (3, 4) becomes 5 at 53.1301 degrees and
             // comes back. The four decimals in the expected texts show that the way back was
             // computed and the typed "3" and "4" not merely left alone.
             gui.Type(Fields::EditRE, QStringLiteral("3"));
             gui.Type(Fields::EditIM, QStringLiteral("4"));
             gui.Click(QStringLiteral("RadioButtonMU"));
             gui.Click(QStringLiteral("RadioButtonAB"));
         },
         "3.0000", "4.0000"},
    };
    // A fresh Gui for each case keeps the choice, the fields and the error list of one from
    // reaching the next. Whatever the steps were, the choice must end on (a, b), in agreement with
    // the form of the value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gui gui;
        c.steps(gui);
        EXPECT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join(' ').toStdString();
        Expect(gui, c.re, c.im);
        EXPECT_TRUE(gui.Find<QRadioButton>(QStringLiteral("RadioButtonAB"))->isChecked());
    }
}

// A negative number the program writes shows its sign, and the whole of the longest text fits.
TEST(GuiSigns, AWrittenFieldShowsItsTextFromTheFirstCharacter) {
    Gui gui;
    gui.Type(Fields::EditRE, QStringLiteral("10"));
    ClickLC(gui, "0.0001", "Button2");
    QLineEdit* im = gui.Edit(Fields::EditIM);
    EXPECT_EQ(im->text(), QStringLiteral("-31.8309898376465"));
    // A line edit scrolls to keep its cursor in view. With the cursor left at the end of a text
    // too long for the field, the minus sign would be the first thing to disappear, so a written
    // field must have its cursor at 0.
    EXPECT_EQ(im->cursorPosition(), 0);

    gui.Click(QStringLiteral("BitBtn8")); // << into row C
    QLineEdit* rowIm = gui.Edit(Fields::ImaginaryPart(3));
    EXPECT_EQ(rowIm->text(), QStringLiteral("-31.8309898376465"));
    EXPECT_EQ(rowIm->cursorPosition(), 0);

    // Frame and text margins take at least 8 pixels of a field besides its text.
    const QString longest = QStringLiteral("-1.23456789012346e-05");
    // The first and the last row stand for the rows between. The width is measured with each
    // field's own font, and the sample has a sign, fifteen significant digits and a signed
    // exponent, 21 characters in all.
    for (const Field field :
         {Fields::EditRE, Fields::EditIM, Fields::RealPart(1), Fields::ImaginaryPart(1),
          Fields::RealPart(12), Fields::ImaginaryPart(12)}) {
        QLineEdit* edit = gui.Edit(field);
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(longest) + 8);
    }
}

// Arrow keys walk the choices without choosing; Space chooses.
TEST(GuiKeyboard, ArrowKeysMoveBetweenTheChoicesWithoutConverting) {
    Gui gui;
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));
    auto* ab = gui.Find<QRadioButton>(QStringLiteral("RadioButtonAB"));
    ab->setFocus();
    // The walk goes round in both directions: Down from the last choice reaches the first, and Up
    // from the first reaches the last. It ends on RadioButtonMU, a choice other than the checked
    // one, so that the Space after the loop has something to change.
    const struct {
        Qt::Key key;
        const char* focus;
    } steps[] = {
        {Qt::Key_Down, "RadioButtonMU"},  {Qt::Key_Down, "RadioButtonMcosFi"},
        {Qt::Key_Right, "RadioButtonLC"}, {Qt::Key_Down, "RadioButtonAB"},
        {Qt::Key_Up, "RadioButtonLC"},    {Qt::Key_Left, "RadioButtonMcosFi"},
        {Qt::Key_Up, "RadioButtonMU"},
    };
    for (const auto& step : steps) {
        // The key goes to whatever has the focus now, so each step starts where the one before
        // ended. If an arrow also chose, the first Down would already turn (3, 4) into its polar
        // form and the checks below would fail at that step.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(step.focus));
        EXPECT_TRUE(ab->isChecked());
        EXPECT_EQ(gui.model.SelectedChoice(), Choice::AB);
        Expect(gui, "3", "4");
    }
    EXPECT_TRUE(gui.services.errors.isEmpty());
    // Space on the focused choice does convert: the modulus is the root of 9 + 16, which is 5, and
    // the angle is the arctangent of 4/3, 53.1301 degrees.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(gui.model.SelectedChoice(), Choice::MU);
    EXPECT_TRUE(gui.Find<QRadioButton>(QStringLiteral("RadioButtonMU"))->isChecked());
    Expect(gui, "5.0000", "53.1301");
}

// Returns the object names met on the way, the starting one included, so a walk of n steps gives n
// + 1 names. The first name is read from the focus and not from start, so a widget that does not
// take the focus shows up in the comparison.
QStringList TabWalk(QWidget* start, int steps, Qt::Key key = Qt::Key_Tab) {
    start->setFocus(Qt::TabFocusReason);
    QStringList names{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

TEST(GuiKeyboard, TabGoesDownTheWindowAndThroughTheLCPanelWhileItIsShown) {
    Gui gui;
    const QStringList top{"EditZ",  "EditExpression", "EditRE",
                          "EditIM", "RadioButtonAB",  "ExpressionHistory"};
    const QStringList rowA{"EditMAa",  "EditREa",   "EditIMa", "BitBtn3",
                           "BitBtn17", "EditEXPLa", "EditMAb"};
    // Twelve steps give thirteen names: six above the rows, six of row A, and the first field of
    // row B, which shows that the order goes on to the next row. The four choices count as one
    // stop, since Tab leads from RadioButtonAB straight to the history.
    EXPECT_EQ(TabWalk(gui.Edit(Fields::EditZ), 12), top + rowA);

    // With the panel open, its value, two buttons and frequency come between the choice and the
    // history. The panel has to be shown first, because hidden widgets are passed over by Tab.
    gui.Click(QStringLiteral("RadioButtonLC"));
    const QStringList panel{"RadioButtonLC",     "EditLC", "Button1", "Button2", "EditFrequency",
                            "ExpressionHistory", "EditMAa"};
    EXPECT_EQ(TabWalk(gui.Find<QWidget>(QStringLiteral("RadioButtonLC")), 6), panel);
    // Typed after Tab from the choice, a value goes to the panel, not into row A.
    gui.Find<QWidget>(QStringLiteral("RadioButtonLC"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.01"));
    EXPECT_EQ(gui.model.Text(Fields::EditLC), QStringLiteral("0.01"));
    EXPECT_EQ(gui.model.Text(Fields::Relationship(1)), QString());

    // The last row leads to the docks.
    EXPECT_EQ(TabWalk(gui.Edit(Fields::Comment(12)), 1),
              (QStringList{"EditEXPLl", "HarmonicsRow"}));
}

TEST(GuiKeyboard, TabAndShiftTabLeaveTheHarmonicsTable) {
    Gui gui;
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    // An item view can use Tab to go from cell to cell, which would hold a keyboard user inside
    // the table. One press must therefore already be outside it, in either direction; Qt reports
    // Shift+Tab as Key_Backtab.
    EXPECT_EQ(TabWalk(table, 1), (QStringList{"HarmonicsTable", "PhasorLetters"}));
    EXPECT_EQ(TabWalk(table, 1, Qt::Key_Backtab), (QStringList{"HarmonicsTable", "HarmonicsRow"}));
}

// Conjugate and the transfers of the focused row have keys, and their hints name them.
TEST(GuiKeyboard, ConjugateAndTheFocusedRowsTransfersHaveKeys) {
    Gui gui;
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));
    QTest::keyClick(gui.Edit(Fields::EditRE), Qt::Key_F6);
    Expect(gui, "3.0000", "-4.0000");
    EXPECT_TRUE(
        gui.Find<QWidget>(QStringLiteral("Button3"))->toolTip().endsWith(QStringLiteral("(F6)")));

    // Not in a row: the transfer keys do nothing.
    QTest::keyClick(gui.Edit(Fields::EditRE), Qt::Key_Left, Qt::AltModifier);
    EXPECT_FALSE(gui.Action("StoreIntoRow")->isEnabled());
    EXPECT_EQ(gui.Shown(Fields::RealPart(4)), QString());

    // The focus in any one field tells which row is meant, here the comment of row D. The transfer
    // writes that row's real and imaginary parts, and its undo step names the row.
    gui.Edit(Fields::Comment(4))->setFocus();
    QTest::keyClick(gui.Edit(Fields::Comment(4)), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(gui.Shown(Fields::RealPart(4)), QStringLiteral("3.0000"));
    EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(4)), QStringLiteral("-4.0000"));
    EXPECT_EQ(gui.window->findChild<QAction*>(QStringLiteral("Undo"))->text(),
              QStringLiteral("Undo << row D"));

    // Row F has a real part and no imaginary part. Loading it must blank the imaginary field too,
    // or the -4.0000 left from before would be joined to the 7.
    gui.Edit(Fields::RealPart(6))->setFocus();
    gui.Type(Fields::RealPart(6), QStringLiteral("7"));
    QTest::keyClick(gui.Edit(Fields::RealPart(6)), Qt::Key_Right, Qt::AltModifier);
    Expect(gui, "7", "");

    // The key names are made in the platform's native form, as they differ between desktops; a
    // fixed "Alt+Left" here would fail where the hints are written in another way.
    const QString storeKey =
        QKeySequence(Qt::ALT | Qt::Key_Left).toString(QKeySequence::NativeText);
    const QString loadKey =
        QKeySequence(Qt::ALT | Qt::Key_Right).toString(QKeySequence::NativeText);
    EXPECT_TRUE(gui.Find<QWidget>(QStringLiteral("BitBtn3"))->toolTip().endsWith(storeKey + ')'));
    EXPECT_TRUE(gui.Find<QWidget>(QStringLiteral("BitBtn25"))->toolTip().endsWith(loadKey + ')'));
    auto* operation = gui.Find<QMenu>(QStringLiteral("Operare"));
    for (const char* name : {"MeniuConjugate", "StoreIntoRow", "LoadFromRow"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(operation->actions().contains(gui.Action(name)));
        EXPECT_FALSE(gui.Action(name)->shortcut().isEmpty());
    }
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

// The letter a text marks with '&', as Alt+letter reaches it; none for no mnemonic.
QKeySequence Mnemonic(const QString& text) {
    return QKeySequence::mnemonic(text);
}

// Every mnemonic reachable at one time: the menu titles with the labels, buttons and group
// boxes the window shows; then each menu's items among themselves.
void ExpectUniqueMnemonics(const Gui& gui) {
    // One map serves menu titles and widgets together, because Alt with a letter is looked up
    // across the whole window. The value is the owner, kept so that a clash can name both sides.
    std::map<QString, QString> seen; // key, what has it
    const auto add = [&seen](const QString& text, const QString& owner) {
        const QKeySequence key = Mnemonic(text);
        if (key.isEmpty()) {
            return;
        }
        const QString name = key.toString();
        // emplace leaves an entry that is already there untouched, so when nothing was inserted,
        // at points to the first owner of the letter and the message can show it next to the
        // second.
        const auto [at, inserted] = seen.emplace(name, owner);
        EXPECT_TRUE(inserted) << name.toStdString() << ": " << owner.toStdString() << " and "
                              << at->second.toStdString();
    };
    for (QAction* menu : gui.window->menuBar()->actions()) {
        if (menu->isVisible()) {
            add(menu->text(), QStringLiteral("menu ") + menu->text());
        }
    }
    for (QWidget* widget : gui.window->findChildren<QWidget*>()) {
        // Widgets of a hidden panel are left out, since their letters cannot be reached then and
        // may be shared. A caller who wants them checked has to open the panel and call again.
        if (!widget->isVisibleTo(gui.window.get())) {
            continue;
        }
        // A label's mnemonic moves the focus to its buddy, so a label without one claims no
        // letter.
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
            add(label->text(), QStringLiteral("label ") + label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(button->text(), QStringLiteral("button ") + button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            add(group->title(), QStringLiteral("group ") + group->title());
        }
    }
    // Each menu gets a map of its own: once a menu is open, a letter is looked up among its items,
    // so two menus may use the same one.
    for (QMenu* menu : gui.window->findChildren<QMenu*>()) {
        std::map<QString, QString> items;
        for (QAction* action : menu->actions()) {
            const QKeySequence key = Mnemonic(action->text());
            if (key.isEmpty() || !action->isVisible()) {
                continue;
            }
            const auto [at, inserted] = items.emplace(key.toString(), action->text());
            EXPECT_TRUE(inserted) << menu->title().toStdString() << ": "
                                  << action->text().toStdString() << " and "
                                  << at->second.toStdString();
        }
    }
}

TEST(GuiKeyboard, EveryMnemonicIsUniqueInEnglishAndGerman) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        // The translations are installed before the window is built, so its texts are looked up
        // with them in place. Being declared first, they also outlive the Gui.
        UiTranslations translations;
        translations.Install({QString::fromLatin1(language)});
        Gui gui;
        ExpectUniqueMnemonics(gui);
        gui.Click(QStringLiteral("RadioButtonLC")); // its panel's controls too
        ExpectUniqueMnemonics(gui);
    }
}

TEST(GuiKeyboard, AltOOpensTheOperationMenu) {
    Gui gui;
    auto* operation = gui.Find<QMenu>(QStringLiteral("Operare"));
    // The key is sent while a text field has the focus, the usual situation. A second owner of the
    // letter O, such as the phasor order's label, would compete for it, hence the check that the
    // order box did not get the focus.
    QTest::keyClick(gui.Edit(Fields::EditRE), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(operation->isVisible());
    EXPECT_FALSE(gui.Find<QWidget>(QStringLiteral("PhasorOrder"))->hasFocus());
    // An open popup takes the keyboard and mouse, so it is closed before the window goes.
    operation->close();
}

// The frequency of the L,C panel and the prefixes of its value.
TEST(GuiLCPanel, TheFrequencyIsTheUsersAndShowsInTheCaptions) {
    Gui gui;
    gui.Click(QStringLiteral("RadioButtonLC"));
    auto* frequency = gui.Find<QLineEdit>(QStringLiteral("EditFrequency"));
    auto* inductive = gui.Find<QAbstractButton>(QStringLiteral("Button1"));
    auto* capacitive = gui.Find<QAbstractButton>(QStringLiteral("Button2"));
    EXPECT_EQ(frequency->text(), QStringLiteral("50"));
    EXPECT_EQ(inductive->text(), QStringLiteral("Z(0, 2*pi*50*L)"));
    EXPECT_EQ(capacitive->text(), QStringLiteral("Z(0, -1/(2*pi*50*C))"));

    // With the text selected, the typed 60 replaces the 50. Both captions must follow the typing
    // itself, before a button is pressed.
    frequency->selectAll();
    QTest::keyClicks(frequency, QStringLiteral("60"));
    EXPECT_EQ(inductive->text(), QStringLiteral("Z(0, 2*pi*60*L)"));
    EXPECT_EQ(capacitive->text(), QStringLiteral("Z(0, -1/(2*pi*60*C))"));
    gui.Type(Fields::EditLC, QStringLiteral("1"));
    gui.Click(QStringLiteral("Button1"));
    // The exact product 2·pi·60·1 is 376.99111843...; the expected text agrees with it to single
    // precision. As the text is compared whole, a change in how the value is computed can change
    // its last digits.
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("376.991119384766"));

    // No frequency: the button says so, naming it, and writes nothing.
    for (const char* bad : {"0", "-50", "abc", ""}) {
        SCOPED_TRACE(bad);
        // Emptied on each turn, so that the count of one below belongs to this click alone.
        gui.services.errors.clear();
        // Going to (a, b) and back opens the panel anew on each turn. After the successful Button1
        // the choice is (a, b) again, and after a refusal the panel is still open.
        gui.Click(QStringLiteral("RadioButtonAB"));
        gui.Click(QStringLiteral("RadioButtonLC"));
        frequency->selectAll();
        // Delete is needed for the empty case: typing an empty string sends no keys, so selecting
        // the text alone would leave the old frequency in place.
        QTest::keyClick(frequency, Qt::Key_Delete);
        QTest::keyClicks(frequency, QString::fromLatin1(bad));
        // The captions keep the last usable frequency while the field holds something else. The
        // panel also stays open after the refusal, so the entry can be corrected there.
        EXPECT_EQ(inductive->text(), QStringLiteral("Z(0, 2*pi*60*L)"));
        gui.Click(QStringLiteral("Button2"));
        ASSERT_EQ(gui.services.errors.size(), 1);
        EXPECT_TRUE(gui.services.errors[0].startsWith(QStringLiteral("Frequency: ")))
            << gui.services.errors[0].toStdString();
        EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("376.991119384766"));
        EXPECT_TRUE(gui.Panel("PanelLC")->isVisible());
    }
}

TEST(GuiLCPanel, TheValueTakesAnSIPrefixAndAUnit) {
    // The accepted spellings of one value must give the same digits: 0.01, 10m and 10 mH all give
    // 0.01·314.159, about 3.14159. Refused are the other quantity's unit (F for the inductive
    // button, H for the capacitive), the prefixes k and M, a prefix or unit without a number, and
    // an exponent together with a prefix.
    const struct {
        const char* text;
        const char* button;
        const char* im; // nullptr: refused
    } cases[] = {
        {"0.01", "Button1", "3.14159250259399"},
        {"10m", "Button1", "3.14159250259399"},
        {"10 mH", "Button1", "3.14159250259399"},
        {"10mH", "Button1", "3.14159250259399"},
        {"1 H", "Button1", "314.159271240234"},
        {"0.0001", "Button2", "-31.8309898376465"},
        {"100µ", "Button2", "-31.8309898376465"},
        {"100u", "Button2", "-31.8309898376465"},
        {"100 µF", "Button2", "-31.8309898376465"},
        {"100e-6", "Button2", "-31.8309898376465"},
        {"4.7n", "Button2", "-677255.0625"},
        {"4.7e-9", "Button2", "-677255.0625"},
        {"4.7 nF", "Button2", "-677255.0625"},
        {"10 mF", "Button1", nullptr},
        {"10 mH", "Button2", nullptr},
        {"10k", "Button1", nullptr},
        {"10 M", "Button1", nullptr},
        {"m", "Button1", nullptr},
        {"µF", "Button2", nullptr},
        {"1e3m", "Button1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Gui gui;
        // A word that no computation would produce marks the field: if it is still there after a
        // refusal, the button wrote nothing.
        gui.Type(Fields::EditIM, QStringLiteral("keep"));
        gui.Click(QStringLiteral("RadioButtonLC"));
        gui.Type(Fields::EditLC, QString::fromUtf8(c.text));
        gui.Click(QString::fromLatin1(c.button));
        if (c.im != nullptr) {
            EXPECT_TRUE(gui.services.errors.isEmpty())
                << gui.services.errors.join(' ').toStdString();
            EXPECT_EQ(gui.Shown(Fields::EditIM), QString::fromUtf8(c.im));
        } else {
            // This has to be fatal, because the next line reads the first error and there must be
            // one. A failure here also ends the test, so the remaining cases do not run.
            ASSERT_EQ(gui.services.errors.size(), 1);
            EXPECT_TRUE(gui.services.errors[0].startsWith(QStringLiteral("L,C value: ")))
                << gui.services.errors[0].toStdString();
            EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("keep"));
        }
    }
}

TEST(GuiLCPanel, TheFrequencyIsKeptInTheSettingsBetweenStarts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("quenvar.conf"));
    {
        // The inner block ends the first window and its settings before the second pair reads the
        // same file, as between two starts. The settings are declared before the Gui so that they
        // are still alive while it is destroyed.
        Preferences::WindowSettings settings(file);
        Gui gui;
        gui.window->RememberSettingsIn(settings);
        EXPECT_EQ(gui.Find<QLineEdit>(QStringLiteral("EditFrequency"))->text(),
                  QStringLiteral("50"));
        gui.Click(QStringLiteral("RadioButtonLC"));
        auto* frequency = gui.Find<QLineEdit>(QStringLiteral("EditFrequency"));
        frequency->selectAll();
        QTest::keyClicks(frequency, QStringLiteral("60"));
        // Opening the panel was a step of the sheet's history; the frequency was not.
        gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
        gui.window->close();
    }
    Preferences::WindowSettings settings(file);
    Gui gui;
    gui.window->RememberSettingsIn(settings);
    EXPECT_EQ(gui.Find<QLineEdit>(QStringLiteral("EditFrequency"))->text(), QStringLiteral("60"));
    // The caption is checked besides the field, since a restored frequency has to reach the
    // buttons without any typing.
    EXPECT_EQ(gui.Find<QAbstractButton>(QStringLiteral("Button1"))->text(),
              QStringLiteral("Z(0, 2*pi*60*L)"));
    // Not part of the sheet.
    EXPECT_FALSE(gui.model.MemoSalvare().lines.join('\n').contains(QStringLiteral("60")));
}

// The window fits the screen it opens on, and gives its room to comments and docks.
TEST(GuiWindowFit, TheFirstWindowFitsTheScreensFreeArea) {
    Gui gui;
    // Whatever the window would like, it takes no more than the screen has, down to the least
    // it can show itself in, which fits 1024 x 640.
    const QSize available = gui.window->screen()->availableGeometry().size();
    const QSize least = gui.window->minimumSizeHint();
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 640);
    // The larger of the two is the limit: with 800 pixels free and a least width of 1000, a width
    // of 1000 is still right, as the window cannot show itself in less.
    EXPECT_LE(gui.window->width(), std::max(available.width(), least.width()));
    EXPECT_LE(gui.window->height(), std::max(available.height(), least.height()));
}

// Relationships first ("=" rows are long), then comments and docks; numbers never.
TEST(GuiWindowFit, AWideWindowGivesItsRoomToTextsAndDocksNotNumbers) {
    Gui gui;
    gui.Resize(1000, 620);
    // The widths at the smaller size are the measure for the larger one. Of the 900 pixels added,
    // more than 500 must go to the comment, the relationship and the dock together, while the
    // number fields keep their width to the pixel.
    const int re = gui.Edit(Fields::RealPart(1))->width();
    const int workingRe = gui.Edit(Fields::EditRE)->width();
    const int comment = gui.Edit(Fields::Comment(1))->width();
    const int relationship = gui.Edit(Fields::Relationship(1))->width();
    const int dock = gui.Find<QDockWidget>(QStringLiteral("PhasorDock"))->width();
    gui.Resize(1900, 1000);
    EXPECT_EQ(gui.Edit(Fields::RealPart(1))->width(), re);
    EXPECT_EQ(gui.Edit(Fields::EditRE)->width(), workingRe);
    EXPECT_GT(gui.Edit(Fields::Comment(1))->width() +
                  gui.Edit(Fields::Relationship(1))->width() +
                  gui.Find<QDockWidget>(QStringLiteral("PhasorDock"))->width(),
              comment + relationship + dock + 500);
    EXPECT_GT(gui.Edit(Fields::Relationship(1))->width(), gui.Edit(Fields::Comment(1))->width());
    // The phasor diagram is no taller than wide, however high the dock.
    auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    // One pixel of slack allows for rounding in the layout.
    EXPECT_LE(diagram->height(), diagram->width() + 1);
}

TEST(GuiPhasorLetters, TheUserChoosesWhichLettersTheDiagramDraws) {
    Gui gui;
    // Rows A, B and C get 10, 20 and 30; the other rows stay empty, so they give the diagram
    // nothing to draw after RUN.
    for (int row = 1; row <= 3; ++row) {
        gui.Type(Fields::RealPart(row), QString::number(row * 10));
    }
    gui.Click(QStringLiteral("Button4"));
    auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    // The layout is asked for anew on each call, so the same lambda shows the arrows as they are
    // after each action.
    const auto drawn = [diagram] {
        QStringList labels;
        for (const auto& arrow : diagram->CurrentLayout().arrows) {
            labels << arrow.label;
        }
        return labels;
    };
    EXPECT_EQ(drawn(), (QStringList{"A", "B", "C"})); // every non-zero letter
    // Its context menu holds a check for every letter.
    EXPECT_EQ(diagram->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* letterB = gui.Action("PhasorLetterB");
    ASSERT_TRUE(diagram->actions().contains(letterB));
    // trigger() acts like a click in the menu: it turns the check off and tells the diagram, which
    // setting no more than the check's look would not prove.
    letterB->trigger();
    EXPECT_FALSE(letterB->isChecked());
    EXPECT_EQ(drawn(), (QStringList{"A", "C"}));
    // A new RUN keeps the choice.
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(drawn(), (QStringList{"A", "C"}));
    gui.Action("PhasorAllLetters")->trigger();
    EXPECT_EQ(drawn(), (QStringList{"A", "B", "C"}));
}

} // namespace

namespace {

// A 70-character "=" row in a narrow field: Ctrl+E shows it whole over the row and edits it;
// Enter writes it back as typing does, Escape leaves it.
TEST(GuiWideEditor, CtrlEShowsAndEditsTheWholeText) {
    Gui gui;
    const QString longLine =
        QStringLiteral("=230*h(1) + 20*h(5)@-30 + 14.3*h(7)@30 + 9.1*h(11) + 7.7*h(13)@15");
    QLineEdit* field = gui.Edit(Fields::Relationship(2));
    gui.Type(Fields::Relationship(2), longLine);
    field->setFocus();
    // The field has the focus when the shortcut comes, and that decides which text the editor
    // opens with.
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    auto* editor = gui.Find<QLineEdit>(QStringLiteral("WideFieldEditor"));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), longLine);
    EXPECT_GE(editor->width(), editor->fontMetrics().horizontalAdvance(longLine));
    EXPECT_GT(editor->width(), field->width());
    // End drops any selection and puts the cursor behind the text, so the typed +1 is added to it
    // and cannot replace it.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("+1"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(gui.model.Text(Fields::Relationship(2)), longLine + QStringLiteral("+1"));
    EXPECT_TRUE(field->hasFocus());
    // The change made in the editor is one undo step, under the same name as typing in the row's
    // own field.
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo typing in row B relationship"));

    // The editor found the first time is used again here, so this relies on the window keeping one
    // editor and not making a new one for each Ctrl+E. Its whole text is replaced before Escape,
    // so a write on leaving would be plain to see.
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("A"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(gui.model.Text(Fields::Relationship(2)), longLine + QStringLiteral("+1"));
}

} // namespace
