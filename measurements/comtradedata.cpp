/*
 * Turns the data part of a COMTRADE record, text or binary, into one vector of scaled doubles per
 * chosen channel, with NaN where a value is missing. ParseComtradeData builds a Target, which
 * holds the scales and the growing samples, and hands it to ReadAscii or ReadBinary according to
 * the configured format. Text lines go first to PlainLines and, when it declines one, to
 * ReadAsciiLine; binary data is counted and checked as a whole before a value is converted. When
 * the configuration has no sample rates, timestamps are collected too and must rise.
 */
#include "measurements/comtrade.h"
#include "measurements/fieldtext.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The messages of this file, for translation.
class ComtradeDataText {
    Q_DECLARE_TR_FUNCTIONS(ComtradeDataText)
};

// NaN compares false with every number, which the timestamp check in ParseComtradeData relies on.
constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

// How often a reader says how far it is: often enough for a bar, rarely enough to cost nothing.
constexpr qint64 TickSamples = 8192;

// a * x + b, in the units asked for.
struct Scale {
    double a = 1;
    double b = 0;
    double Apply(double x) const { return a * x + b; }
};

// The channel's factor and offset give values on the side its primaryUnits flag names. When the
// other side is wanted, both are multiplied by the same ratio, as the whole of a * x + b has to
// change. With primary 1000 and secondary 5, a channel in primary units read as secondary gets 5 /
// 1000 = 0.005; the reverse case gets 200.
Scale ScaleOf(const AnalogChannel& channel, bool secondary) {
    double ratio = 1;
    if (channel.primaryUnits && secondary) {
        ratio = channel.secondary / channel.primary;
    } else if (!channel.primaryUnits && !secondary) {
        ratio = channel.primary / channel.secondary;
    }
    return {channel.a * ratio, channel.b * ratio};
}

// Refers to the configuration and the channel list without copying them, so both must outlive it.
// scales[i], samples.values[i] and channels[i] belong together: i is the place in the chosen list,
// while channels[i] is the index among the record's analog channels.
struct Target {
    const ComtradeConfig& config;
    const std::vector<int>& channels;
    std::vector<Scale> scales;
    ComtradeSamples samples;
    bool timed = false; // no rates: the timestamps are the time
    ReadProgress* progress = nullptr;

    // Said every so many samples: how far `done` of `total` bytes is, and a stop when asked.
    void Tick(qint64 done, qint64 total) const {
        if (progress) {
            if (progress->cancelled.load(std::memory_order_relaxed)) {
                throw ReadCancelled();
            }
            // In thousandths: 8192 of 32768 bytes give 250. A total of 0 counts as finished, which
            // also avoids the division.
            progress->permille.store(total > 0 ? static_cast<int>(done * 1000 / total) : 1000,
                                     std::memory_order_relaxed);
        }
    }

    Target(const ComtradeConfig& c, const std::vector<int>& chosen, bool secondary)
        : config(c), channels(chosen) {
        samples.channels = chosen;
        samples.values.resize(chosen.size());
        for (int index : chosen) {
            scales.push_back(ScaleOf(config.analog[static_cast<size_t>(index)], secondary));
        }
        timed = config.rates.empty();
    }
    void Reserve(qint64 count) {
        for (auto& values : samples.values) {
            values.reserve(static_cast<size_t>(count));
        }
        if (timed) {
            samples.times.reserve(static_cast<size_t>(count));
        }
    }
};

QString AsciiExpected(const ComtradeConfig& config) {
    return ComtradeDataText::tr(
               "%1 fields: the sample number, the timestamp, %2 analog and %3 status values")
        .arg(2 + config.analog.size() + config.status.size())
        .arg(config.analog.size())
        .arg(config.status.size());
}

// Where a line stands, made only when a message needs it: most lines need none.
struct LineAt {
    const QString& file;
    qsizetype line;
    QString Place() const { return LinePlace(file, line); }
};

// The slow, complete reader of one line. Missing analog fields are fatal, but a wrong number of
// status fields is only a warning, as the analog values sit before them and keep their places. An
// empty field becomes NaN; one that is no number throws.
void ReadAsciiLine(Target& target, const std::vector<QByteArrayView>& fields, const LineAt& at,
                   ReadWarnings& warnings, bool& warned) {
    const ComtradeConfig& config = target.config;
    const size_t analog = config.analog.size();
    if (fields.size() < 2 + analog) {
        ThrowUnreadable(at.Place(), AsciiExpected(config), fields.back().toByteArray());
    }
    if (fields.size() != 2 + analog + config.status.size() && !warned) {
        warned = true; // said for the first such line only
        warnings.Add(ComtradeDataText::tr(
                         "%1: %2 fields where %3 were expected; the status values are not read")
                         .arg(at.Place())
                         .arg(fields.size())
                         .arg(2 + analog + config.status.size()));
    }
    for (size_t i = 0; i < target.channels.size(); ++i) {
        // The sample number and the timestamp come first, so channel 3 is in fields[5].
        const QByteArrayView field = fields[2 + static_cast<size_t>(target.channels[i])];
        double value = Missing;
        if (!field.isEmpty()) {
            const std::optional<double> x = ReadDecimal(field);
            if (!x) {
                ThrowUnreadable(at.Place(),
                                ComtradeDataText::tr("a value of channel %1")
                                    .arg(config.analog[size_t(target.channels[i])].name),
                                field.toByteArray());
            }
            // The mark is compared with the raw number, before scaling; in other revisions 99999
            // is an ordinary value.
            if (!(config.revision == 1999 && *x == 99999)) {
                value = target.scales[i].Apply(*x);
            }
        }
        target.samples.values[i].push_back(value);
    }
    if (target.timed) {
        const std::optional<double> stamp = ReadDecimal(fields[1]);
        if (!stamp) {
            ThrowUnreadable(at.Place(),
                            ComtradeDataText::tr("a timestamp (the record has no sample rates)"),
                            fields[1].toByteArray());
        }
        // A stamp of 2500 with a multiplier of 1 gives 0.0025.
        target.samples.times.push_back(*stamp * config.timeMultiplier * 1e-6);
    }
}

// The common line read in one pass: whole numbers only, every field there, nothing missing.
// Any other line is left to ReadAsciiLine, which reads every form and says what is wrong; so
// this one only has to recognise the plain case, and to change nothing when it does not.
class PlainLines {
public:
    // slotOfField_ turns the lookup round: from a field's number to its place in the chosen list,
    // or -1 for a field to skip. With channels {3, 0}, field 5 maps to slot 0 and field 2 to slot
    // 1. Records whose timestamps are the time are never plain, as Read does not look at the
    // stamp.
    explicit PlainLines(const Target& target) {
        const ComtradeConfig& config = target.config;
        fieldCount_ = 2 + config.analog.size() + config.status.size();
        slotOfField_.assign(fieldCount_, -1);
        for (size_t i = 0; i < target.channels.size(); ++i) {
            slotOfField_[2 + size_t(target.channels[i])] = int(i);
        }
        raw_.resize(target.channels.size());
        plain_ = !target.timed;
        noValue1999_ = config.revision == 1999; // 99999 is no value there
    }

    // Parses the chosen fields into raw_ and appends to the target only after the last check, so a
    // false return leaves the samples as they were and ReadAsciiLine can read the same line
    // without doubling values.
    bool Read(Target& target, QByteArrayView line) {
        if (!plain_) {
            return false;
        }
        const char* p = line.data();
        const char* const end = p + line.size();
        size_t field = 0;
        while (true) {
            // A line may have more fields than expected; the bound keeps the lookup inside the
            // table while the surplus is still counted.
            const int slot = field < fieldCount_ ? slotOfField_[field] : -1;
            const char* stop = p;
            if (slot >= 0) {
                if (!WholeField(p, end, stop, raw_[size_t(slot)]) ||
                    (noValue1999_ && raw_[size_t(slot)] == 99999)) {
                    return false;
                }
            } else {
                const void* comma = std::memchr(p, ',', size_t(end - p));
                stop = comma ? static_cast<const char*>(comma) : end;
            }
            ++field;
            if (stop == end) {
                break;
            }
            p = stop + 1;
        }
        // Too few and too many fields both end here, so that the warning or error comes from
        // ReadAsciiLine.
        if (field != fieldCount_) {
            return false;
        }
        for (size_t i = 0; i < raw_.size(); ++i) {
            target.samples.values[i].push_back(target.scales[i].Apply(raw_[i]));
        }
        return true;
    }

private:
    // An optional minus and 1 to 15 digits up to the next comma or the end.
    static bool WholeField(const char* p, const char* end, const char*& stop, double& value) {
        const bool negative = p < end && *p == '-';
        const char* digits = negative ? p + 1 : p;
        long long x = 0;
        const char* q = digits;
        for (; q < end && *q != ','; ++q) {
            // A character below '0' wraps round to a large unsigned number, so one test turns away
            // blanks, points, signs and letters alike. Fifteen digits stay below 2^53, so the
            // conversion to double is exact.
            const unsigned digit = static_cast<unsigned char>(*q) - '0';
            if (digit > 9 || q - digits >= 15) {
                return false;
            }
            x = x * 10 + digit;
        }
        if (q == digits) {
            return false;
        }
        stop = q;
        value = static_cast<double>(negative ? -x : x);
        return true;
    }

    size_t fieldCount_ = 0;
    std::vector<int> slotOfField_;
    std::vector<double> raw_;
    bool plain_ = false;
    bool noValue1999_ = false;
};

// Skips blank lines and numbers the samples by counting, not by the sample number written in them.
// With a negative sampleCount the lines are taken up to the end of the data; otherwise one line
// more or less than the count is an error.
void ReadAscii(Target& target, QByteArrayView data, const QString& file, ReadWarnings& warnings,
               qsizetype firstLine) {
    const ComtradeConfig& config = target.config;
    // A line holds at least a character and a comma per field: the count it can hold bounds
    // what is reserved, whatever the configuration claims.
    const qint64 fits = data.size() / (2 * (2 + static_cast<qint64>(config.analog.size()))) + 1;
    // With 2 analog channels and 80 bytes, fits is 80 / 8 + 1 = 11, so a claimed million samples
    // still reserves 11.
    target.Reserve(config.sampleCount < 0 ? fits : std::min(config.sampleCount, fits));
    LineCursor lines(data, firstLine);
    qint64 count = 0;
    bool warned = false;
    std::vector<QByteArrayView> fields;
    PlainLines plain(target);
    while (const std::optional<QByteArrayView> line = lines.Next()) {
        if (line->isEmpty() || TrimBlanks(*line).isEmpty()) {
            continue;
        }
        const LineAt at{file, lines.LineNumber()};
        if (config.sampleCount >= 0 && count == config.sampleCount) {
            ThrowUnreadable(at.Place(),
                            ComtradeDataText::tr("the end of the data after %1 samples").arg(count),
                            line->first(std::min<qsizetype>(line->size(), 40)).toByteArray());
        }
        if (!plain.Read(target, *line)) {
            SplitFieldsInto(*line, ',', fields);
            ReadAsciiLine(target, fields, at, warnings, warned);
        }
        // Progress goes by bytes, as the number of samples may not be known beforehand.
        if (++count % TickSamples == 0) {
            target.Tick(lines.Offset(), data.size());
        }
    }
    if (lines.Padded()) {
        warnings.Add(ComtradeDataText::tr("%1: end-of-file padding (0x1A) ignored").arg(file));
    }
    if (config.sampleCount >= 0 && count < config.sampleCount) {
        ThrowUnreadable(
            LinePlace(file, lines.LineNumber() + 1),
            ComtradeDataText::tr("sample %1 of %2").arg(count + 1).arg(config.sampleCount), {});
    }    target.samples.total = count;
}

// Copied rather than cast: a field may start at any address, and reading through a cast pointer
// would need an aligned one.
template <typename T> T Little(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value); // every platform we build for is little-endian
    return value;
}

// The lowest integer of each width marks a missing value, and so does a float that is infinite or
// NaN. The test is on the raw value, before scaling.
double BinaryValue(DataFormat format, const char* bytes) {
    switch (format) {
    case DataFormat::Binary: {
        const auto x = Little<qint16>(bytes);
        return x == std::numeric_limits<qint16>::min() ? Missing : x;
    }
    case DataFormat::Binary32: {
        const auto x = Little<qint32>(bytes);
        return x == std::numeric_limits<qint32>::min() ? Missing : x;
    }
    case DataFormat::Float32: {
        const auto x = Little<float>(bytes);
        return std::isfinite(x) ? x : Missing;
    }
    case DataFormat::Ascii:
        break;
    }
    return Missing;
}

// Settles how many samples there are and that the bytes agree. Without a configured count it is
// the number of whole records: 125 bytes at 12 each give 10, and the 5 left over must all be 0x1A
// or the read fails. firstByte only shifts the positions in messages, for data that starts inside
// a larger file.
qint64 BinaryCount(const ComtradeConfig& config, const char* data, qint64 size, const QString& file,
                   ReadWarnings& warnings, qint64 firstByte) {
    const qint64 record = config.BinaryRecordSize();
    qint64 count = config.sampleCount >= 0 ? config.sampleCount : size / record;
    if (count > size / record) {
        const qint64 whole = size / record;
        ThrowUnreadable(BytePlace(file, firstByte + size),
                        ComtradeDataText::tr("%1 samples of %2 bytes").arg(count).arg(record),
                        ComtradeDataText::tr("the end after %1 whole samples").arg(whole).toUtf8());
    }
    // This cannot overflow: the check above has made sure that count records fit in size.
    const qint64 used = count * record;
    if (used < size) {
        const bool padding =
            std::all_of(data + used, data + size, [](char c) { return c == '\x1a'; });
        if (!padding) {
            ThrowUnreadable(BytePlace(file, firstByte + used),
                            ComtradeDataText::tr("the end of the data after %1 samples").arg(count),
                            ComtradeDataText::tr("%1 more bytes").arg(size - used).toUtf8());
        }
        warnings.Add(ComtradeDataText::tr("%1: end-of-file padding (0x1A) ignored").arg(file));
    }
    return count;
}

void ReadBinary(Target& target, const char* data, qint64 size, const QString& file,
                ReadWarnings& warnings, qint64 firstByte, const std::optional<SampleRange>& range) {
    const ComtradeConfig& config = target.config;
    const qint64 count = BinaryCount(config, data, size, file, warnings, firstByte);
    const qint64 record = config.BinaryRecordSize();
    const qint64 width = config.format == DataFormat::Binary ? 2 : 4;
    // Only the part asked for, once the whole is known to be sound; timestamps that hold the
    // time are read to the end, for their order is checked there.
    qint64 from = 0;
    qint64 to = count;
    if (range && !target.timed) {
        // A range is cut to what exists: of 100 samples, first 90 and count 50 give 90 up to 100,
        // and first 120 gives an empty result, not an error.
        from = std::clamp<qint64>(range->first, 0, count);
        to = from + std::clamp<qint64>(range->count, 0, count - from);
    }
    target.samples.first = from;
    target.samples.total = count;
    // A channel at a time over a block of samples, one tight loop per channel; the room is
    // reserved, not filled first (that would write every value twice).
    target.Reserve(to - from);
    for (qint64 block = from; block < to; block += TickSamples) {
        target.Tick(block - from, to - from);
        const qint64 end = std::min(to, block + TickSamples);
        for (size_t i = 0; i < target.channels.size(); ++i) {
            // Skips the sample number and the timestamp, 4 bytes each: channel 3 in 16-bit data
            // starts at byte 8 + 2 * 3 = 14 of a record.
            const char* field = data + 8 + width * target.channels[i];
            std::vector<double>& out = target.samples.values[i];
            const Scale scale = target.scales[i];
            for (qint64 s = block; s < end; ++s) {
                const double x = BinaryValue(config.format, field + s * record);
                out.push_back(std::isnan(x) ? x : scale.Apply(x));
            }
        }
        if (target.timed) {
            for (qint64 s = block; s < end; ++s) {
                // A stamp with all bits set becomes NaN, which the order check in
                // ParseComtradeData refuses in a record of two or more samples.
                const auto stamp = Little<quint32>(data + s * record + 4);
                target.samples.times.push_back(
                    stamp == 0xffffffffu ? Missing : stamp * config.timeMultiplier * 1e-6);
            }
        }
    }
}

} // namespace

// The secondary flag chooses the side the values are scaled to; firstLine and firstByte say where
// the data starts in its file, for messages. A range narrows binary data alone: text is read
// whole.
ComtradeSamples ParseComtradeData(const ComtradeConfig& config, const char* data, qint64 size,
                                  const std::vector<int>& channels, bool secondary,
                                  const QString& fileName, ReadWarnings& warnings,
                                  qsizetype firstLine, qint64 firstByte,
                                  ReadProgress* progress, const std::optional<SampleRange>& range) {
    Target target(config, channels, secondary);
    target.progress = progress;
    if (config.format == DataFormat::Ascii) {
        ReadAscii(target, QByteArrayView(data, size), fileName, warnings, firstLine);
    } else {
        ReadBinary(target, data, size, fileName, warnings, firstByte, range);
    }
    if (target.timed) {
        const std::vector<double>& times = target.samples.times;
        for (size_t i = 1; i < times.size(); ++i) {
            // Written as a negated greater-than so that NaN fails as well as equal or falling
            // times.
            if (!(times[i] > times[i - 1])) {
                ThrowUnreadable(
                    ComtradeDataText::tr(
                        "%1: the timestamp of sample %2 does not follow the one before; "
                        "a record without sample rates needs rising timestamps")
                        .arg(fileName)
                        .arg(i + 1));
            }
        }
    }
    // Brings the progress to 1000, which the readers need not reach themselves, and lets a late
    // stop still throw.
    target.Tick(1, 1);
    // A plain return would copy a member of a local object; std::move hands its vectors over
    // instead.
    return std::move(target.samples);
}
