// Rows written "=...", typed and run as a user does: their fields, the Harmonics panel, the
// live diagnosis, undo, the file, the copies and the report.

#include "app/widgets/fielddiagnostics.h"
#include "guifixture.h"
#include "pdftext.h"
#include "report/sheetreport.h"
#include "window/fields.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives a whole window through rows whose text begins with "=" and compares what the user would
// then see or take away. Each test builds its own Gui, types into relationship fields and, where
// values are needed, clicks Button4 to run the sheet before it reads fields, panel labels,
// clipboard or PDF. TypeSupplyAndLoad fills rows A to C for three of the tests, so a change to its
// numbers changes expected values in all of them. Problems are collected in gui.services.errors,
// which is why a run is followed by a check that this list is empty. The last test leaves the rows
// alone and types into the phasor line.
QString Measure(const Gui& gui, const char* name) {
    return gui.Find<QLabel>(QString::fromLatin1(name))->text();
}

// A supply of 230 V at the fundamental only, a current of 10 A with a 3rd harmonic of 3 A, and
// the complex power of the two, one row each (@ is the typed ∠).
void TypeSupplyAndLoad(Gui& gui) {
    gui.Type(Fields::Relationship(1), QStringLiteral("=230*h(1)"));
    gui.Type(Fields::Relationship(2), QStringLiteral("=10@-30*h(1) + 3*h(3)"));
    // The conjugate turns the current's -30 degrees into +30, so the imaginary part of C comes out
    // positive: 230 * 5 = 1150.
    gui.Type(Fields::Relationship(3), QStringLiteral("=A*conj(B)"));
}

TEST(GuiLineRows, RunFillsTheRowsAndTheHarmonicsPanel) {
    Gui gui;
    TypeSupplyAndLoad(gui);
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join(' ').toStdString();

    // python3 (the program's Pi for ∠): 10*P(1,-30) = 8.660254037845048-4.999999999998855j,
    // 230 times its conjugate 1991.8584287043611+1149.9999999997367j.
    EXPECT_EQ(gui.Shown(Fields::RealPart(1)), QStringLiteral("230.0000"));
    EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(1)), QStringLiteral("0.0000"));
    // Row B also holds 3 A at order 3, yet its fields show 10 cos 30 and -10 sin 30: they hold the
    // fundamental alone.
    EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("8.6603"));
    EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(2)), QStringLiteral("-5.0000"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("1,991.8584"));
    EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(3)), QStringLiteral("1,150.0000"));

    // The supply: RMS 230 and no distortion; the current: RMS sqrt(10² + 3²) = 10.4403 (six
    // digits), THD 3/10 = 30 %.
    gui.Edit(Fields::Comment(1))->setFocus();
    // Moving the focus into a row is enough to turn the panel to its letter; nothing is picked in
    // the box itself.
    EXPECT_EQ(gui.Find<QComboBox>(QStringLiteral("HarmonicsRow"))->currentText(),
              QStringLiteral("A"));
    EXPECT_EQ(Measure(gui, "HarmonicsRms"), QStringLiteral("230"));
    EXPECT_EQ(Measure(gui, "HarmonicsThdFundamental"), QStringLiteral("0"));
    // The pointer is taken once and used again after the focus moves to row B, so the panel has to
    // refill this table, not replace it. Its items are fetched anew each time.
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    EXPECT_EQ(table->item(2, 3)->text(), QStringLiteral("0"));
    gui.Edit(Fields::Comment(2))->setFocus();
    EXPECT_EQ(Measure(gui, "HarmonicsRms"), QStringLiteral("10.4403"));
    EXPECT_EQ(Measure(gui, "HarmonicsThdFundamental"), QStringLiteral("30"));
    // Row index 3 is order 3, so the table counts from order 0. The cell holds the 3 A itself, not
    // its 30 % of the fundamental.
    EXPECT_EQ(table->item(3, 3)->text(), QStringLiteral("3"));
    // The complex power's modulus is |S1| = 230 × 10.
    gui.Edit(Fields::Comment(3))->setFocus();
    // The product is taken order by order: B's 3 A at order 3 meets a zero in A, so nothing is
    // added to the 2300 of the fundamental.
    EXPECT_EQ(Measure(gui, "HarmonicsRms"), QStringLiteral("2300"));
}

TEST(GuiLineRows, TheFieldSaysWhatRunWillDoAndWhereItFails) {
    Gui gui;
    QLineEdit* d = gui.Edit(Fields::Relationship(4));
    const auto waitForTip = [](QLineEdit* edit, const QString& text) {
        // The diagnosis comes some time after the keystrokes, so this keeps the event loop running
        // until the tip holds the text, and gives false when time runs out.
        return QTest::qWaitFor([&] { return edit->toolTip().contains(text); }, DiagnosisWaitMs);
    };
    gui.Type(Fields::Relationship(4), QStringLiteral("=(A+B)/2"));
    EXPECT_TRUE(waitForTip(d, QStringLiteral("Read as: (A + B) / 2")))
        << d->toolTip().toStdString();
    // Read only after the new tip has arrived; sooner, the property could still belong to the text
    // before.
    EXPECT_EQ(d->property("diagnostic").toString(), QString());

    gui.Type(Fields::Relationship(4), QStringLiteral("=A+E*2"));
    // D is row 4 and E row 5, so the reference points below its own row. That is a warning, not an
    // error.
    EXPECT_TRUE(waitForTip(d, QStringLiteral("'E' is row E, further down")));
    EXPECT_EQ(d->property("diagnostic").toString(), QStringLiteral("warning"));

    gui.Type(Fields::Relationship(4), QStringLiteral("=A+(B"));
    // Positions count from 1 and include the equals sign: in "=A+(B" the bracket is the fourth
    // character.
    EXPECT_TRUE(waitForTip(d, QStringLiteral("At 4: '(' has no ')' after it")));
    EXPECT_EQ(d->property("diagnostic").toString(), QStringLiteral("error"));

    gui.Click(QStringLiteral("Button4"));
    // Comparing the whole list also proves that Run reports the fault once, in the words of the
    // tip with the row put before them.
    EXPECT_EQ(gui.services.errors,
              QStringList{QStringLiteral("Row D, relationship: At 4: '(' has no ')' after it")});
    EXPECT_TRUE(d->hasFocus());
    EXPECT_TRUE(gui.window->statusBar()->currentMessage().contains(
        QStringLiteral("Row D, relationship: At 4:")));
}

TEST(GuiLineRows, UndoSaveAndOpenKeepTheText) {
    QTemporaryDir dir;
    Gui gui;
    TypeSupplyAndLoad(gui);
    gui.Type(Fields::Relationship(4), QStringLiteral("=2*A"));
    gui.Action("Undo")->trigger();
    // One Undo empties the field, so the four typed characters form a single step.
    EXPECT_EQ(gui.Shown(Fields::Relationship(4)), QString());
    gui.Action("Redo")->trigger();
    EXPECT_EQ(gui.Shown(Fields::Relationship(4)), QStringLiteral("=2*A"));

    const QString path = dir.filePath(QStringLiteral("line.mc"));
    // The answer to the file dialog must be queued before the action asks for it.
    gui.services.saveAnswers = {path};
    gui.Action("SalvareCa")->trigger();
    ASSERT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join(' ').toStdString();

    Gui reopened;
    reopened.window->OpenSheet(path);
    EXPECT_EQ(reopened.Shown(Fields::Relationship(2)), QStringLiteral("=10@-30*h(1) + 3*h(3)"));
    reopened.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(reopened.services.errors.isEmpty());
    // The first window never ran its sheet, so 2 * 230 = 460 can only come from this run, and it
    // shows that the redone row D reached the file.
    EXPECT_EQ(reopened.Shown(Fields::RealPart(4)), QStringLiteral("460.0000"));
}

// The recovery sheet of an unsaved window holds the row's text; opened, it runs again.
TEST(GuiLineRows, TheRecoverySheetKeepsTheText) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("recovery"));
    Gui gui;
    // The 20 is the write delay in milliseconds, short so that the sheet soon follows the typing.
    gui.window->KeepRecoverySheetIn(folder, 20);
    gui.Type(Fields::Relationship(1), QStringLiteral("=10@-30*h(1) + 3*h(3)"));
    // The assertion also guards the [0] below, which needs at least one sheet in the folder.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !QDir(folder).entryList({QStringLiteral("*.mc")}, QDir::Files).isEmpty(); },
        10000));
    const QString sheet =
        QDir(folder).filePath(QDir(folder).entryList({QStringLiteral("*.mc")}, QDir::Files)[0]);

    Gui recovered;
    recovered.window->OpenSheet(sheet);
    EXPECT_EQ(recovered.Shown(Fields::Relationship(1)), QStringLiteral("=10@-30*h(1) + 3*h(3)"));
    recovered.Click(QStringLiteral("Button4"));
    EXPECT_EQ(recovered.Shown(Fields::RealPart(1)), QStringLiteral("8.6603"));
}

TEST(GuiLineRows, CopiesReportAndTransfersCarryTheRow) {
    QTemporaryDir dir;
    Gui gui;
    TypeSupplyAndLoad(gui);
    gui.Click(QStringLiteral("Button4"));

    gui.Action("CopySheet")->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 3);
    // After the letter and the text come real part, imaginary part, modulus and angle, parted by
    // tabs; for C these are 1991.86, 1150, 2300 and 30. Copies carry six significant digits and no
    // thousands separator, unlike the fields.
    EXPECT_EQ(lines[1], QStringLiteral("A\t=230*h(1)\t230\t0\t230\t0\t230\t0\t"));
    EXPECT_TRUE(
        lines[3].startsWith(QStringLiteral("C\t=A*conj(B)\t1991.86\t1150\t2300\t30\t2300\t")))
        << lines[3].toStdString();

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    WriteSheetReport(gui.model, {QString(), QDateTime::currentDateTime()}, pdf);
    ExpectInOrder(PdfText(pdf), {QStringLiteral("=230*h(1)"), QStringLiteral("=A*conj(B)"),
                                 QStringLiteral("1991.86")});

    // >> loads the row's fundamental into the working value, as from any row.
    gui.Click(QString::fromLatin1(TFBazaXE::TransferButtons[2].load));
    // The buttons are indexed from 0, so TransferButtons[2] belongs to row C, and the working
    // value takes that row's two parts.
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("1,991.8584"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("1,150.0000"));
}

// The phasor line itself speaks h(k), the power functions and plain numbers. python3:
// math.hypot(230, 23) - 231 = 0.14713928578046875, and 230*10*math.cos(math.radians(30)) =
// 1991.858428704209 (the line's degrees have the true pi), to 15 digits.
TEST(GuiLineRows, ThePhasorLineSpeaksSpectraAndPowers) {
    Gui gui;
    auto* line = gui.Find<QLineEdit>(QStringLiteral("EditExpression"));
    const struct {
        const char* text;
        // Only the leading digits, compared as a prefix, so the last digits shown may differ.
        const char* re;
    } cases[] = {
        {"rms(230)", "230"},
        {"rms(230*h(1) + 23*h(3)) - 231", "0.147139285780"},
        {"p(230, 10@-30)", "1991.85842870420"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        line->setFocus();
        // Each case reuses the same line, so the former expression is cleared first; otherwise the
        // new text would be mixed with it.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, QString::fromLatin1(c.text));
        QTest::keyClick(line, Qt::Key_Return);
        ASSERT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join(' ').toStdString();
        EXPECT_TRUE(gui.Shown(Fields::EditRE).startsWith(QString::fromLatin1(c.re)))
            << gui.Shown(Fields::EditRE).toStdString();
    }
}

} // namespace
