#pragma once

#include "persistence/nativefile.h"
#include "sheet/errors.h"
#include "window/sheetimage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TFBazaXE;

// Copies the stored fields of the window into their lines of the image, and back. Copied into
// the image, the field lines count as written: they forget the bytes they were read with.
void FillMemoFromSheet(TFBazaXE& window);
void FillSheetFromMemo(TFBazaXE& window);
// With them go the sheet's settings, into their line and back (settingsline.h).

// The number of stored fields (field lines of the image).
inline constexpr int StoredFieldCount = 60;
// The texts of the stored fields, in the order of their lines.
QStringList StoredFieldTexts(const TFBazaXE& window);

// Pads an image too short to hold every stored field (one read from a short file) to the
// start-up number of lines, so that no field is dropped; a longer image is left as it is.
void EnsureStartLines(SheetImage& image);

// The text of a sheet file and back (line ends, byte-order marks, encodings). A line that no
// field wrote since it was read is written back with the very bytes it was read with, valid
// in the encoding or not; the fields' lines, and all line ends (CR LF), are written anew.
// The encoding is chosen once, from the whole image, so that reading the bytes gives back the
// text of every line written anew and the bytes of every line kept: the image's own, or marked
// UTF-8 where unmarked bytes would read otherwise (a field text at the start that looks like a
// mark; 8-bit text that is also valid UTF-8; a character the code page has no byte for).
// A text the file cannot hold (a line break; a lone surrogate outside UTF-16) throws
// SheetTextError naming its field.
SheetImage DecodeSheetImage(const QByteArray& bytes);
QByteArray EncodeSheetImage(const SheetImage& image);
TextEncoding EncodingToWrite(const SheetImage& image);

class SheetTextError : public QuenvarError {
public:
    using QuenvarError::QuenvarError;
};

// Whole files. Both throw QuenvarError naming the file and the reason; a failed write leaves
// the previous file whole. The limits hold for the file as a save writes it (CR LF line
// ends): a larger file is refused unread, a larger sheet is not saved, so that whatever is
// saved opens again. Opening takes at most about 5 times the file's size in memory, plus
// some 70 bytes a line (bench_open_memory); running out of memory is an error like any other.
inline constexpr qint64 MaxSheetFileSize = 16 * 1024 * 1024;
inline constexpr int MaxSheetLines = 100000;
// `stamp`, when given, gets what the file was as it was read; the write returns it.
SheetImage ReadSheetImage(const QString& path, FileStamp* stamp = nullptr);
FileStamp WriteSheetImage(const SheetImage& image, const QString& path);
