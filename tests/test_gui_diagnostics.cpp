// The live diagnosis of the fields and the focus a failed command leaves.

#include "app/widgets/fielddiagnostics.h"
#include "guifixture.h"
#include "window/fields.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The live diagnosis comes a moment after typing; this waits for it.
bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, DiagnosisWaitMs);
}

QString DiagnosticOf(const QLineEdit* edit) {
    // A property that was never set reads as an empty string, so "no diagnosis yet" and "nothing
    // wrong" look the same here. Tests that need the difference wait for a tooltip or a state
    // first.
    return edit->property("diagnostic").toString();
}

TEST(GuiDiagnostics, FieldsShowWhatRunWillDoWithTheirText) {
    // An empty state means that the text is accepted and the tooltip only tells how it is read.
    // Operators apply from left to right without precedence, so A+B*C is (A + B) × C. A warning
    // marks text that is read, though perhaps not as meant, and an error marks text that is
    // refused.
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
        // A new window for each case, so that no text or diagnosis of the previous one reaches the
        // next.
        Gui gui;
        QLineEdit* edit = gui.Edit(c.field);
        gui.Type(c.field, QString::fromUtf8(c.text));
        const QString reason = QString::fromUtf8(c.reason);
        // The wait is on the tooltip; the state is then compared at once, so the two have to be
        // set together.
        EXPECT_TRUE(WaitFor([&] { return edit->toolTip().contains(reason); }))
            << edit->toolTip().toStdString();
        EXPECT_EQ(DiagnosticOf(edit), QString::fromUtf8(c.state));

        edit->setFocus();
        EXPECT_TRUE(gui.window->statusBar()->currentMessage().contains(reason));
        // Moving the focus to a field without a diagnosis has to take the message out of the
        // status bar again.
        gui.Edit(Fields::Comment(1))->setFocus();
        EXPECT_EQ(gui.window->statusBar()->currentMessage(), QString());

        // Emptied, the field says nothing.
        gui.Type(c.field, QString());
        EXPECT_TRUE(WaitFor([&] { return edit->toolTip().isEmpty(); }));
        EXPECT_EQ(DiagnosticOf(edit), QString());
    }
}

TEST(GuiDiagnostics, ValueFieldsOfARelationshipRowAreNotRead) {
    Gui gui;
    QLineEdit* real = gui.Edit(Fields::RealPart(2));
    gui.Type(Fields::RealPart(2), QStringLiteral("2*n"));
    // The error must be seen first, or its absence below would prove nothing.
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(real) == QStringLiteral("error"); }));
    gui.Type(Fields::Relationship(2), QStringLiteral("A"));
    // The field itself is not touched: a relationship typed in its row is enough to clear it,
    // because the row's value is then computed and its "2*n" is no longer input.
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(real).isEmpty(); }));
    EXPECT_EQ(real->toolTip(), QString());
}

TEST(GuiDiagnostics, AFailedCommandFocusesItsFieldUntilItIsEdited) {
    // The quoted part is what follows the first operator: 'B*2' out of A+B*2, and 'n*2' out of
    // n*n*2. Each message also names the row or value and the part it was found in.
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
        // Gives Conjugate a readable real part, so that the imaginary part is the only thing it
        // can fail on.
        gui.Type(Fields::EditRE, QStringLiteral("1"));
        gui.Type(c.field, QString::fromUtf8(c.text));
        gui.Click(QString::fromLatin1(c.command));

        EXPECT_EQ(gui.services.errors, QStringList{QString::fromUtf8(c.error)});
        EXPECT_TRUE(edit->hasFocus());
        // Checked without a wait: the command marks the field itself and does not leave it to the
        // delayed scan.
        EXPECT_EQ(DiagnosticOf(edit), QStringLiteral("error"));
        EXPECT_TRUE(edit->toolTip().contains(QString::fromUtf8(c.error)));
        EXPECT_TRUE(gui.window->statusBar()->currentMessage().contains(QString::fromUtf8(c.error)));

        // One edit must lift the error at once, before the pause is over. Only "not an error" is
        // asked for, since the changed text may earn a diagnosis of its own.
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_NE(DiagnosticOf(edit), QStringLiteral("error"));
    }
}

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
    EXPECT_EQ(DiagnosticOf(edit), QString());
    EXPECT_TRUE(WaitFor([&] {
        return edit->toolTip().startsWith(QStringLiteral("Read as: A \u00D7 2"));
    })) << edit->toolTip().toStdString();
    EXPECT_EQ(DiagnosticOf(edit), QString());
}

} // namespace

namespace {

// 53.59 µF written with four decimals reads "0.0001": a reader sees 100 µF. The row is tinted
// and its tooltip gives the value; the field keeps the text RUN writes.
TEST(GuiDiagnostics, AValueItsFourDecimalsHideIsMarkedWithItsValueInTheTooltip) {
    Gui gui;
    gui.Type(Fields::RealPart(1), QStringLiteral("1"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*0.00005359"));
    gui.Type(Fields::Relationship(3), QStringLiteral("A*0.0000001"));
    gui.Type(Fields::Relationship(4), QStringLiteral("A*0.0012"));
    // 1/49*49 - 1 = -1.1102230246251565e-16 (python3): rounding, which every view shows as 0.
    gui.Type(Fields::Relationship(5), QStringLiteral("A/49"));
    gui.Type(Fields::Relationship(6), QStringLiteral("E*49"));
    gui.Type(Fields::Relationship(7), QStringLiteral("F-A"));
    gui.Click(QStringLiteral("Button4"));
    ASSERT_NE(gui.model.LetterValue(7).Harmonic(1).Re(), 0);
    const struct {
        Field field;
        const char* text;
        const char* state;
        const char* toolTip;
    } cases[] = {
        {Fields::RealPart(2), "0.0001", "shortened",
         "The value is 53.59µ: the field's four decimals show too few of its digits."},
        {Fields::RealPart(3), "0.0000", "shortened",
         "The value is 100n: the field's four decimals show too few of its digits."},
        {Fields::ImaginaryPart(2), "0.0000", "", ""}, // zero hides nothing
        {Fields::RealPart(4), "0.0012", "", ""},      // two digits of it
        {Fields::RealPart(7), "0.0000", "", ""},      // rounding noise hides no value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QLineEdit* edit = gui.Edit(c.field);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(edit) == QString::fromUtf8(c.state); }))
            << DiagnosticOf(edit).toStdString();
        EXPECT_EQ(edit->toolTip(), QString::fromUtf8(c.toolTip));
    }
    // A larger value the next RUN gives takes the mark away.
    gui.Type(Fields::Relationship(2), QStringLiteral("A*0.5"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(gui.Edit(Fields::RealPart(2))).isEmpty(); }));
    EXPECT_EQ(gui.Edit(Fields::RealPart(2))->toolTip(), QString());
}

// An "=" row whose p() takes a letter of one value at every order is marked amber after RUN,
// its tooltip saying so beside the reading; an edited text drops the note until the next RUN.
TEST(GuiDiagnostics, ARowsPowerOfAConstantSourceIsMarkedAfterRun) {
    Gui gui;
    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Type(Fields::Relationship(2), QStringLiteral("=10*h(1)"));
    gui.Type(Fields::Relationship(3), QStringLiteral("=p(A, B)"));
    gui.Click(QStringLiteral("Button4"));
    QLineEdit* edit = gui.Edit(Fields::Relationship(3));
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(edit) == QStringLiteral("warning"); }))
        << DiagnosticOf(edit).toStdString();
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral(
        "A holds one value at every order 1 to 4: as the voltage it is a source")))
        << edit->toolTip().toStdString();
    gui.Type(Fields::Relationship(3), QStringLiteral("=p(B, B)"));
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(edit).isEmpty(); }))
        << DiagnosticOf(edit).toStdString();
}

// A RUN that failed at h(5) with N = 4 leaves its mark; raising N takes it away before the next
// RUN, since the text now reads.
TEST(GuiDiagnostics, ARaisedHighestOrderReadsTheFieldsAgain) {
    Gui gui;
    QLineEdit* edit = gui.Edit(Fields::Relationship(2));
    gui.Type(Fields::Relationship(2), QStringLiteral("=h(5)"));
    gui.Click(QStringLiteral("Button4"));
    ASSERT_EQ(gui.services.errors.size(), 1);
    QTest::qWait(2 * FieldDiagnostics::PauseMs);
    EXPECT_EQ(DiagnosticOf(edit), QStringLiteral("error"));
    gui.model.SetHighestOrder(5);
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(edit).isEmpty(); }))
        << DiagnosticOf(edit).toStdString();
}

} // namespace
