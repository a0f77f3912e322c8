#pragma once

#include "window/sheetimage.h"

#include <QByteArray>
#include <QString>

class TFBazaXE;

// Copies the stored fields of the window into their lines of the image, and back.
void FillMemoFromSheet(TFBazaXE& window);
void FillSheetFromMemo(TFBazaXE& window);

// The text of a sheet file and back (line ends, byte-order marks, encodings).
SheetImage DecodeSheetImage(const QByteArray& bytes);
QByteArray EncodeSheetImage(const SheetImage& image);

// Whole files. Both throw QuenvarError naming the file and the reason; a failed write leaves
// the previous file whole.
SheetImage ReadSheetImage(const QString& path);
void WriteSheetImage(const SheetImage& image, const QString& path);
