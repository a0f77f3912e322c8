// Results leaving the window: the clipboard after each copy, the report through the print
// dialog, the preview and Export Report, and Print left as it was.

#include "app/platform/preferences.h"
#include "app/widgets/phasordiagram.h"
#include "guifixture.h"
#include "pdftext.h"
#include "report/sheetreport.h"
#include "window/fields.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPdfWriter>
#include <QSpinBox>
#include <QTableWidget>
#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The copies are compared as plain text, with tabs between cells and a newline after each table
// row.
QString Clipboard() {
    return QGuiApplication::clipboard()->text();
}

// visualRect is relative to the viewport, so the point must be used for clicks on
// table->viewport(), not on the table itself.
QPoint CellCentre(QTableWidget* table, int row, int column) {
    return table->visualRect(table->model()->index(row, column)).center();
}

TEST(GuiCopy, HarmonicsTableCopiesItsSelectionAsCellsUnderTheirTitles) {
    Gui gui;
    SetUpDistortedSheet(gui);
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join(' ').toStdString();
    gui.Edit(Fields::Comment(8))->setFocus();
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    // A table row's index is its harmonic order and column 1 is Re. This checks that the expected
    // harmonics are showing before cells are picked by position.
    ASSERT_EQ(table->item(1, 1)->text(), QStringLiteral("230"));

    // Orders 1 to 3, Re to modulus: a click, then a shift-click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, 1, 1));
    // The shift-click extends the selection from (1, 1) to (3, 3): three orders by three columns,
    // without Order, the angle or the percentage.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      CellCentre(table, 3, 3));
    // Emptied first, so the text compared below can come from this copy alone.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("Re\tIm\tModulus\n"
                                          "230\t0\t230\n"
                                          "0\t0\t0\n"
                                          "23\t0\t23\n"));

    // The context menu's Copy does the same; with no selection it takes the whole table.
    QAction* copy = table->findChild<QAction*>(QStringLiteral("HarmonicsCopy"));
    ASSERT_NE(copy, nullptr);
    // Under this policy Qt builds the menu from the widget's own action list. Being a child of the
    // table is not enough, so the next check looks in actions() as well.
    EXPECT_EQ(table->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(table->actions().contains(copy));
    EXPECT_EQ(copy->text(), QStringLiteral("Copy"));
    table->clearSelection();
    copy->trigger();
    const QStringList lines = Clipboard().split(QLatin1Char('\n'));
    // Seven parts: the titles, orders 0 to 4, and the empty string after the last newline. Order k
    // is therefore at index k + 1, which puts order 3 at index 4.
    ASSERT_EQ(lines.size(), 7) << Clipboard().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Order\tRe\tIm\tModulus\tAngle (°)\t% of fundamental"));
    // 23 beside a fundamental of 230: 10 %.
    EXPECT_EQ(lines[4], QStringLiteral("3\t23\t0\t23\t0\t10"));
}

TEST(GuiCopy, AMeasureIsSelectedWholeByADoubleClickAndCopied) {
    Gui gui;
    SetUpDistortedSheet(gui);
    gui.Click(QStringLiteral("Button4"));
    gui.Edit(Fields::Comment(8))->setFocus();
    auto* rms = gui.Find<QLabel>(QStringLiteral("HarmonicsRms"));
    // The fundamental of 230 and the third harmonic of 23 give the square root of 52900 + 529,
    // which is 231.147.
    ASSERT_EQ(rms->text(), QStringLiteral("231.147"));

    // The point lies near the right edge, among the decimals. Selecting by word could stop at the
    // decimal separator there, so this is the place that shows whether the whole number is taken.
    const QPoint afterSeparator(rms->width() - 6, rms->height() / 2);
    QTest::mouseDClick(rms, Qt::LeftButton, {}, afterSeparator);
    EXPECT_EQ(rms->selectedText(), QStringLiteral("231.147"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(rms, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("231.147"));
}

// The menu the user opens on the field: its own entries, then the two copies.
QMenu* OpenContextMenu(QLineEdit* edit) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                            edit->mapToGlobal(QPoint(4, 4)));
    // sendEvent returns after the field has handled the event, so the menu is already open when
    // the top-level widgets are searched.
    QApplication::sendEvent(edit, &event);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget);
            menu != nullptr && menu->objectName() == QLatin1String("ValueContextMenu") &&
            menu->isVisible()) {
            return menu;
        }
    }
    // Callers assert on the result before they use the menu.
    return nullptr;
}

TEST(GuiCopy, RowValuesAndTheWorkingValueCopyAsComplexAndPolar) {
    Gui gui;
    // 1472 and 1104 are 4 and 3 times 368, so the modulus is 5 * 368 = 1840 and the angle is that
    // of 4 + j3, 36.8699°.
    gui.Type(Fields::RealPart(1), QStringLiteral("1472"));
    gui.Type(Fields::ImaginaryPart(1), QStringLiteral("1104"));
    gui.Type(Fields::RealPart(2), QStringLiteral("3"));
    gui.Type(Fields::ImaginaryPart(2), QStringLiteral("-4"));
    // A third of A has the same angle but no short decimal form: 1472 / 3 copies as 490.667 and
    // 1840 / 3 as 613.333.
    gui.Type(Fields::Relationship(3), QStringLiteral("A/3"));
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());

    // Row A appears twice because a copy from either of its value fields must give the whole
    // number, not just the part under the cursor.
    const struct {
        const char* name;
        Field field;
        const char* complex;
        const char* polar;
    } cases[] = {
        {"row A from its real part", Fields::RealPart(1), "1472 + j1104", "1840∠36.8699°"},
        {"row A from its imaginary part", Fields::ImaginaryPart(1), "1472 + j1104",
         "1840∠36.8699°"},
        {"row B, negative imaginary part", Fields::RealPart(2), "3 - j4", "5∠-53.1301°"},
        {"row C, six significant digits", Fields::RealPart(3), "490.667 + j368",
         "613.333∠36.8699°"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMenu* menu = OpenContextMenu(gui.Edit(c.field));
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << action->text();
        }
        // The field's own editing entries are in the menu too, so the test looks for the two
        // copies and does not compare the full list.
        EXPECT_TRUE(texts.contains(QStringLiteral("Copy as complex number")))
            << texts.join(',').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Copy as polar")));
        // OpenContextMenu returns a visible menu of this name, so this one must be closed before
        // the next field opens its own.
        menu->close();
        // The copy actions are children of the field and can be triggered there once the menu is
        // closed.
        gui.Edit(c.field)->findChild<QAction*>(QStringLiteral("CopyAsComplex"))->trigger();
        // The expected strings hold ∠ and °, which are outside ASCII, hence fromUtf8.
        EXPECT_EQ(Clipboard(), QString::fromUtf8(c.complex));
        gui.Edit(c.field)->findChild<QAction*>(QStringLiteral("CopyAsPolar"))->trigger();
        EXPECT_EQ(Clipboard(), QString::fromUtf8(c.polar));
    }

    // The working value as typed, to the digit.
    gui.Type(Fields::EditRE, QStringLiteral("0.1"));
    // The minus sign becomes the operator between the two parts: "0.1 - j2.5", not "0.1 + j-2.5".
    gui.Type(Fields::EditIM, QStringLiteral("-2.5"));
    gui.Edit(Fields::EditRE)->findChild<QAction*>(QStringLiteral("CopyAsComplex"))->trigger();
    EXPECT_EQ(Clipboard(), QStringLiteral("0.1 - j2.5"));
    // A field that holds no number names itself, and the clipboard keeps what it had.
    gui.Type(Fields::EditIM, QStringLiteral("2x"));
    gui.Edit(Fields::EditIM)->findChild<QAction*>(QStringLiteral("CopyAsPolar"))->trigger();
    // One error in total also means that none of the copies before this point failed.
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].contains(QStringLiteral("'2x'")))
        << gui.services.errors[0].toStdString();
    EXPECT_EQ(Clipboard(), QStringLiteral("0.1 - j2.5"));
    // L,C and modulus with power factor hold no complex number: the entries are off.
    gui.Click(QStringLiteral("RadioButtonLC"));
    // The menu is opened before the action's state is read, so the entry is judged as the user
    // would find it.
    QMenu* menu = OpenContextMenu(gui.Edit(Fields::EditRE));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(gui.Edit(Fields::EditRE)
                     ->findChild<QAction*>(QStringLiteral("CopyAsComplex"))
                     ->isEnabled());
    menu->close();
}

TEST(GuiCopy, CopySheetCopiesEveryLetterAsATableRow) {
    Gui gui;
    SetUpRunSheet(gui); // A = 230, B = A*2
    // A tab in a text (from a sheet file) would split its cell.
    gui.model.SetText(Fields::Comment(1), QStringLiteral("supply\tvoltage"));
    gui.Click(QStringLiteral("Button4"));
    auto* edit = gui.Find<QMenu>(QStringLiteral("EditMenu"));
    QAction* copySheet = gui.Action("CopySheet");
    EXPECT_TRUE(edit->actions().contains(copySheet));
    EXPECT_EQ(copySheet->text(), QStringLiteral("Copy sheet"));
    copySheet->trigger();

    const QStringList lines = Clipboard().split(QLatin1Char('\n'));
    // One line of titles, one for each of the 15 letters A to O, and the empty string after the
    // last newline. A letter's row number is thus its index here.
    ASSERT_EQ(lines.size(), 1 + 15 + 1) << Clipboard().toStdString();

    EXPECT_EQ(lines[0], QStringLiteral("Letter\tRelationship\tRe\tIm\tModulus\tAngle (°)\tRMS\t"
                                       "THD (% of fundamental)\tComment"));
    // A value row is 230 at every order: RMS 460, THD √3.
    EXPECT_EQ(lines[1], QStringLiteral("A\t\t230\t0\t230\t0\t460\t173.205\tsupply voltage"));
    // Doubling each order doubles the RMS from 460 to 920 but leaves the THD alone, as it is a
    // ratio: √3 * 460 / 460 is 173.205 %. The closing tab stands before an empty comment.
    EXPECT_EQ(lines[2], QStringLiteral("B\tA*2\t460\t0\t460\t0\t920\t173.205\t"));
    // An empty row has an RMS of 0 but no THD, since there is no fundamental to divide by; that
    // cell stays blank instead of showing 0.
    EXPECT_EQ(lines[4], QStringLiteral("D\t\t0\t0\t0\t0\t0\t\t"));
    EXPECT_EQ(lines[15], QStringLiteral("O\t\t0\t0\t0\t0\t0\t\t"));
    EXPECT_EQ(lines[16], QString());
}

// The series-RL sample's F = A - D is zero but for rounding: 1.4e-14 beside 230. The views
// showed it as data (angles of 270° and 153.43°, "THD (% of RMS) 100"); the runner's JSON
// keeps it (tests/golden/series-rl.json).
TEST(GuiNoise, RoundingNoiseShowsAsZeroInThePanelDiagramCopiesAndReport) {
    QTemporaryDir dir;
    Gui gui;
    // The macro is a string literal that the compiler joins to the file name, so the build has to
    // define it as a quoted path.
    gui.window->OpenSheet(QStringLiteral(QUENVAR_GOLDEN_DIR "/series-rl.mc"));
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join(' ').toStdString();
    // Without this the test would prove nothing: if F were exactly zero, the zeros below would not
    // show that the views hide the noise.
    ASSERT_NE(gui.model.LetterValue(6).Harmonic(4).Re(), 0); // the noise is there

    // The list counts from 0 and the letters from 1, so index 5 is letter 6.
    gui.Find<QComboBox>(QStringLiteral("HarmonicsRow"))->setCurrentIndex(5); // F
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    for (int k = 2; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(table->item(k, 3)->text(), QStringLiteral("0")); // modulus
        EXPECT_EQ(table->item(k, 4)->text(), QStringLiteral("0")); // angle
    }
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("HarmonicsRms"))->text(), QStringLiteral("0"));
    // A ratio to an RMS of zero has no value, so a dash stands in its place.
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("HarmonicsThdRms"))->text(), QStringLiteral("—"));

    auto* order = gui.Find<QSpinBox>(QStringLiteral("PhasorOrder"));
    auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    for (int k = 2; k <= 4; ++k) {
        order->setValue(k);
        // F must have no arrow at all at these orders, because a phasor that counts as zero has no
        // direction to draw.
        for (const PhasorLayout::Arrow& arrow : diagram->CurrentLayout().arrows) {
            EXPECT_NE(arrow.label, QStringLiteral("F")) << k;
        }
    }

    gui.Action("CopySheet")->trigger();
    // Index 6 is F, after the titles and A to E. value() gives an empty string when the list is
    // too short, so a failed copy shows as a failed check and not as an access out of range. The
    // THD cell is empty, as for a row without values.
    EXPECT_TRUE(Clipboard()
                    .split(QLatin1Char('\n'))
                    .value(6)
                    .startsWith(QStringLiteral("F\tA-D\t0\t0\t0\t0\t0\t\t")))
        << Clipboard().toStdString();
    // The angle must be 0 too: the stored noise still has an angle of its own, which would mean
    // nothing to a reader.
    gui.Edit(Fields::RealPart(6))->findChild<QAction*>(QStringLiteral("CopyAsPolar"))->trigger();
    EXPECT_EQ(Clipboard(), QStringLiteral("0∠0°"));

    // The report lists the harmonics of every letter that is not zero; F is.
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    WriteSheetReport(gui.model, {QString(), QDateTime::currentDateTime()}, path);
    const QString report = PdfText(path);
    // Finding E proves that the report has sections by letter and that its text can be read, which
    // gives the absence of F its meaning.
    EXPECT_TRUE(report.contains(QStringLiteral("Letter E")));
    EXPECT_FALSE(report.contains(QStringLiteral("Letter F")));
}

// The documents the scripted desktop was handed, painted as a printer would paint them.
QString PrintedText(const DesktopServices::DocumentPainter& paint, const QString& path) {
    {
        // The inner block destroys the writer before PdfText opens the file, so what is read is a
        // finished document.
        QPdfWriter writer(path);
        paint(writer, 0, 0);
    }
    return PdfText(path);
}

TEST(GuiPrint, PrintReportGoesThroughThePrintDialog) {
    QTemporaryDir dir;
    Gui gui;
    SetUpRunSheet(gui);
    gui.Click(QStringLiteral("Button4"));
    auto* file = gui.Find<QMenu>(QStringLiteral("Fisier"));
    QAction* printReport = gui.Action("PrintReport");
    EXPECT_TRUE(file->actions().contains(printReport));
    EXPECT_EQ(printReport->text(), QStringLiteral("Print Report..."));

    // The first dialog is declined and must print nothing; the second is accepted and must print
    // one document. Both stay recorded, which is why the accepted one is at index 1.
    gui.services.printDialogAnswers = {false};
    printReport->trigger();
    ASSERT_EQ(gui.services.printDialogs.size(), 1u);
    // A sheet that was never saved has no file name to offer as the title.
    EXPECT_EQ(gui.services.printDialogs[0].title, QStringLiteral("Unnamed sheet"));
    EXPECT_EQ(gui.services.documentsPrinted, 0);

    gui.services.printDialogAnswers = {true};
    printReport->trigger();
    ASSERT_EQ(gui.services.printDialogs.size(), 2u);
    EXPECT_EQ(gui.services.documentsPrinted, 1);
    EXPECT_TRUE(gui.services.errors.isEmpty());
    // The recorded painter is run again into a PDF, so the check covers the document itself and
    // not merely the fact that the dialog was called.
    ExpectInOrder(PrintedText(gui.services.printDialogs[1].paint, dir.filePath("printed.pdf")),
                  {QStringLiteral("Unnamed sheet"), QStringLiteral("A*2"), QStringLiteral("460"),
                   QStringLiteral("Letter B")});
    // Print itself still prints the window's image, with no dialog.
    EXPECT_EQ(gui.services.printed, 0);
    gui.Action("Tipar")->trigger();
    EXPECT_EQ(gui.services.printed, 1);
    // Still 2: Tipar raised its own counter, printed, without opening a third dialog.
    EXPECT_EQ(gui.services.printDialogs.size(), 2u);
    EXPECT_TRUE(gui.Action("Tipar")->statusTip().contains(QStringLiteral("Print Report")));
}

TEST(GuiPrint, PrintPreviewShowsTheReportOfTheSavedSheet) {
    QTemporaryDir dir;
    Gui gui;
    SetUpRunSheet(gui);
    gui.Click(QStringLiteral("Button4"));
    // The sheet is saved first to give it a name, which the preview then uses as its title and
    // prints in the report.
    gui.services.saveAnswers = {dir.filePath(QStringLiteral("supply.mc"))};
    gui.Action("SalvareCa")->trigger();
    ASSERT_TRUE(gui.services.errors.isEmpty());

    QAction* preview = gui.Action("PrintPreview");
    EXPECT_EQ(preview->text(), QStringLiteral("Print Preview..."));
    preview->trigger();
    ASSERT_EQ(gui.services.previews.size(), 1u);
    EXPECT_EQ(gui.services.previews[0].title, QStringLiteral("supply.mc"));
    // The preview gets a painter as the print dialog does, so PrintedText can read its document in
    // the same way.
    ExpectInOrder(PrintedText(gui.services.previews[0].paint, dir.filePath("preview.pdf")),
                  {QStringLiteral("supply.mc"), QStringLiteral("460")});
}

TEST(GuiPrint, ExportReportWritesThePdfBesideTheSheet) {
    QTemporaryDir dir;
    Gui gui;
    SetUpRunSheet(gui);
    gui.Click(QStringLiteral("Button4"));
    gui.services.saveAnswers = {dir.filePath(QStringLiteral("supply.mc"))};
    gui.Action("SalvareCa")->trigger();

    QAction* exportReport = gui.Action("ExportReport");
    EXPECT_EQ(exportReport->text(), QStringLiteral("Export Report..."));
    // A name typed without extension gets .pdf.
    gui.services.saveAnswers = {dir.filePath(QStringLiteral("report"))};
    exportReport->trigger();
    ASSERT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join(' ').toStdString();
    // The first save dialog belongs to SalvareCa and the second to the export.
    ASSERT_EQ(gui.services.saveDialogs.size(), 2u);
    // The name proposed is the sheet's own with its extension changed, supply.mc to supply.pdf, in
    // the same folder. The answer given above differs from it, so the file read below shows that
    // the user's choice wins.
    EXPECT_EQ(gui.services.saveDialogs[1].fileName, dir.filePath(QStringLiteral("supply.pdf")));
    EXPECT_EQ(gui.services.saveDialogs[1].filter, QStringLiteral("PDF document (*.pdf)"));
    ExpectInOrder(PdfText(dir.filePath(QStringLiteral("report.pdf"))),
                  {QStringLiteral("supply.mc"), QStringLiteral("A*2"), QStringLiteral("460")});
}

} // namespace

namespace {

// View > Highest harmonic order, typed as a user types it: kept in the settings, and after RUN
// the panel, its copy, the diagram's order box and the report follow it and say it.
TEST(GuiHighestOrder, ThePreferenceTakesThePanelTheDiagramAndTheReportToN) {
    QTemporaryDir dir;
    Gui gui;
    // The choice is made when the View menu first shows it, not at start-up.
    EXPECT_EQ(gui.window->findChild<QAction*>(QStringLiteral("HighestOrderChoice")), nullptr);
    auto* view = gui.Find<QMenu>(QStringLiteral("Vedere"));
    // Showing the menu is what creates the action. Its position on the screen does not matter.
    view->popup(gui.window->mapToGlobal(QPoint(0, 0)));
    // Last in the menu, after the notation.
    EXPECT_EQ(view->actions().constLast()->objectName(), QStringLiteral("HighestOrderChoice"));
    view->hide();
    gui.Action("HighestOrderChoice")->trigger();
    auto* spin = gui.Find<QSpinBox>(QStringLiteral("HighestOrder"));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 4);
    EXPECT_EQ(spin->minimum(), 4);
    EXPECT_EQ(spin->maximum(), 50);
    // Escape leaves the order at 4, so the loop below starts from the default.
    QTest::keyClick(spin, Qt::Key_Escape);
    // A closed dialog waiting for its deferred deletion can still be found by name. Delivering the
    // deletion here keeps the old HighestOrder box from being taken for that of the next dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // n*10 differs at each order, so a table that stops short or is shifted by one row shows a
    // wrong number in its last row.
    gui.Type(Fields::RealPart(1), QStringLiteral("n*10"));
    gui.Type(Fields::ImaginaryPart(1), QStringLiteral("-5"));
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    auto* caption = gui.Find<QLabel>(QStringLiteral("HarmonicsOrders"));
    auto* order = gui.Find<QSpinBox>(QStringLiteral("PhasorOrder"));
    const QString report = dir.filePath(QStringLiteral("report.pdf"));

    // Up, then to the maximum, then back to the minimum: the last step shows that the views also
    // shrink.
    for (const int highest : {13, 50, 4}) {
        SCOPED_TRACE(highest);
        ChooseHighestOrder(gui, highest);
        EXPECT_EQ(gui.model.HighestOrder(), highest);
        // Read from the stored settings and not from the model, so it fails if the choice was
        // applied but not kept.
        EXPECT_EQ(Preferences::ReadSnapshot().highestOrder, highest);
        gui.Click(QStringLiteral("Button4"));

        // Order 0 has a row too, hence one more than the highest order, and the row index equals
        // the order.
        ASSERT_EQ(table->rowCount(), highest + 1);
        EXPECT_EQ(table->item(highest, 0)->text(), QString::number(highest));
        // Row A is n*10 - j5: 10N - j5 at order N.
        EXPECT_EQ(table->item(highest, 1)->text(), QString::number(10 * highest));
        EXPECT_EQ(table->item(highest, 2)->text(), QStringLiteral("-5"));
        EXPECT_EQ(caption->text(), QStringLiteral("RMS and THD over orders 1 to %1").arg(highest));
        // With no selection the copy takes the whole table, which the newline count below relies
        // on.
        table->clearSelection();
        gui.Find<QAction>(QStringLiteral("HarmonicsCopy"))->trigger();
        // For 13 this is 15 newlines: one after the titles and one after each of the 14 orders.
        EXPECT_EQ(Clipboard().count(QLatin1Char('\n')), highest + 2); // titles, orders 0 to N

        EXPECT_EQ(order->maximum(), highest);
        order->setValue(highest);
        // A spin box limits a value to its range, so reading it back confirms that the new maximum
        // was in force.
        EXPECT_EQ(order->value(), highest);

        WriteSheetReport(gui.model, {QString(), QDateTime::currentDateTime()}, report);
        const QString text = PdfText(report);
        ExpectInOrder(text,
                      {QStringLiteral("Harmonic components, orders 0 to %1").arg(highest),
                       QStringLiteral("Every RMS and THD is over orders 1 to %1.").arg(highest),
                       QStringLiteral("Letter A")});
    }
    // Back at 4 the chosen order came down with it.
    EXPECT_EQ(order->value(), 4);

    // The next start reads it back.
    Preferences::SetHighestOrder(13);
    // A second model and window stand for the next start. They share nothing with gui except the
    // stored settings, so the 13 can come from nowhere else.
    TFBazaXE model(NumberLocale::English());
    ScriptedServices services;
    MainWindow window(model, services, Preferences::ReadSnapshot());
    EXPECT_EQ(model.HighestOrder(), 13);
    auto* otherView = window.findChild<QMenu*>(QStringLiteral("Vedere"));
    // This window has its own View menu, which must also be shown once before its action exists.
    otherView->popup(QPoint(0, 0));
    otherView->hide();
    window.findChild<QAction*>(QStringLiteral("HighestOrderChoice"))->trigger();
    EXPECT_EQ(window.findChild<QSpinBox*>(QStringLiteral("HighestOrder"))->value(), 13);
    // Settings outlast a window, as the second one has just shown, so they are dropped here to
    // keep the 13 from later tests.
    ForgetPreferences();
}

// Enter applies the order and closes the dialog, once; Escape leaves N as it was; no key of
// the dialog reaches the menu's other items (the docks' toggles).
TEST(GuiHighestOrder, EnterAppliesAndNeverTogglesADock) {
    Gui gui;
    QWidget* harmonics = gui.Find<QWidget>(QStringLiteral("HarmonicsDock"));
    ChooseHighestOrder(gui, 13);
    EXPECT_EQ(gui.model.HighestOrder(), 13);
    // A null result shows that Enter not only closed the dialog but also that it has been deleted.
    EXPECT_EQ(gui.window->findChild<QDialog*>(QStringLiteral("HighestOrderDialog")), nullptr);
    QTest::keyClick(gui.window.get(), Qt::Key_Return); // a second Enter
    EXPECT_TRUE(harmonics->isVisible());
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo highest harmonic order"));

    gui.Action("HighestOrderChoice")->trigger();
    auto* spin = gui.Find<QSpinBox>(QStringLiteral("HighestOrder"));
    EXPECT_EQ(spin->value(), 13);
    // With the old text selected, the keys replace 13 by 20 instead of being added to it.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("20"));
    // 20 has been typed but not confirmed, so the model must still hold 13 afterwards.
    QTest::keyClick(spin, Qt::Key_Escape);
    EXPECT_EQ(gui.model.HighestOrder(), 13);
    EXPECT_TRUE(harmonics->isVisible());
    ForgetPreferences();
}

} // namespace
