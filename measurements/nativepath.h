#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names are bytes, and not every name is UTF-8. Qt reads a name as UTF-8 and turns any
// other byte into U+FFFD, after which the file cannot be found again. A path here holds each
// byte that is no part of valid UTF-8 as the lone surrogate U+DC00 + byte (bytes 0x80 to
// 0xFF: U+DC80 to U+DCFF), which valid UTF-8 never decodes to; every file operation of the
// program turns the path back into its very bytes with NativePath.
QString PathFromNative(QByteArrayView bytes);
QByteArray NativePath(QStringView path);
// The path as a message shows it: every character as it is, except what would hide its true
// name: bytes that are no UTF-8 as \xE9, control characters as \n, \t, \x01.
QString ShownPath(QStringView path);

class QFile;
// `file` opened for reading by its path's very bytes (NativePath): QFile would open the name
// as UTF-8 only. False, with the system's reason in `reason`, when it cannot be.
bool OpenNativeFile(QFile& file, const QString& path, QString& reason);
// Whether anything is at `path`, by its very bytes.
bool NativePathExists(const QString& path);
// The last part of `path` (after its last '/'), every character kept.
QString NativeFileName(const QString& path);
