// quenvar --import: records into JSON lines or a sheet, several side by side, each failure with
// its exit status.
#include "comtradewriter.h"

#include "runnerfixture.h"

#include "persistence/nativefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace testrecord;

// A Result of this file's own, which adds the reading of JSON lines to what RunQuenvar returns. It
// hides the fixture's type of the same name for the code in this namespace.
struct Result {
    int status;
    QString out;
    QString err;
    // Each line is parsed by itself. One that is not a JSON object becomes an empty object, so a
    // bad line shows up as missing values in the expectations and not as a parse error.
    std::vector<QJsonObject> Lines() const {
        std::vector<QJsonObject> lines;
        // The output ends in a newline; skipping empty parts keeps that from adding an empty
        // object and spoiling the counts of lines.
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            lines.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
        }
        return lines;
    }
};

Result Quenvar(const QStringList& arguments) {
    // The leading :: reaches the global type that RunQuenvar returns; without it the name would
    // mean the struct above.
    const ::Result run = RunQuenvar(arguments);
    return {run.status, run.out, run.err};
}

// Orders are indexed from 0, the constant part, so k is the order itself and must not exceed the N
// of the run. Each entry is a pair of real and imaginary part.
std::complex<double> Component(const QJsonObject& object, int k) {
    const QJsonArray pair = object["components"].toArray()[k].toArray();
    return {pair[0].toDouble(), pair[1].toDouble()};
}

// Every test starts from the same record on disk, with the channels Va and Ia. A test that needs
// another record changes a copy or makes a new one and writes it under its own name.
class RunnerImport : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        feeder = FeederRecord(2013, Format::Binary);
        // The path kept is that of the .cfg file, which is what --import takes; the .dat file
        // beside it is found by its name.
        cfg = WritePair(Dir(), "feeder", feeder);
    }
    // Puts back the process-wide locale, so that later tests do not inherit the one of SetUp.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    QDir Dir() const { return QDir(dir.path()); }

    QTemporaryDir dir;
    Record feeder;
    QString cfg;
};

TEST_F(RunnerImport, JsonGivesEachChannelsSpectrumAtTheRecordsFrequency) {
    // The spaces around Ia and the small b are deliberate: names are trimmed and letters raised to
    // capitals. Ia is asked for first, so its line must come first although Va precedes it in the
    // record.
    const Result r = Quenvar(
        {"--import", cfg, "--channel", " Ia =b", "--channel", "Va=A", "--orders", "7", "--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const auto lines = r.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["channel"].toString(), "Ia");
    EXPECT_EQ(lines[0]["letter"].toString(), "B");
    EXPECT_EQ(lines[0]["unit"].toString(), "A");
    EXPECT_EQ(lines[1]["letter"].toString(), "A");
    EXPECT_EQ(lines[1]["orders"].toInt(), 7);
    EXPECT_EQ(lines[1]["cycles"].toInt(), 10);
    EXPECT_EQ(lines[1]["start"].toDouble(), 0);
    EXPECT_NEAR(lines[1]["frequency"].toDouble(), 49.9, 0.01);
    // 4000 samples a second at 49.9 Hz make about 80.16 samples a cycle: no whole number, so the
    // spectrum must come out right without one.
    EXPECT_NEAR(lines[1]["samplesPerCycle"].toDouble(), 4000 / 49.9, 0.02);
    // N = 7 gives eight components, orders 0 to 7.
    EXPECT_EQ(lines[1]["components"].toArray().size(), 8);
    // The tolerance is taken from the 230 V fundamental and not from the 5th itself: 0.0005 · 230
    // = 0.115 V, which is 1 % of the 11.5 V expected here.
    EXPECT_LT(std::abs(Component(lines[1], 5) - std::polar(11.5, 75 * std::numbers::pi / 180)),
              5e-4 * 230);
    EXPECT_LT(std::abs(Component(lines[0], 1) - std::polar(50.0, -20 * std::numbers::pi / 180)),
              5e-4 * 50);
}

// The neutral alone carries no frequency; Va, read beside it but not imported, does.
TEST_F(RunnerImport, ANeutralImportedAloneIsMeasuredAtTheFrequencyOfTheRecordsVoltage) {
    const Record r = NeutralRecord(Format::Ascii);
    const QString path = WritePair(Dir(), "neutral", r);
    const Result run = Quenvar({"--import", path, "--channel", "In=N", "--orders", "9", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const auto lines = run.Lines();
    // Va serves for the frequency only and must not appear as a line of its own.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["channel"].toString(), "In");
    EXPECT_NEAR(lines[0]["frequency"].toDouble(), 49.9, 0.01);
    EXPECT_LT(std::abs(Component(lines[0], 3) - std::polar(400.0, 20 * std::numbers::pi / 180)),
              5e-4 * 400);
}

// A record's name is bytes, UTF-8 or not: it is read, and named in messages byte for byte.
TEST_F(RunnerImport, RecordNamesOfAnyBytesAreReadAndNamed) {
    // Paths are put together as bytes here, because the names below are not valid UTF-8 and
    // joining them as text could change them.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // The byte FF cannot occur in UTF-8 at all, and E9 at the end of a name opens a sequence that
    // is not completed.
    for (const QByteArray& base : {QByteArray("\xFF"), QByteArray("caf\xE9")}) {
        SCOPED_TRACE(base.toHex().toStdString());
        const QString shown = ShownPath(PathFromNative(base));
        // Both files have to move together, since the data file is looked for under the base name
        // of the .cfg file.
        for (const char* suffix : {".cfg", ".dat"}) {
            ASSERT_EQ(::rename((folder + "feeder" + suffix).constData(),
                               (folder + base + suffix).constData()),
                      0);
        }
        const QString record = PathFromNative(folder + base + ".cfg");
        const Result read = Quenvar({"--import", record, "--channel", "Va=A", "--json"});
        ASSERT_EQ(read.status, 0) << read.err.toStdString();
        EXPECT_TRUE(read.Lines().at(0)["record"].toString().endsWith(shown + ".cfg"));
        EXPECT_NEAR(read.Lines().at(0)["frequency"].toDouble(), 49.9, 0.01);
        const QString sheet = Dir().filePath("named.mc");
        // On the second pass named.mc is there already from the first, and saving must still
        // succeed.
        ASSERT_EQ(Quenvar({"--import", record, "--channel", "Va=A", "--save", sheet}).status, 0);
        EXPECT_TRUE(Quenvar({"--run", sheet}).status == 0);
        // Only the data file gets its old name back, so the .cfg file is left without its partner
        // and the import must fail with status 2, naming both files.
        ASSERT_EQ(::rename((folder + base + ".dat").constData(), (folder + "feeder.dat").constData()),
                  0);
        const Result missing = Quenvar({"--import", record, "--json"});
        EXPECT_EQ(missing.status, 2);
        EXPECT_TRUE(missing.err.startsWith("quenvar: " + shown + ".dat: the data file beside " +
                                           shown + ".cfg is missing"))
            << missing.err.toStdString();
        // With this the record is feeder again, as the next pass expects; the renames are asserted
        // because a pass that starts from other names would fail for the wrong reason.
        ASSERT_EQ(::rename((folder + base + ".cfg").constData(), (folder + "feeder.cfg").constData()),
                  0);
    }
}

TEST_F(RunnerImport, TheSavedSheetRunsToTheImportedPhasorsAtItsOwnN) {
    const QString sheet = Dir().filePath("feeder.mc");
    // Without --channel the channels take letters in the order of the record, so Va becomes A and
    // Ia becomes B.
    const Result saved = Quenvar({"--import", cfg, "--orders", "13", "--save", sheet});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out, QString());
    const Result json = Quenvar({"--import", cfg, "--orders", "13", "--json"});
    // No --orders is given, so the 13 expected below can only come from the sheet itself.
    const Result run = Quenvar({"--run", sheet, "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject result = run.Lines().at(0);
    EXPECT_EQ(result["orders"].toInt(), 13);
    for (const auto& [letter, line] : {std::pair{"A", 0}, std::pair{"B", 1}}) {
        const QJsonObject imported = json.Lines().at(size_t(line));
        for (int k = 0; k <= 13; ++k) {
            // The comparison is exact, without a tolerance: the numbers written into the sheet
            // must read back as the very same doubles that the JSON import prints.
            EXPECT_EQ(Component(result[letter].toObject(), k), Component(imported, k))
                << letter << k;
        }
        EXPECT_TRUE(result[letter].toObject()["relationship"].toString().startsWith("=")) << letter;
    }
    // --power takes its N from the sheet in the same way.
    const Result power = Quenvar({"--power", "A", "B", sheet, "--json"});
    ASSERT_EQ(power.status, 0) << power.err.toStdString();
    EXPECT_EQ(power.Lines().at(0)["orders"].toInt(), 13);
}

TEST_F(RunnerImport, SeveralRecordsKeepTheirOrderAndTheWorstStatus) {
    Record short_ = feeder;
    // At about 80 samples a cycle, 50 samples do not fill even one, so this record is refused.
    short_.samples = 50;
    const QString tooShort = WritePair(Dir(), "short", short_);
    const QString single = WriteCff(Dir(), "single", FeederRecord(2013, Format::Float32));
    const QString missing = Dir().filePath("missing.cfg");
    // Three jobs share four records, so they may finish in any order, yet the lines must follow
    // the arguments. The two that fail stand in the middle, which shows that a failure does not
    // stop the records after it.
    const Result r = Quenvar({"--import", single, tooShort, missing, cfg, "--jobs", "3", "--json"});
    EXPECT_EQ(r.status, 2);
    const auto lines = r.Lines();
    // Two lines each from single and feeder, none from the records that failed; hence feeder
    // starts at index 2.
    ASSERT_EQ(lines.size(), 4u) << r.out.toStdString();
    EXPECT_TRUE(lines[0]["record"].toString().endsWith("single.cff"));
    EXPECT_TRUE(lines[2]["record"].toString().endsWith("feeder.cfg"));
    EXPECT_TRUE(r.err.contains("quenvar: The record is too short")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("quenvar: missing.cfg: cannot be read")) << r.err.toStdString();
    // Without the missing file the short record's status 1 is the worst. With it, 2 outranks 1.
    EXPECT_EQ(Quenvar({"--import", single, tooShort, "--json"}).status, 1);
}

TEST_F(RunnerImport, RefusalsAndUsageErrorsHaveTheirExitStatus) {
    // 960 samples a second at 60 Hz are 16 a cycle. Order 8 lies exactly at half the sampling rate
    // and is refused, so 7 is the highest.
    Record coarse = FeederRecord(2013, Format::Ascii);
    coarse.rate = 960;
    coarse.lineFrequency = 60;
    coarse.frequency = 60;
    coarse.samples = 960;
    const QString slow = WritePair(Dir(), "slow", coarse);
    // Only the actual frequency is changed; the nominal one stays at 50 Hz, and the gap between
    // them is what the last case needs.
    Record low = FeederRecord(2013, Format::Binary);
    low.frequency = 30;
    const QString thirty = WritePair(Dir(), "thirty", low);
    // Status 64 marks arguments that are wrong in themselves or do not fit the record's channels,
    // status 1 a record that was read but cannot give what was asked. The feeder's 2000 samples at
    // 4000 a second end at 1999/4000 = 0.49975 s, the figure in the message on the start.
    const struct {
        const char* name;
        QStringList arguments;
        int status;
        const char* message;
    } cases[] = {
        {"an order above half the sampling rate",
         {"--import", slow, "--orders", "8", "--json"},
         1,
         "quenvar: the record resolves orders up to 7 (960 samples a second at 60 Hz)\n"},
        {"an unknown channel",
         {"--import", cfg, "--channel", "Vb=A", "--json"},
         64,
         "quenvar: feeder.cfg has no channel \"Vb\"; its channels are Va, Ia.\n"},
        {"neither --json nor --save",
         {"--import", cfg},
         64,
         "quenvar: --import writes either --json or --save OUT.mc; give one of them."},
        {"--save of two records",
         {"--import", cfg, slow, "--save", "x.mc"},
         64,
         "quenvar: --save writes the sheet of one record; give it once, with one record."},
        {"a channel without its letter",
         {"--import", cfg, "--channel", "Va", "--json"},
         64,
         "quenvar: --channel takes NAME=LETTER, a channel of the record and a letter A to O, not "
         "\"Va\"."},
        {"a letter twice",
         {"--import", cfg, "--channel", "Va=A", "--channel", "Ia=a", "--json"},
         64,
         "quenvar: Letter A is given to two channels."},
        {"no jobs",
         {"--import", cfg, "--jobs", "0", "--json"},
         64,
         "quenvar: --jobs takes a whole number from 1 to 1024, not \"0\"."},
        {"a start that is no number",
         {"--import", cfg, "--start", "soon", "--json"},
         64,
         "quenvar: --start takes the seconds from the record's first sample, not \"soon\"."},
        {"a start after the end",
         {"--import", cfg, "--start", "5", "--json"},
         1,
         "quenvar: The window's start 5 s lies outside the record (0 to 0.49975 s)\n"},
        {"a line at 30 Hz on a nominal 50 Hz",
         {"--import", thirty, "--json"},
         1,
         "quenvar: The record's strongest component lies near 30 Hz, outside 40 to 60 Hz around "
         "its nominal 50 Hz: give the record's frequency (--frequency HZ)\n"},
    };
    for (const auto& c : cases) {
        const Result r = Quenvar(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
        // Only the beginning is compared, so more text may follow. A message written with its
        // newline is thereby checked to the end of its line.
        EXPECT_TRUE(r.err.startsWith(c.message)) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QString()) << c.name;
    }
}

TEST_F(RunnerImport, AGivenFrequencyServesARecordFarFromItsNominalOne) {
    Record low = FeederRecord(2013, Format::Binary);
    low.frequency = 30;
    // The same kind of record is refused above without --frequency; giving the value lifts the
    // limit of 40 to 60 Hz around the nominal frequency.
    const Result r =
        Quenvar({"--import", WritePair(Dir(), "thirty", low), "--frequency", "30", "--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject va = r.Lines().at(0);
    ASSERT_EQ(va["channel"].toString(), "Va");
    EXPECT_NEAR(va["frequency"].toDouble(), 30, 0.01);
    EXPECT_LT(std::abs(Component(va, 1) - std::polar(230.0, 10 * std::numbers::pi / 180)),
              5e-4 * 230);
    // The 3rd is 3 % of the fundamental, 6.9 V. Were the window laid out for 50 Hz instead of 30,
    // orders 1 and 3 would not fall where they are looked for.
    EXPECT_LT(std::abs(Component(va, 3) - std::polar(6.9, -40 * std::numbers::pi / 180)),
              5e-4 * 230);
}

TEST_F(RunnerImport, ATableOfOrdersGivesItsQuantities) {
    const QString table = Dir().filePath("analyser.csv");
    // Semicolons part the columns because the comma is the decimal sign, though the default locale
    // is US English. I1 comes in amperes for order 1 and only in percent for order 5.
    Write(table, "order;U1;U1 angle;I1 %;I1;I1 angle\n1;230,5;0;;50;-30\n5;4,6;120;8;;10\n");
    const Result r = Quenvar({"--import", table, "--channel", "I1=C", "--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject line = r.Lines().at(0);
    EXPECT_EQ(line["letter"].toString(), "C");
    // N is the highest order in the table, though orders 2 to 4 have no row.
    EXPECT_EQ(line["orders"].toInt(), 5);
    // A table of orders has no samples to measure a frequency from, so the field is null.
    EXPECT_TRUE(line["frequency"].isNull());
    // The empty cell for amperes is filled from the percentage: 8 % of the 50 A fundamental is 4
    // A.
    EXPECT_NEAR(std::abs(Component(line, 5)), 4, 1e-12);
}

} // namespace

namespace {

// The guide's worked example: feeder 7's record, its power and its verdict, as the guide says.
TEST_F(RunnerImport, TheGuidesFeederHasThePowerAndTheVerdictItSays) {
    Record r = FeederRecord(1999, Format::Ascii);
    r.channels[0].dc = 0;
    r.channels[0].a = 0.02;
    r.channels[1].a = 0.005;
    r.status = 1;
    const QString record = WritePair(Dir(), "guide", r);
    const QString sheet = Dir().filePath("guide.mc");
    // The two channels are saved as a sheet, and both commands below work on that sheet, so the
    // figures also depend on what --save wrote.
    ASSERT_EQ(Quenvar({"--import", record, "--channel", "Va=A", "--channel", "Ia=B", "--orders",
                       "13", "--save", sheet})
                  .status,
              0);
    const Result power = Quenvar({"--power", "A", "B", sheet, "--json"});
    ASSERT_EQ(power.status, 0) << power.err.toStdString();
    const QJsonObject figures = power.Lines().at(0);
    // The figures hang together: 230 V · 50 A = 11500 VA at 30° between the fundamentals gives P1
    // = 11500 · cos 30° = 9959.29 and Q1 = 11500 · sin 30° = 5750, and PF is P/S.
    const struct {
        const char* symbol;
        double value; // as the guide writes it, to six digits
    } said[] = {{"P", 9933.94},   {"P1", 9959.29},   {"Q1", 5750.03},   {"S", 11789.4},
                {"PF", 0.842615}, {"PF1", 0.866024}, {"THDV", 5.91608}, {"THDI", 21.7485}};
    for (const auto& figure : said) {
        // The tolerance is relative, so it suits figures of any size: 0.05 for the 9933.94 of P,
        // 0.000004 for a PF of 0.842615.
        EXPECT_NEAR(figures[figure.symbol].toDouble(), figure.value, 5e-6 * figure.value)
            << figure.symbol;
    }
    // Isc/IL = 1500/60 = 25 lies in the row from 20 to 50, with 7 % for the 3rd and 8 % for the
    // total.
    const Result check = Quenvar({"--check", "ieee519-2022", sheet, "--current", "B", "--il", "60",
                                  "--isc", "1500", "--bus-kv", "0.4"});
    EXPECT_EQ(check.status, 3) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains("3 16.6666 7 % FAIL")) << check.out.toStdString();
    // The total refers to IL and not to the fundamental: 21.7485 % of 50 A, taken against 60 A, is
    // 18.1238 %.
    EXPECT_TRUE(check.out.contains("TDD 18.1238 8 % FAIL")) << check.out.toStdString();
}

} // namespace
