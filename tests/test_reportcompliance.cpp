// The report's Compliance section, read back as pdftotext reads it: the inputs, the verdict
// with its table and row, the notes and the table per order, for the check the sheet keeps.

#include "filebytes.h"
#include "pdftext.h"
#include "report/sheetreport.h"
#include "window/compliancechoice.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each report below is written with this one moment, so the date handed to the writer does not
// change with the day the tests run.
const QDateTime Created(QDate(2026, 3, 14), QTime(9, 26));

// The six-pulse drive of the guide at N = 25: its 4th, 2 % of IL, fails 2014's 1.75 %.
void FillDrive(TFBazaXE& sheet, const QString& check) {
    SheetSettings settings = SheetSettings::FromLine(QStringLiteral("quenvar: orders=25"));
    settings.SetValue(ComplianceKey, check);
    // The settings go in before RunSheet: the row's last term is h(25), and a row that names an
    // order above the sheet's N is an error.
    sheet.SetSettings(settings);
    // With il=100 every ampere of the row is also one percent of IL, so these factors can be
    // compared with the table's value column directly.
    sheet.SetText(Fields::Relationship(1),
                  QStringLiteral("=92*h(1) + 1.2*h(2) + 2*h(4) + 6*h(5) + 3.2*h(7) + 2.2*h(11) "
                                 "+ 1.5*h(13) + 0.8*h(17) + 0.6*h(19) + 0.45*h(23) + 0.4*h(25)"));
    sheet.RunSheet();
}

TEST(ReportCompliance, HoldsTheInputsTheVerdictAndTheTablePerOrder) {
    QTemporaryDir dir{InMemoryTempPattern()};
    TFBazaXE sheet(NumberLocale::English());
    FillDrive(sheet, QStringLiteral("ieee519-2014 current A il=100 isc=3500 kv=0.48"));
    const QString pdf = dir.filePath(QStringLiteral("drive.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, pdf);
    const QString text = PdfText(pdf);
    // The first and last texts belong to the neighbouring sections, so the order also pins where
    // the section stands: after the phasor diagram and before the waveform. Isc/IL is 3500/100 =
    // 35, hence the row from 20 to 50.
    ExpectInOrder(text, {QStringLiteral("Phasor diagram"),
                         QStringLiteral("Compliance: IEEE 519-2014, current A"),
                         QStringLiteral("IL = 100 A, Isc = 3500 A, Isc/IL = 35, Bus voltage = "
                                        "0.48 kV"),
                         QStringLiteral("Verdict: FAIL, by IEEE 519-2014 Table 2 (120 V through "
                                        "69 kV), row 20 ≤ Isc/IL < 50"),
                         QStringLiteral("Note: one spectrum, not the statistical assessment of "
                                        "the standard"),
                         QStringLiteral("Note: orders 2 to 25 checked; the standard's limits go "
                                        "to order 50"),
                         QStringLiteral("Value (% of IL)"), QStringLiteral("Limit (% of IL)"),
                         QStringLiteral("Margin (% of IL)"), QStringLiteral("Result"),
                         QStringLiteral("The values of A in % of IL, each order's limit a mark "
                                        "over its bar."),
                         QStringLiteral("A and its limits"), QStringLiteral("% of IL"),
                         QStringLiteral("Waveform and spectrum")});
    // The margin is limit less value, 1.75 - 2 = -0.25. The line breaks at both ends keep the
    // pattern from matching inside the row of another order, such as 14 or 24.
    static const QRegularExpression fourth(QStringLiteral("\\n4 +2 +1\\.75 +-0\\.25 +FAIL\\n"));
    EXPECT_TRUE(text.contains(fourth)) << text.toStdString();
    // The squares of all terms but the fundamental's 92 add up to 60.1325, whose root is 7.75451.
    // TDD therefore passes its limit of 8, and the FAIL verdict comes from a single order.
    static const QRegularExpression tdd(
        QStringLiteral("\\nTDD +7\\.75451 +8 +0\\.245485 +pass\\n"));
    EXPECT_TRUE(text.contains(tdd));
}

TEST(ReportCompliance, WithoutACheckThereIsNoSectionAndAMissingInputIsNamed) {
    QTemporaryDir dir{InMemoryTempPattern()};
    TFBazaXE none(NumberLocale::English());
    FillDrive(none, QString());
    // These settings replace the ones FillDrive made, so the check key is absent here and not
    // merely empty.
    none.SetSettings(SheetSettings::FromLine(QStringLiteral("quenvar: orders=25")));
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    WriteSheetReport(none, {QString(), Created}, plain);
    EXPECT_FALSE(PdfText(plain).contains(QStringLiteral("Compliance")));

    TFBazaXE missing(NumberLocale::English());
    // The text leaves out il=, the base of every percentage, so the section is still printed but
    // gives the missing input in place of a verdict.
    FillDrive(missing, QStringLiteral("ieee519-2022 current A isc=3500 kv=0.48"));
    const QString pdf = dir.filePath(QStringLiteral("missing.pdf"));
    WriteSheetReport(missing, {QString(), Created}, pdf);
    ExpectInOrder(PdfText(pdf), {QStringLiteral("Compliance: IEEE 519-2022, current A"),
                                 QStringLiteral("IL = — A"),
                                 QStringLiteral("No verdict: IL is needed for IEEE 519 current "
                                                "limits")});
}

} // namespace
