// The phasor line in the window: Enter, the working value, the history, undo, Up and Down,
// copying an entry and the live diagnosis.

#include "app/fielddiagnostics.h"
#include "guifixture.h"
#include "window/fields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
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
    // S = V·I*: 230 × conj(8∠-36.87°), by python3: 1471.998027793435 + j1104.0026296038598,
    // modulus 1840 and angle 36.87° to display precision.
    Enter(gui, QStringLiteral("230*conj(8∠-36.87°)"));
    EXPECT_EQ(gui.services.errors, QStringList());
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("1,471.9980"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("1,104.0026"));
    EXPECT_TRUE(gui.Find<QAbstractButton>(QStringLiteral("RadioButtonAB"))->isChecked());
    EXPECT_EQ(gui.model.SelectedChoice(), Choice::AB);
    EXPECT_EQ(Entries(gui),
              QStringList{QStringLiteral("230*conj(8∠-36.87°) = 1,471.9980 + j1,104.0026 = "
                                         "1,840.0000∠36.8700°")});
    // The line keeps its text for the next change.
    EXPECT_EQ(Line(gui)->text(), QStringLiteral("230*conj(8∠-36.87°)"));

    // Newest first; a negative imaginary part is written with its sign.
    Enter(gui, QStringLiteral("3-4j"));
    EXPECT_EQ(Entries(gui).constFirst(),
              QStringLiteral("3-4j = 3.0000 - j4.0000 = 5.0000∠306.8699°"));
    EXPECT_EQ(Entries(gui).size(), 2);
}

TEST(GuiExpression, LettersAreTheValuesOfTheLastRun) {
    Gui gui;
    SetUpRunSheet(gui); // A = 230, B = A*2
    gui.Click(QStringLiteral("Button4"));
    Enter(gui, QStringLiteral("(A + B||B)/2"));
    // By hand: (230 + 460||460) / 2 = (230 + 230) / 2.
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("230.0000"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("0.0000"));
}

TEST(GuiExpression, EnterIsOneUndoStep) {
    Gui gui;
    gui.Type(Fields::EditRE, QStringLiteral("1"));
    gui.Type(Fields::EditIM, QStringLiteral("2"));
    gui.Click(QStringLiteral("RadioButtonMU"));
    const QString re = gui.Shown(Fields::EditRE);
    const QString im = gui.Shown(Fields::EditIM);
    Enter(gui, QStringLiteral("10||10"));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5.0000"));
    QAction* undo = gui.Action("Undo");
    EXPECT_EQ(undo->text(), QStringLiteral("Undo phasor line"));
    undo->trigger();
    EXPECT_EQ(gui.Shown(Fields::EditRE), re);
    EXPECT_EQ(gui.Shown(Fields::EditIM), im);
    EXPECT_EQ(gui.model.SelectedChoice(), Choice::MU);
    EXPECT_TRUE(gui.Find<QAbstractButton>(QStringLiteral("RadioButtonMU"))->isChecked());
    gui.Action("Redo")->trigger();
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5.0000"));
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
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("4.7k = 4,700.0000 + j0.0000 = 4,700.0000∠0.0000°"));

    const QRect rect = history->visualItemRect(history->item(1));
    // A double click as the user makes it: a click, then the second press.
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(Line(gui)->text(), QStringLiteral("4.7k"));
    EXPECT_TRUE(Line(gui)->hasFocus());
}

TEST(GuiExpression, TheLineTurnsRedWhileItWouldNotEvaluate) {
    Gui gui;
    QLineEdit* line = Line(gui);
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("A+Q"));
    const QString reason = QStringLiteral("At 3: 'Q' is not a letter of the sheet");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return line->toolTip() == reason; }, 5 * FieldDiagnostics::PauseMs));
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
                                5 * FieldDiagnostics::PauseMs));
    EXPECT_NE(line->toolTip(), reason);

    // A division by a letter that is zero until RUN: red now, clear after RUN.
    gui.Type(Fields::RealPart(1), QStringLiteral("5"));
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("1/A"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return line->property("diagnostic").toString() == QStringLiteral("error"); },
        5 * FieldDiagnostics::PauseMs));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->property("diagnostic").toString().isEmpty(); },
                                5 * FieldDiagnostics::PauseMs));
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
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return line->toolTip() == reason; }, 5 * FieldDiagnostics::PauseMs));
    EXPECT_EQ(line->property("diagnostic").toString(), QStringLiteral("error"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(gui.window->statusBar()->currentMessage(), reason);
    EXPECT_EQ(History(gui)->count(), 0);
}

} // namespace
