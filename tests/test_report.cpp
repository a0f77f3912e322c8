// The sheet's report read back as poppler reads it: text in reading order (pdftotext -layout),
// page sizes (pdfinfo), and the pages kept whole.

#include "app/platform/uitranslations.h"
#include "childprocess.h"
#include "comtradewriter.h"
#include "filebytes.h"
#include "pdftext.h"
#include "persistence/sheetfile.h"
#include "report/sheetreport.h"
#include "runner/headlessrunner.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "sheet/numbertext.h"
#include "sheet/valuetext.h"
#include "window/fields.h"
#include "window/sheetsettings.h"
#include "window/tfbazaxe.h"
#include "window/threephasechoice.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A fixed time, so that the dates and the 9:26 the tests look for do not depend on the clock.
const QDateTime Created(QDate(2026, 3, 14), QTime(9, 26));

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // A 230 V supply in A, B = A*2, C with harmonics, a note and comments; evaluated.
    void FillSupplySheet(TFBazaXE& sheet) {
        sheet.SetText(Fields::EditZ, QStringLiteral("Feeder 3, measured 12 March"));
        sheet.SetText(Fields::RealPart(1), QStringLiteral("230"));
        sheet.SetText(Fields::Comment(1), QStringLiteral("supply voltage"));
        // With A at 230 this gives the 460.0000 that the English test looks for and the 460,0000
        // of the German one.
        sheet.SetText(Fields::Relationship(2), QStringLiteral("A*2"));
        sheet.SetText(Fields::Comment(2), QStringLiteral("twice the supply"));
        // n is the harmonic order. At order 1 this row is 10 - 5j, with magnitude sqrt(125) =
        // 11.1803 and angle 333.4349 degrees; at order 4 its real part is 40.
        sheet.SetText(Fields::RealPart(3), QStringLiteral("n*10"));
        sheet.SetText(Fields::ImaginaryPart(3), QStringLiteral("-5"));
        sheet.SetText(Fields::Comment(3), QStringLiteral("load current"));
        // Comes last because it evaluates the texts set above; a text set later would have no part
        // in these results.
        sheet.RunSheet();
    }

    // Removed with its contents when the fixture is destroyed, so the tests need not delete their
    // PDFs.
    QTemporaryDir dir{InMemoryTempPattern()};
};

TEST_F(ReportTest, HoldsTheSheetItsHarmonicsAndMeasuresAsTextInReadingOrder) {
    TFBazaXE sheet(NumberLocale::English());
    FillSupplySheet(sheet);
    const QString pdf = Path(QStringLiteral("report.pdf"));
    WriteSheetReport(sheet, {QStringLiteral("/somewhere/feeder.mc"), Created}, pdf);

    const QString text = PdfText(pdf);
    ExpectInOrder(text, {
                            // Title, date and time, the note.
                            QStringLiteral("feeder.mc"),
                            QStringLiteral("March 14, 2026"),
                            QStringLiteral("9:26"),
                            QStringLiteral("Feeder 3, measured 12 March"),
                            // The sheet, row by row.
                            QStringLiteral("Sheet"),
                            QStringLiteral("Letter"),
                            QStringLiteral("Comment"),
                            QStringLiteral("A"),
                            QStringLiteral("Re = 230"),
                            QStringLiteral("230"),
                            QStringLiteral("supply voltage"),
                            QStringLiteral("B"),
                            QStringLiteral("A*2"),
                            QStringLiteral("460"),
                            QStringLiteral("twice the supply"),
                            QStringLiteral("C"),
                            QStringLiteral("Re = n*10;"),
                            QStringLiteral("10"),
                            QStringLiteral("-5"),
                            QStringLiteral("11.1803"),
                            QStringLiteral("-26.5651"),
                            QStringLiteral("load current"),
                            // Every non-zero letter with its components and measures, in six
                            // significant digits (python3, '%.6g').
                            QStringLiteral("Harmonic components"),
                            QStringLiteral("Letter A"),
                            QStringLiteral("Letter B"),
                            QStringLiteral("Letter C"),
                            QStringLiteral("Order"),
                            QStringLiteral("40"),
                            QStringLiteral("RMS: 55.6776"),
                            QStringLiteral("Distortion RMS: 54.5436"),
                            QStringLiteral("THD (% of fundamental): 487.852"),
                            QStringLiteral("THD (% of RMS): 97.9631"),
                            // The diagram's letters are text too.
                            QStringLiteral("Phasor diagram"),
                            QStringLiteral("Order 1 (fundamental)"),
                        });
    // Letters that are zero and unused have neither a row nor a block.
    EXPECT_FALSE(text.contains(QStringLiteral("Letter D"))) << text.toStdString();
    // US English: Letter paper.
    EXPECT_TRUE(PdfInfo(pdf).contains(QStringLiteral("612 x 792 pts (letter)")))
        << PdfInfo(pdf).toStdString();
}

// 10 pF beside 230 V: by mpmath (30 digits) C = 1/(2π·50·10p) = 318309886.18, D = 230/(-jC) =
// j7.22566310e-7, Q1 = -1.66190251e-4 var, peaks √2·10p and √2·|D| = 1.0218573e-6; E = A/7.1*7.1 -
// A is rounding alone (2.842170943040401e-14, python3).
TEST_F(ReportTest, ShowsSmallValuesBesideLargeOnesAndRoundingAsZero) {
    TFBazaXE sheet(NumberLocale::English());
    const char* rows[] = {"=230*h(1)", "=10p", "=1/(2*pi*50*B[1])", "=A/(-1j*C[1])",
                          "=A/7.1*7.1-A"};
    for (int row = 1; row <= 5; ++row) {
        sheet.SetText(Fields::Relationship(row), QString::fromUtf8(rows[row - 1]));
    }
    sheet.SetNotation(ValueTextOptions::Notation::Engineering);
    sheet.RunSheet();
    ASSERT_NE(sheet.LetterValue(5).Harmonic(1).Re(), 0);
    SheetSettings drawn = sheet.Settings();
    drawn.SetRows(SheetSettings::WaveformKey, std::vector{2, 4});
    sheet.SetSettings(drawn);
    sheet.SetPowerLetters({1, 4});
    const QString pdf = Path(QStringLiteral("picofarad.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, pdf);
    const QString text = PdfText(pdf);
    ExpectInOrder(text, {QStringLiteral("Sheet"), QStringLiteral("=10p"), QStringLiteral("10p"),
                         QStringLiteral("318.31M"), QStringLiteral("722.566n"),
                         QStringLiteral("=A/7.1*7.1-A"), QStringLiteral("Harmonic components"),
                         QStringLiteral("Letter A"), QStringLiteral("Letter B"),
                         QStringLiteral("Letter C"), QStringLiteral("Letter D"),
                         QStringLiteral("Power of voltage A and current D"),
                         QStringLiteral("-166.19µ"), QStringLiteral("Waveform and spectrum"),
                         QStringLiteral("B (right axis): peak 1.41421E-11"),
                         QStringLiteral("D: peak 1.02186E-6")});
    EXPECT_FALSE(text.contains(QStringLiteral("Letter E"))) << text.toStdString();
}

// Worked out independently with python3: V = 230 at orders 1 to 4 and I = 10k - j5 give
// P = 23000, S = 460 sqrt(3100) = 25611.7, PF = 0.898027; A's waveform peaks at t = 0 at
// 4 * 230 sqrt 2 = 1301.08, crest factor 2 sqrt 2.
TEST_F(ReportTest, HoldsThePowerOfThePairChosenAndTheLettersWaveformsAndSpectra) {
    TFBazaXE sheet(NumberLocale::English());
    FillSupplySheet(sheet);
    SheetSettings drawn = sheet.Settings();
    drawn.SetRows(SheetSettings::WaveformKey, std::vector{1, 2, 3});
    sheet.SetSettings(drawn);
    const QString plain = Path(QStringLiteral("plain.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, plain);
    const QString without = PdfText(plain);
    EXPECT_FALSE(without.contains(QStringLiteral("Power of voltage"))) << without.toStdString();
    ExpectInOrder(without, {QStringLiteral("Phasor diagram"),
                            QStringLiteral("Waveform and spectrum"), QStringLiteral("at 50 Hz"),
                            QStringLiteral("A: peak 1301.08, crest factor 2.82843"),
                            QStringLiteral("B: peak"), QStringLiteral("C (right axis): peak"),
                            QStringLiteral("t (ms)"), QStringLiteral("% of fundamental"),
                            QStringLiteral("Order")});

    sheet.SetPowerLetters({1, 3});
    sheet.SetFrequencyText(QStringLiteral("60"));
    const QString paired = Path(QStringLiteral("paired.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, paired);
    // A is the value row 230: a source at every harmonic, as the Power panel notes.
    ExpectInOrder(PdfText(paired),
                  {QStringLiteral("Phasor diagram"),
                   QStringLiteral("Power of voltage A and current C"),
                   QStringLiteral("A holds one value at every order 1 to 4: as the voltage it is"),
                   QStringLiteral("Active power"), QStringLiteral("23000"), QStringLiteral("W"),
                   QStringLiteral("Apparent power"), QStringLiteral("25611.7"),
                   QStringLiteral("VA"), QStringLiteral("True power factor"),
                   QStringLiteral("0.898027"), QStringLiteral("PF = P / S"),
                   QStringLiteral("Waveform and spectrum"), QStringLiteral("at 60 Hz")});

    // The spectrum runs over the sheet's own orders.
    TFBazaXE wide(NumberLocale::English());
    wide.SetHighestOrder(13);
    FillSupplySheet(wide);
    const QString thirteen = Path(QStringLiteral("thirteen.pdf"));
    WriteSheetReport(wide, {QString(), Created}, thirteen);
    ExpectInOrder(PdfText(thirteen), {QStringLiteral("The moduli of orders 1 to 13 in % of the")});

    // A frequency field being typed in holds no frequency: the drawing says at which it is.
    sheet.SetFrequencyText(QStringLiteral("6O"));
    const QString typing = Path(QStringLiteral("typing.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, typing);
    ExpectInOrder(PdfText(typing),
                  {QStringLiteral("Waveform and spectrum"), QStringLiteral("at 50 Hz"),
                   QStringLiteral("holds no frequency")});
}

// The waveform draws the letters the sheet's waveform view draws (A unless chosen), and a letter
// with a fundamental only takes one line instead of a table of zeros: 11 such rows made 8 pages.
TEST_F(ReportTest, DrawsTheChosenLettersAndAFundamentalOnlyInOneLine) {
    TFBazaXE sheet(NumberLocale::English());
    FillSupplySheet(sheet);
    sheet.SetText(Fields::Relationship(4), QStringLiteral("=230*h(1)"));
    sheet.SetText(Fields::Relationship(5), QStringLiteral("=(3-4j)*h(1)"));
    sheet.RunSheet();
    const QString pdf = Path(QStringLiteral("chosen.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, pdf);
    const QString text = PdfText(pdf);
    ExpectInOrder(text, {QStringLiteral("Letter C"), QStringLiteral("Order"),
                         QStringLiteral("Letter D: a fundamental only, 230 + j0 = 230∠0°."),
                         QStringLiteral("Letter E: a fundamental only, 3 - j4 = 5∠-53.1301°."),
                         QStringLiteral("A: peak")});
    EXPECT_FALSE(text.contains(QStringLiteral("B: peak"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("B (right axis)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Letter D\n"))) << text.toStdString();

    SheetSettings settings = sheet.Settings();
    settings.SetRows(SheetSettings::WaveformKey, std::vector{2, 4});
    sheet.SetSettings(settings);
    WriteSheetReport(sheet, {QString(), Created}, pdf);
    const QString chosen = PdfText(pdf);
    ExpectInOrder(chosen, {QStringLiteral("B: peak"), QStringLiteral("D (right axis): peak")});
    EXPECT_FALSE(chosen.contains(QStringLiteral("A: peak")));
    EXPECT_FALSE(chosen.contains(QStringLiteral("A (right axis)")));
}

// The report says what it shows: every caption names the letters' own N, also where the
// window's N has changed since their RUN, and a sheet newer than its last RUN says so on its
// first page. Old: "orders 0 to 50" above "orders 1 to 4" above a chart of 50, and the old
// values without a word.
TEST_F(ReportTest, SaysTheLettersOwnOrdersAndWhetherTheSheetIsNewerThanItsRun) {
    TFBazaXE sheet(NumberLocale::English());
    sheet.SetHighestOrder(50);
    FillSupplySheet(sheet);
    sheet.SetHighestOrder(4); // chosen after the RUN
    const QString pdf = Path(QStringLiteral("orders.pdf"));
    WriteSheetReport(sheet, {QString(), Created, true}, pdf);
    const QString text = PdfText(pdf);
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_FALSE(pages.isEmpty());
    ExpectInOrder(pages[0], {QStringLiteral("Unnamed sheet"),
                             QStringLiteral("The sheet has changed since its last RUN")});
    ExpectInOrder(text, {QStringLiteral("Harmonic components, orders 0 to 50"),
                         QStringLiteral("The moduli of orders 1 to 50 in % of the")});
    EXPECT_FALSE(text.contains(QStringLiteral("orders 1 to 4"))) << text.toStdString();

    const QString current = Path(QStringLiteral("current.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, current);
    EXPECT_FALSE(PdfText(current).contains(QStringLiteral("since its last RUN")));
}

// A drive's currents D, E, F on a balanced 230 V supply A, B, C: 10 A at the fundamental, a
// 5th of 2 A negative, a 7th of 1.4 A positive sequence and a 3rd of 1 A in phase in all three.
// The report shows the three-phase figures and the sequence table while the Power panel is
// three-phase with all six letters, and not otherwise. By hand: P = 3·230·10 = 6900 W; Ve = 230,
// Ie1 = 10, In = 3 A; the sequences as the currents are built.
TEST_F(ReportTest, HoldsTheThreePhasePowerAndTheSequenceTableWhenChosen) {
    TFBazaXE sheet(NumberLocale::English());
    sheet.SetHighestOrder(7);
    const char* const rows[] = {
        "=230*h(1)",
        "=230∠-120*h(1)",
        "=230∠120*h(1)",
        "=10*h(1) + 1*h(3) + 2*h(5) + 1.4*h(7)",
        "=10∠-120*h(1) + 1*h(3) + 2∠120*h(5) + 1.4∠-120*h(7)",
        "=10∠120*h(1) + 1*h(3) + 2∠-120*h(5) + 1.4∠120*h(7)",
    };
    for (int row = 1; row <= 6; ++row) {
        sheet.SetText(Fields::Relationship(row), QString::fromUtf8(rows[row - 1]));
    }
    sheet.RunSheet();
    ThreePhaseChoice choice;
    choice.voltage = {1, 2, 3};
    choice.current = {4, 5, 6};
    choice.sequenceOfCurrents = true;
    sheet.SetSettings(choice.In(sheet.Settings()));
    const QString single = Path(QStringLiteral("single.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, single);
    EXPECT_FALSE(PdfText(single).contains(QStringLiteral("Three-phase power")));

    choice.shown = true;
    sheet.SetSettings(choice.In(sheet.Settings()));
    const QString three = Path(QStringLiteral("three.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, three);
    // Spaces as one: the table's columns stand apart by any number of them.
    ExpectInOrder(PdfText(three).simplified(),
                  {QStringLiteral("Three-phase power of voltages A, B, C and currents D, E, F, "
                                  "four-wire"),
                   QStringLiteral("Effective voltage"), QStringLiteral("230"),
                   QStringLiteral("Active power"), QStringLiteral("6900"), QStringLiteral("W"),
                   QStringLiteral("Neutral current"), QStringLiteral("3"),
                   QStringLiteral("Sequence components of D, E, F"), QStringLiteral("Order"),
                   QStringLiteral("Positive"), QStringLiteral("Negative"), QStringLiteral("Zero"),
                   QStringLiteral("Neutral (D + E + F)"), QStringLiteral("1 10 0 0 0"),
                   QStringLiteral("3 0 0 1 3"), QStringLiteral("5 0 2 0 0"),
                   QStringLiteral("7 1.4 0 0 0")});
}

// Fifteen letters at N = 50: the harmonics' heading and its line stand on the page of the first
// letter, never alone at the foot of the page before, on Letter paper and on A4. Old: on Letter
// both ended page 1 and letter A began page 2; on A4, where letter A fits a page but not beside
// the heading, the heading stood alone on page 2, its line alone on page 3, the letter on page 4.
TEST_F(ReportTest, AHeadingNeverEndsAPageAlone) {
    for (const QLocale::Country country : {QLocale::UnitedStates, QLocale::UnitedKingdom}) {
        SCOPED_TRACE(QLocale::territoryToString(country).toStdString());
        QLocale::setDefault(QLocale(QLocale::English, country));
        TFBazaXE sheet(NumberLocale::English());
        sheet.SetHighestOrder(50);
        for (int row = 1; row <= 12; ++row) {
            sheet.SetText(Fields::RealPart(row), QStringLiteral("n*%1").arg(10 * row));
            sheet.SetText(Fields::ImaginaryPart(row), QString::number(row));
        }
        for (int row = 13; row <= 15; ++row) {
            sheet.SetText(Fields::Relationship(row),
                          QStringLiteral("=%1*h(1)+h(%2)").arg(row).arg(3 * row));
        }
        sheet.RunSheet();
        const QString pdf = Path(QStringLiteral("fifteen.pdf"));
        WriteSheetReport(sheet, {QString(), Created}, pdf);
        const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        bool found = false;
        for (const QString& page : pages) {
            if (page.contains(QStringLiteral("Harmonic components, orders 0 to 50"))) {
                found = true;
                ExpectInOrder(page, {QStringLiteral("Harmonic components, orders 0 to 50"),
                                     QStringLiteral("Every RMS and THD is over orders 1 to 50."),
                                     QStringLiteral("Letter A"), QStringLiteral("Order")});
            }
        }
        EXPECT_TRUE(found);
    }
}

// With no file name and no letter in use, the title and the three parts of the report each have a
// sentence of their own to show instead of nothing.
TEST_F(ReportTest, AnEmptySheetSaysSo) {
    TFBazaXE sheet(NumberLocale::English());
    const QString pdf = Path(QStringLiteral("empty.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, pdf);
    ExpectInOrder(PdfText(pdf),
                  {QStringLiteral("Unnamed sheet"), QStringLiteral("The sheet is empty."),
                   QStringLiteral("Every letter is zero."),
                   QStringLiteral("Every letter is zero at order 1.")});
}

// Fifteen used rows with comments of several lines: rows move to the next page whole, and the
// table's header comes again at the top of it.
TEST_F(ReportTest, ALongSheetPaginatesWithoutSplittingARow) {
    TFBazaXE sheet(NumberLocale::English());
    // One phrase of 79 characters, repeated to 316. It ends in a blank, so the end marker appended
    // to it stays a word of its own.
    const QString words = QStringLiteral("a comment long enough to take several lines in its "
                                         "narrow column of the table, ")
                              .repeated(4);
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const QChar letter = QLatin1Char(Fields::RowLetter(row));
        // The rows after the visible ones get a relationship and no comment, so the split check
        // further down covers the visible rows alone.
        if (row <= Fields::VisibleRows) {
            sheet.SetText(Fields::RealPart(row), QString::number(row * 10));
            // The two markers enclose the comment, for example startA and endA. If both are on one
            // page, the row was not divided between them.
            sheet.SetText(Fields::Comment(row), QStringLiteral("start%1 ").arg(letter) + words +
                                                    QStringLiteral("end%1").arg(letter));
        } else {
            // A is 10 and B is 20, so these rows come to 30 and count as used.
            sheet.SetText(Fields::Relationship(row), QStringLiteral("A+B"));
        }
    }
    sheet.RunSheet();
    const QString pdf = Path(QStringLiteral("long.pdf"));
    WriteSheetReport(sheet, {QStringLiteral("long.mc"), Created}, pdf);

    // pdftotext ends a page with a form feed, the last one too; skipping empty parts drops the
    // piece after it. Index 0 is then page 1.
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3) << "the rows alone need two pages";
    int sheetPages = 0;
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        const QChar letter = QLatin1Char(Fields::RowLetter(row));
        const QString start = QStringLiteral("start%1").arg(letter);
        const QString end = QStringLiteral("end%1").arg(letter);
        // -1 stands for a marker that was not found on any page.
        int startPage = -1;
        int endPage = -1;
        for (int page = 0; page < pages.size(); ++page) {
            startPage = pages[page].contains(start) ? page : startPage;
            endPage = pages[page].contains(end) ? page : endPage;
        }
        // Needed beside the next check: if both markers were missing, -1 would equal -1 and the
        // row would pass as whole.
        EXPECT_NE(startPage, -1) << start.toStdString();
        EXPECT_EQ(startPage, endPage) << "row " << letter.toLatin1() << " is split";
        // Ends as the number of the last page on which a row starts: index 1 makes it 2.
        sheetPages = std::max(sheetPages, startPage + 1);
    }
    // Without a second page of rows the loop below would say nothing about a repeated header.
    EXPECT_GE(sheetPages, 2);
    for (int page = 0; page < sheetPages; ++page) {
        // The search is case-sensitive, so the lower-case "comment" in the rows' own texts cannot
        // stand in for the header.
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Comment")))
            << "no table header on page " << page + 1;
        // The total is the page count of the extracted text, so the printed total has to agree
        // with the real one.
        EXPECT_TRUE(pages[page].contains(
            QStringLiteral("long.mc — page %1 of %2").arg(page + 1).arg(pages.size())))
            << pages[page].toStdString();
    }
}

// In a German session the report's texts, dates and numbers are German, on A4.
TEST_F(ReportTest, IsGermanInAGermanSession) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    UiTranslations translations;
    ASSERT_EQ(translations.Install({QStringLiteral("de-DE")}), QStringLiteral("de"));
    TFBazaXE sheet(NumberLocale::FromQLocale(QLocale()));
    FillSupplySheet(sheet);
    const QString pdf = Path(QStringLiteral("bericht.pdf"));
    WriteSheetReport(sheet, {QString(), Created}, pdf);

    const QString text = PdfText(pdf);
    ExpectInOrder(text,
                  {QStringLiteral("Unbenanntes Blatt"), QStringLiteral("14. März 2026"),
                   QStringLiteral("Blatt"), QStringLiteral("Buchstabe"), QStringLiteral("460"),
                   QStringLiteral("Oberschwingungen"), QStringLiteral("Effektivwert: 55,6776"),
                   QStringLiteral("Zeigerdiagramm")});
    EXPECT_TRUE(text.contains(QStringLiteral("Unbenanntes Blatt — Seite 1 von")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Letter"))) << text.toStdString();
    EXPECT_TRUE(PdfInfo(pdf).contains(QStringLiteral("(A4)"))) << PdfInfo(pdf).toStdString();
}

// A file size limit cuts the write short: the error names the file, the old one stays.
TEST_F(ReportTest, AReportThatCannotBeWrittenKeepsTheOldFile) {
    // Even the report of an empty sheet is expected to exceed the 256 bytes allowed below.
    TFBazaXE sheet(NumberLocale::English());
    const QString pdf = Path(QStringLiteral("old.pdf"));
    WriteBytes(pdf, "old");
    // A file size limit holds for a whole process, so it is set in a child and the test process
    // can go on writing.
    const ChildResult child = RunInChild([&] {
        LimitFileSize(256);
        try {
            WriteSheetReport(sheet, {QString(), Created}, pdf);
        } catch (const QuenvarError& error) {
            Report(error.Message().toStdString());
            // Status 1 therefore means that the report threw a QuenvarError, and 0 that it was
            // written in spite of the limit.
            return 1;
        }
        return 0;
    });
    EXPECT_EQ(child.status, 1);
    EXPECT_NE(child.report.find(pdf.toStdString()), std::string::npos) << child.report;
    EXPECT_NE(child.report.find(std::strerror(EFBIG)), std::string::npos) << child.report;
    EXPECT_EQ(ReadBytes(pdf), QByteArray("old"));
}

// The program's own runner: --report writes the report of the sheet it evaluated.
TEST_F(ReportTest, TheRunnerWritesTheReportOfItsSheet) {
    const QString pdf = Path(QStringLiteral("runner.pdf"));
    QProcess process;
    // Starts the real program, so its command line, exit code and two output streams are tested
    // along with the report.
    process.start(QStringLiteral(QUENVAR_PROGRAM),
                  {QStringLiteral("--run"), QStringLiteral(QUENVAR_GOLDEN_DIR "/three-phase.mc"),
                   QStringLiteral("--report"), pdf});
    // The wait, at most a minute, has to end before the exit code and the complete output can be
    // read.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("A "));
    ExpectInOrder(PdfText(pdf),
                  {QStringLiteral("three-phase.mc"), QStringLiteral("Sheet"),
                   QStringLiteral("Harmonic components"), QStringLiteral("Phasor diagram")});
}

// Without a runtime folder (a cron job, a container), Qt's own word on it is no message of the
// runner's. Old: "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ..." on every report.
TEST_F(ReportTest, TheRunnersReportSaysNothingOfTheDesktop) {
    const QString pdf = Path(QStringLiteral("quiet.pdf"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUENVAR_PROGRAM),
                  {QStringLiteral("--run"), QStringLiteral(QUENVAR_GOLDEN_DIR "/three-phase.mc"),
                   QStringLiteral("--report"), pdf});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardError(), QByteArray());
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(ReportTest, TheRunnerReportsAReportItCannotWrite) {
    // Nothing creates no-folder, so the PDF has no place to go.
    const QString pdf = Path(QStringLiteral("no-folder/runner.pdf"));
    QProcess process;
    process.start(QStringLiteral(QUENVAR_PROGRAM),
                  {QStringLiteral("--run"), QStringLiteral(QUENVAR_GOLDEN_DIR "/three-phase.mc"),
                   QStringLiteral("--report"), pdf});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(pdf));
    // The sheet itself is good, yet its results are withheld when the report fails.
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
}

// A comment longer than a page is cut where the page would cut it, and marked "…" there; the
// rows after it follow. A number never breaks across two lines of its cell. (The comment was cut
// off by the page's end without a mark, and a wide number wrapped inside its digits.)
TEST_F(ReportTest, ALongCommentEndsInAMarkAndANumberStaysOnOneLine) {
    TFBazaXE sheet(NumberLocale::English());
    QString comment = QStringLiteral("first");
    for (int i = 0; i < 3000; ++i) {
        comment += QStringLiteral(" word%1").arg(i);
    }
    comment += QStringLiteral(" last");
    sheet.SetText(Fields::RealPart(1), QStringLiteral("230"));
    sheet.SetText(Fields::Comment(1), comment);
    sheet.SetText(Fields::RealPart(2), QStringLiteral("-1234567890"));
    sheet.SetText(Fields::ImaginaryPart(2), QStringLiteral("-9876543210"));
    sheet.SetText(Fields::Comment(2), QStringLiteral("next row"));
    // Within 1e12 of each other: none of them is the others' rounding noise.
    sheet.SetText(Fields::RealPart(3), QStringLiteral("-1.23456789012e15"));
    sheet.RunSheet();
    const QString pdf = Path(QStringLiteral("cut.pdf"));
    WriteSheetReport(sheet, {QStringLiteral("cut.mc"), Created}, pdf);

    const QString text = PdfText(pdf);
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("first word0"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(" last"))) << "the end of the comment shows";
    const qsizetype mark = text.indexOf(QChar(0x2026));
    EXPECT_NE(mark, -1) << "no mark where the comment is cut";
    // The cut comes before the next row, and nothing of the comment after it.
    EXPECT_LT(mark, text.indexOf(QStringLiteral("next row")));
    // Each number whole, on one line of the layout.
    for (const double value : {-1234567890.0, -9876543210.0, -1.23456789012e15}) {
        const QString shown = NumberText(value, NumberLocale::English(), ValueTextOptions{});
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in\n" << text.toStdString();
    }
}

// --- The program's runner ---------------------------------------------------------------

struct ProgramResult {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The program run with arguments of any bytes (a QProcess takes text) and `environment` added.
ProgramResult RunProgram(const std::vector<QByteArray>& arguments,
                         const std::vector<std::pair<const char*, const char*>>& environment = {}) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (const auto& [name, value] : environment) {
            ::setenv(name, value, 1);
        }
        std::vector<char*> argv{const_cast<char*>(QUENVAR_PROGRAM)};
        for (const QByteArray& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.constData()));
        }
        argv.push_back(nullptr);
        ::execv(QUENVAR_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ProgramResult result;
    for (const auto& [fd, bytes] :
         {std::pair{out[0], &result.out}, std::pair{err[0], &result.err}}) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            bytes->append(buffer, n);
        }
        ::close(fd);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// quenvar --import $'\xff'.cfg: the program takes the record's name from its command line byte
// for byte, reads it, and names it so in its messages. (It was "?.cfg: cannot be read".)
TEST_F(ReportTest, TheProgramImportsARecordWhoseNameIsNoUtf8) {
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    testrecord::WritePair(QDir(dir.path()), "feeder",
                          testrecord::FeederRecord(2013, testrecord::Format::Binary));
    for (const QByteArray suffix : {QByteArray(".cfg"), QByteArray(".dat")}) {
        ASSERT_EQ(::rename((folder + "feeder" + suffix).constData(),
                           (folder + "\xFF" + suffix).constData()),
                  0);
    }
    const QByteArray record = folder + "\xFF.cfg";
    const ProgramResult read = RunProgram({"--import", record, "--channel", "Va=A", "--json"});
    EXPECT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_TRUE(read.out.contains("\\\\xFF.cfg\"")) << read.out.toStdString();
    EXPECT_NEAR(QJsonDocument::fromJson(read.out.split('\n').front())
                    .object()["frequency"]
                    .toDouble(),
                49.9, 0.01);
    ASSERT_EQ(::unlink((folder + "\xFF.dat").constData()), 0);
    const ProgramResult missing = RunProgram({"--import", record, "--json"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.startsWith(
        "quenvar: \\xFF.dat: the data file beside \\xFF.cfg is missing"))
        << missing.err.toStdString();
}

// `--report` onto the sheet it evaluates is refused and the sheet stays; a name of any bytes
// reaches its file. (The sheet became a PDF with status 0; the name failed as "No such file or
// directory".)
TEST_F(ReportTest, TheRunnerKeepsItsSheetsAndReadsNamesOfAnyBytes) {
    const QByteArray golden = ReadBytes(QStringLiteral(QUENVAR_GOLDEN_DIR "/three-phase.mc"));
    const QByteArray net = QFile::encodeName(Path(QStringLiteral("net.mc")));
    const QByteArray odd = QFile::encodeName(dir.path()) + "/caf\xE9.mc";
    for (const QByteArray& path : {net, odd}) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, golden.constData(), golden.size()), golden.size());
        ::close(fd);
    }
    const struct {
        const char* name;
        std::vector<QByteArray> arguments;
        int status;
    } cases[] = {
        {"report onto its sheet", {"--run", net, "--report", net}, 64},
        {"report onto its sheet by another spelling",
         {"--run", net, "--report", QFile::encodeName(dir.path()) + "/./net.mc"},
         64},
        {"a name that is no UTF-8", {"--run", odd}, 0},
        {"its report", {"--run", odd, "--report", odd + ".pdf"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = RunProgram(c.arguments);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_EQ(r.out.startsWith("A "), c.status == 0) << r.out.toStdString();
        EXPECT_EQ(ReadBytes(QFile::decodeName(net)), golden);
    }
    struct stat report {};
    EXPECT_EQ(::stat((odd + ".pdf").constData(), &report), 0);
    EXPECT_GT(report.st_size, 1000);
    // Names the temporary folder cannot read to remove them.
    ::unlink(odd.constData());
    ::unlink((odd + ".pdf").constData());
}

// The runner's messages are in the user's UI language, as the window's; --locale chooses the
// numbers only, and the results stay as they are. (They were English always.)
TEST_F(ReportTest, TheRunnersMessagesFollowTheUsersLanguage) {
    const QByteArray missing = QFile::encodeName(Path(QStringLiteral("missing.mc")));
    const QByteArray warned = QFile::encodeName(Path(QStringLiteral("warned.mc")));
    WriteBytes(QFile::decodeName(warned), QByteArray("\r\n").repeated(11) + "12.5E-3\r\n");
    const struct {
        const char* name;
        const char* language;
        std::vector<QByteArray> arguments;
        int status;
        QByteArray err; // how standard error starts
        QByteArray out; // how standard output starts
    } cases[] = {
        {"a file error in German",
         "de",
         {"--run", missing},
         2,
         "quenvar: Fehler beim \xC3\x96"
         "ffnen von \"" +
             missing + "\": ",
         ""},
        {"a usage error in German",
         "de",
         {"--run", missing, "--locale", "C", "--locale", "C"},
         64,
         "quenvar: Geben Sie --locale h\xC3\xB6"
         "chstens einmal an.\n\nAufruf: quenvar",
         ""},
        {"a warning in German, the numbers of --locale C",
         "de",
         {"--run", warned, "--locale", "C"},
         0,
         "quenvar: Warnung: Zeile A, Realteil: ",
         "A value 0.012 0\n"},
        {"the help in German", "de", {"--help"}, 0, "", "Aufruf: quenvar --run"},
        {"English stays English", "en", {"--run", missing}, 2, "quenvar: Cannot open \"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = RunProgram(c.arguments, {{"LANGUAGE", c.language}});
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.startsWith(c.err)) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(c.out)) << r.out.toStdString();
    }
}

} // namespace
