#include "persistence/savefile.h"

#include "sheet/errors.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

QuenvarError CannotSaveError(const QString& path, const QString& reason) {
    return QuenvarError(QCoreApplication::translate("SaveFile", "Cannot save \"%1\": %2")
                            .arg(ShownPath(path), reason));
}

namespace {

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray FolderOf(const QByteArray& native) {
    const qsizetype slash = native.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : native.left(slash == 0 ? 1 : slash);
}

// A new file beside `target`, created with the mode of a new file (0666 less the umask, and a
// default ACL of the folder); -1 with errno set when none can be made.
int CreateTemporary(const QByteArray& target, QByteArray& name) {
    const QByteArray folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.quenvar-" +
               QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The old file's owner, group and permissions for the new one. Owner first: a change of owner
// clears the set-user-ID bits that the mode then sets again. What the user may not give is left
// as it is: the file then belongs to whoever saved it.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    (void)::fchmod(fd, old.st_mode & 07777);
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            if (wrote == 0) {
                errno = EIO;
            }
            return false;
        }
        done += wrote;
    }
    return true;
}

// Writes, flushes and closes the temporary file `fd`; the reason of a failure.
std::optional<QString> FillTemporary(int fd, const QByteArray& bytes, struct stat& written) {
    // A full disk on some file systems shows only at the sync.
    if (!WriteAll(fd, bytes) || (::fsync(fd) != 0 && errno != EINVAL) ||
        ::fstat(fd, &written) != 0) {
        const int error = errno;
        ::close(fd);
        return SystemReason(error);
    }
    // A network file system may report a failed write at the close only.
    if (::close(fd) != 0) {
        return SystemReason(errno);
    }
    return std::nullopt;
}

} // namespace

FileStamp SaveBytes(const QString& path, const QByteArray& bytes) {
    const QByteArray target = WriteTarget(NativePath(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    // Asked before anything is opened: opening a pipe would wait for a reader.
    if (exists && !S_ISREG(old.st_mode)) {
        throw CannotSaveError(
            path, S_ISDIR(old.st_mode)
                      ? QCoreApplication::translate("SaveFile", "It is a folder, not a file.")
                      : QCoreApplication::translate("SaveFile", "It is not a regular file."));
    }
    QByteArray temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        const int error = errno;
        // Never in place: a write that fails part way would leave the file cut short.
        if (exists && ::access(FolderOf(target).constData(), W_OK | X_OK) != 0) {
            throw FolderNotWritableError(
                CannotSaveError(path, QCoreApplication::translate(
                                          "SaveFile", "Its folder is read-only, so it cannot be "
                                                      "replaced safely."))
                    .Message(),
                path);
        }
        throw CannotSaveError(path, SystemReason(error));
    }
    if (exists) {
        KeepOwnerAndMode(fd, old);
    }
    struct stat written {};
    std::optional<QString> reason = FillTemporary(fd, bytes, written);
    if (!reason && ::rename(temporary.constData(), target.constData()) != 0) {
        reason = SystemReason(errno);
    }
    if (reason) {
        ::unlink(temporary.constData());
        throw CannotSaveError(path, *reason);
    }
    return {true, written.st_dev, written.st_ino, 1, ContentDigest(bytes)};
}
