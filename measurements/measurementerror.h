#pragma once

#include "sheet/errors.h"

#include <QString>
#include <QStringList>

// A record or table that cannot be read, or an analysis that cannot be done on it. Readers
// name the file and the line or byte where they stopped and what they expected there; nothing
// is changed by a failed read.
class MeasurementError : public QuenvarError {
public:
    enum class Kind {
        Unreadable, // the file is missing, cannot be opened, or is not what its format says
        Refused,    // the record was read, but the analysis asked of it cannot be done on it
    };
    MeasurementError(Kind kind, const QString& message) : QuenvarError(message), kind_(kind) {}
    Kind Why() const { return kind_; }

private:
    Kind kind_;
};

// Where a reader stands in a file, for its messages: "feeder.cfg, line 4" or
// "feeder.dat, byte 1032".
QString LinePlace(const QString& file, qsizetype line);
QString BytePlace(const QString& file, qint64 offset);

// "PLACE: expected WHAT, found "TEXT"": the text quoted as every message quotes one.
[[noreturn]] void ThrowUnreadable(const QString& place, const QString& expected,
                                  const QByteArray& found);
[[noreturn]] void ThrowUnreadable(const QString& message);
[[noreturn]] void ThrowRefused(const QString& message);

// What a reader read otherwise than it was written, said once per kind of deviation.
struct ReadWarnings {
    QStringList lines;
    void Add(const QString& text) {
        if (!lines.contains(text)) {
            lines << text;
        }
    }
};
