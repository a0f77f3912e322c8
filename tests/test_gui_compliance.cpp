// The Compliance panel, driven as a user does: a standard and its inputs chosen, the table and
// the verdict read, the choice kept with the sheet as an undo step, Copy.

#include "app/widgets/waveformview.h"
#include "guifixture.h"
#include "window/compliancechoice.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QTabWidget>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The guide's six-pulse drive in row A, at N = 25, RUN: at a 480 V PCC with Isc/IL = 35 its
// 4th, 2 % of IL, fails 2014's 25 % of 7 % (1.75 %) and passes 2022's 50 % (3.5 %).
void SetUpDrive(Gui& gui) {
    gui.model.SetHighestOrder(25);
    gui.model.SetText(Fields::Relationship(1),
                      QStringLiteral("=92*h(1) + 1.2*h(2) + 2*h(4) + 6*h(5) + 3.2*h(7) + "
                                     "2.2*h(11) + 1.5*h(13) + 0.8*h(17) + 0.6*h(19) + "
                                     "0.45*h(23) + 0.4*h(25)"));
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());
    gui.Find<QDockWidget>(QStringLiteral("ComplianceDock"))->raise();
}

// Types into an input and finishes it, as Tab or Enter does.
void TypeInput(Gui& gui, const char* name, const char* text) {
    auto* edit = gui.Find<QLineEdit>(QString::fromLatin1(name));
    ASSERT_TRUE(edit->isVisible()) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
}

void Choose(Gui& gui, const char* chooser, const QString& text) {
    gui.Find<QComboBox>(QString::fromLatin1(chooser))->setCurrentText(text);
}

QStringList Row(Gui& gui, int row) {
    const auto* table = gui.Find<QTableWidget>(QStringLiteral("ComplianceTable"));
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) {
        cells << (table->item(row, c) ? table->item(row, c)->text() : QString());
    }
    return cells;
}

QString Verdict(Gui& gui) {
    return gui.Find<QLabel>(QStringLiteral("ComplianceVerdict"))->text();
}

void ChooseTheDriveCheck(Gui& gui, const char* standard) {
    Choose(gui, "ComplianceStandard", QString::fromLatin1(standard));
    TypeInput(gui, "ComplianceIL", "100");
    TypeInput(gui, "ComplianceIsc", "3500");
    TypeInput(gui, "ComplianceBusKv", "0.48");
}

TEST(GuiCompliance, JudgesTheLetterAndMarksAFailureByColourAndText) {
    Gui gui;
    SetUpDrive(gui);
    EXPECT_EQ(Verdict(gui), QStringLiteral("Choose a standard to judge a letter against its "
                                           "limits."));
    Choose(gui, "ComplianceStandard", QStringLiteral("IEEE 519-2014"));
    // No input yet: the first one missing is named.
    EXPECT_EQ(Verdict(gui), QStringLiteral("No verdict: IL is needed for IEEE 519 current "
                                           "limits"));
    // Class, λ and P belong to IEC 61000-3-2: not shown for IEEE 519.
    EXPECT_FALSE(gui.Find<QComboBox>(QStringLiteral("ComplianceClass"))->isVisible());
    ChooseTheDriveCheck(gui, "IEEE 519-2014");
    EXPECT_EQ(Verdict(gui), QStringLiteral("<b>FAIL</b> by IEEE 519-2014 Table 2 (120 V through "
                                           "69 kV), row 20 ≤ Isc/IL &lt; 50; values in % of IL"));
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("ComplianceVerdict"))->accessibleName(),
              QStringLiteral("FAIL by IEEE 519-2014 Table 2 (120 V through 69 kV), row 20 ≤ "
                             "Isc/IL < 50; values in % of IL"));
    auto* table = gui.Find<QTableWidget>(QStringLiteral("ComplianceTable"));
    ASSERT_EQ(table->rowCount(), 25); // orders 2 to 25 and the TDD
    EXPECT_EQ(Row(gui, 0), (QStringList{"2", "1.2", "1.75", "0.55", "pass"}));
    EXPECT_EQ(Row(gui, 2), (QStringList{"4", "2", "1.75", "-0.25", "FAIL"}));
    EXPECT_EQ(Row(gui, 24), (QStringList{"TDD", "7.75451", "8", "0.245485", "pass"}));
    EXPECT_EQ(table->item(2, 4)->background().color(), QColor(255, 205, 205));
    EXPECT_EQ(table->item(0, 4)->background().style(), Qt::NoBrush);
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("ComplianceNotes"))
                    ->text()
                    .startsWith(QStringLiteral("one spectrum, not the statistical assessment of "
                                               "the standard\norders 2 to 25 checked")));

    Choose(gui, "ComplianceStandard", QStringLiteral("IEEE 519-2022"));
    EXPECT_TRUE(Verdict(gui).startsWith(QStringLiteral("<b>pass</b> by IEEE 519-2022 Table 2")));
    EXPECT_EQ(Row(gui, 2), (QStringList{"4", "2", "3.5", "1.5", "pass"}));
}

TEST(GuiCompliance, TheChoiceIsTheSheetsAsAnUndoStep) {
    Gui gui;
    SetUpDrive(gui);
    ChooseTheDriveCheck(gui, "IEEE 519-2014");
    EXPECT_EQ(gui.model.Settings().Value(ComplianceKey),
              QStringLiteral("ieee519-2014 current A il=100 isc=3500 kv=0.48"));
    gui.Find<QCheckBox>(QStringLiteral("ComplianceGeneration"))->setChecked(true);
    EXPECT_EQ(gui.model.Settings().Value(ComplianceKey),
              QStringLiteral("ieee519-2014 current A il=100 kv=0.48 generation"));
    EXPECT_FALSE(gui.Find<QLineEdit>(QStringLiteral("ComplianceIsc"))->isVisible());
    EXPECT_TRUE(Verdict(gui).contains(QStringLiteral("row Isc/IL &lt; 20 (power generation")));

    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.model.Settings().Value(ComplianceKey),
              QStringLiteral("ieee519-2014 current A il=100 isc=3500 kv=0.48"));
    EXPECT_FALSE(gui.Find<QCheckBox>(QStringLiteral("ComplianceGeneration"))->isChecked());
    EXPECT_TRUE(Verdict(gui).contains(QStringLiteral("row 20 ≤ Isc/IL")));

    // A sheet that keeps a check shows it as it was kept.
    SheetSettings settings = gui.model.Settings();
    settings.SetValue(ComplianceKey, QStringLiteral("iec61000-3-2 current A class=D watts=250"));
    gui.model.SetSettings(settings);
    EXPECT_EQ(gui.Find<QComboBox>(QStringLiteral("ComplianceStandard"))->currentText(),
              QStringLiteral("IEC 61000-3-2"));
    EXPECT_EQ(gui.Find<QComboBox>(QStringLiteral("ComplianceClass"))->currentText(), "D");
    EXPECT_EQ(gui.Find<QLineEdit>(QStringLiteral("ComplianceWatts"))->text(), "250");
    EXPECT_FALSE(gui.Find<QLineEdit>(QStringLiteral("ComplianceIL"))->isVisible());
    // 92 A against the class D limit at the 3rd (3.4 mA/W * 250 W = 0.85 A) and so on.
    EXPECT_EQ(Row(gui, 0), (QStringList{"3", "0", "0.85", "0.85", "pass"}));
    EXPECT_EQ(Row(gui, 1), (QStringList{"5", "6", "0.475", "-5.525", "FAIL"}));
}

TEST(GuiCompliance, CopiesTheTableAsTabSeparatedText) {
    Gui gui;
    SetUpDrive(gui);
    ChooseTheDriveCheck(gui, "IEEE 519-2022");
    gui.Action("ComplianceCopy")->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("IEEE 519-2022, current A"));
    EXPECT_EQ(lines.value(1), QStringLiteral("IL = 100 A\tIsc = 3500 A\tIsc/IL = 35\tBus voltage "
                                             "= 0.48 kV"));
    EXPECT_EQ(lines.value(2), QStringLiteral("pass\tIEEE 519-2022 Table 2 (120 V through 69 kV), "
                                             "row 20 ≤ Isc/IL < 50"));
    EXPECT_EQ(lines.value(3), QStringLiteral("Order\tValue (% of IL)\tLimit (% of IL)\tMargin (% "
                                             "of IL)\tResult"));
    EXPECT_EQ(lines.value(6), QStringLiteral("4\t2\t3.5\t1.5\tpass"));
}

TEST(GuiCompliance, GreysWhileTheSheetChangedAndFollowsTheNextRun) {
    Gui gui;
    SetUpDrive(gui);
    ChooseTheDriveCheck(gui, "IEEE 519-2014");
    gui.Type(Fields::Relationship(1), QStringLiteral("=92*h(1) + 1.5*h(4)"));
    EXPECT_FALSE(gui.Find<QTableWidget>(QStringLiteral("ComplianceTable"))->isEnabled());
    gui.Click(QStringLiteral("Button4"));
    EXPECT_TRUE(gui.Find<QTableWidget>(QStringLiteral("ComplianceTable"))->isEnabled());
    EXPECT_TRUE(Verdict(gui).startsWith(QStringLiteral("<b>pass</b>")));
    EXPECT_EQ(Row(gui, 2), (QStringList{"4", "1.5", "1.75", "0.25", "pass"}));
}

// Whether the pixels along a mark are near black, as the limit marks are drawn: no letter's
// colour, the axes nor the grid is.
bool DarkAlong(const QImage& image, const QLineF& mark) {
    int dark = 0;
    for (int i = 1; i < 10; ++i) {
        const QPointF p = mark.pointAt(i / 10.0);
        // A line of two pixels, smoothed, at a height between pixels: the darker of the two
        // rows it crosses.
        int value = 255;
        for (const int dy : {-1, 0, 1}) {
            value = std::min(value,
                             image.pixelColor(qRound(p.x()), qRound(p.y()) + dy).value());
        }
        dark += value < 80 ? 1 : 0;
    }
    return dark >= 7;
}

// With a check chosen, the spectrum draws the letter in the standard's unit and each order's
// limit as a dark mark over its bar: the 4th's bar (2 % of IL) rises above its mark (1.75 %).
TEST(GuiCompliance, TheSpectrumDrawsEachOrdersLimitOverItsBar) {
    Gui gui;
    SetUpDrive(gui);
    ChooseTheDriveCheck(gui, "IEEE 519-2014");
    gui.Find<QDockWidget>(QStringLiteral("WaveformDock"))->raise();
    gui.Find<QTabWidget>(QStringLiteral("WaveformTabs"))->setCurrentIndex(1);
    auto* view = gui.Find<SpectrumView>(QStringLiteral("SpectrumView"));
    ASSERT_TRUE(view->isVisible());
    const SpectrumLayout layout = view->CurrentLayout();
    EXPECT_EQ(layout.caption, QStringLiteral("% of IL"));
    ASSERT_EQ(layout.highestOrder, 25);
    EXPECT_TRUE(layout.LimitMark(1).isNull()); // the fundamental has no limit
    const QLineF fourth = layout.LimitMark(4);
    ASSERT_FALSE(fourth.isNull());
    EXPECT_NEAR(fourth.y1(), layout.PercentY(1.75), 1e-9);
    EXPECT_NEAR(layout.LimitMark(5).y1(), layout.PercentY(7), 1e-9);
    EXPECT_NEAR(layout.LimitMark(24).y1(), layout.PercentY(0.25), 1e-9);
    const QRectF bar = layout.BarRect(0, 4);
    EXPECT_NEAR(bar.top(), layout.PercentY(2), 1e-9);
    EXPECT_LT(bar.top(), fourth.y1()); // above its limit: a failure

    const QImage image = view->grab().toImage();
    for (const int order : {3, 4, 5, 11, 24}) {
        SCOPED_TRACE(order);
        EXPECT_TRUE(DarkAlong(image, layout.LimitMark(order)));
    }
    // Nothing dark where no limit is: the 3rd order's column at the 4th's limit.
    const double group = layout.plot.width() / layout.highestOrder;
    EXPECT_FALSE(DarkAlong(image, fourth.translated(-group, 0)));

    // Without a check, the spectrum is again in % of the fundamental, without marks.
    Choose(gui, "ComplianceStandard", QStringLiteral("—"));
    EXPECT_TRUE(view->CurrentLayout().caption.isEmpty());
    EXPECT_TRUE(view->CurrentLayout().limits.empty());
}

} // namespace
