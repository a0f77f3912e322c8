// COMTRADE records written by the tests in every revision and data format, read back and
// analysed; the deviations real recorders write; every refusal, naming its place.
#include "comtradewriter.h"

#include "measurements/comtrade.h"
#include "measurements/harmonicanalysis.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <span>
#include <sys/stat.h>
#include <thread>

using namespace testrecord;

namespace {

// The component that was written into the record, as a complex number whose modulus is the RMS
// value and whose angle is the phase. An order that was not written gives 0, so a spectrum is also
// checked for components that should not be there.
std::complex<double> Expected(const Channel& c, int order) {
    if (order == 0) {
        return c.dc;
    }
    for (const Harmonic& h : c.harmonics) {
        if (h.order == order) {
            return std::polar(h.rms, h.degrees * std::numbers::pi / 180);
        }
    }
    return 0;
}

// Every component within 5e-4 of the fundamental (IEC 61000-4-7 Class I), the frequency within
// 10 mHz.
void ExpectSpectrum(const Record& r, const RecordSpectrum& s, const std::string& what) {
    EXPECT_NEAR(s.frequency, r.frequency, 0.01) << what;
    // The loop below indexes both lists by channel, so it must not run on different counts.
    ASSERT_EQ(s.channels.size(), r.channels.size()) << what;
    for (size_t c = 0; c < r.channels.size(); ++c) {
        // The tolerance follows the channel's own fundamental and is the same for every order:
        // with a fundamental of 230 each component may be off by 0.115, a small harmonic as well
        // as the largest.
        const double fundamental = std::abs(Expected(r.channels[c], 1));
        for (int k = 0; k <= s.orders; ++k) {
            EXPECT_LT(std::abs(s.channels[c][size_t(k)] - Expected(r.channels[c], k)),
                      5e-4 * fundamental)
                << what << ": channel " << c << ", order " << k << ": " << s.channels[c][size_t(k)];
        }
    }
}

// Lines count from 1, as in the reader's messages. Splitting at the line feed leaves a carriage
// return on the old line, which is put back on the new one, so a replacement never changes the
// line ending.
QByteArray ReplaceLine(const QByteArray& text, int line, const QByteArray& with) {
    QList<QByteArray> lines = text.split('\n');
    lines[line - 1] = with + (lines[line - 1].endsWith('\r') ? "\r" : "");
    return lines.join('\n');
}

// Each test gets its own directory, removed afterwards, so the files named feeder of one test
// cannot reach another.
class ComtradeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QDir Dir() const { return QDir(dir.path()); }
    // Writes the bytes it is given rather than those of the record, so a test can alter them
    // first. Only the .cfg path is returned, since the reader finds the .dat beside it by name.
    QString Pair(const Record& r, const QByteArray& cfg, const QByteArray& dat) {
        Write(Dir().filePath("feeder.cfg"), cfg);
        Write(Dir().filePath("feeder.dat"), dat);
        (void)r;
        return Dir().filePath("feeder.cfg");
    }
    static SpectrumRequest Orders(int n) {
        SpectrumRequest request;
        request.orders = n;
        return request;
    }
};

// With single set the whole record goes into one .cff file, otherwise into a .cfg and .dat pair.
struct FormatCase {
    const char* name;
    int revision;
    Format format;
    bool single;
};

TEST_F(ComtradeTest, EveryRevisionAndFormatAtFortyNineNineHertzGivesItsHarmonics) {
    const FormatCase cases[] = {
        {"1991 ASCII", 1991, Format::Ascii, false},
        {"1991 BINARY", 1991, Format::Binary, false},
        {"1999 ASCII", 1999, Format::Ascii, false},
        {"1999 BINARY", 1999, Format::Binary, false},
        {"2013 ASCII", 2013, Format::Ascii, false},
        {"2013 BINARY", 2013, Format::Binary, false},
        {"2013 BINARY32", 2013, Format::Binary32, false},
        {"2013 FLOAT32", 2013, Format::Float32, false},
        {"2013 .cff ASCII", 2013, Format::Ascii, true},
        {"2013 .cff BINARY", 2013, Format::Binary, true},
        {"2013 .cff FLOAT32", 2013, Format::Float32, true},
    };
    for (const FormatCase& c : cases) {
        const Record r = FeederRecord(c.revision, c.format);
        const QString path =
            c.single ? WriteCff(Dir(), "feeder", r) : WritePair(Dir(), "feeder", r);
        const ComtradeRecord record = ReadComtradeRecord(path);
        EXPECT_EQ(record.config.revision, c.revision) << c.name;
        EXPECT_EQ(record.config.station, "Test station") << c.name;
        EXPECT_EQ(record.config.sampleCount, r.samples) << c.name;
        // A record written as its revision prescribes must not raise a warning; this is the
        // counterpart of the deviations tested below.
        EXPECT_TRUE(record.warnings.lines.isEmpty())
            << c.name << ": " << record.warnings.lines.join("; ").toStdString();
        const RecordSpectrum s = AnalyseRecord(record, Orders(7));
        // Ten cycles at the nominal 50 Hz are the 200 ms window of IEC 61000-4-7.
        EXPECT_EQ(s.cycles, 10) << c.name;
        // 4000 / 49.9 is about 80.16 samples a cycle, so ten cycles take about 801.6 samples and
        // the window cannot end on a whole one. A plain transform over 800 samples would miss the
        // tolerance by leakage.
        EXPECT_NEAR(s.samplesPerCycle, 4000 / 49.9, 0.02) << c.name;
        ExpectSpectrum(r, s, c.name);
    }
}

// A neutral current of almost pure third harmonic carries no frequency: it is estimated on the
// record's voltage, or without one on the current with the most fundamental, though neither is
// imported.
TEST_F(ComtradeTest, TheFrequencyIsTheRecordsEvenWhenOnlyANeutralIsImported) {
    struct Case {
        const char* name;
        bool voltage;
        Format format;
    };
    for (const Case c : {Case{"beside Va", true, Format::Ascii},
                         Case{"beside Va, binary", true, Format::Binary},
                         Case{"beside Ia, no voltage", false, Format::Float32}}) {
        Record r = NeutralRecord(c.format);
        // Channel 0 is the voltage of the neutral record. Putting the feeder's current in its
        // place leaves a record with no voltage to take the frequency from.
        if (!c.voltage) {
            r.channels[0] = FeederRecord(2013, c.format).channels[1];
        }
        const QString path = WritePair(Dir(), "neutral", r);
        // Index 1 is the neutral current, the only channel asked for.
        const std::vector<int> neutral = {1};
        // The configuration is read first because ChannelsToRead chooses from its channels: the
        // imported ones and the one the frequency is estimated on. The record can thus hold more
        // channels than are wanted, and AnalyseRecord is given the list again to return just the
        // neutral, as the size check below confirms.
        const ComtradeRecord record =
            ReadComtradeRecord(path, ChannelsToRead(ReadComtradeConfig(path).config, neutral));
        const RecordSpectrum s = AnalyseRecord(record, Orders(9), neutral);
        EXPECT_NEAR(s.frequency, 49.9, 0.01) << c.name;
        ASSERT_EQ(s.channels.size(), 1u) << c.name;
        for (int k : {1, 3, 9}) {
            // A fixed bound of 0.2 instead of a share of the fundamental: the neutral has hardly
            // any fundamental, and a share of it would be far too narrow for the large third
            // harmonic.
            EXPECT_LT(std::abs(s.channels[0][size_t(k)] - Expected(r.channels[1], k)), 5e-4 * 400)
                << c.name << ", order " << k << ": " << s.channels[0][size_t(k)];
        }
    }
}

// A reader on another thread says how far it is and stops when told, in every data format.
TEST_F(ComtradeTest, AReadingSaysHowFarItIsAndStopsWhenCancelled) {
    for (const Format format : {Format::Ascii, Format::Binary}) {
        Record r = FeederRecord(2013, format);
        // At 4000 samples a second this is ten seconds of data, where the other tests of this
        // record mostly read half a second.
        r.samples = 40000;
        const QString path = WritePair(Dir(), "long", r);
        ReadProgress progress;
        const ComtradeRecord record = ReadComtradeRecord(path, {}, false, &progress);
        // The count must reach exactly 1000 at the end; a display that waits for the full value
        // would otherwise never finish.
        EXPECT_EQ(progress.permille.load(), 1000) << FormatName(format);
        EXPECT_EQ(record.samples.values.at(0).size(), 40000u) << FormatName(format);
        ReadProgress cancelled;
        // Set before the reading starts, so the test needs no second thread and does not depend on
        // timing. The reader must throw ReadCancelled rather than return the part it has.
        cancelled.cancelled = true;
        EXPECT_THROW(ReadComtradeRecord(path, {}, false, &cancelled), ReadCancelled)
            << FormatName(format);
    }
}

// A data file that is a pipe has no size to map: it is read to its end all the same.
TEST_F(ComtradeTest, ADataFileThatIsAPipeIsReadToItsEnd) {
    const Record r = FeederRecord(2013, Format::Binary);
    const QString cfg = WritePair(Dir(), "piped", r);
    const QString dat = Dir().filePath("piped.dat");
    // WritePair has made an ordinary .dat under this name, and mkfifo fails on a name that exists.
    QFile::remove(dat);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dat).constData(), 0600), 0);
    // Opening a pipe waits until its other end is opened too, so the writer needs a thread of its
    // own while the reader runs here. The bytes and the path are captured by value, so the thread
    // shares no variable with the test.
    std::thread feeding([bytes = Data(r), dat] {
        QFile pipe(dat);
        if (pipe.open(QIODevice::WriteOnly)) {
            pipe.write(bytes);
        }
    });
    ComtradeRecord record;
    // An exception must not leave the test at this point: destroying a thread that has not been
    // joined ends the whole process.
    EXPECT_NO_THROW(record = ReadComtradeRecord(cfg));
    feeding.join();
    ExpectSpectrum(r, AnalyseRecord(record, Orders(7)), "piped");
}

TEST_F(ComtradeTest, TwoChannelsKeepTheirPhaseDifferenceAndSkewIsTheirOwn) {
    Record r = FeederRecord(2013, Format::Binary32);
    // At 49.9 Hz, 250 µs are about 4.5 degrees of the fundamental. A skew that was ignored, or
    // applied to both channels alike, would miss the 30 degrees below by far more than the 0.001
    // allowed.
    r.channels[1].skewUs = 250; // the current sampled a quarter millisecond late
    const ComtradeRecord record = ReadComtradeRecord(WritePair(Dir(), "feeder", r));
    const RecordSpectrum s = AnalyseRecord(record, Orders(7));
    ExpectSpectrum(r, s, "skewed current");
    // The angle of the quotient is the phase difference itself; any turn that both channels share
    // cancels out.
    const double difference =
        std::arg(s.channels[0][1] / s.channels[1][1]) * 180 / std::numbers::pi;
    EXPECT_NEAR(difference, 30, 1e-3);
}

TEST_F(ComtradeTest, WindowStartsWhereAskedAndFitsTheNominalCycles) {
    Record r = FeederRecord(1999, Format::Binary);
    r.lineFrequency = 60;
    r.frequency = 59.98;
    r.rate = 7680;
    r.samples = 7680; // one second
    const ComtradeRecord record = ReadComtradeRecord(WritePair(Dir(), "feeder", r));
    SpectrumRequest request = Orders(50);
    // The start is in seconds from the beginning of the record: 0.25 s at 7680 samples a second is
    // 1920 samples in.
    request.start = 0.25;
    const RecordSpectrum s = AnalyseRecord(record, request);
    // Twelve cycles at the nominal 60 Hz last the same 200 ms as ten at 50 Hz.
    EXPECT_EQ(s.cycles, 12);
    EXPECT_DOUBLE_EQ(s.start, 0.25);
    EXPECT_NEAR(s.frequency, 59.98, 0.01);
    // The window starts a quarter second in: each order k has turned by k w 0.25 s.
    for (int k : {1, 3, 5, 7}) {
        // In 0.25 s the fundamental makes 14.995 turns, which leaves it 1.8 degrees behind, and
        // the 7th order 12.6 degrees. Without this factor the fundamental alone would be off by
        // about 3 %, against the 0.05 % allowed.
        const std::complex<double> turn = std::polar(1.0, 2 * std::numbers::pi * k * 59.98 * 0.25);
        for (size_t c = 0; c < 2; ++c) {
            EXPECT_LT(std::abs(s.channels[c][size_t(k)] - Expected(r.channels[c], k) * turn),
                      5e-4 * std::abs(Expected(r.channels[c], 1)))
                << "order " << k;
        }
    }
    // Nothing was written at order 50, so only the analysis's own error may show there. At 59.98
    // Hz it lies at 2999 Hz, still below half the sampling rate, 3840 Hz.
    EXPECT_LT(std::abs(s.channels[0][50]), 5e-4 * 230);
}

TEST_F(ComtradeTest, PrimaryAndSecondaryUnitsFollowTheRatio) {
    Record r = FeederRecord(1999, Format::Ascii);
    // A ratio of 20000 to 100 makes a primary value 200 times the secondary one. Marked S, the
    // file holds Va in secondary units, and reading it as primary has to multiply.
    r.channels[0].primary = 20000;
    r.channels[0].secondary = 100;
    r.channels[0].ps = 'S';
    r.channels[1].primary = 600;
    r.channels[1].secondary = 5;
    const QString path = WritePair(Dir(), "feeder", r);
    const RecordSpectrum primary = AnalyseRecord(ReadComtradeRecord(path), Orders(4));
    ExpectSpectrum(r, primary, "primary");
    // The third argument asks for secondary units; the empty list before it means all channels.
    const RecordSpectrum secondary = AnalyseRecord(ReadComtradeRecord(path, {}, true), Orders(4));
    // 230 / 200 gives 1.15, and the current below 50 / 120, about 0.417. The tolerances are
    // divided by the same ratios, so they stay 0.05 % of the fundamental.
    EXPECT_NEAR(std::abs(secondary.channels[0][1]), 230.0 / 200, 5e-4 * 230 / 200);
    EXPECT_NEAR(std::abs(secondary.channels[1][1]), 50.0 / 120, 5e-4 * 50 / 120);
}

TEST_F(ComtradeTest, OnlyTheChannelsAskedForAreRead) {
    const Record r = FeederRecord(2013, Format::Float32);
    const ComtradeRecord record = ReadComtradeRecord(WritePair(Dir(), "feeder", r), {1});
    ASSERT_EQ(record.samples.values.size(), 1u);
    // The stored columns follow the request, and this list says which channel of the configuration
    // each one is. Column 0 is therefore compared with channel 1 of the record below.
    EXPECT_EQ(record.samples.channels, std::vector<int>{1});
    const RecordSpectrum s = AnalyseRecord(record, Orders(7));
    EXPECT_LT(std::abs(s.channels[0][3] - Expected(r.channels[1], 3)), 5e-4 * 50);
}

// What recorders write otherwise than the standard says, read with a warning where a field was
// read otherwise than written, and the record still analysed right.
struct DeviationCase {
    // The change edits the bytes of a faultless pair. The warning is looked for within the
    // record's warnings; an empty one demands that there are none at all.
    const char* name;
    std::function<void(QByteArray& cfg, QByteArray& dat)> change;
    const char* warning; // "" for none
};

TEST_F(ComtradeTest, RealWorldDeviationsAreReadWithWarnings) {
    // Both files of this record are text, so a case can alter them by searching for a piece of it.
    const Record r = FeederRecord(1999, Format::Ascii);
    const DeviationCase cases[] = {
        {"names with blanks around them",
         [](QByteArray& cfg, QByteArray&) { cfg.replace(",Va,A,", ",  Va   ,A,"); }, ""},
        {"empty optional fields",
         [](QByteArray& cfg, QByteArray&) {
             cfg = ReplaceLine(cfg, 4,
                               "2,Ia,A,Feeder 1,A," + cfg.split('\n')[3].split(',')[5] + ",,,,,,,");
         },
         ""},
        {"an analog line without its ratio fields",
         [](QByteArray& cfg, QByteArray&) {
             // Keeping 10 of the 13 fields drops the primary and secondary ratio and the P or S
             // mark.
             const QList<QByteArray> f = cfg.split('\n')[3].split(',');
             cfg = ReplaceLine(cfg, 4, f.mid(0, 10).join(','));
         },
         "feeder.cfg, line 4: analog channel without its last 3 fields, read as their defaults"},
        {"a Latin-1 name",
         [](QByteArray& cfg, QByteArray&) {
             // The literal is broken in two because a hex escape takes in every hex digit that
             // follows, and "d" is one. The byte 0xFC cannot occur in UTF-8 and is "ü" in Latin-1.
             cfg.replace("Feeder 1", "Abgang S\xfc"
                                     "d");
         },
         "feeder.cfg, line 3: a name that is not UTF-8, read as Latin-1"},
        {"a decimal sample count",
         [](QByteArray& cfg, QByteArray&) {
             cfg.replace("\n4000,2000\r", "\n4000.000000,2000.0\r");
         },
         "feeder.cfg, line 9: the number of the last sample written as a decimal number, read as "
         "2000"},
        {"padding in both files",
         [](QByteArray& cfg, QByteArray& dat) {
             cfg += QByteArray(3, '\x1a');
             dat += QByteArray(100, '\x1a');
         },
         "feeder.dat: end-of-file padding (0x1A) ignored"},
        {"no time multiplier",
         [](QByteArray& cfg, QByteArray&) { cfg.chop(QByteArray("1\r\n").size()); },
         "no time multiplier, read as 1"},
        {"a total that is not the sum",
         [](QByteArray& cfg, QByteArray&) { cfg.replace("4,2A,2D", "5,2A,2D"); },
         "feeder.cfg, line 2: 5 channels in all, but 2 analog and 2 status ones; read as 4"},
        {"a lower-case file type",
         [](QByteArray& cfg, QByteArray&) { cfg.replace("\nASCII", "\nascii"); }, ""},
        {"no sample rates: the timestamps hold the time",
         [](QByteArray& cfg, QByteArray&) { cfg.replace("\n1\r\n4000,2000\r", "\n0\r\n0,2000\r"); },
         ""},
        {"no sample rates and no line of the last sample",
         [](QByteArray& cfg, QByteArray&) { cfg.replace("\n1\r\n4000,2000\r", "\n0\r"); },
         "feeder.cfg, line 9: no line of the last sample; the data file counts them"},
    };
    for (const DeviationCase& c : cases) {
        // Each case starts from fresh bytes, so the changes do not add up.
        QByteArray cfg = Config(r);
        QByteArray dat = Data(r);
        c.change(cfg, dat);
        ComtradeRecord record;
        try {
            // A refusal is reported with the case's name and the loop goes on, so one failure does
            // not hide the cases after it.
            record = ReadComtradeRecord(Pair(r, cfg, dat));
        } catch (const QuenvarError& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
            continue;
        }
        if (*c.warning) {
            EXPECT_TRUE(record.warnings.lines.join('\n').contains(c.warning))
                << c.name << ": " << record.warnings.lines.join("; ").toStdString();
        } else {
            EXPECT_TRUE(record.warnings.lines.isEmpty())
                << c.name << ": " << record.warnings.lines.join("; ").toStdString();
        }
        // The name is asked for with blanks around it and must be found in each case, also where
        // the file itself pads it: blanks at the ends do not count on either side.
        EXPECT_TRUE(record.config.FindAnalog(" Va ").has_value()) << c.name;
        // The warning alone is not enough: the values must be those of the unaltered record, which
        // shows that a field was indeed read as the warning says.
        ExpectSpectrum(r, AnalyseRecord(record, Orders(7)), c.name);
    }
}

// Unlike a warning above, the message is compared whole, so each case fixes the file, the line or
// byte, what was expected and what was found.
struct RefusalCase {
    const char* name;
    std::function<void(QByteArray& cfg, QByteArray& dat)> change;
    const char* message;
};

// The files are written under the name feeder in dir, so path must be feeder.cfg in that
// directory.
void ExpectRefusals(const QString& path, const QDir& dir, const Record& r,
                    std::span<const RefusalCase> cases) {
    for (const RefusalCase& c : cases) {
        QByteArray cfg = Config(r);
        QByteArray dat = Data(r);
        c.change(cfg, dat);
        Write(dir.filePath("feeder.cfg"), cfg);
        Write(dir.filePath("feeder.dat"), dat);
        // Read whole, and only a part of it: the part is refused alike.
        for (const std::optional<SampleRange>& part :
             {std::optional<SampleRange>(), std::optional(SampleRange{10, 100})}) {
            try {
                ReadComtradeRecord(path, {}, false, nullptr, part);
                // Reached only if the reader returned, that is, if it did not notice the fault. An
                // exception of an unrelated type is not caught here and ends the test as a
                // failure.
                ADD_FAILURE() << c.name << ": read";
            } catch (const MeasurementError& e) {
                // Unreadable stands for a fault in the files; an analysis that cannot be done
                // carries Refused instead, as tested further down.
                EXPECT_EQ(e.Why(), MeasurementError::Kind::Unreadable) << c.name;
                EXPECT_EQ(e.Message().toStdString(), c.message) << c.name;
            }
        }
    }
}

TEST_F(ComtradeTest, ConfigurationFaultsAreRefusedNamingTheLine) {
    const RefusalCase cases[] = {
        {"an unknown revision",
         [](QByteArray& cfg, QByteArray&) { cfg.replace(",1999\r", ",2005\r"); },
         "feeder.cfg, line 1: expected the revision year 1991, 1999 or 2013, found '2005'"},
        {"a count without its kind",
         [](QByteArray& cfg, QByteArray&) { cfg.replace("4,2A,2D", "4,2,2D"); },
         "feeder.cfg, line 2: expected a channel count ending in A, found '2'"},
        {"absurd channel counts",
         [](QByteArray& cfg, QByteArray&) { cfg.replace("4,2A,2D", "2000002,2000000A,2D"); },
         "feeder.cfg, line 2: expected at most 100000 channels, found '2000002'"},
        {"a multiplier that is no number",
         [](QByteArray& cfg, QByteArray&) { cfg.replace(",Feeder 1,V,", ",Feeder 1,V,x"); },
         "feeder.cfg, line 3: expected the multiplier a, found 'x0.01'"},
        {"PS neither P nor S",
         [](QByteArray& cfg, QByteArray&) { cfg.replace(",1,1,P\r", ",1,1,Q\r"); },
         "feeder.cfg, line 3: expected P or S, found 'Q'"},
        {"a configuration that ends early",
         [](QByteArray& cfg, QByteArray&) { cfg = cfg.left(cfg.indexOf("\n50\r") + 1); },
         "feeder.cfg, line 7: expected the line frequency, found nothing"},
        {"a rate without its last sample",
         [](QByteArray& cfg, QByteArray&) { cfg.replace("\n4000,2000\r", "\n4000\r"); },
         "feeder.cfg, line 9: expected a sample rate and its last sample (rate,endsamp), found "
         "'4000'"},
        {"a start time that is no time",
         [](QByteArray& cfg, QByteArray&) {
             cfg.replace("04/01/2027,10:00:00.000000", "yesterday");
         },
         "feeder.cfg, line 10: expected the start time dd/mm/yyyy,hh:mm:ss.ssssss, found "
         "'yesterday'"},
        {"a start time without its seconds",
         [](QByteArray& cfg, QByteArray&) {
             cfg.replace("04/01/2027,10:00:00.000000", "04/01/2027,10:00");
         },
         "feeder.cfg, line 10: expected the start time dd/mm/yyyy,hh:mm:ss.ssssss, found "
         "'04/01/2027,10:00'"},
        {"a start time with a letter in its fraction",
         [](QByteArray& cfg, QByteArray&) {
             // The digits before the letter would make a valid time on their own; the whole field
             // must be refused, not its readable beginning.
             cfg.replace("04/01/2027,10:00:00.000000", "04/01/2027,10:00:00.00x");
         },
         "feeder.cfg, line 10: expected the start time dd/mm/yyyy,hh:mm:ss.ssssss, found "
         "'04/01/2027,10:00:00.00x'"},
        {"a trigger time of three-digit hours",
         [](QByteArray& cfg, QByteArray&) { cfg.replace("10:00:00.100000", "100:00:00.1"); },
         "feeder.cfg, line 11: expected the trigger time dd/mm/yyyy,hh:mm:ss.ssssss, found "
         "'04/01/2027,100:00:00.1'"},
        {"an unknown file type",
         [](QByteArray& cfg, QByteArray&) { cfg.replace("\nASCII", "\nHEX"); },
         "feeder.cfg, line 12: expected the file type ASCII, BINARY, BINARY32 or FLOAT32, found "
         "'HEX'"},
    };
    Record r = FeederRecord(1999, Format::Ascii);
    // Gives the multiplier a known text, so that putting an x before it yields the 'x0.01' the
    // message quotes.
    r.channels[0].a = 0.01;
    ExpectRefusals(Dir().filePath("feeder.cfg"), Dir(), r, cases);
}

TEST_F(ComtradeTest, TheStartsTimeOfDayIsReadInSeconds) {
    const Record r = FeederRecord(2013, Format::Binary);
    // The second time has single digits: 1 * 3600 + 2 * 60 + 3.5 = 3723.5. The third ends in a
    // point with no fraction after it, which is accepted, and is the last whole second of a day,
    // 86400 - 1.
    const struct {
        const char* written;
        double seconds;
    } cases[] = {{"10:00:00.000000", 36000}, {"1:2:3.5", 3723.5}, {"23:59:59.", 86399}};
    for (const auto& c : cases) {
        QByteArray cfg = Config(r);
        // The trigger time has the fraction .100000, so the search finds the start time only.
        cfg.replace("04/01/2027,10:00:00.000000", QByteArray("04/01/2027,") + c.written);
        Write(Dir().filePath("feeder.cfg"), cfg);
        // Exact equality is right here, since all three results can be held by a double without
        // rounding.
        EXPECT_EQ(ReadComtradeConfig(Dir().filePath("feeder.cfg")).config.startSeconds, c.seconds)
            << c.written;
    }
}

// A fault in ASCII data is located by its line, one in binary data by its byte, as binary samples
// have no lines.
TEST_F(ComtradeTest, DataFaultsAreRefusedNamingTheLineOrByte) {
    const Record ascii = FeederRecord(2013, Format::Ascii);
    const RefusalCase asciiCases[] = {
        {"a shorter .dat",
         [](QByteArray&, QByteArray& dat) {
             // The file ends in a carriage return and a line feed. Searching back from three bytes
             // before the end passes over that last line feed and finds the one before, so exactly
             // the last line is cut and 1999 remain.
             dat.truncate(dat.lastIndexOf("\n", dat.size() - 3) + 1);
         },
         "feeder.dat, line 2000: expected sample 2000 of 2000, found nothing"},
        {"a longer .dat", [](QByteArray&, QByteArray& dat) { dat += "2001,500000,1,2,0,0\r\n"; },
         "feeder.dat, line 2001: expected the end of the data after 2000 samples, found "
         "'2001,500000,1,2,0,0'"},
        {"a value that is no number",
         [](QByteArray&, QByteArray& dat) { dat.replace("\n3,500,", "\n3,500,?"); },
         "feeder.dat, line 3: expected a value of channel Va, found '?25960'"},
        {"a line without its values",
         [](QByteArray&, QByteArray& dat) { dat.replace("\n3,500,", "\n3,500\r\n#"); },
         "feeder.dat, line 3: expected 6 fields: the sample number, the timestamp, 2 analog and 2 "
         "status values, found '500'"},
        {"an absurd sample count",
         [](QByteArray& cfg, QByteArray&) {
             cfg.replace("\n4000,2000\r", "\n4000,999999999999\r");
         },
         "feeder.dat, line 2001: expected sample 2001 of 999999999999, found nothing"},
    };
    ExpectRefusals(Dir().filePath("feeder.cfg"), Dir(), ascii, asciiCases);

    // A sample takes 14 bytes: 4 for its number, 4 for the timestamp, 2 for each of the two analog
    // values and 2 for the status word. 2000 samples make the 28000 bytes named below; cut by 5
    // bytes, the file ends at 27995 with 1999 whole samples.
    const Record binary = FeederRecord(2013, Format::Binary);
    const RefusalCase binaryCases[] = {
        {"a shorter .dat", [](QByteArray&, QByteArray& dat) { dat.chop(5); },
         "feeder.dat, byte 27995: expected 2000 samples of 14 bytes, found 'the end after 1999 "
         "whole samples'"},
        {"a longer .dat", [](QByteArray&, QByteArray& dat) { dat += "more"; },
         "feeder.dat, byte 28000: expected the end of the data after 2000 samples, found '4 more "
         "bytes'"},
        {"an absurd sample count",
         [](QByteArray& cfg, QByteArray&) {
             // At 14 bytes a sample this count asks for about 14 TB, a size that does not fit in
             // 32 bits, so a comparison with the file's size must be made in wider numbers.
             cfg.replace("\n4000,2000\r", "\n4000,999999999999\r");
         },
         "feeder.dat, byte 28000: expected 999999999999 samples of 14 bytes, found 'the end after "
         "2000 whole samples'"},
    };
    ExpectRefusals(Dir().filePath("feeder.cfg"), Dir(), binary, binaryCases);
}

TEST_F(ComtradeTest, MissingAndOversizedFilesAreRefused) {
    const Record r = FeederRecord(2013, Format::Binary);
    const QString cfg = WritePair(Dir(), "feeder", r);
    QFile::remove(Dir().filePath("feeder.dat"));
    EXPECT_NO_THROW(ReadComtradeConfig(cfg)); // choosing channels needs no data
    try {
        ReadComtradeRecord(cfg);
        ADD_FAILURE() << "read without its data";
    } catch (const MeasurementError& e) {
        // The message names both files: the one that is missing and the configuration that calls
        // for it.
        EXPECT_EQ(e.Message(), "feeder.dat: the data file beside feeder.cfg is missing");
    }
    try {
        ReadComtradeRecord(Dir().filePath("nowhere.cfg"));
        ADD_FAILURE() << "read a missing file";
    } catch (const MeasurementError& e) {
        // Only the beginning is compared; what follows it is left open.
        EXPECT_TRUE(e.Message().startsWith("nowhere.cfg: cannot be read")) << e.what();
    }
    // Line feeds as many as the limit, added to a valid configuration, make the file larger than
    // the limit by exactly the length of that configuration. The limit in the message, 16777216,
    // is 16 * 1024 * 1024.
    Write(cfg, Config(r) + QByteArray(MaxConfigBytes, '\n'));
    try {
        ReadComtradeConfig(cfg);
        ADD_FAILURE() << "read a configuration of 16 MiB";
    } catch (const MeasurementError& e) {
        EXPECT_TRUE(e.Message().contains("at most 16777216 are read")) << e.what();
    }
}

TEST_F(ComtradeTest, AMillionLinesAfterTheConfigurationAreIgnoredWithAWarning) {
    const Record r = FeederRecord(2013, Format::Binary);
    const QString cfg = WritePair(Dir(), "feeder", r);
    QByteArray lines = Config(r);
    for (int i = 0; i < 1000000; ++i) {
        // Each added line looks like the line of an analog channel, yet must not be taken for one,
        // because the configuration is already complete.
        lines += "1,Va,A,,V,1,0\n";
    }
    Write(cfg, lines);
    const ComtradeRecord record = ReadComtradeRecord(cfg);
    EXPECT_EQ(record.warnings.lines,
              QStringList{"feeder.cfg, line 16: lines after the configuration ignored"});
}

TEST_F(ComtradeTest, SingleFileFaultsNameTheirPlace) {
    const Record r = FeederRecord(2013, Format::Binary);
    const QString path = WriteCff(Dir(), "feeder", r);
    QByteArray bytes;
    {
        // The block closes the file before the same path is written again.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    // The binary data is the last part of the .cff, so cutting 16 bytes from the end leaves it
    // short of the 28000 it announces.
    Write(path, bytes.left(bytes.size() - 16));
    try {
        ReadComtradeRecord(path);
        ADD_FAILURE() << "read a cut .cff";
    } catch (const MeasurementError& e) {
        // The number of the byte depends on the length of the text parts before the data, so only
        // the form of the place is checked.
        EXPECT_TRUE(e.Message().startsWith("feeder.cff, byte ")) << e.what();
        EXPECT_TRUE(e.Message().contains("expected 28000 bytes of binary data")) << e.what();
    }
    Write(path, "station,device,2013\r\n");
    try {
        ReadComtradeRecord(path);
        ADD_FAILURE() << "read a .cff without parts";
    } catch (const MeasurementError& e) {
        // The line quoted in the message shows its line ending as the visible characters \r\n, so
        // the message stays on one line.
        EXPECT_EQ(e.Message(),
                  "feeder.cff, line 1: expected a line \"--- file type: CFG ---\", found "
                  "'station,device,2013\\r\\n'");
    }
}

// The change is made to the record and the request before anything is written, so the files are
// sound and only the analysis has a reason to refuse.
struct AnalysisRefusal {
    const char* name;
    std::function<void(Record&, SpectrumRequest&)> change;
    const char* message;
};

TEST_F(ComtradeTest, AnalysesThatCannotBeDoneAreRefusedInWords) {
    const AnalysisRefusal cases[] = {
        {"an order at half the sampling rate",
         [](Record& r, SpectrumRequest& q) {
             // 960 samples a second at 60 Hz are 16 a cycle. Order 8 is then 480 Hz, exactly half
             // the rate, where two samples a cycle no longer fix amplitude and phase, so 7 is the
             // highest order left.
             r.rate = 960;
             r.lineFrequency = 60;
             r.frequency = 60;
             r.samples = 960;
             r.channels[0].harmonics = {{1, 230, 0}};
             r.channels[1].harmonics = {{1, 5, 0}};
             q.orders = 8;
         },
         "the record resolves orders up to 7 (960 samples a second at 60 Hz)"},
        {"no line frequency", [](Record& r, SpectrumRequest&) { r.lineFrequency = 0; },
         "The record names no line frequency: give the nominal one (--frequency HZ)"},
        {"less than a cycle", [](Record& r, SpectrumRequest&) { r.samples = 60; },
         "The record is too short: 0.015 s from the window's start, less than a cycle at 50 Hz"},
        {"a start after the end",
         [](Record& r, SpectrumRequest& q) {
             // The last of 400 samples lies at 399 / 4000 = 0.09975 s. The record ends at that
             // sample, not at 400 / 4000 = 0.1 s.
             r.samples = 400;
             q.start = 0.5;
         },
         "The window's start 0.5 s lies outside the record (0 to 0.09975 s)"},

        {"a line at 30 Hz on a nominal 50 Hz", [](Record& r, SpectrumRequest&) { r.frequency = 30; },
         "The record's strongest component lies near 30 Hz, outside 40 to 60 Hz around its "
         "nominal 50 Hz: give the record's frequency (--frequency HZ)"},
        {"a line at 70 Hz on a nominal 50 Hz", [](Record& r, SpectrumRequest&) { r.frequency = 70; },
         "The record's strongest component lies near 70 Hz, outside 40 to 60 Hz around its "
         "nominal 50 Hz: give the record's frequency (--frequency HZ)"},
        {"a line at 38.5 Hz, just below the band, said in the dialog's words",
         [](Record& r, SpectrumRequest& q) {
             r.frequency = 38.5;
             // Who asks changes only the advice at the end of the message: the dialog's user is
             // pointed to a field, where the other cases name a command-line option.
             q.asker = SpectrumAsker::Dialog;
         },
         "The record's strongest component lies near 38.5 Hz, outside 40 to 60 Hz around its "
         "nominal 50 Hz: give the record's frequency in Nominal frequency."},
    };
    for (const AnalysisRefusal& c : cases) {
        Record r = FeederRecord(2013, Format::Binary32);
        SpectrumRequest request = Orders(7);
        c.change(r, request);
        try {
            AnalyseRecord(ReadComtradeRecord(WritePair(Dir(), "feeder", r)), request);
            ADD_FAILURE() << c.name << ": analysed";
        } catch (const MeasurementError& e) {
            // Reading and analysis share one statement above; the kind Refused shows that the
            // files were read and the analysis turned them down.
            EXPECT_EQ(e.Why(), MeasurementError::Kind::Refused) << c.name;
            EXPECT_EQ(e.Message().toStdString(), c.message) << c.name;
        }
    }
}

TEST_F(ComtradeTest, AShortRecordGivesItsWholeCyclesWithAWarning) {
    Record r = FeederRecord(2013, Format::Float32);
    r.samples = 500; // 6.2 cycles at 49.9 Hz
    const RecordSpectrum s =
        AnalyseRecord(ReadComtradeRecord(WritePair(Dir(), "feeder", r)), Orders(7));
    // 500 samples last 0.125 s, which is 6.24 cycles. Only the six whole ones are used, because a
    // window with part of a cycle would spread the fundamental over the other orders.
    EXPECT_EQ(s.cycles, 6);
    EXPECT_EQ(
        s.warnings,
        QStringList{
            "The record holds only 6 whole cycles from 0 s; the window is 6 cycles instead of 10"});
    ExpectSpectrum(r, s, "six cycles");
}

TEST_F(ComtradeTest, AGivenNominalFrequencyServesARecordWithoutOne) {
    Record r = FeederRecord(2013, Format::Ascii);
    // On its own this record is refused, as the case "no line frequency" above shows; the nominal
    // frequency in the request takes the place of the missing one.
    r.lineFrequency = 0;
    SpectrumRequest request = Orders(7);
    request.nominal = 50;
    ExpectSpectrum(r, AnalyseRecord(ReadComtradeRecord(WritePair(Dir(), "feeder", r)), request),
                   "given 50 Hz");
}

// The frequency given for a record far from its nominal one is where the window is synchronised.
TEST_F(ComtradeTest, ARecordFarFromItsNominalFrequencyIsAnalysedAtTheOneGiven) {
    // These are the frequencies refused above around a nominal 50 Hz. The files still name 50 Hz,
    // so the frequency in the request has to take precedence over the one in the record.
    for (const double frequency : {30.0, 70.0}) {
        Record r = FeederRecord(2013, Format::Binary32);
        r.frequency = frequency;
        SpectrumRequest request = Orders(7);
        request.nominal = frequency;
        const std::string what = std::to_string(frequency) + " Hz";
        ExpectSpectrum(
            r, AnalyseRecord(ReadComtradeRecord(WritePair(Dir(), "feeder", r)), request), what);
    }
}

TEST_F(ComtradeTest, AMissingValueInsideTheWindowIsRefusedOutsideItIsNot) {
    const Record r = FeederRecord(2013, Format::Binary);
    QByteArray dat = Data(r);
    // The size of one binary sample: 8 bytes for the number and the timestamp, 2 for each of the
    // two analog values, 2 for the status word, 14 in all.
    const qint64 record = 8 + 2 * 2 + 2;
    // Four samples of 14 bytes come before the fifth, and 8 more bytes skip its number and
    // timestamp, so Va lies at bytes 64 and 65. The low byte comes first, which makes 00 80 the
    // value 0x8000.
    dat[4 * record + 8] = '\x00';
    dat[4 * record + 9] = '\x80'; // sample 5 of Va: 0x8000, no value
    const QString path = Pair(r, Config(r), dat);
    try {
        AnalyseRecord(ReadComtradeRecord(path), Orders(7));
        ADD_FAILURE() << "analysed over a missing value";
    } catch (const MeasurementError& e) {
        EXPECT_EQ(e.Message(), "Channel Va has no value at sample 5, inside the window");
    }
    SpectrumRequest later = Orders(7);
    // 0.1 s is 400 samples in, well past sample 5, so the same file can now be analysed: the gap
    // matters only inside the window, not anywhere in the record.
    later.start = 0.1;
    Record shifted = r;
    const RecordSpectrum s = AnalyseRecord(ReadComtradeRecord(path), later);
    EXPECT_NEAR(s.frequency, 49.9, 0.01);
}

} // namespace

namespace {

// Lines written with blanks, plus signs or decimals read to the same values as plain ones.
TEST_F(ComtradeTest, EveryLineReadsAlikeWhateverItsBlanksAndSigns) {
    const Record r = FeederRecord(1999, Format::Ascii);
    const QByteArray plain = Data(r);
    const ComtradeRecord expected = ReadComtradeRecord(Pair(r, Config(r), plain));
    QList<QByteArray> lines = plain.split('\n');
    // Only every third line is altered, so the reader meets plain and altered lines in one file
    // and must not carry the style of one over to the next.
    for (qsizetype i = 0; i < lines.size(); i += 3) {
        QList<QByteArray> fields = lines[i].split(',');
        // Guards the two fields used below; the empty piece that the split leaves after the last
        // line break has none.
        if (fields.size() < 4) {
            continue;
        }
        // Fields 0 and 1 are the sample number and the timestamp, so 2 and 3 are the two analog
        // values.
        fields[2] = " " + fields[2] + " ";
        // The sign decides the variant: -12 becomes -12.0 and 12 becomes +12, so both spellings
        // occur and neither changes the number.
        fields[3] = fields[3].startsWith('-') ? fields[3] + ".0" : "+" + fields[3];
        lines[i] = fields.join(',');
    }
    const ComtradeRecord written = ReadComtradeRecord(Pair(r, Config(r), lines.join('\n')));
    // Compared without a tolerance: another spelling of the same number must give the very same
    // value.
    EXPECT_EQ(written.samples.values, expected.samples.values);
    // These spellings are accepted silently, unlike the deviations above that are read with a
    // warning.
    EXPECT_TRUE(written.warnings.lines.isEmpty())
        << written.warnings.lines.join("; ").toStdString();
}

} // namespace
