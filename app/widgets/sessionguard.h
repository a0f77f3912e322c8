#pragma once

#include "persistence/recoverysheet.h"

#include <QObject>
#include <functional>
#include <memory>

class CommandRunner;
class DesktopServices;
class FileCommands;
class QLabel;
class QStatusBar;
class SessionEnd;
class TFBazaXE;

// What keeps a window's unsaved changes from being lost: its recovery sheet while it has
// them (and the status bar's warning while none can be written), the sheets earlier windows
// left, the desktop session's end, and whether the window may close.
class SessionGuard : public QObject {
    Q_OBJECT

public:
    SessionGuard(TFBazaXE& model, FileCommands& files, DesktopServices& services,
                 CommandRunner& commands, QStatusBar& statusBar, QObject* parent = nullptr);
    ~SessionGuard() override;

    // Follows every change of the sheet: the recovery sheet's next write, and the session
    // end's answer, which any change takes back.
    void WatchSheet();
    // Keeps a recovery sheet of this window in `folder` while it has unsaved changes.
    void KeepRecoverySheetIn(const QString& folder, int writeDelayMs);
    // Offers the recovery sheets in `folder` left by windows that no longer run; one restored
    // opens here as unsaved, unless this window holds a sheet the user opened and the changes
    // are another sheet's: those go to `openBeside` (another window), or wait without one.
    void OfferRecoveredSheets(const QString& folder,
                              const std::function<bool(const LeftSheet&)>& openBeside);
    // Takes a left sheet into this window as unsaved; whether it could.
    bool RestoreLeftSheet(const LeftSheet& sheet);
    // After any change of the sheet or of its saved state.
    void Update();
    // The desktop session is ending and asks the program to save (commitDataRequest): asked
    // as Close asks, the end cancelled when the user cancels. Where no one may be asked,
    // unsaved changes stay in the recovery sheet for the next start.
    void AnswerSessionEnd(SessionEnd& session);
    // Whether the window may close now, asking as Close does unless the session's end was
    // answered; when it may, its recovery sheet goes, unless the session's end kept it.
    bool MayClose();

private:
    // The status bar says, while it lasts, that no recovery sheet can be written.
    void ShowRecoveryWarning(const QString& warning);

    TFBazaXE& model_;
    FileCommands& files_;
    DesktopServices& services_;
    CommandRunner& commands_;
    QStatusBar& statusBar_;
    std::unique_ptr<RecoverySheet> recovery_;
    QLabel* recoveryWarning_ = nullptr;
    // What the session's end was answered, for the Close that follows it.
    enum class SessionEndAnswer { None, MayClose, KeptForRecovery };
    SessionEndAnswer sessionEnd_ = SessionEndAnswer::None;
};
