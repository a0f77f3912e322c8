#pragma once

#include <QByteArray>
#include <QString>

// Writes every file the program saves. The bytes go to a temporary file beside the target
// that replaces it only when the whole content is written and flushed to the disk; on any
// failure the old file stays byte for byte and QuenvarError names the file and the
// operating system's reason ("Cannot save "x.mc": No space left on device").
// - A target that exists but is no regular file (folder, device, pipe) is refused untouched.
// - A symbolic link is written through: the link stays, the file it names gets the bytes.
// - A writable file in a folder the user cannot write is written in place, keeping its
//   permissions; should that fail, its old bytes are written back.
void SaveBytes(const QString& path, const QByteArray& bytes);
