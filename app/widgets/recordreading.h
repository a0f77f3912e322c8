#pragma once

#include "measurements/comtrade.h"

#include <QString>
#include <optional>

class CommandRunner;
class QWidget;

// Reads every channel of the record at `path` on a thread of its own, so that the window keeps
// drawing and answering however long the record is. When the reading takes more than a moment,
// a progress bar ("importProgress") with Cancel stands over `parent`; Cancel returns at once,
// whatever the reading is doing, and the record read on is thrown away. None when cancelled, or
// when the record cannot be read (the failure then shown by `commands`, as every command's is).
std::optional<ComtradeRecord> ReadRecordAside(QWidget* parent, const QString& path,
                                              CommandRunner& commands);
