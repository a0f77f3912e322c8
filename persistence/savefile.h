#pragma once

#include "persistence/nativefile.h"
#include "sheet/errors.h"

#include <QByteArray>
#include <QString>

// Writes every file the program saves. The bytes go to a temporary file beside the target
// that replaces it only when the whole content is written and flushed to the disk; on any
// failure the old file stays byte for byte and QuenvarError names the file and the
// operating system's reason ("Cannot save "x.mc": No space left on device").
// - A target that exists but is no regular file (folder, device, pipe) is refused untouched.
// - A symbolic link is written through: the link stays, the file it names gets the bytes.
// - A file that exists keeps its permissions, and its owner and group where the user may give
//   them (root always; others their own groups).
// - A file in a folder the user cannot write cannot be replaced whole: a write in place
//   could leave it cut short by a full disk, a size limit or a kill. It is refused untouched
//   with FolderNotWritableError, so that the caller can offer to save elsewhere.
// - The path may hold any bytes (see NativePath).
// Returns the stamp of the file written.
FileStamp SaveBytes(const QString& path, const QByteArray& bytes);

// The one message of a file that cannot be saved: "Cannot save "x.mc": reason", the path as
// ShownPath writes it.
QuenvarError CannotSaveError(const QString& path, const QString& reason);

class FolderNotWritableError : public QuenvarError {
public:
    FolderNotWritableError(const QString& message, QString path)
        : QuenvarError(message), path_(std::move(path)) {}
    const QString& Path() const { return path_; }

private:
    QString path_;
};
