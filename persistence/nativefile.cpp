/*
 * Turns the program's path strings into native byte names for the system calls, and answers from
 * them which file a path means and what it holds. WriteTarget follows links by hand so that a file
 * yet to be created still has a definite place; SameFile builds on it here, as SaveBytes does when
 * saving. Reads go through OpenRegularFile, which checks the kind of file, and then ReadUpTo,
 * which caps the size. StampOf joins both with ContentDigest into the record by which a later
 * change on disk can be noticed.
 */
#include "persistence/nativefile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation.
QString Translated(const char* text) {
    return QCoreApplication::translate("SheetFile", text);
}

} // namespace

QString AbsolutePath(const QString& path) {
    if (path.isEmpty() || path.startsWith(QLatin1Char('/'))) {
        return QDir::cleanPath(path);
    }
    // getcwd fails when the folder is gone or its name does not fit; the path then stays relative
    // and is only cleaned.
    QByteArray folder(PATH_MAX, '\0');
    if (::getcwd(folder.data(), folder.size()) == nullptr) {
        return QDir::cleanPath(path);
    }
    folder.truncate(static_cast<qsizetype>(std::strlen(folder.constData())));
    return QDir::cleanPath(PathFromNative(folder) + QLatin1Char('/') + path);
}

bool PathExists(const QString& path) {
    // stat follows links, so a dangling link counts as missing, and so does a path whose folder
    // may not be searched.
    struct stat status {};
    return ::stat(NativePath(path).constData(), &status) == 0;
}

QString ChosenPath(const QString& path) {
    if (path.isEmpty() || PathExists(path) || !path.contains(QChar(0xFFFD))) {
        return path;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Parent folders may hold unreadable bytes too, so they are resolved first, from the root
    // down. For a name directly under the root, the part before the slash is empty and comes back
    // empty: "/" is opened instead, and the result is still "/" plus the name.
    const QString folder = slash < 0 ? QStringLiteral(".") : ChosenPath(path.left(slash));
    const QString name = path.mid(slash + 1);
    DIR* dir = ::opendir(NativePath(folder.isEmpty() ? QStringLiteral("/") : folder).constData());
    if (dir == nullptr) {
        return path;
    }
    QString found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView bytes(entry->d_name);
        // Decoding loses the bad bytes, so different names on disk can read alike. Hence the
        // count: with two matches, nothing tells which one was chosen.
        if (QString::fromUtf8(bytes) == name) {
            found = PathFromNative(bytes);
            ++matches;
        }
    }
    ::closedir(dir);
    if (matches != 1) {
        return path;
    }
    return slash < 0 ? found : folder + QLatin1Char('/') + found;
}

QByteArray WriteTarget(const QByteArray& native) {
    QByteArray current = native;
    // As many links as the system follows itself; past that the write fails with ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        // A failed lstat ends the walk as well: a name that does not exist yet is itself the place
        // to write.
        if (::lstat(current.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        QByteArray link(PATH_MAX, '\0');
        const ssize_t size = ::readlink(current.constData(), link.data(), link.size());
        // readlink cuts a long target without an error, so a result that fills the buffer may be
        // incomplete and is not followed.
        if (size < 0 || size >= link.size()) {
            return current;
        }
        link.truncate(size);
        if (link.startsWith('/')) {
            current = link;
        } else {
            // A relative target counts from the link's own folder: "/a/b" pointing to "../c"
            // becomes "/a/../c". The ".." stays for the system to resolve, since "/a" may itself
            // be a link.
            const qsizetype slash = current.lastIndexOf('/');
            current = slash < 0 ? link : current.left(slash + 1) + link;
        }
    }
    return current;
}

namespace {

// The canonical folder of `native` and its last name: one spelling for every path to a file
// that does not exist yet. Empty when the folder does not exist either.
QByteArray CanonicalName(const QByteArray& native) {
    const qsizetype slash = native.lastIndexOf('/');
    // "/x" gives the folder "/", and a bare "x" gives ".".
    const QByteArray folder = slash < 0 ? QByteArray(".") : native.left(slash == 0 ? 1 : slash);
    char resolved[PATH_MAX];
    if (::realpath(folder.constData(), resolved) == nullptr) {
        return {};
    }
    return QByteArray(resolved) + '/' + native.mid(slash + 1);
}

} // namespace

bool SameFile(const QString& a, const QString& b) {
    const QByteArray first = WriteTarget(NativePath(a));
    const QByteArray second = WriteTarget(NativePath(b));
    struct stat one {};
    struct stat two {};
    const bool firstExists = ::stat(first.constData(), &one) == 0;
    const bool secondExists = ::stat(second.constData(), &two) == 0;
    if (firstExists || secondExists) {
        return firstExists && secondExists && one.st_dev == two.st_dev && one.st_ino == two.st_ino;
    }
    // Without the empty check, two paths in different missing folders would compare equal.
    const QByteArray name = CanonicalName(first);
    return !name.isEmpty() && name == CanonicalName(second);
}

QByteArray ContentDigest(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

int OpenRegularFile(const QString& path, struct stat& status, QString& reason) {
    const int fd =
        ::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    // Asked of the open descriptor, not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode)
                     ? Translated(QT_TRANSLATE_NOOP("SheetFile", "It is a folder, not a file."))
                     : Translated(QT_TRANSLATE_NOOP("SheetFile", "It is not a regular file."));
        ::close(fd);
        return -1;
    }
    return fd;
}

namespace {

// Reads up to `limit` bytes from `fd`; none when a read fails.
std::optional<QByteArray> ReadUpTo(int fd, qint64 limit, QString* reason) {
    QByteArray bytes;
    constexpr qint64 Chunk = 64 * 1024;
    while (bytes.size() < limit) {
        const qsizetype at = bytes.size();
        // Grows by a chunk, but never past the limit: for 100,000 bytes, 65,536 and then 34,464. A
        // longer file is cut at the limit with no sign of it in the result.
        bytes.resize(at + std::min(Chunk, limit - at));
        const ssize_t got = ::read(fd, bytes.data() + at, bytes.size() - at);
        if (got < 0 && errno == EINTR) {
            // Drops the space just added; otherwise the next round would start after bytes that
            // were never read.
            bytes.resize(at);
            continue;
        }
        if (got < 0) {
            if (reason != nullptr) {
                *reason = QString::fromLocal8Bit(std::strerror(errno));
            }
            return std::nullopt;
        }
        bytes.resize(at + got);
        if (got == 0) {
            break;
        }
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit, QString* reason) {
    struct stat status {};
    QString why;
    const int fd = OpenRegularFile(path, status, why);
    if (fd < 0) {
        if (reason != nullptr) {
            *reason = why;
        }
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = ReadUpTo(fd, limit, reason);
    ::close(fd);
    return bytes;
}

std::optional<FileStamp> StampOf(const QString& path) {
    struct stat status {};
    QString reason;
    const int fd = OpenRegularFile(path, status, reason);
    if (fd < 0) {
        return std::nullopt;
    }
    // Past the largest sheet (16 MiB) by a byte: a file that grew beyond it differs from any
    // sheet opened or saved.
    constexpr qint64 Limit = 16 * 1024 * 1024 + 1;
    const std::optional<QByteArray> bytes = ReadUpTo(fd, Limit, nullptr);
    ::close(fd);
    FileStamp stamp{true, status.st_dev, status.st_ino, status.st_nlink, {}};
    // The marker is shorter than the 32 bytes of a SHA-256 digest, so it matches no real content.
    // A file that opens but cannot be read thus still gets a stamp, while one that cannot be
    // opened gets none.
    stamp.digest = bytes ? ContentDigest(*bytes) : QByteArray("unreadable");
    return stamp;
}
