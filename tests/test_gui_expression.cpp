// The phasor line in the window: Enter, the working value, the history, undo, Up and Down,
// copying an entry and the live diagnosis.

#include "app/widgets/fielddiagnostics.h"
#include "guifixture.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QLineEdit* Line(const Gui& gui) {
    return gui.Find<QLineEdit>(QStringLiteral("EditExpression"));
}

QListWidget* History(const Gui& gui) {
    return gui.Find<QListWidget>(QStringLiteral("ExpressionHistory"));
}

// Types as the user does. QTest types ASCII only; ∠ and ° come as the key events a keyboard
// layout or a compose key gives, with the character as their text.
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Types `text` into the line as the user does and presses Enter.
void Enter(const Gui& gui, const QString& text) {
    QLineEdit* line = Line(gui);
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    TypeText(line, text);
    QTest::keyClick(line, Qt::Key_Return);
}

QStringList Entries(const Gui& gui) {
    QStringList entries;
    for (int i = 0; i < History(gui)->count(); ++i) {
        entries << History(gui)->item(i)->text();
    }
    return entries;
}

TEST(GuiExpression, EnterPutsTheFundamentalIntoTheWorkingValueWithoutConverting) {
    Gui gui;
    // On "(module, angle)" with a text no conversion could read: a conversion to (a, b) would
    // stop with an error box.
    gui.Click(QStringLiteral("RadioButtonMU"));
    gui.Type(Fields::EditRE, QStringLiteral("not a number"));
    // S = V·I*: 230 × conj(8∠-36.87°), by python3 (230*cmath.rect(8, math.radians(-36.87))
    // .conjugate(), the line's degrees having the true pi): 1471.998027793256 +
    // j1104.002629604099, modulus 1840 and angle 36.87°. The working value
    // gets every digit (it showed 1,471.9980 and 1,104.0026, which no conversion could read).
    Enter(gui, QStringLiteral("230*conj(8∠-36.87°)"));
    EXPECT_EQ(gui.services.errors, QStringList());
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("1471.998027793256"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("1104.002629604099"));
    EXPECT_TRUE(gui.Find<QAbstractButton>(QStringLiteral("RadioButtonAB"))->isChecked());
    EXPECT_EQ(gui.model.SelectedChoice(), Choice::AB);
    // Six significant digits in the history.
    EXPECT_EQ(Entries(gui),
              QStringList{QStringLiteral("230*conj(8∠-36.87°) = 1472 + j1104 = 1840∠36.87°")});
    // The line keeps its text for the next change.
    EXPECT_EQ(Line(gui)->text(), QStringLiteral("230*conj(8∠-36.87°)"));

    // Newest first; a negative imaginary part is written with its sign, and the angle runs
    // from -180° to 180° (it was 306.8699°).
    Enter(gui, QStringLiteral("3-4j"));
    EXPECT_EQ(Entries(gui).constFirst(), QStringLiteral("3-4j = 3 - j4 = 5∠-53.1301°"));
    EXPECT_EQ(Entries(gui).size(), 2);
}

TEST(GuiExpression, LettersAreTheValuesOfTheLastRun) {
    Gui gui;
    SetUpRunSheet(gui); // A = 230, B = A*2
    gui.Click(QStringLiteral("Button4"));
    Enter(gui, QStringLiteral("(A + B||B)/2"));
    // By hand: (230 + 460||460) / 2 = (230 + 230) / 2.
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("230"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("0"));
}

TEST(GuiExpression, EnterIsOneUndoStep) {
    Gui gui;
    gui.Type(Fields::EditRE, QStringLiteral("1"));
    gui.Type(Fields::EditIM, QStringLiteral("2"));
    gui.Click(QStringLiteral("RadioButtonMU"));
    const QString re = gui.Shown(Fields::EditRE);
    const QString im = gui.Shown(Fields::EditIM);
    Enter(gui, QStringLiteral("10||10"));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5"));
    QAction* undo = gui.Action("Undo");
    EXPECT_EQ(undo->text(), QStringLiteral("Undo phasor line"));
    undo->trigger();
    EXPECT_EQ(gui.Shown(Fields::EditRE), re);
    EXPECT_EQ(gui.Shown(Fields::EditIM), im);
    EXPECT_EQ(gui.model.SelectedChoice(), Choice::MU);
    EXPECT_TRUE(gui.Find<QAbstractButton>(QStringLiteral("RadioButtonMU"))->isChecked());
    gui.Action("Redo")->trigger();
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5"));
    EXPECT_EQ(gui.model.SelectedChoice(), Choice::AB);
}

TEST(GuiExpression, UpAndDownWalkTheHistory) {
    Gui gui;
    Enter(gui, QStringLiteral("1+1"));
    Enter(gui, QStringLiteral("2+2"));
    QLineEdit* line = Line(gui);
    line->clear();
    QTest::keyClicks(line, QStringLiteral("3*"));
    const struct {
        Qt::Key key;
        const char* shown;
    } steps[] = {
        {Qt::Key_Up, "2+2"},   {Qt::Key_Up, "1+1"},  {Qt::Key_Up, "1+1"}, // no older one
        {Qt::Key_Down, "2+2"}, {Qt::Key_Down, "3*"}, // back to what was being typed
        {Qt::Key_Down, "3*"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(line, step.key);
        EXPECT_EQ(line->text(), QString::fromUtf8(step.shown));
    }
    // Typing leaves the walk: Up starts again from the newest entry.
    QTest::keyClick(line, Qt::Key_Up);
    QTest::keyClicks(line, QStringLiteral("0"));
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(line->text(), QStringLiteral("2+2"));
}

TEST(GuiExpression, AnEntryIsCopiedAndPutBack) {
    Gui gui;
    Enter(gui, QStringLiteral("4.7k"));
    Enter(gui, QStringLiteral("j"));
    QListWidget* history = History(gui);
    history->setFocus();
    history->setCurrentRow(1);
    QApplication::clipboard()->clear();
    QTest::keyClick(history, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4.7k = 4700 + j0 = 4700∠0°"));

    const QRect rect = history->visualItemRect(history->item(1));
    // A double click as the user makes it: a click, then the second press.
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(Line(gui)->text(), QStringLiteral("4.7k"));
    EXPECT_TRUE(Line(gui)->hasFocus());
}

// A current of 2.2727 mA, stored with << and scaled on the sheet: the working value held the
// 4-decimal text 0.0023, and row B showed 2.3000 (1.2 % off).
TEST(GuiExpression, RunComputesWithTheResultNotItsDisplay) {
    Gui gui;
    Enter(gui, QStringLiteral("5/(2.2k+j*2*pi*50*22n)"));
    ASSERT_EQ(gui.services.errors, QStringList());
    // 5/(2200 + j·2π·50·22e-9), by python3: 0.0022727272727272726 - j7.139983303613166e-12.
    EXPECT_EQ(Entries(gui).constFirst(),
              QStringLiteral("5/(2.2k+j*2*pi*50*22n) = 0.00227273 - j7.13998E-12 = 0.00227273∠0°"));
    gui.Click(QString::fromLatin1(TFBazaXE::TransferButtons[0].store)); // << of row A
    gui.Type(Fields::Relationship(2), QStringLiteral("A*1000"));
    gui.Click(QStringLiteral("Button4"));
    ASSERT_EQ(gui.services.errors, QStringList());
    EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("2.2727"));
    EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(2)), QStringLiteral("0.0000"));
}

TEST(GuiExpression, SmallResultsAreNotShownAsZeros) {
    Gui gui;
    // 1/470k, by python3: 2.1276595744680853e-06; the history showed 0.0000 + j0.0000.
    Enter(gui, QStringLiteral("1/470k"));
    EXPECT_EQ(Entries(gui).constFirst(),
              QStringLiteral("1/470k = 2.12766E-6 + j0 = 2.12766E-6∠0°"));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("2.12765957446808530E-6"));
    // In engineering notation, chosen in View, the entries are written again.
    gui.Action("EngineeringNotation")->trigger();
    EXPECT_EQ(Entries(gui).constFirst(), QStringLiteral("1/470k = 2.12766µ + j0 = 2.12766µ∠0°"));
}

TEST(GuiExpression, PlaceholderAndEntriesFollowTheNumberFormat) {
    Gui gui;
    QLineEdit* line = Line(gui);
    EXPECT_EQ(line->placeholderText(), QStringLiteral("230*conj(8∠-36.87°)"));
    Enter(gui, QStringLiteral("1/4"));
    gui.Action("NumberFormatComma")->trigger();
    EXPECT_EQ(line->placeholderText(), QStringLiteral("230*conj(8∠-36,87°)"));
    EXPECT_EQ(Entries(gui).constFirst(), QStringLiteral("1/4 = 0,25 + j0 = 0,25∠0°"));
    gui.Action("NumberFormatPoint")->trigger();
    EXPECT_EQ(line->placeholderText(), QStringLiteral("230*conj(8∠-36.87°)"));
}

TEST(GuiExpression, TheStatusBarErrorGoesWhenALineEvaluates) {
    Gui gui;
    Enter(gui, QStringLiteral("A+Q"));
    EXPECT_FALSE(gui.window->statusBar()->currentMessage().isEmpty());
    Enter(gui, QStringLiteral("1+1"));
    EXPECT_EQ(gui.window->statusBar()->currentMessage(), QString());
}

// p() of a value row of a constant: the status bar says it is a source at every harmonic, as
// the Power panel does; a line without one says nothing more.
TEST(GuiExpression, ThePowerOfAConstantSourceIsNotedInTheStatusBar) {
    Gui gui;
    gui.model.SetText(Fields::RealPart(1), QStringLiteral("230"));
    gui.model.SetText(Fields::Relationship(2), QStringLiteral("=10*h(1)"));
    gui.Click(QStringLiteral("Button4"));
    Enter(gui, QStringLiteral("p(A, B)"));
    EXPECT_TRUE(gui.window->statusBar()->currentMessage().startsWith(
        QStringLiteral("A holds one value at every order 1 to 4: as the voltage it is a source")))
        << gui.window->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(Entries(gui).constFirst(), QStringLiteral("p(A, B) = 2300 + j0 = 2300∠0°"));
}

TEST(GuiExpression, CtrlLPutsTheFocusInTheLine) {
    Gui gui;
    const QKeySequence key(Qt::CTRL | Qt::Key_L);
    // A key of its own: no standard key of the platform, no other command.
    for (int standard = QKeySequence::HelpContents; standard <= QKeySequence::Cancel; ++standard) {
        EXPECT_FALSE(QKeySequence::keyBindings(QKeySequence::StandardKey(standard)).contains(key))
            << standard;
    }
    for (const QAction* action : gui.window->findChildren<QAction*>()) {
        if (action->objectName() != QLatin1String("GoToPhasorLine")) {
            EXPECT_FALSE(action->shortcuts().contains(key)) << action->objectName().toStdString();
        }
    }
    Enter(gui, QStringLiteral("2+2"));
    QLineEdit* field = gui.Edit(Fields::Relationship(3));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(Line(gui)->hasFocus());
    EXPECT_EQ(Line(gui)->selectedText(), QStringLiteral("2+2")); // ready to be typed over
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QString());
}

TEST(GuiExpression, TheHistoryIsMadeTallerByDraggingTheHandleUnderTheWorkingValue) {
    Gui gui;
    gui.Resize(1100, 900);
    auto* splitter = gui.Find<QSplitter>(QStringLiteral("WorkingValueSplitter"));
    QSplitterHandle* handle = splitter->handle(1);
    const int before = History(gui)->height();
    // A drag as the mouse makes it: press, move with the button held, release.
    const QPoint start(handle->width() / 2, handle->height() / 2);
    const QPoint end = start + QPoint(0, 150);
    const auto send = [handle](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, end, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_GT(History(gui)->height(), before + 100);
}

TEST(GuiExpression, TheLineTurnsRedWhileItWouldNotEvaluate) {
    Gui gui;
    QLineEdit* line = Line(gui);
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("A+Q"));
    const QString reason = QStringLiteral("At 3: 'Q' is not a letter of the sheet");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->toolTip() == reason; }, DiagnosisWaitMs));
    EXPECT_EQ(line->property("diagnostic").toString(), QStringLiteral("error"));

    // Enter on it: no box, nothing written, no entry; the status bar says why.
    gui.Type(Fields::EditRE, QStringLiteral("7"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(gui.services.errors, QStringList());
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("7"));
    EXPECT_EQ(History(gui)->count(), 0);
    EXPECT_EQ(gui.window->statusBar()->currentMessage(), reason);
    EXPECT_TRUE(line->hasFocus());

    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, QStringLiteral("A"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->property("diagnostic").toString().isEmpty(); },
                                DiagnosisWaitMs));
    EXPECT_NE(line->toolTip(), reason);

    // A division by a letter that is zero until RUN: red now, clear after RUN.
    gui.Type(Fields::RealPart(1), QStringLiteral("5"));
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("1/A"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return line->property("diagnostic").toString() == QStringLiteral("error"); },
        DiagnosisWaitMs));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->property("diagnostic").toString().isEmpty(); },
                                DiagnosisWaitMs));
}

// A line pasted 5,450 parentheses deep overflowed the stack in the live diagnosis, 0.3 s after
// the paste: the window died with its unsaved edits. Now the line turns red and says where.
TEST(GuiExpression, ADeepPasteTurnsTheLineRed) {
    Gui gui;
    QLineEdit* line = Line(gui);
    line->setFocus();
    QApplication::clipboard()->setText(QString(5450, u'(') + u'1' + QString(5450, u')'));
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    const QString reason = QStringLiteral("At 101: the line nests deeper than 100 levels");
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->toolTip() == reason; }, DiagnosisWaitMs));
    EXPECT_EQ(line->property("diagnostic").toString(), QStringLiteral("error"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(gui.window->statusBar()->currentMessage(), reason);
    EXPECT_EQ(History(gui)->count(), 0);
}

} // namespace
