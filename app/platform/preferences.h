#pragma once

#include "sheet/numberlocale.h"

#include <QStringList>
#include <memory>

class QSettings;

// The window's preferences, kept in the program's settings and never in a sheet. Each
// default is the program's behaviour without them.
namespace Preferences {

// The one place every QSettings of the program is made: ~/.config/Quenvar/Quenvar.conf on
// Linux, named here whatever names the application was given, so that nothing can land under
// another name.
std::unique_ptr<QSettings> Store();

// Moves what earlier releases wrote under "Unknown Organization" (a store made before the
// program had its names) into Store(), once: what Store() already holds wins, and the old
// file goes. Before any preference is read.
void MoveOldSettings();
// The same between two stores of the caller's.
void MoveSettings(QSettings& from, QSettings& to);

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

// Values shown with SI prefixes (View > Engineering notation); plain unless chosen.
bool EngineeringNotation();
void SetEngineeringNotation(bool engineering);

// The highest harmonic order RUN and the phasor line compute (View > Highest harmonic order):
// 4 to 50, 4 unless chosen; a stored value outside that range (or no number) counts as 4.
int HighestOrder();
void SetHighestOrder(int order);

} // namespace Preferences
