// quenvar --check: a letter's spectrum judged against a standard, as text, as JSON, by exit
// status. The drive's figures: its orders in % of IL = 100 A are its amperes; its TDD,
// sqrt(1.2² + 2² + 6² + 3.2² + 2.2² + 1.5² + 0.8² + 0.6² + 0.45² + 0.4²) = 7.75451 %, worked
// out in python3.

#include "filebytes.h"
#include "persistence/sheetfile.h"
#include "runner/headlessrunner.h"
#include "runnerfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// A six-pulse drive's current at a 480 V PCC (A; a sheet of its own, for it needs --orders
// 25), a supply voltage (B, 230 V), a small power supply's input current (C), and a letter
// without a fundamental (D).
const std::map<int, QString> DriveSheet = {
    {10, QStringLiteral("=92*h(1) + 1.2*h(2) + 2*h(4) + 6*h(5) + 3.2*h(7) + 2.2*h(11) + "
                        "1.5*h(13) + 0.8*h(17) + 0.6*h(19) + 0.45*h(23) + 0.4*h(25)")}};
// The key is the sheet line, and the tests name the letters by it: 20 is B, 30 is C and 40 is D,
// as 10 is A in the drive's sheet and 50 is E in the small one. Moving a formula to another line
// therefore changes the letter a test must ask for.
const std::map<int, QString> OtherSheet = {
    {20, QStringLiteral("=230*h(1) + 4*h(3) + 16*h(5) + 9*h(7)")},
    {30, QStringLiteral("=1.2*h(1) + 0.8*h(3) + 0.6*h(5) + 0.4*h(7) + 0.25*h(9) + 0.12*h(11)")},
    {40, QStringLiteral("=3*h(5)")},
};
// The power supply again, to order 3: a sheet that runs at the default N of 4.
const std::map<int, QString> SmallSheet = {{50, QStringLiteral("=1.2*h(1) + 0.8*h(3)")}};

// Each test gets a new fixture object, so the three sheets are written afresh into a directory of
// its own. Check picks one of them by the letter in the arguments; a test that needs another file,
// or none, calls RunQuenvar itself.
class CheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with paths
        // in a directory that could not be made.
        ASSERT_TRUE(dir.isValid());
        // The formulas and the expected output use a decimal point, so the default locale is
        // pinned here rather than taken from the machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        sheet = Write(QStringLiteral("drive.mc"), DriveSheet);
        other = Write(QStringLiteral("other.mc"), OtherSheet);
        small = Write(QStringLiteral("small.mc"), SmallSheet);
    }
    // Builds the sheet line by line in memory, saves it under the test's directory and returns its
    // full path, ready to be given to --check as the file.
    QString Write(const QString& name, const std::map<int, QString>& lines) {
        SheetImage image;
        for (const auto& [line, text] : lines) {
            image.SetLine(line, text);
        }
        WriteSheetImage(image, dir.filePath(name));
        return dir.filePath(name);
    }
    // The default locale belongs to the whole process: left as SetUp made it, it would leak into
    // whatever test runs next.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Letter A is in the drive's sheet, E in the small one, the others in the other one,
    // which runs at N = 11 unless told otherwise.
    Result Check(const char* standard, QStringList more) {
        QString file = other;
        // indexOf gives -1 for an option that is absent, so the maximum is the position of the one
        // present. With both given, as in one of the wrong usages, the later one decides.
        const qsizetype at = std::max(more.indexOf(QStringLiteral("--current")),
                                      more.indexOf(QStringLiteral("--voltage")));
        // value() yields an empty string beyond the end of the list. With no arguments at all, at
        // is -1, value(0) is empty, and the choice falls through to the other sheet.
        const QString letter = more.value(at + 1);
        if (letter == u"A") {
            file = sheet;
        } else if (letter == u"E") {
            // No --orders is added for E, so that a test can see the default N at work.
            file = small;
        } else if (!more.contains(QStringLiteral("--orders"))) {
            // B ends at order 7 and C at order 11, so 11 covers both. A test that gives --orders
            // itself keeps its own value, and the option is not given twice.
            more << QStringLiteral("--orders") << QStringLiteral("11");
        }
        return RunQuenvar(QStringList{QStringLiteral("--check"), QLatin1String(standard), file} +
                          more);
    }
    // Isc/IL = 3500/100 = 35 selects the row from 20 to 50, and 0.48 kV the table from 120 V
    // through 69 kV. Changing either input can change the limits that the tests expect.
    QStringList DriveInputs() const {
        return {"--current", "A",        "--il", "100",      "--isc",
                "3500",      "--bus-kv", "0.48", "--orders", "25"};
    }

    QTemporaryDir dir{InMemoryTempPattern()};
    QString sheet;
    QString other;
    QString small;
};

// The same currents are judged twice and only the limits differ. The 4th is 2 %: the 2014 limit is
// a quarter of the odd orders' 7 %, or 1.75 %, and fails it; the 2022 limit is half, or 3.5 %, and
// passes it.
TEST_F(CheckTest, TheDriveFailsTheEvenRuleOf2014AndPassesThatOf2022) {
    const Result old = Check("ieee519-2014", DriveInputs());
    // Status 3 means that the check ran and the verdict is FAIL, which keeps it apart from 64 for
    // wrong usage and from 1 and 2 for a letter or file that cannot be judged.
    EXPECT_EQ(old.status, 3) << old.err.toStdString();
    const QStringList oldLines = old.out.split(u'\n');
    // There is a line for each order from 2 on, so index i holds order i + 2. Orders 2 to 25 fill
    // indices 0 to 23, the total follows at 24, the verdict at 25 and the notes after it.
    EXPECT_EQ(oldLines.value(0), QStringLiteral("2 1.2 1.75 % pass"));
    EXPECT_EQ(oldLines.value(2), QStringLiteral("4 2 1.75 % FAIL"));
    EXPECT_EQ(oldLines.value(3), QStringLiteral("5 6 7 % pass"));
    EXPECT_EQ(oldLines.value(10), QStringLiteral("12 0 0.875 % pass"));
    // The total passes at 7.75451 against 8, yet the verdict is FAIL: a single order over its
    // limit is enough.
    EXPECT_EQ(oldLines.value(24), QStringLiteral("TDD 7.75451 8 % pass"));
    EXPECT_EQ(oldLines.value(25), QStringLiteral("verdict FAIL IEEE 519-2014 Table 2 (120 V "
                                                 "through 69 kV), row 20 ≤ Isc/IL < 50"));
    EXPECT_EQ(oldLines.value(26), QStringLiteral("note one spectrum, not the statistical "
                                                 "assessment of the standard"));
    EXPECT_EQ(oldLines.value(27), QStringLiteral("note orders 2 to 25 checked; the standard's "
                                                 "limits go to order 50"));
    const Result now = Check("ieee519-2022", DriveInputs());
    EXPECT_EQ(now.status, 0) << now.err.toStdString();
    EXPECT_TRUE(now.out.startsWith(QStringLiteral("2 1.2 3.5 % pass\n3 0 7 % pass\n4 2 3.5 % "
                                                  "pass\n")))
        << now.out.toStdString();
    // In 2022 the 12th keeps the full 3.5 %, where the 2014 rule cut it to 0.875 %. The newlines
    // around the text make it match a whole line, not the tail of another.
    EXPECT_TRUE(now.out.contains(QStringLiteral("\n12 0 3.5 % pass\n")));
    EXPECT_TRUE(now.out.contains(QStringLiteral("\nverdict pass IEEE 519-2022 Table 2")));
    EXPECT_EQ(now.err, QString());
}

TEST_F(CheckTest, JsonIsOneLineWithEveryOrderThatHasALimit) {
    const Result r = Check("ieee519-2014", DriveInputs() << "--json");
    EXPECT_EQ(r.status, 3);
    // The single newline is the one that ends the object, so a reader can take the output line by
    // line.
    ASSERT_EQ(r.out.count(u'\n'), 1);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o.value("file").toString(), sheet);
    EXPECT_EQ(o.value("standard").toString(), "ieee519-2014");
    EXPECT_EQ(o.value("table").toString(),
              QStringLiteral("IEEE 519-2014 Table 2 (120 V through 69 kV), row 20 ≤ Isc/IL < 50"));
    EXPECT_EQ(o.value("letter").toString(), "A");
    EXPECT_EQ(o.value("orders").toInt(), 25);
    EXPECT_EQ(o.value("verdict").toString(), "fail");
    const QJsonObject total = o.value("total").toObject();
    EXPECT_EQ(total.value("name").toString(), "TDD");
    // JSON carries the total in full, where the text output rounds it to six digits, 7.75451;
    // hence the tight tolerance.
    EXPECT_NEAR(total.value("value").toDouble(), 7.754514813964830, 1e-12);
    EXPECT_EQ(total.value("limit").toDouble(), 8.0);
    EXPECT_TRUE(total.value("pass").toBool());
    const QJsonArray harmonics = o.value("harmonics").toArray();
    ASSERT_EQ(harmonics.size(), 24); // orders 2 to 25
    // Index 2 is order 4, as the array starts at order 2. It is the order that fails the whole
    // check.
    const QJsonObject fourth = harmonics.at(2).toObject();
    EXPECT_EQ(fourth.value("order").toInt(), 4);
    EXPECT_NEAR(fourth.value("value").toDouble(), 2.0, 1e-13);
    EXPECT_EQ(fourth.value("limit").toDouble(), 1.75);
    EXPECT_EQ(fourth.value("unit").toString(), "%");
    EXPECT_FALSE(fourth.value("pass").toBool());
    EXPECT_EQ(harmonics.at(23).toObject().value("order").toInt(), 25);
}

// Class A is in amperes and has no total; at the default N of 4 only orders 2 to 4 are checked.
TEST_F(CheckTest, ClassAIsInAmperesWithoutATotal) {
    const Result r = Check("iec61000-3-2", {"--current", "E", "--class", "A", "--json"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The key holds null rather than a number, so a reader cannot mistake a class without a total
    // for a total of 0.
    EXPECT_TRUE(o.value("total").isNull());
    EXPECT_EQ(o.value("orders").toInt(), 4);
    const QJsonArray harmonics = o.value("harmonics").toArray();
    ASSERT_EQ(harmonics.size(), 3);
    EXPECT_EQ(harmonics.at(1).toObject().value("unit").toString(), "A");
    // Index 1 is order 3. The value stays 0.8 A and is not turned into a percentage of the 1.2 A
    // fundamental.
    EXPECT_NEAR(harmonics.at(1).toObject().value("value").toDouble(), 0.8, 1e-14);
    EXPECT_EQ(harmonics.at(1).toObject().value("limit").toDouble(), 2.30);
    // The note on the range of orders comes second, as it does in the text output.
    EXPECT_EQ(o.value("notes").toArray().at(1).toString(),
              "orders 2 to 4 checked; the standard's limits go to order 40");
    const Result text = Check("iec61000-3-2", {"--current", "C", "--class", "A", "--orders", "11"});
    EXPECT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("2 0 1.08 A pass\n3 0.8 2.3 A pass\n")))
        << text.out.toStdString();
    EXPECT_TRUE(
        text.out.contains(QStringLiteral("\nverdict pass IEC 61000-3-2 Table 1, class A\n")));
    // The text output leaves the line of the total out altogether, where JSON writes null.
    EXPECT_FALSE(text.out.contains(QStringLiteral("TDD")));
}

TEST_F(CheckTest, VoltageAgainstEn50160AndIeee519Table1) {
    // B: 16 V at the 5th of 230 V is 6.95652 % against 6 %: fails EN 50160.
    const Result en = Check("en50160", {"--voltage", "B", "--orders", "11"});
    // One order over its limit settles the status, whatever the THD is.
    EXPECT_EQ(en.status, 3);
    EXPECT_TRUE(en.out.contains(QStringLiteral("\n5 6.95652 6 % FAIL\n"))) << en.out.toStdString();
    EXPECT_TRUE(en.out.contains(QStringLiteral("\nnote THD over orders 2 to 11; the standard's "
                                               "THD takes orders up to 40\n")));
    // At 13.8 kV, 3 % each: the 5th fails there too, and the THD of 8.15 % fails 5 %.
    const Result ieee = Check("ieee519-2022", {"--voltage", "B", "--bus-kv", "13.8"});
    EXPECT_EQ(ieee.status, 3);
    EXPECT_TRUE(ieee.out.contains(QStringLiteral("\nverdict FAIL IEEE 519-2022 Table 1, row 1 kV "
                                                 "< V ≤ 69 kV\n")))
        << ieee.out.toStdString();
}

// A sheet written with a decimal comma, read and judged with --locale de_DE: the numbers
// printed with a comma, an input given with one too. Class D at 250.5 W: the 3rd may be
// 3.4 mA/W · 250.5 W = 0.8517 A.
TEST_F(CheckTest, NumbersFollowTheLocale) {
    // The sheet is written here and given to RunQuenvar directly, because Check would take
    // small.mc for letter E. Its commas are decimal commas, though the fixture's default locale is
    // US English: --locale must govern the reading too.
    const QString comma =
        Write(QStringLiteral("komma.mc"), {{50, QStringLiteral("=1,2*h(1) + 0,8*h(3)")}});
    const Result r = RunQuenvar({"--check", "iec61000-3-2", comma, "--current", "E", "--class", "D",
                                 "--watts", "250,5", "--locale", "de_DE"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The first line is order 3, not 2, because class D sets no limit for even orders, and orders
    // without a limit are not printed.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("3 0,8 0,8517 A pass\n"))) << r.out.toStdString();
}

TEST_F(CheckTest, WrongUsageNamesWhatIsMissingWith64) {
    // Each case pairs the arguments with a piece of the expected message. Some cases have more
    // than one thing wrong: the one with "--il lots" also lacks --isc and --bus-kv, and the
    // unreadable number is what must be told.
    const struct {
        const char* standard;
        QStringList more;
        const char* says;
    } cases[] = {
        {"ieee519-2014",
         {"--current", "A", "--isc", "3500", "--bus-kv", "0.48"},
         "--il is needed for IEEE 519 current limits"},
        {"ieee519-2014",
         {"--current", "A", "--il", "100", "--bus-kv", "0.48"},
         "--isc is needed for IEEE 519 current limits"},
        {"ieee519-2022", {"--voltage", "B"}, "--bus-kv is needed for IEEE 519 limits"},
        {"iec61000-3-2", {"--current", "C"}, "--class is needed for IEC 61000-3-2 limits"},
        {"iec61000-3-2",
         {"--current", "C", "--class", "C"},
         "--lambda is needed for IEC 61000-3-2 class C limits"},
        {"iec61000-3-2",
         {"--current", "C", "--class", "D"},
         "--watts is needed for IEC 61000-3-2 class D limits"},
        {"iec61000-3-2",
         {"--current", "C", "--class", "C", "--lambda", "1.5"},
         "--lambda takes a power factor above 0 and at most 1, not \"1.5\""},
        {"ieee519-2014",
         {"--current", "A", "--il", "0", "--isc", "1", "--bus-kv", "1"},
         "--il takes a number above 0, not \"0\""},
        {"ieee519-2014", {"--current", "A", "--il", "lots"}, "--il takes a number, not \"lots\""},
        {"ieee519-2014", {"--current", "A", "--il", "1", "--il", "2"}, "Give --il at most once"},
        {"iec61000-3-2",
         {"--voltage", "B", "--class", "A"},
         "IEC 61000-3-2 limits a current: give --current, not --voltage"},
        {"en50160", {"--current", "A"}, "EN 50160 limits a supply voltage: give --voltage"},
        {"iec61000-3-2", {"--current", "C", "--class", "E"}, "--class takes A, B, C or D"},
        {"ieee519",
         {"--current", "A"},
         "Unknown standard \"ieee519\"; give one of ieee519-2014, "
         "ieee519-2022, iec61000-3-2, en50160"},
        {"en50160", {}, "one of --current X or --voltage X"},
        {"en50160", {"--voltage", "B", "--current", "A"}, "one of --current X or --voltage X"},
        {"en50160", {"--voltage", "Q"}, "\"Q\" is no letter of the sheet"},
        {"en50160", {"--voltage", "B", "--run", "x.mc"}, "without --run"},
        {"en50160", {"--voltage", "B", "--power", "B"}, "without --run, --eval, --power"},
    };
    for (const auto& c : cases) {
        // The trace adds the expected message to a failure, which tells which row of the table it
        // came from.
        SCOPED_TRACE(c.says);
        const Result r = Check(c.standard, c.more);
        EXPECT_EQ(r.status, 64);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // The usage line must come with the specific message in every case.
        EXPECT_TRUE(r.err.contains(QStringLiteral("quenvar --check STANDARD FILE.mc")));
        // Nothing may reach standard output on a wrong usage, so a script that reads it does not
        // take an error for a result.
        EXPECT_EQ(r.out, QString());
    }
    // Check always puts a file into the command line, so the case without one has to call
    // RunQuenvar itself.
    const Result noSheet = RunQuenvar({"--check", "en50160", "--voltage", "B"});
    EXPECT_EQ(noSheet.status, 64);
    // Even an incomplete --check must count as a headless run, so that its error is told on the
    // command line. This list starts with the program's name, which RunQuenvar's arguments leave
    // out.
    EXPECT_TRUE(IsHeadlessInvocation({"quenvar", "--check", "en50160"}));
}

// --check's inputs mean nothing to another command: given to one, they are refused by name.
TEST_F(CheckTest, AnotherCommandRefusesTheInputsOfACheck) {
    // Each list is otherwise a command of its own with one input of --check added. The element
    // type is spelled out because it could not be deduced from nested braces.
    for (const QStringList& arguments :
         {QStringList{"--run", other, "--il", "100"}, QStringList{"--run", other, "--generation"},
          QStringList{"--eval", "1", "--class", "A"},
          QStringList{"--power", "B", "C", other, "--voltage", "B"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result r = RunQuenvar(arguments);
        EXPECT_EQ(r.status, 64);
        // The leading space leaves room for the option's name before the text, so one pattern
        // serves all four lists.
        EXPECT_TRUE(r.err.contains(QStringLiteral(" belongs to --check."))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
}

// A missing input is told before the sheet is read: a wrong usage whatever the file.
TEST_F(CheckTest, UsageComesBeforeTheSheet) {
    // The file does not exist either, which alone would give status 2. Getting 64 shows that the
    // inputs are looked at first.
    const Result r =
        RunQuenvar({"--check", "ieee519-2014", dir.filePath("absent.mc"), "--current", "A"});
    EXPECT_EQ(r.status, 64);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--il is needed"))) << r.err.toStdString();
}

TEST_F(CheckTest, ALetterOrSheetThatCannotBeJudgedSaysWhy) {
    const Result zero = Check("en50160", {"--voltage", "D"});
    // Status 1 stands for a sheet that was read but holds nothing to judge: D is 3*h(5), so its
    // first order is 0 and a percentage would divide by it.
    EXPECT_EQ(zero.status, 1);
    EXPECT_EQ(zero.err, QStringLiteral("quenvar: D has no fundamental: its orders cannot be taken "
                                       "in % of it.\n"));
    EXPECT_EQ(zero.out, QString());
    const Result missing =
        RunQuenvar({"--check", "en50160", dir.filePath("absent.mc"), "--voltage", "B"});
    // Status 2 stands for a file that cannot be read, and the message must name it.
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("absent.mc"))) << missing.err.toStdString();
}

} // namespace

namespace {

// The guide's power supply: within class A at every order; as a class D device of 250 W it
// fails at the 5th (0.6 A against 1.9 mA/W · 250 W = 0.475 A) and every odd order to the 13th.
TEST_F(CheckTest, TheGuidesPowerSupplyPassesClassAAndFailsClassD) {
    const QString psu = Write(QStringLiteral("psu.mc"),
                              {{10, QStringLiteral("=1.2*h(1) + 0.8*h(3) + 0.6*h(5) + 0.4*h(7) + "
                                                   "0.25*h(9) + 0.12*h(11) + 0.08*h(13)")}});
    // With --orders 40 the check goes as far as the limits of the standard do, so the orders above
    // 13, which are 0 here, are judged as well.
    const QStringList common{"--check", "iec61000-3-2", psu, "--current", "A", "--orders", "40"};
    // The common arguments are copied first, since << appends to the list it is given and the
    // second run needs them unchanged.
    const Result a = RunQuenvar(QStringList(common) << "--class"
                                                    << "A");
    EXPECT_EQ(a.status, 0) << a.out.toStdString();
    EXPECT_TRUE(a.out.contains(QStringLiteral("\nverdict pass IEC 61000-3-2 Table 1, class A\n")));
    const Result d = RunQuenvar(QStringList(common) << "--class"
                                                    << "D"
                                                    << "--watts"
                                                    << "250");
    EXPECT_EQ(d.status, 3);
    EXPECT_TRUE(d.out.startsWith(QStringLiteral("3 0.8 0.85 A pass\n5 0.6 0.475 A FAIL\n")))
        << d.out.toStdString();
    // From the 13th on the limit is 3.85/n mA/W: 3.85/13 · 250 W = 74.0385 mA, which 0.08 A
    // exceeds. The 15th may be 64.1667 mA and is 0, so it marks where the failures end.
    for (const char* line :
         {"\n7 0.4 0.25 A FAIL\n", "\n13 0.08 0.0740385 A FAIL\n", "\n15 0 0.0641667 A pass\n"}) {
        EXPECT_TRUE(d.out.contains(QLatin1String(line))) << line;
    }
}

} // namespace
