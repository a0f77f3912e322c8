#pragma once

#include "persistence/nativefile.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class DesktopServices;
class FileCommands;
class QLockFile;
class TFBazaXE;

// The window's own recovery sheet: while the sheet has unsaved changes, a copy of what Save
// as would write goes to a file of this window in `folder`, shortly after each change, so
// that a crash or a kill loses at most the last moments. A lock file held for the window's
// life tells other windows that the sheet is not left behind.
// When no copy can be written (the folder cannot be created or written, the disk is full),
// Warning() says so, with the reason and the place, from that moment until a later try
// succeeds; a copy that could not be brought up to date is removed (emptied where it cannot
// be removed), so that it is never offered as if it held the last changes.
class RecoverySheet : public QObject {
    Q_OBJECT

public:
    static constexpr int WriteDelayMs = 2000;
    // While no copy can be written, it is tried again this many write delays later.
    static constexpr int RetryDelays = 5;

    RecoverySheet(TFBazaXE& window, const FileCommands& files, QString folder,
                  int writeDelayMs = WriteDelayMs, QObject* parent = nullptr);
    // Keeps the file: an end that did not close the window normally leaves it to be offered.
    ~RecoverySheet() override;

    // After any change of the sheet or of its saved state: a write is due within the delay
    // while there are unsaved changes; without any, the file goes at once.
    void Update();
    // Writes now when there are unsaved changes (a restored sheet, before its source goes).
    void WriteNow();
    // The window closes normally: nothing is left to recover.
    void Discard();
    // This window's file; empty until the first write.
    QString Path() const { return path_; }
    // Empty while the sheet is protected; otherwise what the user must be told.
    QString Warning() const { return warning_; }

signals:
    void WarningChanged(const QString& warning);

private:
    void Write();
    void Remove();
    // Tries again, after a failure: writes the copy, or, with nothing to protect, only
    // whether the folder takes one.
    void Retry();
    void Fail(const QString& detail);
    void Succeed();

    TFBazaXE& window_;
    const FileCommands& files_;
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QByteArray written_; // what the copy holds, after a write that succeeded
    QString warning_;
    QTimer timer_;
    QTimer retry_;
};

// A sheet left by a window that no longer runs: its recovery file, the sheet file its changes
// belong to (exactly as it was named; empty for an unnamed sheet) and what that file held when
// the changes were made (none when not known).
struct LeftSheet {
    QString path;
    QString origin;
    std::optional<FileStamp> originStamp;
};

// At start-up: offers each sheet in `folder` whose window no longer runs, newest first (an
// empty one, left by a copy that went out of date, is only removed), with "Restore the unsaved
// changes to "/FULL/PATH.mc" from DATE?" (the date and time in the user's locale). Restore
// hands the sheet to `restore`, which returns whether it took it; a sheet taken or discarded
// is deleted. After one sheet is restored the others wait for the next start. Every file is
// read without waiting and only when it is a regular file. Returns whether a sheet was
// restored.
bool OfferLeftSheets(const QString& folder, DesktopServices& services,
                     const std::function<bool(const LeftSheet& sheet)>& restore);
// The same, for a window that holds `opened`, a sheet the user asked to open: the changes to
// that very file are offered for it as above, but those to another sheet never take its
// place. Their question names both, and Restore hands them to `restoreBeside` (another
// window); without one, they wait for the next start.
bool OfferLeftSheets(const QString& folder, DesktopServices& services,
                     const std::function<bool(const LeftSheet& sheet)>& restore,
                     const QString& opened,
                     const std::function<bool(const LeftSheet& sheet)>& restoreBeside);
