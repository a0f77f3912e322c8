#include "persistence/savefile.h"

#include "sheet/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

QuenvarError SaveError(const QString& path, const QString& reason) {
    return QuenvarError(QCoreApplication::translate("SaveFile", "Cannot save \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes, flushes and commits; returns the reason of a failure. The QSaveFile is gone when
// this returns, so nothing it still buffers can reach the file afterwards.
std::optional<QString> WriteAndCommit(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Never in place: a write that fails part way would leave the file cut short.
    file.setDirectWriteFallback(false);
    // Unbuffered: every write reaches the file at once and reports its own failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // QSaveFile may give "Unknown error" here; the system's own reason is clearer.
        const QString reason = errno != 0 ? SystemReason(errno) : file.errorString();
        file.cancelWriting();
        return reason;
    }
    // A full disk on some file systems shows only here; Qt 6.4 would rename the temporary
    // file even then, so the sync is checked before the commit.
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        const QString reason = SystemReason(errno);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

// Whether the folder that would hold the temporary file of an existing target cannot be
// written: then the target can only be written in place, which is not done.
bool FolderIsNotWritable(const QFileInfo& target) {
    if (!target.exists()) {
        return false;
    }
    const QString folder = QFileInfo(target.canonicalFilePath()).absolutePath();
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0;
}

} // namespace

void SaveBytes(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    // Asked before anything is opened: opening a pipe would wait for a reader.
    if (target.exists() && !target.isFile()) {
        throw SaveError(path,
                        target.isDir()
                            ? QCoreApplication::translate("SaveFile", "It is a folder, not a file.")
                            : QCoreApplication::translate("SaveFile", "It is not a regular file."));
    }
    if (const std::optional<QString> reason = WriteAndCommit(path, bytes)) {
        if (FolderIsNotWritable(target)) {
            throw FolderNotWritableError(
                SaveError(path, QCoreApplication::translate(
                                    "SaveFile", "Its folder is read-only, so it cannot be "
                                                "replaced safely."))
                    .Message(),
                path);
        }
        throw SaveError(path, *reason);
    }
}
