#pragma once

#include "measurements/nativepath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <sys/types.h>

// `path` made absolute against the working folder, with "." and ".." taken out by name.
QString AbsolutePath(const QString& path);
// A name a file dialog gave: the dialog reads names as UTF-8 and shows other bytes as U+FFFD,
// so a name of such bytes comes back as one that does not exist. Then the file of the folder
// whose name reads as the one given, when exactly one does; otherwise `path` as it is.
QString ChosenPath(const QString& path);

// Whether something, of any kind, is at `path` (a symbolic link counts as what it names).
bool PathExists(const QString& path);
// The path a write to `path` lands on: symbolic links followed to their end, also a link
// whose file does not exist yet (the write creates it).
QByteArray WriteTarget(const QByteArray& native);
// Whether two paths name one file: by device and inode where it exists, otherwise by the
// canonical folder and the name of what a write would create.
bool SameFile(const QString& a, const QString& b);

// What a sheet file was when it was opened or saved: which file (device and inode; none for a
// file known from its content alone), how many names it has, and its content.
struct FileStamp {
    bool identified = false;
    dev_t device = 0;
    ino_t inode = 0;
    nlink_t links = 1;
    QByteArray digest; // SHA-256 of the bytes
};
QByteArray ContentDigest(QByteArrayView bytes);
// The stamp of what is at `path` now; none when nothing is there, or no regular file is.
std::optional<FileStamp> StampOf(const QString& path);

// Opens `path` for reading without waiting (a pipe would wait for a writer) and only when it
// is a regular file: a terminal, a pipe or a device may never end. Returns the descriptor, or
// -1 with the reason (translated) in `reason`; `status` gets the file's status.
int OpenRegularFile(const QString& path, struct stat& status, QString& reason);
// Reads up to `limit` bytes of the regular file at `path`; none (with the reason) when it is
// no regular file or cannot be read.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit,
                                          QString* reason = nullptr);
