/*
 * Runs the command-line runner on small sheets and compares its exit status, standard output and
 * standard error with exact expectations. The statuses keep to one scheme: 0 for success, 1 for a
 * sheet or expression that cannot be evaluated, 2 for files, memory or output that fail, and 64
 * for wrong usage. Most tests write a sheet into the fixture's temporary folder and call
 * RunQuenvar; those that need a report writer or preferences call RunHeadless with their own
 * streams. Tests that change process limits or descriptors do so in a child process, which sends
 * its error text back through Report. The expected figures are worked out by hand or with python3,
 * apart from the runner's own arithmetic.
 */
#include "childprocess.h"
#include "filebytes.h"
#include "persistence/nativefile.h"
#include "persistence/savefile.h"
#include "persistence/settingsline.h"
#include "persistence/sheetfile.h"
#include "runner/headlessrunner.h"
#include "runnerfixture.h"
#include "sheet/numbertext.h"
#include "window/harmonicsreport.h"
#include "window/sheetsettings.h"
#include "window/tfbazaxe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Row A a value of 230, B = A*2, C a value with harmonics (n*10, -5), hidden row M = B+C.
const QString GoldenSheet = QStringLiteral(QUENVAR_GOLDEN_DIR "/supply-and-harmonics.mc");

// Gives each test its own folder and a known default locale. The runner takes the user's number
// conventions from that default, which belongs to the whole process, so it has to be put back
// after every test.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test writes to paths in
        // a folder that was not made.
        ASSERT_TRUE(dir.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // GoogleTest calls this after a failed assertion in the test too, so a German default set by
    // one test does not reach the next.
    void TearDown() override { QLocale::setDefault(previous); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // A sheet whose given lines hold the given texts.
    QString WriteSheet(const QString& name, const std::map<int, QString>& lines) {
        SheetImage image;
        for (const auto& [line, text] : lines) {
            image.SetLine(line, text);
        }
        WriteSheetImage(image, Path(name));
        return Path(name);
    }

    // Made with the fixture, before SetUp changes the default, so it holds the locale that was in
    // force before the test.
    QLocale previous;
    QTemporaryDir dir{InMemoryTempPattern()};
};

TEST_F(RunnerTest, PrintsEveryRowsFundamental) {
    const Result r = RunQuenvar({QStringLiteral("--run"), GoldenSheet});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    // Each line is the letter, the kind of row and the component at order 1. C's real part n*10 is
    // 10 there, and M = B + C is 460 + 10 = 470 with C's -5.
    QString expected = QStringLiteral("A value 230 0\n"
                                      "B relationship 460 0\n"
                                      "C value 10 -5\n");
    // The rows without any text still get a line, as value rows of zero. M breaks the run of them,
    // which is why it is added apart from the loop.
    for (const char letter : QByteArray("DEFGHIJKL")) {
        expected += QStringLiteral("%1 value 0 0\n").arg(QLatin1Char(letter));
    }
    expected += QStringLiteral("M relationship 470 -5\n"
                               "N value 0 0\n"
                               "O value 0 0\n");
    EXPECT_EQ(r.out, expected);
}

TEST_F(RunnerTest, UsesTheUsersDecimalSeparator) {
    // Set after the sheet's path helper is ready but before the run, which is when the default
    // counts. It governs both directions: "1,5" is read as one and a half, and the results are
    // printed with a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString sheet = WriteSheet(
        QStringLiteral("comma.mc"),
        {{11, QStringLiteral("1,5")}, {12, QStringLiteral("-2,25")}, {20, QStringLiteral("A*2")}});
    const Result r = RunQuenvar({QStringLiteral("--run"), sheet});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("A value 1,5 -2,25\nB relationship 3 -4,5\n")))
        << r.out.toStdString();
}

// A sheet of either decimal convention runs wherever it is, given the locale it was written in;
// read in the other one, it stops and the error says which convention the sheet seems to use.
TEST_F(RunnerTest, LocaleOptionReadsSheetsOfEitherDecimalConvention) {
    // The two sheets say the same in the two conventions, 6.4 and 6.4 × 2.5 = 16. The product has
    // no fraction, so the printed separator can be told from row A's line alone.
    const QString point = WriteSheet(QStringLiteral("point.mc"), {{11, QStringLiteral("6.4000")},
                                                                  {20, QStringLiteral("A*2.5")}});
    const QString comma = WriteSheet(QStringLiteral("comma.mc"), {{11, QStringLiteral("6,4000")},
                                                                  {20, QStringLiteral("A*2,5")}});
    // Row A's real part is the first text read with a decimal, so the message names it although
    // the relationship of row B would fail as well.
    const QString pointHint = QStringLiteral(
        "quenvar: Row A, real part: '6.4000' is not a valid number with a decimal comma; the "
        "sheet seems to be written with a decimal point (--locale C)\n");
    const QString commaHint = QStringLiteral(
        "quenvar: Row A, real part: '6,4000' is not a valid number with a decimal point; the "
        "sheet seems to be written with a decimal comma (--locale de_DE)\n");
    const struct {
        const char* name;
        QString sheet;
        QStringList locale; // the option, if any
        // The default locale during the case. It is set against the option wherever there is one
        // that should win, so a runner that ignored --locale would fail the case.
        QLocale user;
        int status;
        QString out; // the first two lines
        QString err;
    } cases[] = {
        {"point sheet, --locale C",
         point,
         {"--locale", "C"},
         QLocale(QLocale::German),
         0,
         "A value 6.4 0\nB relationship 16 0\n",
         ""},
        {"point sheet, --locale en_US",
         point,
         {"--locale=en_US"},
         QLocale(QLocale::German),
         0,
         "A value 6.4 0\nB relationship 16 0\n",
         ""},
        {"comma sheet, --locale de_DE",
         comma,
         {"--locale", "de_DE"},
         QLocale::c(),
         0,
         "A value 6,4 0\nB relationship 16 0\n",
         ""},
        {"comma sheet, --locale de_DE.UTF-8",
         comma,
         {"--locale", "de_DE.UTF-8"},
         QLocale::c(),
         0,
         "A value 6,4 0\nB relationship 16 0\n",
         ""},
        {"point sheet, --locale de_DE",
         point,
         {"--locale", "de_DE"},
         QLocale::c(),
         1,
         "",
         pointHint},
        {"point sheet, German user", point, {}, QLocale(QLocale::German), 1, "", pointHint},
        {"comma sheet, --locale C",
         comma,
         {"--locale", "C"},
         QLocale(QLocale::German),
         1,
         "",
         commaHint},
        {"comma sheet, English user", comma, {}, QLocale::c(), 1, "", commaHint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.user);
        // The option is appended after the file, so the cases also cover options that follow the
        // sheet's name.
        const Result r = RunQuenvar(QStringList{QStringLiteral("--run"), c.sheet} + c.locale);
        EXPECT_EQ(r.status, c.status);
        // Every text starts with an empty one, so an expected empty output needs its own test;
        // startsWith alone would accept anything.
        EXPECT_TRUE(c.out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(c.out))
            << r.out.toStdString();
        EXPECT_EQ(r.err, c.err);
    }
}

// Only a text that reads in the other convention gets the hint; one that reads in neither
// keeps the plain message.
TEST_F(RunnerTest, HintOnlyWhenTheOtherConventionReadsTheText) {
    // Row A reads well with a decimal point, so the run gets as far as row B. There "2,5x" fails
    // with a point and, because of the x, with a comma too, so no other locale is suggested.
    const QString sheet = WriteSheet(
        QStringLiteral("bad.mc"), {{11, QStringLiteral("6.4000")}, {20, QStringLiteral("A*2,5x")}});
    const Result r = RunQuenvar(
        {QStringLiteral("--run"), sheet, QStringLiteral("--locale"), QStringLiteral("C")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              QStringLiteral("quenvar: Row B, relationship: '2,5x' is not a valid number\n"));
}

// An "=" row is read at the sheet's own N: h(7) is an order of a sheet of N = 13, so the row's
// note on a letter further down is written as the window marks it.
TEST_F(RunnerTest, AnEqualsRowIsReadAtTheSheetsOrders) {
    const QString sheet =
        WriteSheet(QStringLiteral("orders.mc"), {{3, QStringLiteral("quenvar: orders=13")},
                                                 {10, QStringLiteral("=B*h(7)")},
                                                 {21, QStringLiteral("230")}});
    const Result r = RunQuenvar({QStringLiteral("--run"), sheet});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Only a part of the message is compared: the note about a row read before it is computed. The
    // sheet still succeeds, since such a reference is allowed.
    EXPECT_TRUE(r.err.contains(QStringLiteral("'B' is row B, further down")))
        << r.err.toStdString();
}

TEST_F(RunnerTest, UnknownLocaleIsRefusedWith64) {
    for (const QString& name :
         {QStringLiteral("xx_YY"), QStringLiteral("klingon"), QStringLiteral("")}) {
        // The empty name is a case of its own: it must be refused as unknown and quoted as "", not
        // be taken as if the option were absent.
        const Result r =
            RunQuenvar({QStringLiteral("--run"), GoldenSheet, QStringLiteral("--locale"), name});
        EXPECT_EQ(r.status, 64) << name.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quenvar: Unknown locale \"%1\"").arg(name)))
            << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    // Two --locale options are a usage error even though each name is good, so neither silently
    // wins over the other.
    const Result twice =
        RunQuenvar({QStringLiteral("--run"), GoldenSheet, QStringLiteral("--locale"),
                    QStringLiteral("C"), QStringLiteral("--locale"), QStringLiteral("de_DE")});
    EXPECT_EQ(twice.status, 64);
}

TEST_F(RunnerTest, JsonHoldsTextsComponentsAndMeasures) {
    const Result r = RunQuenvar({QStringLiteral("--run"), GoldenSheet, QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QJsonParseError error;
    // The parse result is used before the error is checked, which is harmless here: a text that
    // does not parse gives an empty object and the next assertion stops the test.
    const QJsonObject sheet = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    // One line, naming the sheet it came from.
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(r.out.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(sheet[QStringLiteral("file")].toString(), GoldenSheet);
    // QJsonObject lists its keys sorted, capitals before small letters, so the fifteen row letters
    // come first and "file" and "orders" last. Splitting by an empty text yields the single
    // letters, and the empty parts at both ends are dropped.
    EXPECT_EQ(sheet.keys(), (QString("ABCDEFGHIJKLMNO").split(QString(), Qt::SkipEmptyParts) +
                             QStringList{"file", "orders"}));
    // The orders its RMS and THD are over, the default too.
    EXPECT_EQ(sheet[QStringLiteral("orders")].toInt(), 4);

    const QJsonObject b = sheet[QStringLiteral("B")].toObject();
    EXPECT_EQ(b[QStringLiteral("kind")].toString(), QStringLiteral("relationship"));
    EXPECT_EQ(b[QStringLiteral("relationship")].toString(), QStringLiteral("A*2"));
    // A relationship row's value texts are what RUN wrote into its fields, here with four
    // decimals, not something the user typed.
    EXPECT_EQ(b[QStringLiteral("real")].toString(), QStringLiteral("460.0000"));
    EXPECT_EQ(b[QStringLiteral("imaginary")].toString(), QStringLiteral("0.0000"));

    const QJsonObject c = sheet[QStringLiteral("C")].toObject();
    EXPECT_EQ(c[QStringLiteral("kind")].toString(), QStringLiteral("value"));
    EXPECT_EQ(c[QStringLiteral("relationship")].toString(), QString());
    EXPECT_EQ(c[QStringLiteral("real")].toString(), QStringLiteral("n*10"));
    EXPECT_EQ(c[QStringLiteral("imaginary")].toString(), QStringLiteral("-5"));
    const QJsonArray components = c[QStringLiteral("components")].toArray();
    // Five components for N = 4: component 0 and the orders 1 to 4.
    ASSERT_EQ(components.size(), 5);
    for (int k = 0; k < 5; ++k) {
        const QJsonArray pair = components[k].toArray();
        ASSERT_EQ(pair.size(), 2);
        EXPECT_EQ(pair[0].toDouble(), 10.0 * k) << k;
        // A value row's constant goes to the orders from 1 on, so the -5 is missing at component
        // 0, and n*10 is 0 there anyway.
        EXPECT_EQ(pair[1].toDouble(), k == 0 ? 0.0 : -5.0) << k;
    }
    // |h1..h4|^2 = 125, 425, 925, 1625.
    const double rms = std::sqrt(3100.0);
    const double distortion = std::sqrt(2975.0);
    EXPECT_NEAR(c[QStringLiteral("rms")].toDouble(), rms, 1e-12 * rms);
    EXPECT_NEAR(c[QStringLiteral("distortionRms")].toDouble(), distortion, 1e-12 * distortion);
    EXPECT_NEAR(c[QStringLiteral("thdFundamental")].toDouble(), distortion / std::sqrt(125.0) * 100,
                1e-10);
    EXPECT_NEAR(c[QStringLiteral("thdRms")].toDouble(), distortion / rms * 100, 1e-10);

    // Row M has no value fields: its texts are its grid cells.
    const QJsonObject m = sheet[QStringLiteral("M")].toObject();
    EXPECT_EQ(m[QStringLiteral("relationship")].toString(), QStringLiteral("B+C"));
    EXPECT_EQ(m[QStringLiteral("real")].toString(), QStringLiteral("470"));
    EXPECT_EQ(m[QStringLiteral("imaginary")].toString(), QStringLiteral("-5"));
    // At order 2, B is 460, because A's constant stands at every order, and C is 20 - j5; the sum
    // is 480 - j5.
    EXPECT_EQ(m[QStringLiteral("components")].toArray()[2].toArray(), (QJsonArray{480.0, -5.0}));
}

// The runner's measures are the figures the Harmonics panel shows, at every scale a double
// holds: each row of one sheet makes a harmonic vector from 1e-200 to 1e200 (a value row from
// formulas of n, where n-1 makes a zero fundamental; a relationship row by scaling row B), and
// both sides read the same RUN.
TEST_F(RunnerTest, MeasuresAreTheHarmonicsPanelsFigures) {
    // The order of the entries matters: each one fills the row of its place, and the two that use
    // "B*" need the ordinary vector with the zero fundamental to stay second.
    const struct {
        const char* name;
        const char* relationship;
        const char* re;
        const char* im;
    } rows[] = {
        {"1e-200", "", "n*1E-200", "n*3E-200"},
        {"ordinary, zero fundamental", "", "n-1", ""},
        {"1e-200, zero fundamental", "B*1E-200", "", ""},
        {"1e-100", "", "n*1E-100", "2E-100"},
        {"ordinary", "", "n*3", "-4"},
        {"every harmonic zero", "", "", ""},
        {"1e100", "", "n*1E100", "n*1E100"},
        {"squares overflow past 1.4e154", "", "n*1.5E154", "n*1.5E154"},
        {"1e200", "", "n*1E200", "n*1E200"},
        {"1e200, zero fundamental", "B*1E200", "", ""},
        {"1e200 in every harmonic", "", "1E200", "-1E200"},
        {"1e200 beside 1e-200", "", "n*1E200", "1E-200"},
    };
    // The loops index this table by row, so a table shorter or longer than the visible rows must
    // stop the build.
    static_assert(std::size(rows) == Fields::VisibleRows);
    TFBazaXE model(NumberLocale::English());
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        model.SetText(Fields::Relationship(row), QString::fromLatin1(rows[row - 1].relationship));
        model.SetText(Fields::RealPart(row), QString::fromLatin1(rows[row - 1].re));
        model.SetText(Fields::ImaginaryPart(row), QString::fromLatin1(rows[row - 1].im));
    }
    model.RunSheet();
    // The sheet's texts go into the image after the RUN, and the runner then reads the same rows
    // from the file. The panel's figures come from the model's letters and the runner's from its
    // own RUN of that file.
    FillMemoFromSheet(model);
    WriteSheetImage(model.MemoSalvare(), Path(QStringLiteral("scales.mc")));

    const Result r = RunQuenvar(
        {QStringLiteral("--run"), Path(QStringLiteral("scales.mc")), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject sheet = QJsonDocument::fromJson(r.out.toUtf8()).object();
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        SCOPED_TRACE(rows[row - 1].name);
        const QJsonObject letter = sheet[QString(QLatin1Char(Fields::RowLetter(row)))].toObject();
        const HarmonicsReport panel =
            MakeHarmonicsReport(model.LetterValue(row), NumberLocale::English(), {});
        // Each pair ties a JSON member to the text the panel shows for the same measure.
        const std::pair<const char*, QString> measures[] = {
            {"rms", panel.rms},
            {"distortionRms", panel.distortionRms},
            {"thdFundamental", panel.thdFundamental},
            {"thdRms", panel.thdRms},
        };
        for (const auto& [key, shown] : measures) {
            SCOPED_TRACE(key);
            const QJsonValue printed = letter[QLatin1String(key)];
            // Null where the panel shows that a measure has no value; else the same number.
            const QString printedShown =
                printed.isNull() ? NoValue
                                 : NumberText(printed.toDouble(), NumberLocale::English(), {});
            EXPECT_EQ(printedShown.toStdString(), shown.toStdString());
        }
    }
    // Both ends of the scale have measures, neither lost to zero nor to overflow.
    for (const char letter : {'A', 'I'}) {
        SCOPED_TRACE(letter);
        const double rms =
            sheet[QString(QLatin1Char(letter))].toObject()[QStringLiteral("rms")].toDouble();
        EXPECT_TRUE(std::isfinite(rms) && rms > 0) << rms;
    }
}

TEST_F(RunnerTest, SaveWritesTheEvaluatedSheet) {
    const QString out = Path("out.mc");
    const Result r =
        RunQuenvar({QStringLiteral("--run"), GoldenSheet, QStringLiteral("--save"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("A value 230 0\n")));

    SheetImage expected = ReadSheetImage(GoldenSheet);
    expected.SetLine(21, QStringLiteral("460.0000"));
    // The visible row B is saved with four decimals, while the hidden row M below is saved as its
    // grid shows it, "470".
    expected.SetLine(22, QStringLiteral("0.0000"));
    expected.SetLine(131, QStringLiteral("470"));
    expected.SetLine(132, QStringLiteral("-5"));
    EXPECT_EQ(ReadBytes(out), EncodeSheetImage(expected));
}

// Standard error carries the window's own located message.
TEST_F(RunnerTest, AConversionErrorExitsWith1AndSavesNothing) {
    // One case for each kind of text: a real part, an imaginary part, a relationship and a hidden
    // row's value. The message quotes the piece that failed, so "n*1e400" is reported as '1e400'
    // and "A+é*2" as 'é*2'.
    const struct {
        int line;
        QString text;
        QString error;
    } cases[] = {
        {11, QStringLiteral("12x"),
         QStringLiteral("Row A, real part: '12x' is not a valid number")},
        {42, QStringLiteral("n*1e400"),
         QStringLiteral("Row D, imaginary part: '1e400' is too large")},
        {70, QStringLiteral("A+\u00E9*2"),
         QStringLiteral("Row G, relationship: '\u00E9*2' is not a valid number")},
        {131, QStringLiteral("2*n"),
         QStringLiteral("Row M, real part: '2*n' is not a valid number")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString sheet = WriteSheet(QStringLiteral("bad.mc"), {{c.line, c.text}});
        // --save is given with each bad sheet, so the missing file below shows that a failed run
        // stops before anything is written.
        const Result r =
            RunQuenvar({QStringLiteral("--run"), sheet, QStringLiteral("--save"), Path("out.mc")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, QStringLiteral("quenvar: ") + c.error + QLatin1Char('\n'));
        EXPECT_FALSE(QFile::exists(Path("out.mc")));
    }
}

TEST_F(RunnerTest, FilesThatCannotBeReadOrWrittenExitWith2) {
    const QString missing = Path("missing.mc");
    Result r = RunQuenvar({QStringLiteral("--run"), missing});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(missing)) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());

    const QString unwritable = Path("no-folder/out.mc");
    // The sheet itself runs well here. Since the output must be empty, the save has to be tried
    // before the results are printed.
    r = RunQuenvar({QStringLiteral("--run"), GoldenSheet, QStringLiteral("--save"), unwritable});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(unwritable)) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
}

TEST_F(RunnerTest, ASaveOntoAFullDiskExitsWith2AndKeepsTheOldFile) {
    const QString out = Path("out.mc");
    // A file already stands at the target, and its bytes are compared at the end: a save that cut
    // the old file first and failed later would lose them.
    WriteBytes(out, "old\r\n");
    // The size limit applies to a whole process and would hamper the tests that follow, so it is
    // set in a child that ends with the run.
    const ChildResult child = RunInChild([&] {
        LimitFileSize(64);
        const Result r =
            RunQuenvar({QStringLiteral("--run"), GoldenSheet, QStringLiteral("--save"), out});
        Report(r.err.toStdString());
        return r.status;
    });
    EXPECT_EQ(child.status, 2);
    // 64 bytes are fewer than the sheet needs, so the write fails with EFBIG, and the system's own
    // text for that error must reach the user.
    EXPECT_NE(child.report.find(std::strerror(EFBIG)), std::string::npos) << child.report;
    EXPECT_EQ(ReadBytes(out), QByteArray("old\r\n"));
}

// Inputs that are no regular file may never end (a terminal waits for its user): each is
// refused at once, unread. An alarm ends a runner that blocks instead.
TEST_F(RunnerTest, InputsThatAreNoRegularFileAreRefusedWithoutBlocking) {
    const QString fifo = Path("fifo.mc");
    // Opening a FIFO for reading blocks until a writer comes, and none comes here. The type of the
    // file has to be found out without such an open.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    struct Case {
        QString path;
        const char* reason;
    };
    // /dev/zero would be read without end, while /dev/null ends at once and is refused all the
    // same: the kind of file decides, not its content. A folder has a message of its own.
    std::vector<Case> cases = {
        {QStringLiteral("/dev/zero"), "It is not a regular file."},
        {QStringLiteral("/dev/null"), "It is not a regular file."},
        {fifo, "It is not a regular file."},
        {dir.path(), "It is a folder, not a file."},
    };
    // A terminal of our own, where the system has pseudo-terminals (a bare chroot may not).
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0) {
        // grantpt and unlockpt have to come before the other side can be opened by its name. The
        // name from ptsname lies in a buffer of the library, so it is copied into the case at
        // once.
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        cases.push_back({QString::fromLocal8Bit(::ptsname(master)), "It is not a regular file."});
    } else {
        std::cerr << "No pseudo-terminal here: the terminal case is left out\n";
    }
    for (const auto& c : cases) {
        const ChildResult child = RunInChild([&] {
            ::alarm(10);
            // A blocked call is ended by SIGALRM after ten seconds. The child then reports a
            // signal instead of status 2, so a hang shows up as a failed test and not as a stuck
            // one.
            const Result r = RunQuenvar({QStringLiteral("--run"), c.path});
            Report(r.err.toStdString());
            return r.status;
        });
        EXPECT_EQ(child.status, 2) << c.path.toStdString() << " signal " << child.signal;
        EXPECT_EQ(child.report,
                  "quenvar: Cannot open \"" + c.path.toStdString() + "\": " + c.reason + "\n");
    }
    // The terminal's own side stays open until the last case has run, because its name goes away
    // when this descriptor is closed.
    if (master >= 0) {
        ::close(master);
    }
}

// The address space in use now, in bytes.
rlim_t AddressSpaceInUse() {
    // The first number of statm is the total size of the process in pages, hence the product with
    // the page size.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

TEST_F(RunnerTest, RunningOutOfMemoryExitsWith2) {
    if (AddressSanitizer) {
        GTEST_SKIP() << "the address sanitizer needs more address space than any cap allows";
    }
    // A last line of nearly 16 MiB needs 32 MiB as text: more than the cap leaves.
    const QString big = Path("big.mc");
    // Two hundred empty lines take 400 bytes, and the last line fills the file up to exactly
    // MaxSheetFileSize. The file is thus as large as the size rule names, and the refusal must
    // come from memory.
    QByteArray bytes;
    for (int i = 0; i < 200; ++i) {
        bytes += "\r\n";
    }
    WriteBytes(big, bytes + QByteArray(MaxSheetFileSize - bytes.size(), 'x'));
    const ChildResult child = RunInChild([&] {
        // The cap is set relative to what the child already uses. The 24 MiB on top leave room for
        // the nearly 16 MiB of bytes, but not for the 32 MiB the same text takes as UTF-16.
        const rlim_t cap = AddressSpaceInUse() + 24 * 1024 * 1024;
        const rlimit limit{cap, cap};
        ::setrlimit(RLIMIT_AS, &limit);
        const Result r = RunQuenvar({QStringLiteral("--run"), big});
        Report(r.err.toStdString());
        return r.status;
    });
    EXPECT_EQ(child.status, 2) << "signal " << child.signal;
    EXPECT_EQ(child.report, "quenvar: Cannot open \"" + big.toStdString() +
                                "\": There is not enough memory to open it.\n");
}

// One way in which standard output can fail, with the errno the message must explain. The option
// has a default, so that the cases for --run need not repeat it.
struct OutputCase {
    const char* name;
    bool fullDevice; // else a pipe whose reader has gone
    int error;
    const char* option = "--run"; // --run takes the golden sheet
};

void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fixture's folder and locale with a parameter, which lets the table below run the same
// body for each failing output.
class OutputTest : public RunnerTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputTest, ResultsThatCannotBeWrittenExitWith2) {
    const ChildResult child = RunInChild([&] {
        int out = -1;
        if (GetParam().fullDevice) {
            // /dev/full opens normally and fails each write with ENOSPC. Short output may sit in a
            // buffer until the end, so the error has to be looked for at the flush as well.
            out = ::open("/dev/full", O_WRONLY);
        } else {
            int fds[2];
            if (::pipe(fds) != 0) {
                // 77 is no status of the runner, so a child whose descriptors could not be set up
                // is told apart from a runner that returned the wrong value.
                return 77;
            }
            ::close(fds[0]);
            // With the reading end closed, a write raises SIGPIPE, which by default ends the
            // process. Status 2 therefore also shows that the runner outlives the signal and
            // reports EPIPE itself.
            out = fds[1];
        }
        // Descriptor 1 becomes the failing output and 2 the channel back to the test, so what the
        // runner writes to standard error arrives as child.report.
        if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(reportFd, 2) < 0) {
            return 77;
        }
        QStringList arguments{QStringLiteral("quenvar"), QString::fromLatin1(GetParam().option)};
        if (arguments.last() == QStringLiteral("--run")) {
            arguments << GoldenSheet;
        }
        // Called in place of RunQuenvar because the failure lies in the real descriptors, which
        // text streams in memory would not touch.
        return RunHeadlessOnConsole(arguments);
    });
    EXPECT_EQ(child.status, 2) << "signal " << child.signal;
    EXPECT_EQ(child.report, std::string("quenvar: Cannot write the results: ") +
                                std::strerror(GetParam().error) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, OutputTest,
                         ::testing::Values(OutputCase{"FullDevice", true, ENOSPC},
                                           OutputCase{"ClosedPipe", false, EPIPE},
                                           OutputCase{"VersionToFullDevice", true, ENOSPC,
                                                      "--version"},
                                           OutputCase{"HelpToFullDevice", true, ENOSPC, "--help"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, BadUsageExitsWith64) {
    // No argument at all, an option that needs --run, a missing file or value, an unknown option,
    // a repeated --run and an empty file name are all refused alike, with the usage text on
    // standard error and nothing on standard output.
    const QStringList cases[] = {
        {},
        {QStringLiteral("--json")},
        {QStringLiteral("--run")},
        {QStringLiteral("--run"), GoldenSheet, QStringLiteral("--bogus")},
        {QStringLiteral("--run"), GoldenSheet, QStringLiteral("--run"), GoldenSheet},
        {QStringLiteral("--run"), GoldenSheet, QStringLiteral("--save")},
        {QStringLiteral("--run"), QString()},
    };
    for (const QStringList& arguments : cases) {
        const Result r = RunQuenvar(arguments);
        EXPECT_EQ(r.status, 64) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage: quenvar --run FILE.mc...")));
        EXPECT_EQ(r.out, QString());
    }
}

// Several sheets in one run: each one's results under its name, in the order given.
TEST_F(RunnerTest, SeveralSheetsPrintEachUnderItsFile) {
    const QString second = WriteSheet(QStringLiteral("second.mc"), {{11, QStringLiteral("7")}});
    const Result r = RunQuenvar({QStringLiteral("--run"), GoldenSheet, second});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    // Each sheet prints a "file" line and fifteen letters, 16 lines; the last newline leaves one
    // empty piece after the split. So the second sheet begins at index 16, its A is at 17 and its
    // M at 17 + 12 = 29.
    ASSERT_EQ(lines.size(), 2 * 16 + 1) << r.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("file ") + GoldenSheet);
    EXPECT_EQ(lines[2], QStringLiteral("B relationship 460 0"));
    EXPECT_EQ(lines[16], QStringLiteral("file ") + second);
    EXPECT_EQ(lines[17], QStringLiteral("A value 7 0"));
    // The second sheet starts from empty letters: nothing of the first is left in them.
    EXPECT_EQ(lines[29], QStringLiteral("M value 0 0"));
}

TEST_F(RunnerTest, JsonLinesGiveOneObjectPerSheetWithItsFile) {
    const QString second = WriteSheet(QStringLiteral("second.mc"), {{11, QStringLiteral("7")}});
    const Result r =
        RunQuenvar({QStringLiteral("--run"), GoldenSheet, second, QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QStringList lines = r.out.split(QLatin1Char('\n'));
    // Also removes the empty piece behind the last newline, so the count below is the number of
    // objects.
    ASSERT_EQ(lines.takeLast(), QString()); // the last line ends too
    ASSERT_EQ(lines.size(), 2);
    const QString files[] = {GoldenSheet, second};
    const double firstA[] = {230, 7};
    for (int i = 0; i < 2; ++i) {
        QJsonParseError error;
        const QJsonObject sheet = QJsonDocument::fromJson(lines[i].toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[i].toStdString();
        EXPECT_EQ(sheet[QStringLiteral("file")].toString(), files[i]);
        // The first index is the order and the second the part: the real part of A's fundamental.
        EXPECT_EQ(sheet[QStringLiteral("A")][QStringLiteral("components")][1][0].toDouble(),
                  firstA[i]);
    }
}

// A sheet that fails is reported with its file; the others still run and print; the exit
// status is the worst of them.
TEST_F(RunnerTest, AFailingSheetDoesNotStopTheOthers) {
    const QString good = WriteSheet(QStringLiteral("good.mc"), {{11, QStringLiteral("7")}});
    const QString bad = WriteSheet(QStringLiteral("bad.mc"), {{11, QStringLiteral("12x")}});
    const QString missing = Path("missing.mc");
    // The status is the greatest of the sheets' own: a bad text gives 1 and a missing file 2, in
    // whichever order they come. The results count the sheets that ran.
    const struct {
        const char* name;
        QStringList files;
        int status;
        int results;
    } cases[] = {
        {"conversion error between good sheets", {good, bad, GoldenSheet}, 1, 2},
        {"missing file after a conversion error", {bad, missing, good}, 2, 1},
        {"missing file first", {missing, good}, 2, 1},
        {"every sheet fails", {bad, missing}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text and JSON lines follow the same rules, so each case runs in both forms and differs
        // just in what is counted.
        for (const bool json : {false, true}) {
            QStringList arguments = QStringList{QStringLiteral("--run")} + c.files;
            if (json) {
                arguments << QStringLiteral("--json");
            }
            const Result r = RunQuenvar(arguments);
            EXPECT_EQ(r.status, c.status);
            // The good sheets' results, each under its file, and nothing of the others.
            EXPECT_EQ(r.out.count(json ? QStringLiteral("\"file\"") : QStringLiteral("file ")),
                      c.results)
                << r.out.toStdString();
            // O is the last letter of a sheet. Counting it as well as the heading shows that each
            // good sheet is printed to its end, and that a failed one leaves no partial list.
            EXPECT_EQ(r.out.count(json ? QStringLiteral("\"O\":") : QStringLiteral("\nO value")),
                      c.results)
                << r.out.toStdString();
            // Each failure on its own line, naming its file first.
            if (c.files.contains(bad)) {
                EXPECT_TRUE(r.err.contains(QStringLiteral("quenvar: ") + bad +
                                           QStringLiteral(": Row A, real part: '12x' is not a "
                                                          "valid number\n")))
                    << r.err.toStdString();
                // The failed file is named on standard error alone: not even its heading may be on
                // standard output, where a script would take it for a result.
                EXPECT_FALSE(r.out.contains(bad)) << r.out.toStdString();
            }
            if (c.files.contains(missing)) {
                EXPECT_TRUE(r.err.contains(QStringLiteral("quenvar: ") + missing +
                                           QStringLiteral(": Cannot open")))
                    << r.err.toStdString();
            }
        }
    }
}

TEST_F(RunnerTest, SaveAndReportTakeOneSheetOnly) {
    const QString second = WriteSheet(QStringLiteral("second.mc"), {{11, QStringLiteral("7")}});
    for (const char* option : {"--save", "--report"}) {
        const QString out = Path(QStringLiteral("out"));
        // One target cannot hold two sheets' results. The refusal comes before any output, so
        // nothing is printed and the target is not made.
        const Result r = RunQuenvar(
            {QStringLiteral("--run"), GoldenSheet, second, QString::fromLatin1(option), out});
        EXPECT_EQ(r.status, 64) << option;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quenvar: %1 takes one sheet only; 2 were "
                                                    "given.\n")
                                         .arg(QLatin1String(option))))
            << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A program, an image or an archive holds NUL bytes that no text sheet has, unless in UTF-16.
TEST_F(RunnerTest, AFileWithNulBytesIsNotATextSheet) {
    const QString binary = Path("program.mc");
    // The literal is split after \x7f because a hexadecimal escape takes every digit that follows,
    // and the E of ELF is one. The length of 15 is given outright, since the zero bytes would
    // otherwise end the array early.
    WriteBytes(binary, QByteArray("\x7f"
                                  "ELF\x02\x01\x01\0\0\0A*2\r\n",
                                  15));
    const Result r = RunQuenvar({QStringLiteral("--run"), binary});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, QStringLiteral("quenvar: Cannot open \"%1\": It is not a text sheet.\n")
                         .arg(QDir::toNativeSeparators(binary)));
    EXPECT_EQ(r.out, QString());

    // The same NUL inside UTF-16 text is only the high byte of a character.
    const QString utf16 = Path("utf16.mc");
    QByteArray bytes("\xFF\xFE", 2);
    const QString text = QStringLiteral("\r\n\r\n\r\n\r\n230\r\n");
    // The units are copied in the machine's own byte order, which fits the FF FE mark at the front
    // on a little-endian machine. Every ASCII character then has a zero high byte, which must not
    // count as a sign of a binary file.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    WriteBytes(utf16, bytes);
    const Result ok = RunQuenvar({QStringLiteral("--run"), utf16});
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
}

TEST_F(RunnerTest, HelpPrintsUsage) {
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Result r = RunQuenvar({option});
        EXPECT_EQ(r.status, 0);
        // The usage goes to standard output when it is asked for, with status 0; after wrong
        // arguments it goes to standard error, with 64.
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: quenvar --run FILE.mc... [--json] "
                                                    "[--save OUT.mc] [--report OUT.pdf]\n")))
            << r.out.toStdString();
        // The window's own use is told too.
        EXPECT_TRUE(r.out.contains(QStringLiteral("quenvar FILE.mc\n")));
        EXPECT_EQ(r.err, QString());
    }
}

TEST_F(RunnerTest, VersionPrintsTheRelease) {
    const Result r = RunQuenvar({QStringLiteral("--version")});
    EXPECT_EQ(r.status, 0);
    // The expected number comes from the build, through the macro, so a new release needs no
    // change here.
    EXPECT_EQ(r.out, QStringLiteral("quenvar " QUENVAR_PROJECT_VERSION "\n"));
    EXPECT_EQ(r.err, QString());
}

TEST(HeadlessInvocationTest, RunnerOptionsAfterTheProgramName) {
    // The first argument is the program's name and is not looked at, which is why "--run" alone
    // does not count. Options that the runner does not know, such as Qt's -platform, leave the
    // choice with the window, while a runner option counts even where its usage is incomplete.
    const struct {
        QStringList arguments;
        bool headless;
    } cases[] = {
        {{"quenvar"}, false},
        {{"quenvar", "sheet.mc"}, false},
        {{"quenvar", "-platform", "offscreen"}, false},
        {{"--run"}, false},
        {{"quenvar", "--run", "sheet.mc"}, true},
        {{"quenvar", "--run=sheet.mc"}, true},
        {{"quenvar", "--help"}, true},
        {{"quenvar", "-h"}, true},
        {{"quenvar", "--json"}, true},
        {{"quenvar", "--version"}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsHeadlessInvocation(c.arguments), c.headless)
            << c.arguments.join(' ').toStdString();
    }
}

} // namespace

namespace {

// --eval: the phasor line over the letters of a RUN, or over zero letters without a sheet.
TEST_F(RunnerTest, EvalPrintsTheFundamentalOfALine) {
    // The lines also pin the precedence: || binds more tightly than +, so (A + B||B)/2 is (230 +
    // 230)/2 = 230, and ^ more tightly than the sign, so -2^2 is -4. The file may stand before or
    // after the option, and a value that begins with a minus sign is not taken for an option.
    const struct {
        QStringList arguments;
        const char* out; // by hand from the golden sheet: A = 230, B = 460, C = (10k, -5) at k
    } cases[] = {
        {{"--eval", "B/A", GoldenSheet}, "2 0\n"},
        {{GoldenSheet, "--eval", "C[2]"}, "20 -5\n"},
        {{"--eval", "(A + B||B)/2", GoldenSheet}, "230 0\n"},
        {{"--eval", "A+1"}, "1 0\n"}, // no sheet: every letter is zero
        {{"--eval", "3+j4"}, "3 4\n"},
        {{"--eval", "10||10"}, "5 0\n"},
        {{"--eval=-2^2"}, "-4 0\n"},
        {{"--eval", "-2^2"}, "-4 0\n"},
        {{"--eval", "4.7k||4.7k"}, "2350 0\n"},
    };
    for (const auto& c : cases) {
        const Result r = RunQuenvar(c.arguments);
        EXPECT_EQ(r.status, 0) << c.arguments.join(' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.err, QString());
    }
}

// A plain number is a phasor at the fundamental; h(k) and the power functions work on the
// command line too. Values by python3: 230*10*cos(30°) with the program's Pi, 10*sqrt(2).
TEST_F(RunnerTest, EvalSpeaksSpectraAndPowers) {
    // A plain 230 holds 230 at order 1 and zero elsewhere, as its JSON shows. For h(3)*2 the
    // fundamental is zero: THD relative to it has no value and is null, while THD relative to the
    // RMS is 100, since all of the spectrum is distortion. A quotient that has no value ends with
    // status 1 when it is the line's own result, as with pf(0, 0).
    const struct {
        QStringList arguments;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        // python3: 230*10*math.cos(math.radians(30)), the line's degrees having the true pi.
        {{"--eval", "p(230, 10∠-30)"}, 0, "1991.85842870421 0\n", ""},
        {{"--eval", "peak(10*h(1))"}, 0, "14.142135623731 0\n", ""},
        {{"--eval", "230", "--json"},
         0,
         "{\"components\":[[0,0],[230,0],[0,0],[0,0],[0,0]],\"distortionRms\":0,\"orders\":4,"
         "\"rms\":230,\"thdFundamental\":0,\"thdRms\":0}\n",
         ""},
        {{"--eval", "h(3)*2", "--json"},
         0,
         "{\"components\":[[0,0],[0,0],[0,0],[2,0],[0,0]],\"distortionRms\":2,\"orders\":4,"
         "\"rms\":2,\"thdFundamental\":null,\"thdRms\":100}\n",
         ""},
        {{"--eval", "pf(0, 0)"},
         1,
         "",
         "quenvar: At 1: the apparent power is zero: pf has no value\n"},
        {{"--eval", "h(9)"}, 1, "",
         "quenvar: At 1: h(9) is above the sheet's highest harmonic order, 4: raise it to 9 "
         "with View > Highest harmonic order, or --orders 9\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result r = RunQuenvar(c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, QString::fromUtf8(c.out));
        EXPECT_EQ(r.err, QString::fromUtf8(c.err));
    }
}

// --eval --json prints one line, its members named as --run --json names a letter's: a script
// reads both alike. (It printed an indented object with "thd" where --run has "thdFundamental".)
TEST_F(RunnerTest, EvalJsonIsOneLineNamedAsTheRunsLetters) {
    const Result run = RunQuenvar({QStringLiteral("--run"), GoldenSheet, "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // C of the same sheet is the model for both the member names and the values compared below.
    const QJsonObject letterC = QJsonDocument::fromJson(run.out.toUtf8()).object()["C"].toObject();
    // Worked out with python3: the components (10k, -5) of orders 1 to 4.
    const struct {
        const char* name;
        QStringList arguments;
        double rms, distortionRms;
        // Kept as JSON values so that a case can state null where there is no ratio, next to plain
        // numbers.
        QJsonValue thdFundamental, thdRms;
    } cases[] = {
        {"a letter of the sheet",
         {"--eval", "C", GoldenSheet, "--json"},
         55.67764362830022,
         54.543560573178574,
         487.8524367060187,
         97.96312670361431},
        {"twice it",
         {"--json", "--eval", "C*2", GoldenSheet},
         2 * 55.67764362830022,
         2 * 54.543560573178574,
         487.8524367060187,
         97.96312670361431},
        {"a zero fundamental", {"--eval", "0", "--json"}, 0, 0, QJsonValue(), QJsonValue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunQuenvar(c.arguments);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.endsWith(QLatin1Char('\n')));
        EXPECT_EQ(r.out.count(QLatin1Char('\n')), 1) << r.out.toStdString();
        const QJsonObject value = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // The letter's members less those of the row (its kind and texts), with the orders
        // that --run says once for the whole sheet.
        QStringList letterMembers = letterC.keys();
        for (const char* row : {"kind", "relationship", "real", "imaginary"}) {
            letterMembers.removeOne(QString::fromLatin1(row));
        }
        // --eval has "orders" in its own object, while --run has it once beside the letters. The
        // names are sorted after the addition because QJsonObject gives its keys in sorted order.
        letterMembers.append(QStringLiteral("orders"));
        letterMembers.sort();
        EXPECT_EQ(value.keys(), letterMembers);
        EXPECT_EQ(value[QStringLiteral("orders")].toInt(), 4);
        // The largest expected value is twice 55.68, about 111.4, so 112 turns a relative
        // tolerance of 1e-12 into one absolute bound for all cases. Doubling C doubles both roots
        // and leaves the two ratios as they were.
        EXPECT_NEAR(value["rms"].toDouble(), c.rms, 1e-12 * 112);
        EXPECT_NEAR(value["distortionRms"].toDouble(), c.distortionRms, 1e-12 * 112);
        for (const auto& [name, expected] :
             {std::pair{"thdFundamental", c.thdFundamental}, std::pair{"thdRms", c.thdRms}}) {
            if (expected.isNull()) {
                EXPECT_TRUE(value[QLatin1String(name)].isNull()) << name;
            } else {
                EXPECT_NEAR(value[QLatin1String(name)].toDouble(), expected.toDouble(), 1e-10)
                    << name;
            }
        }
    }
    // The same letter gives the same object as --run's, less the row's members.
    const QJsonObject evaluated =
        QJsonDocument::fromJson(RunQuenvar({"--eval", "C", GoldenSheet, "--json"}).out.toUtf8())
            .object();
    // These values are compared for equality and without a tolerance: the line "C" has to pass the
    // letter through, not compute it anew with other rounding.
    for (const QString& member : evaluated.keys()) {
        if (member != QLatin1String("orders")) {
            EXPECT_EQ(evaluated[member], letterC[member]) << member.toStdString();
        }
    }
}

TEST_F(RunnerTest, EvalOfABadLineExitsWith1AndSaysWhere) {
    // Positions in the messages count from 1: Q is the third character of "A+Q", and the division
    // sign is the second of "1/A".
    const Result r = RunQuenvar({"--eval", "A+Q", GoldenSheet});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QStringLiteral("quenvar: At 3: 'Q' is not a letter of the sheet\n"));

    const Result zero = RunQuenvar({"--eval", "1/A"}); // no sheet: A is zero
    EXPECT_EQ(zero.status, 1);
    EXPECT_EQ(zero.err, QStringLiteral("quenvar: At 2: division by zero at harmonic order 1\n"));

    // The expression uses no letter, and the run still ends with 2: a file that is named has to be
    // readable whether the line needs it or not.
    const Result missing = RunQuenvar({"--eval", "1", Path("missing.mc")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, QString());
}

TEST_F(RunnerTest, LocaleOptionChoosesTheNumberFormat) {
    const Result german = RunQuenvar({"--eval", "1,5*3", "--locale", "de_DE"});
    EXPECT_EQ(german.status, 0) << german.err.toStdString();
    EXPECT_EQ(german.out, QStringLiteral("4,5 0\n"));
    // With a decimal comma the point is refused where it stands, the second character, instead of
    // being skipped or read as a separator of thousands, which would give 15.
    const Result point = RunQuenvar({"--eval", "1.5", "--locale", "de_DE"});
    EXPECT_EQ(point.status, 1);
    EXPECT_EQ(point.err, QStringLiteral("quenvar: At 2: '.' cannot stand here: numbers are "
                                        "written with a decimal comma, as 1,5\n"));
    // The user's own German locale, overridden for one run.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Result english = RunQuenvar({"--eval", "1.5*3", "--locale", "en_US"});
    EXPECT_EQ(english.out, QStringLiteral("4.5 0\n"));
    // The German default set above is still in force, so this shows that --locale decides for
    // sheets as it does for a line.
    const Result sheet = RunQuenvar({"--run", GoldenSheet, "--locale", "C"});
    EXPECT_EQ(sheet.status, 0);
    EXPECT_TRUE(sheet.out.startsWith(QStringLiteral("A value 230 0\n")));
}

TEST_F(RunnerTest, BadEvalUsageExitsWith64) {
    // --eval takes one expression and at most one sheet, and does not go with --run or --save. The
    // last two cases, an unknown locale and a repeated option, show that the general options are
    // checked here as well.
    const QStringList cases[] = {
        {"--eval"},
        {"--eval", "1", GoldenSheet, GoldenSheet},
        {"--eval", "1", "--eval", "2"},
        {"--eval", "1", "--run", GoldenSheet},
        {"--eval", "1", "--save", Path("out.mc")},
        {"--eval", "1", "--locale", "nowhere_at_all"},
        {"--eval", "1", "--locale", "de_DE", "--locale", "en_US"},
    };
    for (const QStringList& arguments : cases) {
        const Result r = RunQuenvar(arguments);
        EXPECT_EQ(r.status, 64) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("quenvar --eval EXPR [FILE.mc]")));
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_TRUE(IsHeadlessInvocation({"quenvar", "--eval", "1"}));
    EXPECT_TRUE(IsHeadlessInvocation({"quenvar", "--eval=1"}));
}

// --- What the runner writes, and what it says ------------------------------------------------

// A --report that names a file of the run, however spelt, is refused before anything is read
// or written: it would replace a sheet with a PDF. (It did, and exited with 0.)
TEST_F(RunnerTest, AReportNeverReplacesASheetOfTheRun) {
    const QString net = WriteSheet(QStringLiteral("net.mc"), {{11, QStringLiteral("230")}});
    // Kept from before the cases, to show that a refused report leaves the sheet byte for byte as
    // it was.
    const QByteArray sheetBytes = ReadBytes(net);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const auto native = [this](const char* name) { return Path(name).toLocal8Bit(); };
    // The link's target is relative and is looked up in the link's own folder, so it leads to the
    // sheet whatever the working folder of the test is.
    ASSERT_EQ(::symlink("net.mc", native("link.pdf").constData()), 0);
    // A hard link shares no part of its path with the sheet and has nothing to follow. It can be
    // recognised only by asking the file system whether both names are the same file.
    ASSERT_EQ(::link(native("net.mc").constData(), native("hard.pdf").constData()), 0);
    // Its target does not exist until --save writes it, so at the time of the check there is no
    // file to compare; the link has to be resolved to the name it points at.
    ASSERT_EQ(::symlink("new.mc", native("dangling.pdf").constData()), 0);
    const QString itself = QStringLiteral("--report %1 is the sheet %2 itself");
    const QString saved = QStringLiteral("--report %1 is the file --save %2 writes");
    const struct {
        const char* name;
        QStringList options; // after --run net.mc
        // The two templates above are filled as the user spelt the paths: %1 is the report's path
        // as given and %2 that of the sheet or of the saved file.
        QString refusal;     // empty: runs, writes its report
    } cases[] = {
        {"the same name", {"--report", net}, itself.arg(net, net)},
        {"through ./", {"--report", Path("./net.mc")}, itself.arg(Path("./net.mc"), net)},
        {"through ..", {"--report", Path("sub/../net.mc")}, itself.arg(Path("sub/../net.mc"), net)},
        {"a symbolic link to it",
         {"--report", Path("link.pdf")},
         itself.arg(Path("link.pdf"), net)},
        {"another name of it", {"--report", Path("hard.pdf")}, itself.arg(Path("hard.pdf"), net)},
        {"the new file --save writes",
         {"--save", Path("new.mc"), "--report", Path("./new.mc")},
         saved.arg(Path("./new.mc"), Path("new.mc"))},
        {"a link to the file --save writes",
         {"--save", Path("new.mc"), "--report", Path("dangling.pdf")},
         saved.arg(Path("dangling.pdf"), Path("new.mc"))},
        {"a report of its own", {"--report", Path("net.pdf")}, {}},
        {"--save over its own sheet", {"--save", net, "--report", Path("net.pdf")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int reports = 0;
        // Counts its calls and writes a short file where a real report would go. The test can thus
        // tell a refusal from a run whose report was made, without drawing one.
        const ReportWriter writer = [&reports](const TFBazaXE&, const QString&,
                                               const QString& path) {
            ++reports;
            SaveBytes(path, "%PDF-1.4 stand-in");
        };
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // RunQuenvar offers no place for a writer, so the streams are set up here and the
        // program's name is put first, as RunHeadless expects it.
        const int status = RunHeadless(QStringList{"quenvar", "--run", net} + c.options, outStream,
                                       errStream, writer);
        errStream.flush();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(status, 0) << err.toStdString();
            EXPECT_EQ(reports, 1);
        } else {
            EXPECT_EQ(status, 64);
            EXPECT_TRUE(
                err.startsWith(QStringLiteral("quenvar: ") + c.refusal + QStringLiteral("; give")))
                << err.toStdString();
            EXPECT_EQ(reports, 0);
            EXPECT_EQ(out, QString());
            // The refusal must come before --save has run, or the sheet's new file would already
            // be there.
            EXPECT_FALSE(QFileInfo::exists(Path("new.mc")));
        }
        // Left out for the accepted cases, since the last of them saves over the sheet itself. A
        // refused case placed after that one would be compared with bytes the save may have
        // changed.
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(ReadBytes(net), sheetBytes);
        }
        // Each case starts without a report from the case before it.
        QFile::remove(Path("net.pdf"));
    }
}

// A value text that RUN reads otherwise than it is written is told on standard error with the
// window's own words; the results and the status are RUN's. Values worked out with python3:
// 12.5E-3 is 0.0125 less .5E-3 (0.012), -1.5E-3 is -0.0015 less .5E-3 (-0.002).
TEST_F(RunnerTest, ValueTextsReadOtherwiseAreToldOnStandardError) {
    // %1 is the whole text and %2 the piece behind the sign. The window's old reading takes the
    // minus sign of an exponent as an operator, which is what the first cases provoke.
    const QString minusNote =
        QStringLiteral("'-' in '%1' stands in an operator place: '%2' is read as one more number");
    const struct {
        const char* name;
        std::map<int, QString> lines;
        // The place as the message names it, row and field. The two cases without one check that
        // standard error stays empty, so that ordinary texts raise no warning.
        QString place;     // of the warning; empty: none
        QString note;      // one of the window's notes in it
        QString resultRow; // the row's line of the results
    } cases[] = {
        {"an exponent's sign in an operator place",
         {{11, "12.5E-3"}},
         "Row A, real part",
         minusNote.arg("12.5E-3", ".5E-3"),
         "A value 0.012 0"},
        {"a negative number with an exponent",
         {{22, "-1.5E-3"}},
         "Row B, imaginary part",
         minusNote.arg("-1.5E-3", ".5E-3"),
         "B value 0 -0.002"},
        {"a hidden row's text",
         {{151, "12.5E-3"}},
         "Row O, real part",
         minusNote.arg("12.5E-3", ".5E-3"),
         "O value 0.012 0"},
        {"a pair that is no operation",
         {{31, "n^2"}},
         "Row C, real part",
         "'^2' skipped: ^ is no operator",
         "C value 1 0"},
        {"the same number without an exponent", {{11, "0.0125"}}, {}, {}, "A value 0.0125 0"},
        // A relationship row's value texts are RUN's output, never read.
        {"a relationship row's texts", {{20, "A"}, {21, "12.5E-3"}}, {}, {}, "B relationship 0 0"},
        // Relationships the window marks amber. Old: not a word from the runner.
        {"a blank before '='",
         {{10, " =230"}},
         "Row A, relationship",
         "' =230' is read as 0: a blank stands before '='",
         "A relationship 0 0"},
        {"a letter of its own row",
         {{10, "A"}},
         "Row A, relationship",
         "'A' is this row: its value is the one of the previous RUN",
         "A relationship 0 0"},
    };
    // None of the cases is an error: the old reading is kept, the status is 0 and the result is
    // printed. For "n^2" the ^2 is dropped, which leaves n and so 1 at order 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sheet = WriteSheet(QStringLiteral("warned.mc"), c.lines);
        const Result r = RunQuenvar({QStringLiteral("--run"), sheet});
        EXPECT_EQ(r.status, 0);
        // The newline is part of the search, so "0.012 0" cannot match the beginning of a longer
        // number.
        EXPECT_TRUE(r.out.contains(c.resultRow + QLatin1Char('\n'))) << r.out.toStdString();
        if (c.place.isEmpty()) {
            EXPECT_EQ(r.err, QString());
            continue;
        }
        const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
        // The reading, then its notes, or one note that says it all.
        const QString prefix = QStringLiteral("quenvar: warning: %1: ").arg(c.place);
        // Either the note stands alone behind the place, or it ends a line that first gives the
        // reading, with a middle dot between them. The middle of that second form is left open.
        EXPECT_TRUE(lines[0] == prefix + c.note ||
                    (lines[0].startsWith(prefix + QStringLiteral("Read as: ")) &&
                     lines[0].endsWith(QStringLiteral(" \u00B7 ") + c.note)))
            << lines[0].toStdString();
        // The JSON on standard output stays JSON.
        const Result json = RunQuenvar({QStringLiteral("--run"), sheet, "--json"});
        // The warnings are the same in both output forms, and they stay on standard error, since a
        // line of text among the results would break the JSON.
        EXPECT_EQ(json.err, r.err);
        EXPECT_FALSE(QJsonDocument::fromJson(json.out.toUtf8()).isNull());
    }
}

// A file name is bytes, UTF-8 or not: the runner reads, saves and names such a sheet.
TEST_F(RunnerTest, FileNamesWithAnyBytesAreRead) {
    const QByteArray folder = QFile::encodeName(dir.path());
    // The first two names are not valid UTF-8, the third ends in a blank and the fourth holds a
    // line break. A conversion that replaced, trimmed or split any of them would look for another
    // file.
    for (const QByteArray& name : {QByteArray("caf\xE9.mc"), QByteArray("\xFF\xFE.mc"),
                                   QByteArray("trail.mc "), QByteArray("line\nbreak.mc")}) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QByteArray native = folder + '/' + name;
        const QString path = PathFromNative(native);
        // The way back has to give the same bytes, otherwise the runner could read a file and then
        // save to or name a different one.
        EXPECT_EQ(NativePath(path), native);
        WriteSheet(QStringLiteral("plain.mc"), {{11, QStringLiteral("230")}});
        // The sheet is written under a plain name and then renamed by a system call, so the name's
        // bytes reach the disk without passing through the conversion under test.
        ASSERT_EQ(::rename(QFile::encodeName(Path("plain.mc")).constData(), native.constData()), 0);
        const QString saved = PathFromNative(native + ".out");
        const Result r = RunQuenvar({QStringLiteral("--run"), path, "--save", saved});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("A value 230 0\n")));
        struct stat status {};
        // Asked with the raw bytes too: the save must have made exactly this name and not a
        // converted one.
        EXPECT_EQ(::stat((native + ".out").constData(), &status), 0);
        ::unlink(native.constData());
        ::unlink((native + ".out").constData());
    }
}

} // namespace

namespace {

// --orders N: 4 to 50, at most once, for --run and --eval alike; anything else is a usage error.
TEST_F(RunnerTest, OrdersOutsideFourToFiftyExitWith64) {
    // Each case gives the words that name its mistake, mostly the refused value in quotes. "13th"
    // and "6.5" show that the whole text has to be a whole number; a reader that stopped at the
    // first other character would take them for 13 and 6.
    const struct {
        const char* name;
        QStringList arguments;
        const char* says;
    } cases[] = {
        {"RunBelowFour", {"--run", GoldenSheet, "--orders", "3"}, "not \"3\""},
        {"RunAboveFifty", {"--run", GoldenSheet, "--orders", "51"}, "not \"51\""},
        {"EvalBelowFour", {"--eval", "n", "--orders", "3"}, "not \"3\""},
        {"EvalAboveFifty", {"--eval", "n", "--orders=51"}, "not \"51\""},
        {"NoNumber", {"--eval", "n", "--orders", "13th"}, "not \"13th\""},
        {"NoWholeNumber", {"--eval", "n", "--orders", "6.5"}, "not \"6.5\""},
        {"Twice", {"--eval", "n", "--orders", "5", "--orders", "6"}, "at most once"},
        {"NoValue", {"--eval", "n", "--orders"}, "--orders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunQuenvar(c.arguments);
        EXPECT_EQ(r.status, 64);
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("[--orders N]")));
        EXPECT_EQ(r.out, QString());
    }
    // --orders alone is incomplete but still belongs to the runner, which answers with its usage
    // instead of opening a window.
    EXPECT_TRUE(IsHeadlessInvocation({"quenvar", "--orders", "13"}));
}

TEST_F(RunnerTest, OrdersGiveEveryComponentToNAndSaySo) {
    // The two ends of the permitted range and one value between them.
    for (const int highest : {4, 13, 50}) {
        SCOPED_TRACE(highest);
        const QString n = QString::number(highest);
        const Result run = RunQuenvar({"--run", GoldenSheet, "--json", "--orders", n});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject sheet = QJsonDocument::fromJson(run.out.toUtf8()).object();
        EXPECT_EQ(sheet[QStringLiteral("orders")].toInt(), highest);
        // Row C is the value row n*10 - j5: order k is 10k - j5 at every order to N.
        const QJsonArray c =
            sheet[QStringLiteral("C")].toObject()[QStringLiteral("components")].toArray();
        // One more than N, because component 0 is listed too. The same index therefore serves as
        // order and as position, and the last entry is order N itself.
        ASSERT_EQ(c.size(), highest + 1);
        EXPECT_EQ(c[highest].toArray()[0].toDouble(), 10.0 * highest);
        EXPECT_EQ(c[highest].toArray()[1].toDouble(), -5);

        const Result eval = RunQuenvar({"--eval", "n", "--json", "--orders", n});
        ASSERT_EQ(eval.status, 0) << eval.err.toStdString();
        const QJsonObject value = QJsonDocument::fromJson(eval.out.toUtf8()).object();
        EXPECT_EQ(value[QStringLiteral("components")].toArray().size(), highest + 1);
        EXPECT_EQ(value[QStringLiteral("orders")].toInt(), highest);
    }
    // Without --orders, the caller's preference.
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    EXPECT_EQ(RunHeadless({"quenvar", "--eval", "n", "--json"}, outStream, errStream, {},
                          RunnerPreferences{NumberFormat::System, 7}),
              0);
    outStream.flush();
    EXPECT_EQ(QJsonDocument::fromJson(out.toUtf8()).object()[QStringLiteral("orders")].toInt(), 7);
}

// Without --locale, the runner reads and writes numbers in the window's chosen number format,
// as the window does; --locale names the conventions outright.
TEST_F(RunnerTest, TheWindowsNumberFormatUnlessLocaleNamesOne) {
    const QString sheet = WriteSheet(QStringLiteral("comma.mc"), {{11, QStringLiteral("2,5")}});
    // The format decides in both directions: 3/2 is printed as "1,5" or "1.5", and the sheet's
    // "2,5" is read as two and a half under the comma, giving 5, and refused with status 1 under
    // the point.
    const struct {
        const char* name;
        NumberFormat format;
        QStringList arguments;
        int status;
        const char* out;
    } cases[] = {
        {"PreferredCommaPrintsAComma", NumberFormat::DecimalComma, {"--eval", "3/2"}, 0, "1,5 0\n"},
        {"PreferredPointPrintsAPoint", NumberFormat::DecimalPoint, {"--eval", "3/2"}, 0, "1.5 0\n"},
        {"LocaleWinsOverThePreference",
         NumberFormat::DecimalComma,
         {"--eval", "3/2", "--locale", "C"},
         0,
         "1.5 0\n"},
        {"PreferredCommaReadsTheSheet",
         NumberFormat::DecimalComma,
         {"--eval", "A*2", sheet},
         0,
         "5 0\n"},
        {"PreferredPointRefusesTheSheet",
         NumberFormat::DecimalPoint,
         {"--eval", "A*2", sheet},
         1,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        EXPECT_EQ(RunHeadless(QStringList{"quenvar"} + c.arguments, outStream, errStream, {},
                              RunnerPreferences{c.format, DefaultHighestOrder}),
                  c.status)
            << err.toStdString();
        // The stream may hold the text in its own buffer, so it is flushed before the string
        // behind it is compared.
        outStream.flush();
        EXPECT_EQ(out, QString::fromUtf8(c.out));
    }
}

// The rectifier of test_orders.cpp through --eval: its THD at N = 13 and at 4.
TEST_F(RunnerTest, ARectifiersThdNeedsItsOrders) {
    // Lagrange's indicator of each order over orders 1 to 13 (see test_orders.cpp).
    const QString line = QStringLiteral(
        "(n-2)*(n-3)*(n-4)*(n-5)*(n-6)*(n-7)*(n-8)*(n-9)*(n-10)*(n-11)*(n-12)*(n-13)/"
        "(479001600)*100"
        "+(n-1)*(n-2)*(n-3)*(n-4)*(n-6)*(n-7)*(n-8)*(n-9)*(n-10)*(n-11)*(n-12)*(n-13)/(967680)*20"
        "+(n-1)*(n-2)*(n-3)*(n-4)*(n-5)*(n-6)*(n-8)*(n-9)*(n-10)*(n-11)*(n-12)*(n-13)/(518400)*14.3"
        "+(n-1)*(n-2)*(n-3)*(n-4)*(n-5)*(n-6)*(n-7)*(n-8)*(n-9)*(n-10)*(n-12)*(n-13)/(7257600)*9.1"
        "+(n-1)*(n-2)*(n-3)*(n-4)*(n-5)*(n-6)*(n-7)*(n-8)*(n-9)*(n-10)*(n-11)*(n-12)/"
        "(479001600)*7.7");
    // Worked out with python3 (math.sqrt over 100, 20, 14.3, 9.1, 7.7), to 15 digits.
    const Result at13 = RunQuenvar({"--eval", line, "--json", "--orders", "13"});
    // The divisors are the products at their own order: at n = 1 the twelve factors give 12! =
    // 479001600, and at n = 5 they give 4! × 8! = 967680. The terms vanish at the other orders up
    // to 13 and not beyond, so N must not exceed 13 for this line.
    ASSERT_EQ(at13.status, 0) << at13.err.toStdString();
    const QJsonObject value = QJsonDocument::fromJson(at13.out.toUtf8()).object();
    EXPECT_NEAR(value["rms"].toDouble(), 103.665760982110, 0.5e-12);
    EXPECT_NEAR(value["thdFundamental"].toDouble(), 27.3237991501914, 0.5e-12);
    EXPECT_NEAR(value["thdRms"].toDouble(), 26.3575927975937, 0.5e-12);
    const Result at4 = RunQuenvar({"--eval", line, "--json"});
    ASSERT_EQ(at4.status, 0) << at4.err.toStdString();
    const QJsonObject fundamental = QJsonDocument::fromJson(at4.out.toUtf8()).object();
    // At the default N of 4 the 5th harmonic and those above it are not part of the value, so the
    // fundamental's 100 is all there is and THD is exactly 0. This is why the orders have to be
    // asked for.
    EXPECT_EQ(fundamental["rms"].toDouble(), 100);
    EXPECT_EQ(fundamental["thdFundamental"].toDouble(), 0);
}

} // namespace

namespace {

// The guide's example: a six-pulse rectifier's ideal current, 100/h A at every order h that is
// neither even nor a multiple of 3, written with (-1)^n and the line's exact a.
TEST_F(RunnerTest, TheGuidesRectifierHasTheThdItSays) {
    // Worked out with python3: hs = [h for h in range(1, N + 1) if h % 2 and h % 3], amps
    // 100/h, RMS math.sqrt(sum(a*a)), THD the same over hs[1:] in % of 100; to 15 digits.
    const struct {
        const char* orders;
        double rms;
        double thdFundamental;
        double thdRms;
    } cases[] = {
        {"4", 100, 0, 0},
        {"13", 103.662422595584, 27.3111306683808, 26.3462207273789},
        {"50", 104.407459951159, 30.0152909939727, 28.7482245119397},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orders);
        // The factors act as switches. (1-(-1)^n)/2 is 1 at odd orders and 0 at even ones; re(a)
        // is 1 at multiples of 3 and -1/2 elsewhere, so (1-re(a))*2/3 is 0 or 1. At N = 13 the
        // orders 1, 5, 7, 11 and 13 remain.
        const Result r = RunQuenvar(
            {"--eval", "100/n*(1-(-1)^n)/2*(1-re(a))*2/3", "--json", "--orders", c.orders});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject value = QJsonDocument::fromJson(r.out.toUtf8()).object();
        EXPECT_NEAR(value["rms"].toDouble(), c.rms, 0.5e-12);
        // Half a unit of the last of the 15 digits written in the table, which has one more
        // decimal here than in the RMS.
        EXPECT_NEAR(value["thdFundamental"].toDouble(), c.thdFundamental, 0.5e-13);
        EXPECT_NEAR(value["thdRms"].toDouble(), c.thdRms, 0.5e-13);
    }
}

// --- --power V I FILE.mc ----------------------------------------------------------------------

// G 230 V at the fundamental only, K a current of 9 A at -36.87 degrees (0.8 - j0.6 times 9)
// with a third harmonic of 3 A: the guide's rectifier load.
const QString RectifierSheet = QStringLiteral(QUENVAR_DATA_DIR "/rectifier-load.mc");

// Worked out independently with python3 and cmath from those components: the sums of
// Re and Im of V conj I, the RMS values as roots of sums of squared moduli, the rest by their
// definitions; L is an empty row, so with it as the voltage S is 0.
const struct PowerCase {
    // The letter taken as the voltage; the current is K in both cases. For G the figures can be
    // followed by hand: P = 230 × 7.2 = 1656, Q1 = 230 × 5.4 = 1242, S = 230 × √(81 + 9) and SN =
    // 230 × 3 = 690.
    const char* voltage;
    // Symbol to expected figure, where nullopt stands for a quotient without a value. With the
    // empty row L the two power factors and THDV would divide by zero, while THDI = 3/9 depends on
    // the current alone and remains.
    std::map<QString, std::optional<double>> figures;
} PowerCases[] = {
    {"G",
     {{"P", 1656.0},
      {"P1", 1656.0},
      {"PH", 0.0},
      {"Q1", 1242.0},
      {"S", 2181.9715855161817},
      {"S1", 2070.0},
      {"SN", 690.0},
      {"DI", 690.0},
      {"DV", 0.0},
      {"SH", 0.0},
      {"PF", 0.7589466384404111},
      {"PF1", 0.8},
      {"VH", 0.0},
      {"IH", 3.0},
      {"THDV", 0.0},
      {"THDI", 33.33333333333333}}},
    {"L",
     {{"P", 0.0},
      {"P1", 0.0},
      {"PH", 0.0},
      {"Q1", 0.0},
      {"S", 0.0},
      {"S1", 0.0},
      {"SN", 0.0},
      {"DI", 0.0},
      {"DV", 0.0},
      {"SH", 0.0},
      {"PF", std::nullopt},
      {"PF1", std::nullopt},
      {"VH", 0.0},
      {"IH", 3.0},
      {"THDV", std::nullopt},
      {"THDI", 33.33333333333333}}},
};

// The power factors have an empty unit, which the text form leaves out together with its blank, so
// their lines have two parts and the others three.
const std::map<QString, QString> PowerUnits = {
    {"P", "W"},   {"P1", "W"},   {"PH", "W"},   {"Q1", "var"}, {"S", "VA"}, {"S1", "VA"},
    {"SN", "VA"}, {"DI", "var"}, {"DV", "var"}, {"SH", "VA"},  {"PF", ""},  {"PF1", ""},
    {"VH", "V"},  {"IH", "A"},   {"THDV", "%"}, {"THDI", "%"},
};

// Relative for figures above 1 and absolute below, so that an expected zero can be compared too:
// at 2182 the tolerance is about 2.2e-9, at 0 it is 1e-12.
void ExpectNear(double actual, double expected, const QString& symbol) {
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected)))
        << symbol.toStdString();
}

TEST_F(RunnerTest, PowerPrintsEveryQuantityWithItsUnitAndADashForNone) {
    for (const PowerCase& c : PowerCases) {
        SCOPED_TRACE(c.voltage);
        const Result r = RunQuenvar({"--power", c.voltage, "K", RectifierSheet});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        QStringList lines = r.out.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.takeLast(), QString());
        // The number of lines is compared as well as each symbol, so an unexpected extra quantity
        // fails and so does a missing one.
        ASSERT_EQ(static_cast<std::size_t>(lines.size()), c.figures.size());
        for (const QString& line : lines) {
            const QStringList parts = line.split(QLatin1Char(' '));
            const auto expected = c.figures.find(parts.value(0));
            // Stops the test before the iterator is used: a symbol that is not in the table would
            // otherwise be read through the end of the map.
            ASSERT_NE(expected, c.figures.end()) << line.toStdString();
            const QString unit = PowerUnits.at(parts[0]);
            EXPECT_EQ(parts.size(), unit.isEmpty() ? 2 : 3) << line.toStdString();
            EXPECT_EQ(parts.value(2), unit) << line.toStdString();
            if (expected->second) {
                ExpectNear(parts.value(1).toDouble(), *expected->second, parts[0]);
            } else {
                EXPECT_EQ(parts.value(1), QStringLiteral("—")) << line.toStdString();
            }
        }
    }
}

TEST_F(RunnerTest, PowerJsonIsOneLineWithNullForNone) {
    for (const PowerCase& c : PowerCases) {
        SCOPED_TRACE(c.voltage);
        const Result r = RunQuenvar({"--power", c.voltage, "K", RectifierSheet, "--json"});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        ASSERT_EQ(r.out.count(QLatin1Char('\n')), 1);
        const QJsonObject object = QJsonDocument::fromJson(r.out.toUtf8()).object();
        EXPECT_EQ(object.value("voltage").toString(), QString::fromLatin1(c.voltage));
        EXPECT_EQ(object.value("current").toString(), QStringLiteral("K"));
        EXPECT_TRUE(object.value("file").toString().endsWith(QStringLiteral("rectifier-load.mc")));
        EXPECT_EQ(object.value("orders").toInt(), 4);
        // The four members beside the figures are voltage, current, file and orders, each of them
        // checked above.
        EXPECT_EQ(static_cast<std::size_t>(object.size()), c.figures.size() + 4);
        for (const auto& [symbol, value] : c.figures) {
            const QJsonValue json = object.value(symbol);
            if (value) {
                ASSERT_TRUE(json.isDouble()) << symbol.toStdString();
                ExpectNear(json.toDouble(), *value, symbol);
            } else {
                EXPECT_TRUE(json.isNull()) << symbol.toStdString();
            }
        }
    }
}

// A value row of a constant is that value at every order: as a source of the power quantities
// it says so, on standard error, and the figures stay as they are (P = 4 x 230 x 8 = 7360 W at
// N = 4 by hand). Old: no word.
TEST_F(RunnerTest, PowerNotesALetterOfOneValueAtEveryOrder) {
    // A and B are constants and therefore hold their value at every order, while C has its 230 at
    // the fundamental only. Each is typed differently but has the same value at order 1 as a plain
    // source would.
    const QString sheet =
        WriteSheet(QStringLiteral("constant.mc"), {{11, QStringLiteral("230")},
                                                   {21, QStringLiteral("8")},
                                                   {22, QStringLiteral("-6")},
                                                   {30, QStringLiteral("=230*h(1)")}});
    const QString voltageNote = QStringLiteral(
        "quenvar: warning: %1 holds one value at every order 1 to %2: as the voltage it is a "
        "source of that value at every harmonic. For a fundamental only, write its row as "
        "\"=230*h(1)\".");
    // The advice suggests =10*h(1) for B because the modulus of 8 - j6 is 10; the angle is not
    // part of it.
    const QString currentNote = QStringLiteral(
        "quenvar: warning: B holds one value at every order 1 to %1: as the current it is a "
        "source of that value at every harmonic. For a fundamental only, write its row as "
        "\"=10*h(1)\".");
    const Result r = RunQuenvar({"--power", "A", "B", sheet, "--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{voltageNote.arg(QLatin1Char('A')).arg(4), currentNote.arg(4)}));
    const QJsonObject object = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The note changes nothing in the computation: all four orders count, each with 230 × 8 W.
    EXPECT_EQ(object.value(QStringLiteral("P")).toDouble(), 7360);

    // C as the voltage is not noted, so B's warning stands alone. It names 50 as the last order,
    // which shows that the text follows the N of the run and not the default.
    const Result wide = RunQuenvar({"--power", "C", "B", sheet, "--orders", "50"});
    ASSERT_EQ(wide.status, 0) << wide.err.toStdString();
    EXPECT_EQ(wide.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList{currentNote.arg(50)});
}

// The three-phase quantities and the line's power functions note such letters alike: each
// note once, the figures as they are. Old: no word.
TEST_F(RunnerTest, ThreePhasePowerAndTheLinesPowerFunctionsNoteALetterOfOneValueAtEveryOrder) {
    const QString sheet =
        WriteSheet(QStringLiteral("constant.mc"), {{11, QStringLiteral("230")},
                                                   {21, QStringLiteral("8")},
                                                   {22, QStringLiteral("-6")},
                                                   {30, QStringLiteral("=10*h(1)")}});
    const QString voltageNote = QStringLiteral(
        "quenvar: warning: A holds one value at every order 1 to 4: as the voltage it is a "
        "source of that value at every harmonic. For a fundamental only, write its row as "
        "\"=230*h(1)\".");
    const QString currentNote = QStringLiteral(
        "quenvar: warning: B holds one value at every order 1 to 4: as the current it is a "
        "source of that value at every harmonic. For a fundamental only, write its row as "
        "\"=10*h(1)\".");
    // A stands for all three voltages and C for two of the currents. The warning is given per
    // letter, so A is named once and C, a fundamental only, not at all.
    const Result three = RunQuenvar({"--power", "A,A,A", "B,C,C", sheet, "--json"});
    ASSERT_EQ(three.status, 0) << three.err.toStdString();
    EXPECT_EQ(three.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{voltageNote, currentNote}));

    // P = 4 x 230 x 8 = 7360 W at N = 4, by hand; p(A, C) = 2300 W with C a fundamental only.
    const Result line = RunQuenvar({"--eval", "p(A, B) + p(A, C)", sheet});
    ASSERT_EQ(line.status, 0) << line.err.toStdString();
    // The sum of the two powers, 7360 + 2300 = 9660 W. A is used in both calls and still noted
    // once.
    EXPECT_EQ(line.out, QStringLiteral("9660 0\n"));
    EXPECT_EQ(line.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{voltageNote, currentNote}));
    const Result quiet = RunQuenvar({"--eval", "p(C, C)", sheet});
    EXPECT_EQ(quiet.err, QString());

    // An "=" row of the sheet notes it as the window marks the row.
    const QString rows = WriteSheet(QStringLiteral("rows.mc"), {{11, QStringLiteral("230")},
                                                                {30, QStringLiteral("=10*h(1)")},
                                                                {40, QStringLiteral("=p(A, C)")}});
    // Here the power function is in a row of the sheet, so the same words come with the row's
    // place in front, as the window's marks do.
    const Result run = RunQuenvar({"--run", rows});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList{QString(voltageNote).replace(QStringLiteral("warning: "),
                                                       QStringLiteral("warning: Row D, "
                                                                      "relationship: "))});
}

// The same letters written with "=" rows give the same figures.
TEST_F(RunnerTest, PowerOfRowsWrittenInTheLinesLanguage) {
    // The current's factors are its phasors: 7.2 - j5.4 is 9 A at a power factor of 0.8, and -2.4
    // + j1.8 has a modulus of 3 A.
    const QString sheet = WriteSheet(
        QStringLiteral("rows.mc"), {{70, QStringLiteral("=230*h(1)")},
                                    {110, QStringLiteral("=(7.2-5.4j)*h(1) + (-2.4+1.8j)*h(3)")}});
    const Result r = RunQuenvar({"--power", "G", "K", sheet, "--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(r.out.toUtf8()).object();
    for (const auto& [symbol, value] : PowerCases[0].figures) {
        // Holds for the case with G, the only one used here; the case with L has figures without a
        // value and could not be read this way.
        ASSERT_TRUE(value.has_value());
        ExpectNear(object.value(symbol).toDouble(), *value, symbol);
    }
}

// Every sum runs over orders 1 to N: a 5th harmonic of 2 A counts at --orders 13, and the
// object says N as --run --json does. By python3: PF = 1656 / (230 sqrt 94),
// THDI = sqrt 13 / 9 * 100.
TEST_F(RunnerTest, PowerRunsOverTheOrdersAskedFor) {
    const QString sheet =
        WriteSheet(QStringLiteral("fifth.mc"),
                   {{70, QStringLiteral("=230*h(1)")},
                    {110, QStringLiteral("=(7.2-5.4j)*h(1) + (-2.4+1.8j)*h(3) + 2*h(5)")}});
    const Result wide = RunQuenvar({"--power", "G", "K", sheet, "--json", "--orders", "13"});
    ASSERT_EQ(wide.status, 0) << wide.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(wide.out.toUtf8()).object();
    EXPECT_EQ(object.value("orders").toInt(), 13);
    // The squares of the current are 81 + 9 + 4 = 94, and 13 of them are harmonics, which is where
    // the two roots come from. PF1 stays at 0.8, as it looks at the fundamental alone.
    ExpectNear(object.value("PF").toDouble(), 0.7426232973063313, "PF");
    ExpectNear(object.value("THDI").toDouble(), 40.06168083848877, "THDI");
    ExpectNear(object.value("PF1").toDouble(), 0.8, "PF1");

    // At N = 4 there is no 5th harmonic to ask for: the row's error, and no figures.
    const Result narrow = RunQuenvar({"--power", "G", "K", sheet, "--json", "--orders", "4"});
    EXPECT_EQ(narrow.status, 1);
    EXPECT_TRUE(narrow.err.contains(QStringLiteral("Row K"))) << narrow.err.toStdString();
    EXPECT_EQ(narrow.out, QString());
}

TEST_F(RunnerTest, PowerRefusesBadLettersAndUsageWith64) {
    // The letters are checked as strictly as the count of arguments: capitals only, and one letter
    // each. The last cases keep --power apart from the other modes, since one run has one kind of
    // result.
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--power"}, "Missing value after '--power'"},
        {{"--power", "G", RectifierSheet}, "--power V I FILE.mc"},
        {{"--power", "G", "K"}, "--power V I FILE.mc"},
        {{"--power", "G", "K", RectifierSheet, RectifierSheet}, "--power V I FILE.mc"},
        {{"--power", "G", "--power", "H", "K", RectifierSheet}, "--power V I FILE.mc"},
        {{"--power", "Z", "K", RectifierSheet}, "\"Z\" is no letter of the sheet"},
        {{"--power", "G", "k", RectifierSheet}, "\"k\" is no letter of the sheet"},
        {{"--power", "G", "KK", RectifierSheet}, "\"KK\" is no letter of the sheet"},
        {{"--power", "G", "K", ""}, "file name is empty"},
        {{"--power", "G", "K", RectifierSheet, "--run", RectifierSheet}, "without --run"},
        {{"--power", "G", "K", RectifierSheet, "--eval", "1"}, "without --run, --eval"},
        {{"--power", "G", "K", RectifierSheet, "--report", "out.pdf"}, "--save or --report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result r = RunQuenvar(c.arguments);
        EXPECT_EQ(r.status, 64);
        // Both the particular reason and the general usage line must be there, the first to say
        // what is wrong and the second to show the right form.
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("quenvar --power V I FILE.mc [--json]")));
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_TRUE(IsHeadlessInvocation({"quenvar", "--power", "G"}));
}

TEST_F(RunnerTest, PowerOfASheetThatCannotBeReadOrRunSaysWhy) {
    const Result missing = RunQuenvar({"--power", "G", "K", Path("absent.mc")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("absent.mc"))) << missing.err.toStdString();
    EXPECT_EQ(missing.out, QString());

    const QString broken = WriteSheet(QStringLiteral("broken.mc"), {{11, QStringLiteral("1x")}});
    // Row A's text is bad, so no power is computed. The message names the row, as it does for
    // --run, and the status is 1 because the file itself could be read.
    const Result failed = RunQuenvar({"--power", "A", "B", broken});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("Row A"))) << failed.err.toStdString();
    EXPECT_EQ(failed.out, QString());
}

// --- --power VA,VB,VC IA,IB,IC FILE.mc [--three-wire] ------------------------------------------

// An unbalanced four-wire load with harmonics: A, B, C its phase voltages, D, E, F its line
// currents; G, H, I its line voltages and J the current of phase C when the neutral is gone
// (-(D + E)). The figures were worked out independently with python3 and cmath (RMS values as
// roots of sums of squared moduli, SeN and SU1 as roots of differences of squares, three-wire
// P against the artificial star point); the line's angles go through the program's Pi, whose
// thirteen digits the tolerance allows for.
const std::map<int, QString> ThreePhaseLoad = {
    {10, "=230∠0*h(1) + 6∠10*h(3) + 9∠-40*h(5)"},
    {20, "=228∠-119*h(1) + 5∠25*h(3) + 8∠80*h(5)"},
    {30, "=233∠121*h(1) + 7∠-5*h(3) + 10∠-160*h(5)"},
    {40, "=50∠-25*h(1) + 12∠-60*h(3) + 7∠100*h(5) + 4∠30*h(7)"},
    {50, "=42∠-150*h(1) + 10∠-50*h(3) + 6∠-140*h(5) + 3∠-90*h(7)"},
    {60, "=61∠85*h(1) + 14∠-70*h(3) + 8∠-20*h(5) + 5∠160*h(7)"},
    {70, "=A-B"},
    {80, "=B-C"},
    {90, "=C-A"},
    {100, "=-(D+E)"},
};

// The tolerance for these figures is wider than for a single phase, 1e-9. In is the current of the
// neutral, which exists in this wiring.
const std::map<QString, std::optional<double>> FourWireLoad = {
    {"Ve", 230.561500441},  {"Ie", 59.0198879589},    {"Ve1", 230.342452043},
    {"Ie1", 53.3405737789}, {"Se", 40823.141771},     {"Se1", 36859.7956729},
    {"SeN", 17546.634065},  {"P", 30062.0006671},     {"P1+", 30115.0303584},
    {"Q1+", 18114.3728772}, {"S1+", 35143.214967},    {"SU1", 11117.5077615},
    {"PF", 0.736396057797}, {"PF1+", 0.856923032984}, {"DeI", 17456.2094939},
    {"DeV", 1607.88207835}, {"SeH", 761.467227068},   {"In", 42.7322071048},
};

// The same load without its neutral, measured by line voltages. In has no value rather than zero,
// since there is no conductor to carry it.
const std::map<QString, std::optional<double>> ThreeWireLoad = {
    {"Ve", 230.523775285},  {"Ie", 48.336779744},     {"Ve1", 230.342405475},
    {"Ie1", 45.1625913315}, {"Se", 33428.330855},     {"Se1", 31208.5797743},
    {"SeN", 11978.2240846}, {"P", 27928.9034826},     {"P1+", 28097.890686},
    {"Q1+", 13100.0859268}, {"S1+", 31001.6727338},   {"SU1", 3587.72061847},
    {"PF", 0.835486031405}, {"PF1+", 0.906334665464}, {"DeI", 11904.6285312},
    {"DeV", 1238.71109052}, {"SeH", 472.5109408},     {"In", std::nullopt},
};

TEST_F(RunnerTest, ThreePhasePowerPrintsTheEffectiveQuantitiesAsJson) {
    const QString sheet = WriteSheet(QStringLiteral("load.mc"), ThreePhaseLoad);
    // The figures are held by reference, which is sound because both maps are constants of the
    // file and outlive the table.
    const struct {
        QStringList arguments;
        const char* wiring;
        QStringList voltage;
        QStringList current;
        const std::map<QString, std::optional<double>>& figures;
    } cases[] = {
        {{"--power", "A,B,C", "D,E,F", sheet, "--json", "--orders", "7"},
         "four-wire",
         {"A", "B", "C"},
         {"D", "E", "F"},
         FourWireLoad},
        {{"--power", "G,H,I", "D,E,J", sheet, "--json", "--orders", "7", "--three-wire"},
         "three-wire",
         {"G", "H", "I"},
         {"D", "E", "J"},
         ThreeWireLoad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wiring);
        const Result r = RunQuenvar(c.arguments);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString());
        const QJsonObject object = QJsonDocument::fromJson(r.out.toUtf8()).object();
        EXPECT_EQ(object.value("wiring").toString(), QString::fromLatin1(c.wiring));
        EXPECT_EQ(object.value("orders").toInt(), 7);
        // Three letters are given as a JSON array, in the order of the argument, where the
        // single-phase form has one text.
        EXPECT_EQ(object.value("voltage").toVariant().toStringList(), c.voltage);
        EXPECT_EQ(object.value("current").toVariant().toStringList(), c.current);
        // The five further members are file, orders, wiring, voltage and current.
        EXPECT_EQ(object.size(), static_cast<qsizetype>(c.figures.size()) + 5);
        for (const auto& [symbol, value] : c.figures) {
            const QJsonValue json = object.value(symbol);
            if (value) {
                ASSERT_TRUE(json.isDouble()) << symbol.toStdString();
                EXPECT_NEAR(json.toDouble(), *value, 1e-9 * std::max(1.0, std::fabs(*value)))
                    << symbol.toStdString();
            } else {
                EXPECT_TRUE(json.isNull()) << symbol.toStdString();
            }
        }
    }
}

TEST_F(RunnerTest, ThreePhasePowerPrintsALineEachWithItsUnitAndADashForNone) {
    const QString sheet = WriteSheet(QStringLiteral("load.mc"), ThreePhaseLoad);
    const Result r =
        RunQuenvar({"--power", "G,H,I", "D,E,J", sheet, "--orders", "7", "--three-wire"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // Eighteen quantities, one per line, in the runner's own order and not sorted by name: Ve
    // comes first, P1+ is the ninth and In the last. The checks by index depend on that order.
    ASSERT_EQ(lines.size(), 18);
    // Compared up to the digits that the angles' rounding leaves alone; the further digits on the
    // line are not pinned.
    EXPECT_TRUE(lines[0].startsWith("Ve 230.523775")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" V"));
    EXPECT_TRUE(lines[8].startsWith("P1+ 28097.89")) << lines[8].toStdString();
    EXPECT_TRUE(lines[8].endsWith(" W"));
    EXPECT_EQ(lines[17], QString::fromUtf8("In — A"));
}

// The usage's example: a balanced 230 V four-wire feeder, 10 A in phase in each line with a
// third harmonic of 3 A, which the neutral carries three times. Ie = √136 by hand; the rest
// from it: Se = 690·√136, PF = 6900 / Se.
TEST_F(RunnerTest, ThreePhasePowerOfTheUsagesFeederCountsTheNeutral) {
    const QString sheet = WriteSheet(QStringLiteral("feeder.mc"), {{10, "=230*h(1)"},
                                                                   {20, "=230∠-120*h(1)"},
                                                                   {30, "=230∠120*h(1)"},
                                                                   {40, "=10*h(1) + 3*h(3)"},
                                                                   {50, "=10∠-120*h(1) + 3*h(3)"},
                                                                   {60, "=10∠120*h(1) + 3*h(3)"}});
    // Each line carries √(100 + 9) A, and the three thirds are in phase and add up to 9 A in the
    // neutral. So Ie² = (3 × 109 + 81)/3 = 136, and Se = 3 × 230 × Ie.
    const Result r = RunQuenvar({"--power", "A,B,C", "D,E,F", sheet, "--orders", "4", "--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(r.out.toUtf8()).object();
    ExpectNear(object.value("P").toDouble(), 6900, "P");
    EXPECT_NEAR(object.value("In").toDouble(), 9, 1e-12);
    ExpectNear(object.value("Ie").toDouble(), std::sqrt(136.0), "Ie");
    ExpectNear(object.value("Se").toDouble(), 690 * std::sqrt(136.0), "Se");
    // 6900 / (690 × √136) = 10/√136, which is 0.857493 to six decimals, hence the tolerance of
    // half the last one.
    EXPECT_NEAR(object.value("PF").toDouble(), 0.857493, 5e-7);
}

TEST_F(RunnerTest, ThreePhasePowerRefusesBadLettersAndUsageWith64) {
    const QString sheet = WriteSheet(QStringLiteral("load.mc"), ThreePhaseLoad);
    // Both lists must have three letters, so two, four and a mixture of one and three are all
    // refused. "D,,F" has three places but an empty middle one, and the message quotes it as "".
    // --three-wire needs the three-phase form, and without --power it is refused whatever else is
    // asked.
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--power", "A,B", "D,E,F", sheet}, "three voltage and three current letters"},
        {{"--power", "A,B,C", "D,E", sheet}, "three voltage and three current letters"},
        {{"--power", "A,B,C", "D", sheet}, "three voltage and three current letters"},
        {{"--power", "A,B,C,D", "D,E,F", sheet}, "three voltage and three current letters"},
        {{"--power", "A,B,Z", "D,E,F", sheet}, "\"Z\" is no letter of the sheet"},
        {{"--power", "A,B,C", "D,,F", sheet}, "\"\" is no letter of the sheet"},
        {{"--power", "A,B,C", "D,E,F"}, "--power VA,VB,VC IA,IB,IC FILE.mc"},
        {{"--power", "A,B,C", "D,E,F", sheet, "--run", sheet}, "without --run"},
        {{"--power", "A,B,C", "D,E,F", ""}, "file name is empty"},
        {{"--power", "A", "D", sheet, "--three-wire"}, "--three-wire goes with three voltage"},
        {{"--run", sheet, "--three-wire"}, "--three-wire belongs to --power"},
        {{"--eval", "1", "--three-wire"}, "--three-wire belongs to --power"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result r = RunQuenvar(c.arguments);
        EXPECT_EQ(r.status, 64);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
}

TEST_F(RunnerTest, HelpStatesThePowerConventionsAndTheRectifierExample) {
    const Result r = RunQuenvar({"--help"});
    EXPECT_EQ(r.status, 0);
    // The example's results in the help are the ones that the single-phase tests above compute
    // from the rectifier's sheet, so the help is held to the same figures: 0.8 and 0.758947.
    for (const char* text : {"quenvar --power V I FILE.mc [--json]", "component 0 takes no part",
                             "orders 1 to N", "PF1 = 0.8 (displacement)", "PF = 0.758947 (true)"}) {
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(text))) << text;
    }
}

} // namespace

namespace {

// --- the sheet's own N --------------------------------------------------------------------

// A supply of 230 V with a 5th harmonic current that only N >= 5 holds.
std::map<int, QString> FifthSheet(const QString& settings) {
    return {{SheetSettings::Line, settings},
            {70, QStringLiteral("=230*h(1)")},
            {110, QStringLiteral("=(7.2-5.4j)*h(1) + 2*h(5)")}};
}

int JsonOrders(const Result& r) {
    // Reads the first line only, since --json writes one object per line. A text that does not
    // parse gives 0, which is no valid N and so fails the comparison.
    return QJsonDocument::fromJson(r.out.toUtf8().split('\n').constFirst())
        .object()[QStringLiteral("orders")]
        .toInt();
}

// Run, power and eval of a sheet take its N; --orders overrides it for that run alone; the
// user's preference is no sheet's N.
TEST_F(RunnerTest, ASheetRunsAtItsOwnNUnlessOrdersSaysOtherwise) {
    const QString sheet =
        WriteSheet(QStringLiteral("n13.mc"), FifthSheet(QStringLiteral("quenvar: orders=13")));
    // This sheet has no settings line. It runs at 4 and not at the preference of 7, so that the
    // same file gives the same figures for every user.
    const QString old = WriteSheet(QStringLiteral("old.mc"), {{10, QStringLiteral("230")}});
    const struct {
        const char* name;
        QStringList arguments;
        int orders;
    } cases[] = {
        {"Run", {"--run", sheet, "--json"}, 13},
        {"RunOverridden", {"--run", sheet, "--json", "--orders", "6"}, 6},
        {"Power", {"--power", "G", "K", sheet, "--json"}, 13},
        {"PowerOverridden", {"--power", "G", "K", sheet, "--json", "--orders", "50"}, 50},
        {"EvalOverSheet", {"--eval", "K", sheet, "--json"}, 13},
        {"SheetMadeBefore", {"--run", old, "--json"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // A preference of 7 that no sheet takes.
        QStringList arguments = c.arguments;
        // The table holds the arguments as a user types them; RunHeadless expects the program's
        // name in front.
        arguments.prepend(QStringLiteral("quenvar"));
        ASSERT_EQ(RunHeadless(arguments, outStream, errStream, {},
                              RunnerPreferences{NumberFormat::System, 7}),
                  0)
            << err.toStdString();
        outStream.flush();
        // A Result is put together from the strings just to hand the output to JsonOrders.
        EXPECT_EQ(JsonOrders({0, out, err}), c.orders);
    }
    // At N = 4 the sheet's h(5) is an error, as it would be for a colleague without the line.
    EXPECT_EQ(RunQuenvar({"--run", sheet, "--orders", "4"}).status, 1);
}

TEST_F(RunnerTest, SaveKeepsTheSheetsNWhateverOrdersRanIt) {
    const QString sheet = WriteSheet(QStringLiteral("n13.mc"),
                                     FifthSheet(QStringLiteral("quenvar: orders=13; check=x")));
    const QString out = Path(QStringLiteral("out.mc"));
    // The run uses 20, the sheet says 13. An order given for one run is not written into the file,
    // and the key beside it on the line is saved as it was read, without a warning.
    const Result r = RunQuenvar({"--run", sheet, "--orders", "20", "--save", out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(ReadSheetImage(out).Line(SheetSettings::Line),
              QStringLiteral("quenvar: orders=13; check=x"));
}

TEST_F(RunnerTest, SaveOverAForeignSettingsLineKeepsItAndWarns) {
    const QString sheet =
        WriteSheet(QStringLiteral("notes.mc"), FifthSheet(QStringLiteral("my notes")));
    const QString out = Path(QStringLiteral("out.mc"));
    // The line is not in the settings' form, so it gives no N, and --orders 5 is what makes K's
    // h(5) readable.
    const Result r = RunQuenvar({"--run", sheet, "--orders", "5", "--save", out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QStringLiteral("quenvar: warning: ") + SettingsNotStoredNote() + u'\n');
    // The user's own words have precedence over the settings: they are saved as they stood, and
    // the warning tells that the settings were not stored. The status stays 0 and the results are
    // printed as usual.
    EXPECT_EQ(ReadSheetImage(out).Line(SheetSettings::Line), QStringLiteral("my notes"));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nK "))) << r.out.toStdString();
}

} // namespace
