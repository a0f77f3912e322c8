/*
 * Turns the text of a COMTRADE configuration into a ComtradeConfig, line by line in the order the
 * standard fixes. ParseComtradeConfig() checks the size and runs a ConfigReader, whose Read()
 * calls one method per part; these share the line cursor, the configuration being filled and the
 * revision year, which decides how later lines are read. What cannot be read ends the parse with
 * an error naming the line, while departures with an obvious reading are accepted and added to the
 * caller's warnings. The two ComtradeConfig methods at the end serve users of the finished
 * configuration.
 */
#include "measurements/comtrade.h"
#include "measurements/fieldtext.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

// The messages of this file, for translation.
class ComtradeConfigText {
    // Gives the class a static tr() with its own translation context, without making it a QObject.
    Q_DECLARE_TR_FUNCTIONS(ComtradeConfigText)
};

// One pass over the configuration's lines; each Read* takes the lines of one part.
class ConfigReader {
public:
    // The warnings are kept by reference and filled during the pass, so those found before an
    // error are already with the caller when it is thrown.
    ConfigReader(const QByteArray& bytes, const QString& file, ReadWarnings& warnings,
                 qsizetype firstLine)
        : lines_(bytes, firstLine), file_(file), warnings_(warnings) {}

    ComtradeConfig Read();

private:
    QByteArrayView NextRaw(const QString& expected);
    // `expected` says what the line should hold and is used when the file ends too early. Callers
    // such as ReadCounts() take fields[0] straight away, so at least one field has to come back
    // even for an empty line.
    std::vector<QByteArrayView> NextLine(const QString& expected) {
        return SplitFields(NextRaw(expected));
    }
    // The place of the line last read from the cursor. It stays right for a line put back in
    // `pending_`, since taking that line does not move the cursor.
    QString Here() const { return LinePlace(file_, lines_.LineNumber()); }
    [[noreturn]] void Fail(const QString& expected, QByteArrayView found) const {
        ThrowUnreadable(Here(), expected, found.toByteArray());
    }
    double Number(QByteArrayView field, const QString& what);
    double OptionalNumber(QByteArrayView field, const QString& what, double absent);
    qint64 Count(QByteArrayView field, const QString& what);
    QString Name(QByteArrayView field);
    void ReadIdentity();
    void ReadCounts();
    void ReadAnalog(int index, int count);
    void ReadStatus(int index, int count);
    void ReadRates();
    void ReadTimes();
    void ReadFormat();
    void ReadTail();

    LineCursor lines_;
    QString file_;
    ReadWarnings& warnings_;
    ComtradeConfig config_;
    // Set by ReadCounts(); Read() uses them to know how many channel lines follow.
    qint64 analogCount_ = 0;
    qint64 statusCount_ = 0;
    // Set by ReadRates() alone and taken by the next NextRaw(), which is the first one in
    // ReadTimes().
    std::optional<QByteArrayView> pending_; // a line read ahead and not yet taken
};

QByteArrayView ConfigReader::NextRaw(const QString& expected) {
    std::optional<QByteArrayView> line = pending_ ? pending_ : lines_.Next();
    pending_.reset();
    if (!line) {
        ThrowUnreadable(LinePlace(file_, lines_.LineNumber() + 1), expected, {});
    }
    return *line;
}

double ConfigReader::Number(QByteArrayView field, const QString& what) {
    const std::optional<double> value = ReadDecimal(field);
    if (!value) {
        Fail(what, field);
    }
    return *value;
}

// Only an empty field takes the default. One that holds something unreadable is still an error, so
// a typing mistake is not silently replaced.
double ConfigReader::OptionalNumber(QByteArrayView field, const QString& what, double absent) {
    return field.isEmpty() ? absent : Number(field, what);
}

// Reads a whole number through a double, so that "4.0" or "1e3" from writers that print counts as
// decimals pass with a warning, while "4.5" and "-1" fail.
qint64 ConfigReader::Count(QByteArrayView field, const QString& what) {
    const double value = Number(field, what);
    // Up to 1e15 a double holds whole numbers exactly and the cast to qint64 is defined. A NaN
    // fails too, as it differs from its own floor.
    if (value < 0 || value > 1e15 || value != std::floor(value)) {
        Fail(what, field);
    }
    if (field.contains('.') || field.contains('e') || field.contains('E')) {
        warnings_.Add(ComtradeConfigText::tr("%1: %2 written as a decimal number, read as %3")
                          .arg(Here(), what)
                          .arg(static_cast<qint64>(value)));
    }
    return static_cast<qint64>(value);
}

// Reads any of the text fields; one that is not UTF-8 costs a warning and not the record.
QString ConfigReader::Name(QByteArrayView field) {
    bool latin1 = false;
    QString name = ReadName(field, latin1);
    if (latin1) {
        warnings_.Add(
            ComtradeConfigText::tr("%1: a name that is not UTF-8, read as Latin-1").arg(Here()));
    }
    return name;
}

// The first line sets the revision, on which the number of analog fields, the file types and the
// closing lines depend. A missing or blank year means 1991, whose first line has no year.
void ConfigReader::ReadIdentity() {
    const auto fields =
        NextLine(ComtradeConfigText::tr("the station, the device and the revision year"));
    config_.station = Name(fields[0]);
    config_.device = fields.size() > 1 ? Name(fields[1]) : QString();
    if (fields.size() < 3 || fields[2].isEmpty()) {
        config_.revision = 1991;
        return;
    }
    const QByteArrayView year = fields[2];
    // Another year is refused and not guessed at, since nothing would then say how to read the
    // rest.
    if (year != "1991" && year != "1999" && year != "2013") {
        Fail(ComtradeConfigText::tr("the revision year 1991, 1999 or 2013"), year);
    }
    config_.revision = year.toInt();
}

void ConfigReader::ReadCounts() {
    const QString expected = ComtradeConfigText::tr("the channel counts TT,nnA,nnD");
    const auto fields = NextLine(expected);
    if (fields.size() < 3) {
        Fail(expected, fields[0]);
    }
    const auto counted = [&](QByteArrayView field, char kind) {
        // The emptiness test must precede back(). The cast to uchar keeps a byte above 127 from
        // turning negative; a small letter passes, so "12a" counts like "12A".
        if (field.isEmpty() || QChar::toUpper(uchar(field.back())) != uchar(kind)) {
            Fail(
                ComtradeConfigText::tr("a channel count ending in %1").arg(QChar::fromLatin1(kind)),
                field);
        }
        // The letter is cut off before the number is read: "12A" gives "12".
        return Count(
            field.chopped(1),
            ComtradeConfigText::tr("a channel count ending in %1").arg(QChar::fromLatin1(kind)));
    };
    const qint64 total = Count(fields[0], expected);
    analogCount_ = counted(fields[1], 'A');
    statusCount_ = counted(fields[2], 'D');
    // Checked before any channel line is read. Count() holds both numbers to 1e15, so their sum
    // cannot overflow.
    if (analogCount_ + statusCount_ > MaxChannels) {
        Fail(ComtradeConfigText::tr("at most %1 channels").arg(MaxChannels), fields[0]);
    }
    // The two separate counts win over the total, as they tell how many lines of each kind to
    // read: "8,4A,3D" is read as 4 analog and 3 status channels, with a warning.
    if (total != analogCount_ + statusCount_) {
        warnings_.Add(ComtradeConfigText::tr(
                          "%1: %2 channels in all, but %3 analog and %4 status ones; read as %5")
                          .arg(Here())
                          .arg(total)
                          .arg(analogCount_)
                          .arg(statusCount_)
                          .arg(analogCount_ + statusCount_));
    }
}

// Takes one channel line, whose length depends on the revision. The first seven fields, up to the
// offset b, must be there; later ones may be missing and take defaults.
void ConfigReader::ReadAnalog(int index, int count) {
    const QString expected =
        ComtradeConfigText::tr("analog channel %1 of %2 (n,id,phase,circuit,unit,a,b,...)")
            .arg(index + 1)
            .arg(count);
    auto fields = NextLine(expected);
    // A 1991 line ends after its tenth field; the ratio factors and the P or S came with 1999. A
    // 1999 line of ten fields therefore warns that its last 3 are missing.
    const size_t written = config_.revision == 1991 ? 10 : 13;
    if (fields.size() < 7) {
        Fail(expected, fields.empty() ? QByteArrayView() : fields.back());
    }
    if (fields.size() < written) {
        warnings_.Add(ComtradeConfigText::tr(
                          "%1: analog channel without its last %2 fields, read as their defaults")
                          .arg(Here())
                          .arg(written - fields.size()));
    }
    // Padding with empty fields lets the code below index up to fields[12] without further tests,
    // and an empty field means the default. The warning above needs the written size, so this
    // comes after it. Further fields on a longer line are kept but not read.
    fields.resize(std::max<size_t>(fields.size(), 13));
    AnalogChannel channel;
    // The number is capped at 1 << 30 so that the cast to int stays in range.
    channel.number = static_cast<int>(
        std::min<qint64>(Count(fields[0], ComtradeConfigText::tr("a channel number")), 1 << 30));
    channel.name = Name(fields[1]);
    channel.phase = Name(fields[2]);
    channel.circuit = Name(fields[3]);
    channel.unit = Name(fields[4]);
    channel.a = Number(fields[5], ComtradeConfigText::tr("the multiplier a"));
    channel.b = OptionalNumber(fields[6], ComtradeConfigText::tr("the offset b"), 0);
    // The file gives microseconds: 25 becomes 0.000025 seconds.
    channel.skewSeconds =
        OptionalNumber(fields[7], ComtradeConfigText::tr("the skew in microseconds"), 0) * 1e-6;
    // Fields 8 and 9, the standard's least and greatest sample values, are passed over.
    channel.primary =
        OptionalNumber(fields[10], ComtradeConfigText::tr("the primary ratio factor"), 1);
    channel.secondary =
        OptionalNumber(fields[11], ComtradeConfigText::tr("the secondary ratio factor"), 1);
    if (channel.primary <= 0 || channel.secondary <= 0) {
        // The message shows the factor at fault, the primary one when both are.
        Fail(ComtradeConfigText::tr("a ratio factor above zero"),
             channel.primary <= 0 ? fields[10] : fields[11]);
    }
    const QByteArrayView ps = fields[12];
    if (!ps.isEmpty() && ps != "P" && ps != "p" && ps != "S" && ps != "s") {
        Fail(ComtradeConfigText::tr("P or S"), ps);
    }
    // A blank field counts as P, so a 1991 channel, which has none, is taken to give primary
    // values.
    channel.primaryUnits = !(ps == "S" || ps == "s");
    config_.analog.push_back(std::move(channel));
}

// Of a status channel just the name is kept. An entry is added even without a name, because
// BinaryRecordSize() needs the true number of status channels.
void ConfigReader::ReadStatus(int index, int count) {
    const auto fields =
        NextLine(ComtradeConfigText::tr("status channel %1 of %2").arg(index + 1).arg(count));
    config_.status.push_back(fields.size() > 1 ? Name(fields[1]) : QString());
}

// Reads the line frequency, the number of rates and one line for each rate. A blank frequency
// gives 0, the mark for a record that names none.
void ConfigReader::ReadRates() {
    const auto frequency = NextLine(ComtradeConfigText::tr("the line frequency"));
    config_.lineFrequency =
        OptionalNumber(frequency[0], ComtradeConfigText::tr("the line frequency in Hz"), 0);
    if (config_.lineFrequency < 0) {
        Fail(ComtradeConfigText::tr("the line frequency in Hz"), frequency[0]);
    }
    const qint64 rates = Count(NextLine(ComtradeConfigText::tr("the number of sample rates"))[0],
                               ComtradeConfigText::tr("the number of sample rates"));
    // A record with no rates still has one line here, for its last sample: after "0", the line
    // "0,1200" leaves `rates` empty and sets sampleCount to 1200.
    const qint64 lines = std::max<qint64>(rates, 1);
    for (qint64 i = 0; i < lines; ++i) {
        const QString expected =
            ComtradeConfigText::tr("a sample rate and its last sample (rate,endsamp)");
        const QByteArrayView raw = NextRaw(expected);
        // A rate line has no slash but a date does, which is how the start time is recognised.
        if (rates == 0 && raw.contains('/')) {
            // A record without rates whose writer left out the line of the last sample: this
            // is already the start time, and the data file counts the samples.
            warnings_.Add(
                ComtradeConfigText::tr("%1: no line of the last sample; the data file counts them")
                    .arg(Here()));
            // Put back so that ReadTimes() reads it as the start time.
            pending_ = raw;
            // The -1 stands for a count not known from the configuration; code that uses
            // sampleCount has to allow for it.
            config_.sampleCount = -1;
            return;
        }
        const auto fields = SplitFields(raw);
        if (fields.size() < 2) {
            Fail(expected, fields[0]);
        }
        const double rate = Number(fields[0], ComtradeConfigText::tr("a sample rate"));
        const qint64 last =
            Count(fields[1], ComtradeConfigText::tr("the number of the last sample"));
        // A zero rate is expected on the single line of a record without rates, but makes no sense
        // where rates are promised.
        if (rate < 0 || (rates > 0 && rate == 0)) {
            Fail(ComtradeConfigText::tr("a sample rate above zero"), fields[0]);
        }
        // The last samples count from the start of the record, so they may not fall. "1000,400"
        // and then "50,600" mean 400 samples at 1000 a second and 200 more at 50; a second line
        // ending at 300 would fail.
        if (last < config_.sampleCount) {
            Fail(ComtradeConfigText::tr("a last sample after %1").arg(config_.sampleCount),
                 fields[1]);
        }
        // Without rates nothing is added, even if the line names one: an empty list is what tells
        // users to take the time from the timestamps.
        if (rates > 0) {
            config_.rates.push_back({rate, last});
        }
        config_.sampleCount = last;
    }
}

// dd/mm/yyyy,hh:mm:ss.ssssss (1991: mm/dd/yy); the time of day in seconds, or none. Read by
// hand: a pattern's compiling costs more than the rest of a configuration's reading.
std::optional<double> TimeOfDay(QByteArrayView field) {
    // True when the part has an allowed length and holds digits alone, which keeps out signs,
    // blanks and exponents that a number conversion might accept. An empty part passes when
    // `fewest` is 0.
    const auto digits = [](QByteArrayView part, qsizetype fewest, qsizetype most) {
        return part.size() >= fewest && part.size() <= most &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const qsizetype first = field.indexOf(':');
    const qsizetype second = first < 0 ? -1 : field.indexOf(':', first + 1);
    // Covers both a missing first colon and a missing second one.
    if (second < 0) {
        return std::nullopt;
    }
    const QByteArrayView hours = field.first(first);
    const QByteArrayView minutes = field.sliced(first + 1, second - first - 1);
    const QByteArrayView seconds = field.sliced(second + 1);
    const qsizetype dot = seconds.indexOf('.');
    const QByteArrayView whole = dot < 0 ? seconds : seconds.first(dot);
    const QByteArrayView fraction = dot < 0 ? QByteArrayView() : seconds.sliced(dot + 1);
    // The fraction may have any length or be absent, so its own size serves as the upper limit.
    if (!digits(hours, 1, 2) || !digits(minutes, 1, 2) || !digits(whole, 1, 2) ||
        !digits(fraction, 0, fraction.size())) {
        return std::nullopt;
    }
    // "10:15:30.5" gives 36000 + 900 + 30.5 = 36930.5.
    return hours.toInt() * 3600.0 + minutes.toInt() * 60.0 + seconds.toDouble();
}

// The start and trigger lines have the same form and go through the same checks; comparing the
// pointer tells which one is being read. The date is checked only for a slash and kept as text,
// since the order of day and month differs between revisions.
void ConfigReader::ReadTimes() {
    for (QString* time : {&config_.startTime, &config_.triggerTime}) {
        const QString expected =
            time == &config_.startTime
                ? ComtradeConfigText::tr("the start time dd/mm/yyyy,hh:mm:ss.ssssss")
                : ComtradeConfigText::tr("the trigger time dd/mm/yyyy,hh:mm:ss.ssssss");
        const QByteArrayView raw = NextRaw(expected);
        const auto fields = SplitFields(raw);
        if (fields.size() < 2 || !fields[0].contains('/')) {
            Fail(expected, raw);
        }
        const std::optional<double> seconds = TimeOfDay(fields[1]);
        if (!seconds) {
            Fail(expected, raw);
        }
        // The trigger's time of day is worked out just to check it; the configuration keeps it as
        // text.
        if (time == &config_.startTime) {
            config_.startSeconds = *seconds;
        }
        *time = QString::fromLatin1(raw);
    }
}

void ConfigReader::ReadFormat() {
    const QString expected =
        config_.revision == 1991
            ? ComtradeConfigText::tr("the file type ASCII or BINARY")
            : ComtradeConfigText::tr("the file type ASCII, BINARY, BINARY32 or FLOAT32");
    // An upper-case copy makes the comparison ignore case, so "ascii" and "Binary" pass.
    const QByteArray type = NextLine(expected)[0].toByteArray().toUpper();
    if (type == "ASCII") {
        config_.format = DataFormat::Ascii;
    } else if (type == "BINARY") {
        config_.format = DataFormat::Binary;
    } else if (type == "BINARY32") {
        config_.format = DataFormat::Binary32;
    } else if (type == "FLOAT32") {
        config_.format = DataFormat::Float32;
    } else {
        Fail(expected, type);
    }
    // "ASCII" and "BINARY" have at most 6 characters, so a longer accepted type is BINARY32 or
    // FLOAT32.
    if (config_.revision == 1991 && type.size() > 6) {
        warnings_.Add(
            ComtradeConfigText::tr("%1: a 2013 file type in a 1991 record, read as written")
                .arg(Here()));
    }
}

// The time multiplier (1999 on) and 2013's time code and leap-second lines; those that are
// missing take their defaults.
void ConfigReader::ReadTail() {
    if (config_.revision == 1991) {
        return;
    }
    // Read straight from the cursor and not through NextRaw(), which would make the end of the
    // file an error. No line is pending here, as ReadTimes() has already taken it.
    const std::optional<QByteArrayView> multiplier = lines_.Next();
    // The multiplier keeps its default of 1, and the lines that would follow it are not looked
    // for.
    if (!multiplier || TrimBlanks(*multiplier).isEmpty()) {
        warnings_.Add(ComtradeConfigText::tr("%1: no time multiplier, read as 1")
                          .arg(LinePlace(file_, lines_.LineNumber())));
        return;
    }
    config_.timeMultiplier =
        Number(TrimBlanks(*multiplier), ComtradeConfigText::tr("the time multiplier"));
    // Zero would put every timestamp at the same moment, and a negative value would run time
    // backwards.
    if (config_.timeMultiplier <= 0) {
        Fail(ComtradeConfigText::tr("a time multiplier above zero"), *multiplier);
    }
    if (config_.revision == 2013) {
        // The two lines are consumed but not interpreted, so that Read() does not report them as
        // lines after the configuration.
        for (int i = 0; i < 2; ++i) {
            const std::optional<QByteArrayView> line = lines_.Next();
            if (!line) {
                warnings_.Add(
                    ComtradeConfigText::tr("%1: no time code or leap-second line").arg(Here()));
                return;
            }
        }
    }
}

// The calls follow the order of the lines in the file and cannot be exchanged: each part starts
// where the one before stopped, and the revision and counts must be known before the channels.
ComtradeConfig ConfigReader::Read() {
    ReadIdentity();
    ReadCounts();
    for (qint64 i = 0; i < analogCount_; ++i) {
        ReadAnalog(static_cast<int>(i), static_cast<int>(std::min<qint64>(analogCount_, 1 << 30)));
    }
    for (qint64 i = 0; i < statusCount_; ++i) {
        ReadStatus(static_cast<int>(i), static_cast<int>(std::min<qint64>(statusCount_, 1 << 30)));
    }
    ReadRates();
    ReadTimes();
    ReadFormat();
    ReadTail();
    // Blank lines at the end pass silently; the first one with content gives a single warning and
    // ends the search.
    while (const std::optional<QByteArrayView> line = lines_.Next()) {
        if (!TrimBlanks(*line).isEmpty()) {
            warnings_.Add(
                ComtradeConfigText::tr("%1: lines after the configuration ignored").arg(Here()));
            break;
        }
    }
    // Asked last, when the cursor has gone as far as it will.
    if (lines_.Padded()) {
        warnings_.Add(ComtradeConfigText::tr("%1: end-of-file padding (0x1A) ignored").arg(file_));
    }
    return config_;
}

} // namespace

// The 8 bytes are the sample's number and timestamp, 4 each. Status bits are packed sixteen to a
// 2-byte word, rounded up: 4 analog and 17 status channels take 8 + 8 + 4 = 20 bytes in Binary,
// and 8 + 16 + 4 = 28 in Float32. The result has no meaning for Ascii.
qint64 ComtradeConfig::BinaryRecordSize() const {
    const qint64 width = format == DataFormat::Binary ? 2 : 4;
    return 8 + width * static_cast<qint64>(analog.size()) +
           2 * ((static_cast<qint64>(status.size()) + 15) / 16);
}

// The comparison heeds case, and of several channels with the same name the first is found. The
// result is an index into `analog`, not the number written in the file.
std::optional<int> ComtradeConfig::FindAnalog(const QString& name) const {
    const QString wanted = name.trimmed();
    for (size_t i = 0; i < analog.size(); ++i) {
        if (analog[i].name.trimmed() == wanted) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

ComtradeConfig ParseComtradeConfig(const QByteArray& bytes, const QString& fileName,
                                   ReadWarnings& warnings, qsizetype firstLine) {
    // The size is tested before any line is read, so an oversized input costs no parsing.
    if (bytes.size() > MaxConfigBytes) {
        ThrowUnreadable(
            ComtradeConfigText::tr("%1: a configuration of %2 bytes; at most %3 are read")
                .arg(fileName)
                .arg(bytes.size())
                .arg(MaxConfigBytes));
    }
    return ConfigReader(bytes, fileName, warnings, firstLine).Read();
}
