/*
 * Turns a description of a signal into the bytes of a COMTRADE record and writes them as a
 * .cfg/.dat pair or as one .cff. Value computes the signal, Raw scales it to the stored number,
 * and AsciiData or BinaryData lays those numbers out sample by sample. Config must state the
 * multiplier that Raw divided by, so both take it from Multiplier. Nothing is kept between calls,
 * so the same Record gives the same bytes.
 */
#pragma once

// Records written by the tests themselves, in every revision and data format, from signals
// the tests know exactly.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

namespace testrecord {

// The choice sets the layout of a sample: decimal text, 16-bit integers, 32-bit integers or 4-byte
// floats. Multiplier, FormatName and BinaryData each branch on it, so a new format needs all
// three.
enum class Format { Ascii, Binary, Binary32, Float32 };

// A harmonic of a test signal: order, RMS magnitude, angle in degrees (cosine reference,
// angle at t = 0).
struct Harmonic {
    int order;
    double rms;
    double degrees;
};

// The signal is described in primary units. The ratio of primary to secondary changes the written
// values only when ps is 'S'.
struct Channel {
    QString name = "Va";
    QString phase = "A";
    QString unit = "V";
    double dc = 0;
    std::vector<Harmonic> harmonics;
    double a = 0; // 0: chosen from the signal's range
    double b = 0;
    // Microseconds added to the sample's time: at 4000 samples a second, 250 shifts the channel by
    // one sample.
    double skewUs = 0;
    double primary = 1;
    double secondary = 1;
    char ps = 'P'; // the units a and b give
};

// The signal runs at 49.9 Hz while the configuration states 50, so a reader that trusts the stated
// line frequency gets other phasors than the test expects. The defaults last 2000 / 4000 = 0.5 s,
// which is 24.95 cycles and no whole number.
struct Record {
    int revision = 2013;
    Format format = Format::Ascii;
    double frequency = 49.9; // the signal's
    double lineFrequency = 50;
    double rate = 4000;
    long samples = 2000;
    std::vector<Channel> channels;
    int status = 2;
    double timeMultiplier = 1;
};

// The angle is added after the order has multiplied the time, so it is the harmonic's own angle
// and is not scaled by the order.
inline double Value(const Channel& c, double f, double t) {
    double v = c.dc;
    for (const Harmonic& h : c.harmonics) {
        v += std::sqrt(2.0) * h.rms *
             std::cos(2 * std::numbers::pi * h.order * f * t + h.degrees * std::numbers::pi / 180);
    }
    return v;
}

// An upper bound, not the true maximum: it adds the amplitudes as if every harmonic peaked at
// once. For the Va of FeederRecord it is 1.5 + 1.41421 * 250.7, about 356.04.
inline double Peak(const Channel& c) {
    double p = std::abs(c.dc);
    for (const Harmonic& h : c.harmonics) {
        p += std::sqrt(2.0) * h.rms;
    }
    return p;
}

// The multiplier that puts the signal's range into about 30000 counts.
inline double Multiplier(const Channel& c, Format format) {
    if (c.a != 0) {
        return c.a;
    }
    // 30000 stays within the 32767 of a 16-bit integer and 2e9 within the 2147483647 of a 32-bit
    // one. Va's bound of 356.04 gives a multiplier of about 0.01187.
    const double counts = format == Format::Binary32 ? 2e9 : 30000;
    // The floor keeps the multiplier above zero for a channel without any signal, where Raw would
    // otherwise divide 0 by 0.
    return std::max(Peak(c), 1e-9) / counts;
}

inline const char* FormatName(Format f) {
    switch (f) {
    case Format::Ascii:
        return "ASCII";
    case Format::Binary:
        return "BINARY";
    case Format::Binary32:
        return "BINARY32";
    case Format::Float32:
        return "FLOAT32";
    }
    return "";
}

// The channel's written value at sample n: raw = (value - b) / a, in the units of `ps`.
inline double Raw(const Record& r, const Channel& c, long n) {
    const double t = n / r.rate + c.skewUs * 1e-6;
    double v = Value(c, r.frequency, t); // primary units
    // With primary 100 and secondary 1, a signal of 230 is written as 2.3.
    if (c.ps == 'S') {
        v *= c.secondary / c.primary;
    }
    // Not rounded here: the integer formats round when they write, while Float32 keeps the
    // fraction.
    return (v - c.b) / Multiplier(c, r.format);
}

inline QByteArray Config(const Record& r) {
    QByteArray cfg;
    const auto line = [&cfg](const QString& text) { cfg += text.toUtf8() + "\r\n"; };
    line(r.revision == 1991 ? QString("Test station,Recorder 7")
                            : QString("Test station,Recorder 7,%1").arg(r.revision));
    line(QString("%1,%2A,%3D")
             .arg(r.channels.size() + r.status)
             .arg(r.channels.size())
             .arg(r.status));
    for (size_t i = 0; i < r.channels.size(); ++i) {
        const Channel& c = r.channels[i];
        // Seventeen significant digits bring a double back exactly, so a reader scales with the
        // very multiplier that Raw used.
        QString text = QString("%1,%2,%3,Feeder 1,%4,%5,%6,%7,-32767,32767")
                           .arg(i + 1)
                           .arg(c.name, c.phase, c.unit)
                           .arg(Multiplier(c, r.format), 0, 'g', 17)
                           .arg(c.b, 0, 'g', 17)
                           .arg(c.skewUs, 0, 'g', 17);
        if (r.revision != 1991) {
            text += QString(",%1,%2,%3")
                        .arg(c.primary, 0, 'g', 17)
                        .arg(c.secondary, 0, 'g', 17)
                        .arg(c.ps);
        }
        line(text);
    }
    for (int d = 0; d < r.status; ++d) {
        line(r.revision == 1991
                 ? QString("%1,Trip %2,0").arg(r.channels.size() + d + 1).arg(d + 1)
                 : QString("%1,Trip %2,,,0").arg(r.channels.size() + d + 1).arg(d + 1));
    }
    line(QString::number(r.lineFrequency, 'g', 17));
    line("1");
    // The second number is that of the last sample, which equals the count because the data
    // writers number samples from 1.
    line(QString("%1,%2").arg(r.rate, 0, 'g', 17).arg(r.samples));
    // Both are 4 January 2027: the 1991 revision puts the month first, the later ones the day.
    const QString date = r.revision == 1991 ? "01/04/27" : "04/01/2027";
    line(date + ",10:00:00.000000");
    line(date + ",10:00:00.100000");
    line(FormatName(r.format));
    if (r.revision != 1991) {
        line(QString::number(r.timeMultiplier, 'g', 17));
    }
    if (r.revision == 2013) {
        line("+1h,+1h");
        line("0,0");
    }
    return cfg;
}

// Microseconds divided by the multiplier the reader will apply. Sample 3 at 4000 a second is at
// 750, written as 75 when the multiplier is 10.
inline long Timestamp(const Record& r, long n) {
    return std::lround(n * 1e6 / r.rate / r.timeMultiplier);
}

inline QByteArray AsciiData(const Record& r) {
    QByteArray dat;
    for (long n = 0; n < r.samples; ++n) {
        dat += QByteArray::number(qlonglong(n + 1)) + ',' +
               QByteArray::number(qlonglong(Timestamp(r, n)));
        for (const Channel& c : r.channels) {
            dat += ',' + QByteArray::number(qlonglong(std::llround(Raw(r, c, n))));
        }
        for (int d = 0; d < r.status; ++d) {
            // Status channel d is 1 in one sample of seven, starting at sample index d.
            dat += (n % 7 == d) ? ",1" : ",0";
        }
        dat += "\r\n";
    }
    return dat;
}

// The type named at the call sets how many bytes are written, and they are copied in the order the
// host holds them.
template <typename T> void Append(QByteArray& bytes, T value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof value);
}

// Each sample is its number, its time, the analog values and then the status words. A FeederRecord
// in Binary takes 4 + 4 + 2 * 2 + 2 = 14 bytes a sample, 28000 in all.
inline QByteArray BinaryData(const Record& r) {
    QByteArray dat;
    for (long n = 0; n < r.samples; ++n) {
        Append<quint32>(dat, quint32(n + 1));
        Append<quint32>(dat, quint32(Timestamp(r, n)));
        for (const Channel& c : r.channels) {
            const double raw = Raw(r, c, n);
            switch (r.format) {
            case Format::Binary:
                Append<qint16>(dat, qint16(std::lround(raw)));
                break;
            case Format::Binary32:
                Append<qint32>(dat, qint32(std::lround(raw)));
                break;
            case Format::Float32:
                Append<float>(dat, float(raw));
                break;
            case Format::Ascii:
                break;
            }
        }
        // Sixteen status channels share a word, rounded up: 2 need one word, 17 need two, none
        // need none.
        for (int w = 0; w < (r.status + 15) / 16; ++w) {
            Append<quint16>(dat, quint16(n % 3));
        }
    }
    return dat;
}

inline QByteArray Data(const Record& r) {
    return r.format == Format::Ascii ? AsciiData(r) : BinaryData(r);
}

inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

// base.cfg and base.dat in `dir`; the .cfg's path.
inline QString WritePair(const QDir& dir, const QString& base, const Record& r) {
    Write(dir.filePath(base + ".dat"), Data(r));
    Write(dir.filePath(base + ".cfg"), Config(r));
    return dir.filePath(base + ".cfg");
}

// The single file of 2013: base.cff.
inline QString WriteCff(const QDir& dir, const QString& base, const Record& r) {
    // Built before the headings, because the binary heading states its size in bytes.
    const QByteArray data = Data(r);
    QByteArray cff = "--- file type: CFG ---\r\n" + Config(r);
    cff += "--- file type: INF ---\r\n--- file type: HDR ---\r\nwritten by a test\r\n";
    cff += r.format == Format::Ascii
               ? QByteArray("--- file type: DAT ASCII ---\r\n")
               : "--- file type: DAT BINARY: " + QByteArray::number(data.size()) + " ---\r\n";
    cff += data;
    Write(dir.filePath(base + ".cff"), cff);
    return dir.filePath(base + ".cff");
}

// Two channels, a voltage and a current of one feeder, with harmonics 3, 5 and 7.
inline Record FeederRecord(int revision, Format format) {
    Record r;
    r.revision = revision;
    r.format = format;
    Channel va;
    va.dc = 1.5;
    va.harmonics = {{1, 230, 10}, {3, 6.9, -40}, {5, 11.5, 75}, {7, 2.3, 160}};
    Channel ia;
    ia.name = "Ia";
    ia.unit = "A";
    ia.harmonics = {{1, 50, -20}, {3, 10, 30}, {5, 4, -110}, {7, 1.5, 5}};
    r.channels = {va, ia};
    return r;
}

// Va beside a neutral current of third and ninth harmonics, larger in its units than Va is:
// the neutral alone cannot tell the frequency.
inline Record NeutralRecord(Format format) {
    Record r = FeederRecord(2013, format);
    Channel neutral;
    neutral.name = "In";
    neutral.phase = "N";
    neutral.unit = "A";
    neutral.harmonics = {{3, 400, 20}, {9, 12, -60}};
    // The list copies Va before the assignment replaces the vector it comes from.
    r.channels = {r.channels[0], neutral};
    return r;
}

} // namespace testrecord
