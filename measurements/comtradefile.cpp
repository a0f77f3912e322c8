/*
 * Finds and opens the files of a COMTRADE record and hands their bytes to the parsers. A .cff file
 * holds configuration and data in one; any other path is taken as the configuration, with its data
 * in a .dat file beside it. ReadRecord picks the way: FileBytes supplies the bytes, SplitCff or
 * DataPath finds the data, and the configuration is parsed before the samples, since it says how
 * to read them. A null channel list means the configuration only, an empty one all channels.
 */
#include "measurements/comtrade.h"
#include "measurements/fieldtext.h"
#include "measurements/nativepath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <numeric>

namespace {

// The messages of this file, for translation.
class ComtradeFileText {
    Q_DECLARE_TR_FUNCTIONS(ComtradeFileText)
};

// A file's bytes: mapped where the system can, so that a long record costs no copy.
class FileBytes {
public:
    // A negative limit means none. The pointer from Data() refers to the mapping or to copy_, so
    // it is good only while this object lives.
    FileBytes(const QString& path, const QString& name, qint64 limit = -1,
              const ReadProgress* progress = nullptr)
    {
        QString reason;
        if (!OpenNativeFile(file_, path, reason)) {
            ThrowUnreadable(ComtradeFileText::tr("%1: cannot be read: %2").arg(name, reason));
        }
        if (file_.isSequential()) {
            ReadStream(name, limit, progress); // a pipe: it has no size to map
            return;
        }
        if (limit >= 0 && file_.size() > limit) {
            ThrowUnreadable(
                ComtradeFileText::tr("%1: a configuration of %2 bytes; at most %3 are read")
                    .arg(name)
                    .arg(file_.size())
                    .arg(limit));
        }
        size_ = file_.size();
        if (size_ > 0) {
            data_ = reinterpret_cast<const char*>(file_.map(0, size_));
            if (!data_) {
                // Where mapping fails the file is read into memory instead. A length other than
                // the size asked for is an error, so a short read does not pass as a shorter
                // record.
                copy_ = file_.readAll();
                if (copy_.size() != size_) {
                    ThrowUnreadable(ComtradeFileText::tr("%1: cannot be read: %2")
                                        .arg(name, file_.errorString()));
                }
                data_ = copy_.constData();
            }
        }
    }
    const char* Data() const { return data_ ? data_ : ""; }
    qint64 Size() const { return size_; }
    QByteArray Bytes() const { return QByteArray(Data(), size_); }

private:
    // A pipe's length is known only at its end, so the limit is checked as the bytes arrive, and
    // at most one chunk of 1 MiB beyond it is held before the throw. A stop is noticed between
    // chunks.
    void ReadStream(const QString& name, qint64 limit, const ReadProgress* progress) {
        constexpr qint64 Chunk = 1 << 20;
        while (true) {
            if (progress && progress->cancelled.load()) {
                throw ReadCancelled();
            }
            const QByteArray chunk = file_.read(Chunk);
            if (chunk.isEmpty()) {
                // An empty chunk means either the end or a failure; error() tells them apart.
                if (file_.error() != QFileDevice::NoError) {
                    ThrowUnreadable(ComtradeFileText::tr("%1: cannot be read: %2")
                                        .arg(name, file_.errorString()));
                }
                break;
            }
            copy_ += chunk;
            if (limit >= 0 && copy_.size() > limit) {
                ThrowUnreadable(
                    ComtradeFileText::tr("%1: a configuration of %2 bytes; at most %3 are read")
                        .arg(name)
                        .arg(copy_.size())
                        .arg(limit));
            }
        }
        size_ = copy_.size();
        data_ = copy_.constData();
    }

    QFile file_;
    QByteArray copy_;
    const char* data_ = nullptr;
    qint64 size_ = 0;
};

// The .dat beside a .cfg, found by the path's own characters: a name of any bytes keeps them.
QString DataPath(const QString& cfgPath) {
    const qsizetype dot = cfgPath.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name starts no suffix: in dir.old/rec the last dot comes before the last
    // slash, so the whole path stays the base.
    const bool hasSuffix = dot > cfgPath.lastIndexOf(QLatin1Char('/'));
    const QString base = hasSuffix ? cfgPath.left(dot) : cfgPath;
    const QString suffix = hasSuffix ? cfgPath.mid(dot + 1) : QString();
    const QString upper = suffix.isUpper() && !suffix.isEmpty() ? "DAT" : "dat";
    // The case of the suffix decides what is tried first: REC.CFG looks for REC.DAT, then REC.dat.
    // When neither exists the first choice is still returned, for ReadRecord to name in its
    // message.
    for (const QString& ending : {upper, QStringLiteral("dat"), QStringLiteral("DAT")}) {
        const QString path = base + '.' + ending;
        if (NativePathExists(path)) {
            return path;
        }
    }
    return base + '.' + upper;
}

// The parts of a single-file record (.cff): its lines "--- file type: CFG ---" and the like.
struct CffParts {
    QByteArrayView config;
    qsizetype configLine = 1;
    QByteArrayView data;
    qsizetype dataLine = 1;
    qint64 dataByte = 0;
    bool binaryData = false;
};

// Walks the lines once, up to the DAT heading; the CFG heading must come before it. The views in
// the result point into bytes, which must outlive them. Line numbers and dataByte count from the
// start of the whole file, so that the parsers' messages give places in it.
CffParts SplitCff(QByteArrayView bytes, const QString& name) {
    static const QRegularExpression heading(
        QStringLiteral("^\\s*-+\\s*file\\s+type\\s*:\\s*([A-Za-z]+)(\\s+([A-Za-z0-9]+))?"
                       "(\\s*:\\s*(\\d+))?\\s*-*\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    CffParts parts;
    qsizetype pos = 0;
    qsizetype line = 1;
    qsizetype configStart = -1;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView text = bytes.sliced(pos, (end < 0 ? bytes.size() : end) - pos);
        // The cheap test spares ordinary lines the conversion and the expression. In "--- file
        // type: DAT BINARY: 1200 ---" captures 1, 3 and 5 are DAT, BINARY and 1200.
        const QRegularExpressionMatch match = text.startsWith("---")
                                                  ? heading.match(QString::fromLatin1(text))
                                                  : QRegularExpressionMatch();
        if (match.hasMatch()) {
            const QString type = match.captured(1).toUpper();
            // Whatever heading comes next ends the configuration.
            if (configStart >= 0 && parts.config.isEmpty()) {
                parts.config = bytes.sliced(configStart, pos - configStart);
            }
            if (type == "CFG") {
                configStart = next;
                parts.configLine = line + 1;
            } else if (type == "DAT") {
                // A DAT heading that names no format counts as binary here. This only decides
                // whether its byte count is used; the samples are read by the format in the
                // configuration.
                parts.binaryData = match.captured(3).toUpper() != "ASCII";
                parts.dataLine = line + 1;
                parts.dataByte = next;
                qint64 length = bytes.size() - next;
                if (parts.binaryData && !match.captured(5).isEmpty()) {
                    length = match.captured(5).toLongLong();
                    if (length > bytes.size() - next) {
                        ThrowUnreadable(BytePlace(name, bytes.size()),
                                        ComtradeFileText::tr("%1 bytes of binary data").arg(length),
                                        ComtradeFileText::tr("the end after %1")
                                            .arg(bytes.size() - next)
                                            .toUtf8());
                    }
                }
                parts.data = bytes.sliced(next, length);
                // Data bytes could look like a heading, so the search stops here.
                break;
            }
        }
        pos = next;
        ++line;
    }
    if (configStart < 0) {
        ThrowUnreadable(LinePlace(name, 1),
                        ComtradeFileText::tr("a line \"--- file type: CFG ---\""),
                        bytes.first(std::min<qsizetype>(bytes.size(), 40)).toByteArray());
    }
    // Data starts after its heading, so 0 can only mean that none was found.
    if (parts.dataByte == 0) {
        ThrowUnreadable(LinePlace(name, line),
                        ComtradeFileText::tr("a line \"--- file type: DAT ASCII ---\" or "
                                             "\"--- file type: DAT BINARY: bytes ---\""),
                        {});
    }
    return parts;
}

std::vector<int> AllChannels(const ComtradeConfig& config) {
    std::vector<int> all(config.analog.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

bool IsCff(const QString& path) {
    return QFileInfo(path).suffix().compare("cff", Qt::CaseInsensitive) == 0;
}

// With null channels the samples are left unparsed, though SplitCff still demands a DAT heading.
void ReadCff(QByteArrayView bytes, ComtradeRecord& record, const std::vector<int>* channels,
             bool secondary, ReadProgress* progress = nullptr,
             const std::optional<SampleRange>& range = std::nullopt) {
    const CffParts parts = SplitCff(bytes, record.fileName);
    record.config = ParseComtradeConfig(parts.config.toByteArray(), record.fileName,
                                        record.warnings, parts.configLine);
    if (channels) {
        record.samples =
            ParseComtradeData(record.config, parts.data.data(), parts.data.size(),
                              channels->empty() ? AllChannels(record.config) : *channels, secondary,
                              record.fileName, record.warnings, parts.dataLine, parts.dataByte,
                              progress, range);
    }
}

ComtradeRecord ReadRecord(const QString& path, const std::vector<int>* channels, bool secondary,
                          ReadProgress* progress, const std::optional<SampleRange>& range) {
    ComtradeRecord record;
    record.fileName = ShownPath(NativeFileName(path));
    if (IsCff(path)) {
        // No limit here, as the samples are in the same file; a separate configuration is held to
        // MaxConfigBytes.
        const FileBytes file(path, record.fileName, -1, progress);
        ReadCff(QByteArrayView(file.Data(), file.Size()), record, channels, secondary, progress,
                range);
        return record;
    }
    const FileBytes config(path, record.fileName, MaxConfigBytes, progress);
    record.config = ParseComtradeConfig(config.Bytes(), record.fileName, record.warnings);
    if (channels) {
        const QString dataPath = DataPath(path);
        const QString dataName = ShownPath(NativeFileName(dataPath));
        // DataPath returns a path even when it finds nothing, so existence is asked again before
        // opening.
        if (!NativePathExists(dataPath)) {
            ThrowUnreadable(ComtradeFileText::tr("%1: the data file beside %2 is missing")
                                .arg(dataName, record.fileName));
        }
        const FileBytes data(dataPath, dataName, -1, progress);
        record.samples =
            ParseComtradeData(record.config, data.Data(), data.Size(),
                              channels->empty() ? AllChannels(record.config) : *channels, secondary,
                              dataName, record.warnings, 1, 0, progress, range);
    }
    return record;
}

} // namespace

// The null channel list stops ReadRecord before the samples: a .cfg can be read without its .dat.
ComtradeRecord ReadComtradeConfig(const QString& path) {
    return ReadRecord(path, nullptr, false, nullptr, std::nullopt);
}

ComtradeRecord ReadComtradeRecord(const QString& path, const std::vector<int>& channels,
                                  bool secondary, ReadProgress* progress,
                                  const std::optional<SampleRange>& range) {
    return ReadRecord(path, &channels, secondary, progress, range);
}

// For bytes already in memory: the empty list asks for all channels, in primary units, without
// progress or range.
ComtradeRecord ParseComtradeSingleFile(QByteArrayView bytes, const QString& fileName) {
    ComtradeRecord record;
    record.fileName = fileName;
    const std::vector<int> all;
    ReadCff(bytes, record, &all, false);
    return record;
}
