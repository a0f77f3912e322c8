#pragma once

#include "sheet/numberlocale.h"

#include <QStringList>

// The window's preferences, kept in the program's settings and never in a sheet. Each
// default is the program's behaviour without them.
namespace Preferences {

inline constexpr int MaxRecentSheets = 8;

// Full paths of the sheets last opened or saved, newest first.
QStringList RecentSheets();
// Puts `path` first, once; the oldest beyond MaxRecentSheets go.
void AddRecentSheet(const QString& path);
void RemoveRecentSheet(const QString& path);
void ClearRecentSheets();

// As the system unless chosen otherwise (View > Number format).
NumberFormat ChosenNumberFormat();
void SetNumberFormat(NumberFormat format);

} // namespace Preferences
