// View > Rows M to O: the rows out of sight by default, shown and edited on demand.
#include "guifixture.h"

#include <QApplication>
#include <QMenu>
#include <QScrollArea>

namespace {

QLineEdit* GridCell(const Gui& gui, const char* name) {
    return gui.Find<QLineEdit>(QString::fromLatin1(name));
}

// Expects the rows to be hidden on entry. The action is a toggle, so a second call would fail the
// unchecked expectation and then hide the rows again. A failed ASSERT here leaves only this
// helper, and the calling test runs on.
void ShowRows(Gui& gui) {
    QAction* rows = gui.Action("RowsMToO");
    ASSERT_TRUE(rows->isCheckable());
    EXPECT_FALSE(rows->isChecked());
    rows->trigger();
}

} // namespace

TEST(GuiRowsMToO, TypedRelationshipRunsIntoTheGridAndShowsItsValue) {
    Gui gui;
    // Until the rows are first shown their editors do not exist at all, so the lookup gives null
    // rather than a hidden widget.
    EXPECT_EQ(gui.window->findChild<QLineEdit*>(QStringLiteral("EditMAm")), nullptr);
    ShowRows(gui);
    for (const char* name : {"EditMAm", "EditMAn", "EditMAo", "GridREm", "GridIMo"}) {
        EXPECT_TRUE(gui.Find<QLineEdit>(QString::fromLatin1(name))->isVisible()) << name;
    }
    EXPECT_TRUE(GridCell(gui, "GridREm")->isReadOnly());
    EXPECT_TRUE(GridCell(gui, "GridIMm")->isReadOnly());

    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Type(Fields::ImaginaryPart(1), QStringLiteral("10"));
    // Rows are numbered from A = 1, so 13 is M. With A = 230 + 10j, A*2 gives 460 + 20j, which the
    // two grid cells below show as separate parts.
    gui.Type(Fields::Relationship(13), QStringLiteral("A*2"));
    EXPECT_EQ(gui.model.Text(Fields::Relationship(13)), QStringLiteral("A*2"));
    gui.Action("MeniuRun")->trigger();
    EXPECT_EQ(GridCell(gui, "GridREm")->text(), QStringLiteral("460"));
    EXPECT_EQ(GridCell(gui, "GridIMm")->text(), QStringLiteral("20"));
    // Column 0 of row 13 in the model is the same value the GridREm widget shows.
    EXPECT_EQ(gui.model.GridCell(0, 13), QStringLiteral("460"));
    // Row M feeds the others as before: a visible row reads it.
    gui.Type(Fields::Relationship(2), QStringLiteral("M+A"));
    gui.Action("MeniuRun")->trigger();
    // The real part is 460 from M plus 230 from A. This field pads to four decimals, while the
    // grid shows the bare number.
    EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("690.0000"));
}

TEST(GuiRowsMToO, TypingIsAnUndoStepAndABadTextIsMarked) {
    Gui gui;
    ShowRows(gui);
    gui.Type(Fields::Relationship(14), QStringLiteral("B+"));
    QLineEdit* n = gui.Edit(Fields::Relationship(14));
    // The mark is not expected at once after typing, so the wait keeps the event loop running
    // until it appears or the time limit passes.
    EXPECT_TRUE(QTest::qWaitFor([n] { return n->property("diagnostic").toString() == "error"; },
                                DiagnosisWaitMs));
    // One undo must take back the whole typed text, both characters, in the model and in the
    // editor alike.
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.model.Text(Fields::Relationship(14)), QString());
    EXPECT_EQ(n->text(), QString());
}

TEST(GuiRowsMToO, ShownFromTheSheetAndHiddenAgainAndRemembered) {
    Gui gui;
    // Both values are set before the rows are first shown, so the new editors have to pick up what
    // the model already holds.
    gui.model.SetText(Fields::Relationship(15), QStringLiteral("C*3"));
    gui.model.SetGridCell(0, 15, QStringLiteral("1.5"));
    ShowRows(gui);
    EXPECT_EQ(gui.Shown(Fields::Relationship(15)), QStringLiteral("C*3"));
    EXPECT_EQ(GridCell(gui, "GridREo")->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(Preferences::ReadSnapshot().rowsMToO);

    gui.Action("RowsMToO")->trigger();
    // Hiding keeps the editor: it can still be found, unlike before the first showing.
    EXPECT_FALSE(gui.Edit(Fields::Relationship(15))->isVisible());
    EXPECT_FALSE(Preferences::ReadSnapshot().rowsMToO);
    // Out of sight, the rows keep their texts and follow the sheet all the same.
    gui.model.SetText(Fields::Relationship(15), QStringLiteral("C*4"));
    EXPECT_EQ(gui.Shown(Fields::Relationship(15)), QStringLiteral("C*4"));

    // A window started with the preference shows them at once.
    Preferences::SetRowsMToOShown(true);
    TFBazaXE model(NumberLocale::English());
    ScriptedServices services;
    MainWindow window(model, services, Preferences::ReadSnapshot());
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("RowsMToO"))->isChecked());
    EXPECT_NE(window.findChild<QLineEdit*>(QStringLiteral("EditMAo")), nullptr);
    ForgetPreferences();
}

TEST(GuiRowsMToO, TheWindowWithTheRowsShownFitsA1024By640Screen) {
    Gui gui;
    ShowRows(gui);
    // Takes the larger of the hint and the set minimum, separately for width and height.
    const QSize least = gui.window->minimumSizeHint().expandedTo(gui.window->minimumSize());
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 640);
    gui.Resize(1024, 640);
    // The rows that do not fit scroll: Tab from row L's comment goes down rows M to O and
    // brings each into view.
    auto* scroll = gui.Find<QScrollArea>(QStringLiteral("SheetRowsScroll"));
    gui.Edit(Fields::Comment(12))->setFocus();
    for (int row = 13; row <= Fields::SheetRows; ++row) {
        // The key goes to whichever widget has focus, so each pass continues from the row the last
        // one reached, one Tab per row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QLineEdit* edit = gui.Edit(Fields::Relationship(row));
        EXPECT_EQ(QApplication::focusWidget(), edit) << row;
        const QRect rect(edit->mapTo(scroll->viewport(), QPoint(0, 0)), edit->size());
        // The whole editor must lie inside the viewport; a row cut off at the edge fails.
        EXPECT_TRUE(scroll->viewport()->rect().contains(rect)) << row;
        // Checked against the window too, since the viewport itself could reach past the window's
        // edge.
        const QRect inWindow(edit->mapTo(gui.window.get(), QPoint(0, 0)), edit->size());
        EXPECT_TRUE(gui.window->rect().contains(inWindow)) << row;
    }
}
