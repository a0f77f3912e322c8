#pragma once

#include "app/commands/actions.h"
#include "app/platform/preferences.h"
#include "persistence/filecommands.h"
#include "persistence/recoverysheet.h"
#include "window/sheethistory.h"
#include "window/tfbazaxe.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class AboutPanel;
class ExpressionLine;
class DesktopServices;
class FieldDiagnostics;
class HarmonicsPanel;
class LCPanel;
class NamedChildren;
class PhasorPanel;
class PowerPanel;
class WaveformPanel;
class RecentMenu;
class SessionEnd;
class QDockWidget;
class QLabel;
class QLineEdit;
class QSplitter;
class SheetFreshness;
class SheetRowsView;
class WorkingValueView;

// FBazaXE's face: the menus, the toolbar, the working value, the sheet rows and the two
// panels, kept in step with the model; beside them the docks that show what RUN computed
// (harmonics of one letter, phasor diagram). Every command goes through RunCommand.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `preferences`: the number format, notation and N the window starts with.
    MainWindow(TFBazaXE& model, DesktopServices& services, const Preferences::Snapshot& preferences,
               QWidget* parent = nullptr);

    // Runs one command. A failure stops it where it is and shows the error box; the window
    // stays usable and what the command wrote stays. Returns whether the command finished.
    bool RunCommand(const std::function<void()>& command);
    // Opens a sheet file given by name (the command line); a failure shows the error box.
    void OpenSheet(const QString& path);
    // Keeps a recovery sheet of this window in `folder` while it has unsaved changes.
    void KeepRecoverySheetIn(const QString& folder, int writeDelayMs = RecoverySheet::WriteDelayMs);
    // Offers the recovery sheets in `folder` left by windows that no longer run; one restored
    // opens here as unsaved, unless this window holds a sheet the user opened and the changes
    // are another sheet's: those go to `openBeside` (another window), or wait without one.
    void OfferRecoveredSheets(const QString& folder,
                              const std::function<bool(const LeftSheet&)>& openBeside = {});
    // Takes a left sheet into this window as unsaved; whether it could.
    bool RestoreLeftSheet(const LeftSheet& sheet);

    // Keeps the L,C panel's frequency, the window's size and its docks in `settings` between
    // starts, and puts back what they hold now.
    void RememberSettingsIn(Preferences::WindowSettings& settings);
    // The desktop session is ending and asks the program to save (commitDataRequest): the
    // window asks as Close does and cancels the end when the user cancels. Where no one may
    // be asked, unsaved changes stay in the recovery sheet for the next start.
    void AnswerSessionEnd(SessionEnd& session);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildCentralWidget();
    void BuildDocks();
    // The Power panel beside Harmonics, and the waveform and spectrum where the screen has room.
    void BuildPowerDocks();
    // Power and the waveform as tabs beside the phasor diagram, as a short screen has them.
    void TabPowerDocksBesidePhasors();
    void BindFields(const NamedChildren& named);
    void BindKeyboard();
    void FitScreen();
    void ShowFrequency();
    void SaveLayout();
    void BindCommands(const NamedChildren& named);
    // Every control of the table calls its handler, through RunCommand.
    void BindControls(const NamedChildren& named);
    // "Copy as complex number" and "Copy as polar" in the value fields' context menus.
    void BindValueCopies();
    // Runs a command that may write fields as one undo step named `name`.
    bool RunStep(const QString& name, const std::function<void()>& command);
    void ShowHistory();
    // "NAME.mc – Quenvar" with the modified mark for a sheet with a file.
    void ShowTitle();
    void BuildNumberFormatMenu(QMenu* view);
    void ChooseNumberFormat(NumberFormat format);
    void ChooseNotation(bool engineering);
    void BuildHighestOrderChoice(QMenu* view);
    void ChooseHighestOrder(int order);
    // The views that write values follow the number format and the notation.
    void ShowValueFormat();
    void OpenRecent(const QString& path);
    void UpdateRecovery();
    // The status bar says, while it lasts, that no recovery sheet can be written.
    void ShowRecoveryWarning(const QString& warning);
    // A text field eats the undo keys itself; they go to the sheet's history instead.
    bool RouteUndoKeys(QObject* watched, QEvent* event);
    void ShowPanel(Panel panel, bool visible);
    void PlacePanels();
    // The docks say when their values are older than the sheet.
    void ShowStale(bool stale);
    // The harmonics dock follows the sheet row whose field last had the focus.
    void FollowRow(QObject* field);

    TFBazaXE& model_;
    DesktopServices& services_;
    SheetHistory history_; // before the file commands, which keep the sheet's clean place in it
    FileCommands fileCommands_;
    std::unique_ptr<RecoverySheet> recovery_;
    Actions actions_;
    std::array<QLineEdit*, Fields::Count> edits_{};
    QWidget* printButton_ = nullptr;
    WorkingValueView* workingValue_ = nullptr;
    ExpressionLine* expressionLine_ = nullptr;
    SheetRowsView* sheetRows_ = nullptr;
    LCPanel* lcPanel_ = nullptr;
    AboutPanel* aboutPanel_ = nullptr;
    HarmonicsPanel* harmonics_ = nullptr;
    PhasorPanel* phasors_ = nullptr;
    QDockWidget* harmonicsDock_ = nullptr;
    QDockWidget* phasorDock_ = nullptr;
    PowerPanel* power_ = nullptr;
    QDockWidget* powerDock_ = nullptr;
    WaveformPanel* waveforms_ = nullptr;
    QDockWidget* waveformDock_ = nullptr;
    SheetFreshness* freshness_ = nullptr;
    FieldDiagnostics* diagnostics_ = nullptr;
    RecentMenu* recentMenu_ = nullptr;
    // What the session's end was answered, for the Close that follows it; any change of the
    // sheet takes the answer back.
    enum class SessionEndAnswer { None, MayClose, KeptForRecovery };
    SessionEndAnswer sessionEnd_ = SessionEndAnswer::None;
    QLabel* recoveryWarning_ = nullptr;
    Preferences::WindowSettings* settings_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QString lineError_; // the phasor line's error the status bar shows, until a line evaluates
};
