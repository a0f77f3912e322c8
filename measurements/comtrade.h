#pragma once

#include "measurements/measurementerror.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <optional>
#include <vector>

// A COMTRADE record (IEEE C37.111-1991, -1999, -2013; IEC 60255-24): its configuration, and
// the samples of the analog channels asked for, scaled to the units chosen.

struct AnalogChannel {
    int number = 0;  // An as written
    QString name;    // ch_id, blanks around it removed
    QString phase;   // ph
    QString circuit; // ccbm
    QString unit;    // uu
    double a = 1;    // value = a * x + b
    double b = 0;
    double skewSeconds = 0; // the channel's sampling lags the sample's time by this much
    double primary = 1;     // the transformer ratio primary:secondary (1:1 when not written)
    double secondary = 1;
    bool primaryUnits = true; // PS: a and b give primary values ('P'), or secondary ('S')
};

struct SampleRate {
    double rate = 0;       // samples a second
    qint64 lastSample = 0; // the number of the last sample at this rate
};

enum class DataFormat { Ascii, Binary, Binary32, Float32 };

struct ComtradeConfig {
    QString station;
    QString device;
    int revision = 1991;
    std::vector<AnalogChannel> analog;
    std::vector<QString> status;
    double lineFrequency = 0;      // nominal; 0 when the record names none
    std::vector<SampleRate> rates; // empty: the timestamps hold the time
    qint64 sampleCount = 0;
    QString startTime; // as written: dd/mm/yyyy,hh:mm:ss.ssssss
    QString triggerTime;
    double startSeconds = 0; // the start's time of day, for the trigger's offset
    DataFormat format = DataFormat::Ascii;
    double timeMultiplier = 1; // a timestamp times this is microseconds

    // The bytes of one sample in a binary data file.
    qint64 BinaryRecordSize() const;
    // The analog channel whose name is `name`, blanks around either aside.
    std::optional<int> FindAnalog(const QString& name) const;
};

// Reads a configuration (.cfg, or the CFG part of a .cff) whose lines `fileName` names in
// messages and whose first line is `firstLine` of that file. Throws MeasurementError.
ComtradeConfig ParseComtradeConfig(const QByteArray& bytes, const QString& fileName,
                                   ReadWarnings& warnings, qsizetype firstLine = 1);

// Shared with a reader working on another thread: how far it has read its data, and whether
// it is to stop (it then throws ReadCancelled, which is no error: the caller asked for it).
struct ReadProgress {
    std::atomic<int> permille{0};
    std::atomic<bool> cancelled{false};
};
struct ReadCancelled {};

// The samples of the channels asked for: values[i] belongs to channels[i] (an index into
// ComtradeConfig::analog), in primary units or, with `secondary`, in secondary units.
// A missing value is NaN. `times` (seconds from the first sample) only when the record has no
// sample rates. values[i][j] is the record's sample `first` + j: a part of a record read holds
// its samples from `first` on; `total` is the samples in the whole record.
struct ComtradeSamples {
    std::vector<int> channels;
    std::vector<std::vector<double>> values;
    std::vector<double> times;
    qint64 first = 0;
    qint64 total = 0;
};

// Samples `first` to `first` + `count` - 1 (0 the record's first; the count is cut at the
// record's end). A binary record with sample rates is read only there, after every check of
// its size; any other is read whole, since its lines or timestamps are read to the end anyway.
struct SampleRange {
    qint64 first = 0;
    qint64 count = 0;
};

// Reads the data (.dat, or the DAT part of a .cff) of `config`, `firstLine` numbering its lines
// or `firstByte` its bytes in messages. Throws MeasurementError.
ComtradeSamples ParseComtradeData(const ComtradeConfig& config, const char* data, qint64 size,
                                  const std::vector<int>& channels, bool secondary,
                                  const QString& fileName, ReadWarnings& warnings,
                                  qsizetype firstLine = 1, qint64 firstByte = 0,
                                  ReadProgress* progress = nullptr,
                                  const std::optional<SampleRange>& range = std::nullopt);

// A whole record: `path` is a .cfg with its .dat beside it (the same name, .dat or .DAT), or a
// .cff. With no `channels`, every analog channel.
struct ComtradeRecord {
    QString fileName; // the name messages and comments use
    ComtradeConfig config;
    ComtradeSamples samples;
    ReadWarnings warnings;
};
// Reads only the configuration of `path`, for choosing channels.
ComtradeRecord ReadComtradeConfig(const QString& path);
ComtradeRecord ReadComtradeRecord(const QString& path, const std::vector<int>& channels = {},
                                  bool secondary = false, ReadProgress* progress = nullptr,
                                  const std::optional<SampleRange>& range = std::nullopt);

// A single-file record (.cff) already in memory, every analog channel read.
ComtradeRecord ParseComtradeSingleFile(QByteArrayView bytes, const QString& fileName);

// The largest configuration read, so that a file of absurd size is refused before it fills
// memory.
inline constexpr qint64 MaxConfigBytes = 16 * 1024 * 1024;
// The most channels a record may have; real recorders have a few hundred at most.
inline constexpr qint64 MaxChannels = 100000;
