#pragma once

#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <optional>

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

// What the window and the runner take from the preferences, read once at the start and handed
// to both: the number format and N are taken alike by the two.
struct Snapshot {
    NumberFormat numberFormat = NumberFormat::System;
    bool engineeringNotation = false;
    int highestOrder = DefaultHighestOrder;
    bool rowsMToO = false; // the window only: View > Rows M to O
};
Snapshot ReadSnapshot();

// The window's own state between starts: the L,C panel's frequency, the window's size, its
// docks and its splitter. In the program's store, or (for the tests) in a file of its own.
class WindowSettings {
public:
    WindowSettings();
    explicit WindowSettings(const QString& iniFile);
    ~WindowSettings();
    WindowSettings(const WindowSettings&) = delete;
    WindowSettings& operator=(const WindowSettings&) = delete;

    // A frequency kept before, if it is one (finite, above zero).
    std::optional<double> Frequency() const;
    void SetFrequency(double hertz);

    struct Layout {
        QByteArray geometry; // QWidget::saveGeometry
        QByteArray state;    // QMainWindow::saveState: the docks
        QByteArray splitter; // the working value over the sheet
    };
    Layout KeptLayout() const;
    void KeepLayout(const Layout& layout);

private:
    std::unique_ptr<QSettings> store_;
};

inline constexpr int MaxRecentSheets = 8;

// Full paths of the sheets last opened or saved, newest first.
QStringList RecentSheets();
// Puts `path` first, once; the oldest beyond MaxRecentSheets go.
void AddRecentSheet(const QString& path);
void RemoveRecentSheet(const QString& path);
void ClearRecentSheets();

// As the system unless chosen otherwise (View > Number format).
void SetNumberFormat(NumberFormat format);

// Values shown with SI prefixes (View > Engineering notation); plain unless chosen.
void SetEngineeringNotation(bool engineering);

// The highest harmonic order RUN and the phasor line compute (View > Highest harmonic order):
// 4 to 50, 4 unless chosen; a stored value outside that range (or no number) counts as 4.
void SetHighestOrder(int order);

// Rows M to O shown in the window (View > Rows M to O); out of sight unless chosen.
void SetRowsMToOShown(bool shown);

} // namespace Preferences
