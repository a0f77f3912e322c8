#pragma once

#include "app/commands/actions.h"
#include "app/commands/commandrunner.h"
#include "app/platform/preferences.h"
#include "app/widgets/sessionguard.h"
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
class LCPanel;
class NamedChildren;
class RecentMenu;
class ResultDocks;
class SessionEnd;
class QLabel;
class QLineEdit;
class QSplitter;
class SheetFreshness;
class SheetRowsView;
class WorkingValueView;

// FBazaXE's face: builds the menus, the toolbar, the working value, the sheet rows and the two
// panels, and connects them to the model and to what does each job apart: the result panels
// in their docks (ResultDocks), the View menu (ViewMenu), the one place commands run and fail
// (CommandRunner, through RunCommand) and the guard of unsaved changes (SessionGuard).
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
    void KeepRecoverySheetIn(const QString& folder,
                             int writeDelayMs = RecoverySheet::WriteDelayMs) {
        session_->KeepRecoverySheetIn(folder, writeDelayMs);
    }
    // Offers the recovery sheets in `folder` left by windows that no longer run; one restored
    // opens here as unsaved, unless this window holds a sheet the user opened and the changes
    // are another sheet's: those go to `openBeside` (another window), or wait without one.
    void OfferRecoveredSheets(const QString& folder,
                              const std::function<bool(const LeftSheet&)>& openBeside = {}) {
        session_->OfferRecoveredSheets(folder, openBeside);
    }
    // Takes a left sheet into this window as unsaved; whether it could.
    bool RestoreLeftSheet(const LeftSheet& sheet) { return session_->RestoreLeftSheet(sheet); }
    ~MainWindow() override;

    // Keeps the L,C panel's frequency, the window's size and its docks in `settings` between
    // starts, and puts back what they hold now.
    void RememberSettingsIn(Preferences::WindowSettings& settings);
    // The desktop session is ending and asks the program to save (commitDataRequest): the
    // window asks as Close does and cancels the end when the user cancels (SessionGuard).
    void AnswerSessionEnd(SessionEnd& session) { session_->AnswerSessionEnd(session); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildCentralWidget();
    void BuildDocks();
    void BindFields(const NamedChildren& named);
    // A sheet field's widget follows its text both ways; typing is an undo step.
    void BindField(Field field, QLineEdit* edit);
    // View > Rows M to O: their widgets are made when first shown.
    void ShowRowsMToO(bool shown);
    void BindKeyboard();
    void SetTabOrder();
    void FitScreen();
    void ShowFrequency();
    void SaveLayout();
    void BindCommands(const NamedChildren& named);
    // Every control of the table calls its handler, through RunCommand.
    void BindControls(const NamedChildren& named);
    // The phasor line's error: the line has the focus and the status bar says it.
    void ShowLineError(const QString& message);
    void ShowHistory();
    // "NAME.mc – Quenvar" with the modified mark for a sheet with a file.
    void ShowTitle();
    // The views that write values follow the number format and the notation.
    void ShowValueFormat();
    void OpenRecent(const QString& path);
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
    CommandRunner commands_;
    class SpectrumPaste* spectrumPaste_ = nullptr;
    Actions actions_;
    std::array<QLineEdit*, Fields::Count> edits_{};
    WorkingValueView* workingValue_ = nullptr;
    ExpressionLine* expressionLine_ = nullptr;
    SheetRowsView* sheetRows_ = nullptr;
    LCPanel* lcPanel_ = nullptr;
    AboutPanel* aboutPanel_ = nullptr;
    std::unique_ptr<ResultDocks> docks_;
    // Before the file commands it reads go, as the window's own recovery sheet did.
    std::unique_ptr<SessionGuard> session_;
    SheetFreshness* freshness_ = nullptr;
    FieldDiagnostics* diagnostics_ = nullptr;
    RecentMenu* recentMenu_ = nullptr;
    Preferences::WindowSettings* settings_ = nullptr;
    QSplitter* splitter_ = nullptr;
    bool rowsMToO_ = false; // shown at start
    QString lineError_; // the phasor line's error the status bar shows, until a line evaluates
};
