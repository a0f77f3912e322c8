// A part of a record read, only the samples an analysis looks at: its spectrum and its refusals
// are those of the whole record, and where the part does not suffice the analysis says so.
#include "comtradewriter.h"

#include "measurements/comtrade.h"
#include "measurements/harmonicanalysis.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testrecord;

namespace {

class RecordPart : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QDir Dir() const { return QDir(dir.path()); }
    static SpectrumRequest At(double start, int orders = 20) {
        SpectrumRequest request;
        request.start = start;
        request.orders = orders;
        return request;
    }
    // Four seconds at 4 kHz: a part is a small share of it.
    static Record Long(int revision, Format format) {
        Record r = FeederRecord(revision, format);
        r.samples = 16000;
        return r;
    }
};

void ExpectSame(const RecordSpectrum& part, const RecordSpectrum& whole, const std::string& what) {
    EXPECT_EQ(part.frequency, whole.frequency) << what;
    EXPECT_EQ(part.start, whole.start) << what;
    EXPECT_EQ(part.cycles, whole.cycles) << what;
    EXPECT_EQ(part.sampleRate, whole.sampleRate) << what;
    EXPECT_EQ(part.channels, whole.channels) << what;
    EXPECT_EQ(part.warnings, whole.warnings) << what;
}

TEST_F(RecordPart, APartOfABinaryRecordAnalysesAsTheWholeDoes) {
    struct Case {
        const char* name;
        int revision;
        Format format;
        bool single;
    };
    const Case cases[] = {
        {"1991 BINARY", 1991, Format::Binary, false},
        {"1999 BINARY", 1999, Format::Binary, false},
        {"2013 BINARY32", 2013, Format::Binary32, false},
        {"2013 FLOAT32", 2013, Format::Float32, false},
        {"2013 .cff BINARY", 2013, Format::Binary, true},
    };
    for (const Case& c : cases) {
        const Record r = Long(c.revision, c.format);
        const QString path = c.single ? WriteCff(Dir(), "long", r) : WritePair(Dir(), "long", r);
        const ComtradeRecord whole = ReadComtradeRecord(path);
        // From the start, inside, and so near the end that only a few cycles are left.
        for (const double start : {0.0, 1.2345, 3.93}) {
            const std::string what = std::string(c.name) + " from " + std::to_string(start);
            const SpectrumRequest request = At(start);
            const std::optional<SampleRange> range = SamplesAnalysed(whole.config, request);
            ASSERT_TRUE(range) << what;
            EXPECT_LT(range->count, r.samples / 2) << what;
            const ComtradeRecord part = ReadComtradeRecord(path, {}, false, nullptr, range);
            EXPECT_EQ(part.samples.first, range->first) << what;
            EXPECT_EQ(part.samples.total, r.samples) << what;
            EXPECT_EQ(qint64(part.samples.values.at(0).size()),
                      std::min(range->count, r.samples - range->first))
                << what;
            EXPECT_EQ(part.warnings.lines, whole.warnings.lines) << what;
            ExpectSame(AnalyseRecord(part, request), AnalyseRecord(whole, request), what);
        }
    }
}

// A missing value inside the window is named by its place in the record, not in the part.
TEST_F(RecordPart, AMissingValueIsNamedByItsSampleInTheRecord) {
    const Record r = Long(2013, Format::Binary);
    QByteArray dat = Data(r);
    const qint64 record = 8 + 2 * 2 + 2;
    dat[8004 * record + 8] = '\x00';
    dat[8004 * record + 9] = '\x80'; // sample 8005 of Va: 0x8000, no value
    Write(Dir().filePath("long.dat"), dat);
    Write(Dir().filePath("long.cfg"), Config(r));
    const QString path = Dir().filePath("long.cfg");
    const SpectrumRequest request = At(2.0);
    const auto range = SamplesAnalysed(ReadComtradeConfig(path).config, request);
    ASSERT_TRUE(range);
    ASSERT_GT(range->first, 0);
    try {
        AnalyseRecord(ReadComtradeRecord(path, {}, false, nullptr, range), request);
        ADD_FAILURE() << "analysed over a missing value";
    } catch (const MeasurementError& e) {
        EXPECT_EQ(e.Message(), "Channel Va has no value at sample 8005, inside the window");
    }
}

// A part that begins after the window's start, or ends before the analysis is done, cannot
// tell the spectrum: the analysis asks for the whole record.
TEST_F(RecordPart, APartThatDoesNotHoldWhatTheAnalysisNeedsAsksForTheWhole) {
    const Record r = Long(2013, Format::Binary);
    const QString path = WritePair(Dir(), "long", r);
    struct Case {
        const char* name;
        SampleRange range;
        double start;
    };
    for (const Case& c : {Case{"too short for the estimate", {0, 500}, 0.0},
                          Case{"too short for the window", {3000, 1200}, 1.0},
                          Case{"begins after the window's start", {4100, 8000}, 1.0}}) {
        const ComtradeRecord part = ReadComtradeRecord(path, {}, false, nullptr, c.range);
        EXPECT_THROW(AnalyseRecord(part, At(c.start)), MoreSamplesNeeded) << c.name;
    }
}

// Lines and timestamps are read to the end whatever part is asked for: ASCII and a record
// without sample rates are read whole; so is a record whose analysis the configuration cannot
// foresee.
TEST_F(RecordPart, WhatCannotBeReadInPartIsReadWhole) {
    const SampleRange range{100, 1000};
    Record ascii = Long(2013, Format::Ascii);
    ascii.samples = 4000;
    const ComtradeRecord lines =
        ReadComtradeRecord(WritePair(Dir(), "ascii", ascii), {}, false, nullptr, range);
    EXPECT_EQ(lines.samples.first, 0);
    EXPECT_EQ(lines.samples.values.at(0).size(), 4000u);

    const Record binary = Long(2013, Format::Binary);
    QByteArray cfg = Config(binary);
    cfg.replace("\n1\r\n4000,16000\r", "\n0\r\n0,16000\r");
    Write(Dir().filePath("timed.cfg"), cfg);
    Write(Dir().filePath("timed.dat"), Data(binary));
    const ComtradeRecord timed =
        ReadComtradeRecord(Dir().filePath("timed.cfg"), {}, false, nullptr, range);
    ASSERT_TRUE(timed.config.rates.empty());
    EXPECT_EQ(timed.samples.first, 0);
    EXPECT_EQ(timed.samples.values.at(0).size(), 16000u);
    EXPECT_FALSE(SamplesAnalysed(timed.config, At(0)));

    ComtradeConfig config = ReadComtradeConfig(WritePair(Dir(), "long", binary)).config;
    EXPECT_TRUE(SamplesAnalysed(config, At(0)));
    EXPECT_FALSE(SamplesAnalysed(config, At(4.5))) << "a start after the end is refused on all";
    config.lineFrequency = 0;
    EXPECT_FALSE(SamplesAnalysed(config, At(0))) << "no nominal frequency";
    config.lineFrequency = 50;
    config.rates.push_back({1000, 20000});
    EXPECT_FALSE(SamplesAnalysed(config, At(0))) << "two sample rates";
}

} // namespace
