/*
 * Carries file names between the system's bytes and QString without losing a byte. PathFromNative
 * decodes what SequenceLength accepts and gives each other byte a lone surrogate; NativePath
 * undoes this, finding those surrogates with IsEscape. OpenNativeFile and NativePathExists go
 * through NativePath before they call the system. ShownPath goes one way only, for messages: its
 * text need not lead back to the file.
 */
#include "measurements/nativepath.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// False past the end too, so a sequence cut off by the end of the name is refused and callers need
// no length check.
bool InRange(QByteArrayView bytes, qsizetype i, unsigned low, unsigned high) {
    if (i >= bytes.size()) {
        return false;
    }
    const auto b = static_cast<unsigned char>(bytes[i]);
    return b >= low && b <= high;
}

// The length of the well-formed UTF-8 sequence that starts at `i`, or 0 (RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF).
int SequenceLength(QByteArrayView bytes, qsizetype i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const auto tail = [&](int from, int count) {
        for (int k = from; k < count; ++k) {
            if (!InRange(bytes, i + k, 0x80, 0xBF)) {
                return false;
            }
        }
        return true;
    };
    if (lead >= 0xC2 && lead <= 0xDF) {
        return tail(1, 2) ? 2 : 0;
    }
    // The second byte carries the limits: E0 9F BF would be an overlong U+07FF, ED A0 80 the
    // surrogate U+D800. Refusing surrogates keeps decoded text from looking like an escape.
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return InRange(bytes, i + 1, low, high) && tail(2, 3) ? 3 : 0;
    }
    // F0 8F BF BF would be an overlong U+FFFF, and F4 90 80 80 would be U+110000.
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return InRange(bytes, i + 1, low, high) && tail(2, 4) ? 4 : 0;
    }
    return 0;
}

// The low half of a surrogate pair can have an escape's value: U+1F480 is D83D DC80. Only the unit
// before it tells them apart.
bool IsEscape(QStringView path, qsizetype i) {
    const char16_t c = path[i].unicode();
    const bool paired = i > 0 && path[i - 1].isHighSurrogate();
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && !paired;
}

void AppendCode(QString& out, const char* form, char32_t c, int width) {
    out += QString::fromLatin1(form) +
           QStringLiteral("%1").arg(static_cast<uint>(c), width, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString PathFromNative(QByteArrayView bytes) {
    QString path;
    path.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            path += QChar(b);
            ++i;
            continue;
        }
        const int length = SequenceLength(bytes, i);
        if (length == 0) {
            path += QChar(static_cast<char16_t>(EscapeBase + b));
            ++i;
            continue;
        }
        path += QString::fromUtf8(bytes.sliced(i, length));
        i += length;
    }
    return path;
}

QByteArray NativePath(QStringView path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!IsEscape(path, i)) {
            continue;
        }
        // toUtf8 would replace a lone surrogate, so only the text between escapes goes through it;
        // the escape itself becomes its byte, U+DCE9 giving 0xE9.
        bytes += path.sliced(start, i - start).toUtf8();
        bytes += static_cast<char>(path[i].unicode() - EscapeBase);
        start = i + 1;
    }
    bytes += path.sliced(start).toUtf8();
    return bytes;
}

QString ShownPath(QStringView path) {
    QString out;
    out.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c.isHighSurrogate() && i + 1 < path.size() && path[i + 1].isLowSurrogate()) {
            out += c;
            out += path[++i];
            continue;
        }
        const char16_t u = c.unicode();
        if (IsEscape(path, i)) {
            AppendCode(out, "\\x", u - EscapeBase, 2);
        } else if (u == u'\n' || u == u'\t' || u == u'\r') {
            out += u == u'\n' ? QStringLiteral("\\n")
                              : (u == u'\t' ? QStringLiteral("\\t") : QStringLiteral("\\r"));
        } else if (u < 0x20 || u == 0x7F) {
            AppendCode(out, "\\x", u, 2);
        } else if ((u >= 0x80 && u <= 0x9F) || c.isSurrogate() ||
                   c.category() == QChar::Other_Format || u == 0x2028 || u == 0x2029) {
            // Invisible, or turning the text around (U+202E): by its number.
            AppendCode(out, "\\u", u, 4);
        } else {
            out += c;
        }
    }
    return out;
}

bool OpenNativeFile(QFile& file, const QString& path, QString& reason) {
    const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Once this succeeds the QFile closes the descriptor; when it fails, the descriptor is closed
    // by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool NativePathExists(const QString& path) {
    struct stat status {};
    return ::stat(NativePath(path).constData(), &status) == 0;
}

QString NativeFileName(const QString& path) {
    // Without a '/' lastIndexOf gives -1, so mid(0) returns the whole path; a path ending in '/'
    // gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
