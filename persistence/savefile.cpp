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
    file.setDirectWriteFallback(true);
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

// The old content of a file that will be written in place, to put back after a failure.
std::optional<QByteArray> OldContentIfInPlace(const QFileInfo& target) {
    if (!target.exists()) {
        return std::nullopt;
    }
    const QFileInfo real(target.canonicalFilePath());
    if (QFileInfo(real.absolutePath()).isWritable()) {
        return std::nullopt;
    }
    QFile file(real.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt; // QSaveFile reports what is wrong with it
    }
    return file.readAll();
}

void PutBack(const QString& path, const QByteArray& old) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        file.write(old);
    }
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
    const std::optional<QByteArray> old = OldContentIfInPlace(target);
    if (const std::optional<QString> reason = WriteAndCommit(path, bytes)) {
        if (old) {
            PutBack(path, *old);
        }
        throw SaveError(path, *reason);
    }
}
