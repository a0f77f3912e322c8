#pragma once

#include "app/platform/preferences.h"
#include "persistence/recoverysheet.h"
#include "window/webaddresses.h"

#include <QString>

// Opens the left sheet `sheet` in a new window beside the others, as unsaved, with its own
// model, desktop and recovery sheet (kept in `recoveryFolder`), all gone when it closes.
// Returns whether the sheet could be read; a window that could not take it never shows.
bool RestoreInWindowBeside(const LeftSheet& sheet, const QString& recoveryFolder,
                           const WebAddresses& addresses, const Preferences::Snapshot& preferences);
