#include "persistence/recoverysheet.h"

#include "persistence/filecommands.h"
#include "persistence/savefile.h"
#include "persistence/sheetfile.h"
#include "window/desktopservices.h"
#include "window/tfbazaxe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QUuid>
#include <algorithm>
#include <vector>

namespace {

const QString Extension = QStringLiteral(".mc");

QString LockPath(const QString& sheetPath) {
    return sheetPath + QStringLiteral(".lock");
}

// Beside the recovery sheet: the full path of the sheet file its changes belong to, in UTF-8;
// no such file for an unnamed sheet.
QString OriginPath(const QString& sheetPath) {
    return sheetPath + QStringLiteral(".origin");
}

QString ReadOrigin(const QString& sheetPath) {
    QFile file(OriginPath(sheetPath));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // A path, not a document: anything longer is no file name of ours.
    return QString::fromUtf8(file.read(64 * 1024)).trimmed();
}

void RemoveSheet(const QString& sheetPath) {
    QFile::remove(sheetPath);
    QFile::remove(OriginPath(sheetPath));
}

// A lock that only a dead owner gives up: age alone never makes it stale.
std::unique_ptr<QLockFile> MakeLock(const QString& sheetPath) {
    auto lock = std::make_unique<QLockFile>(LockPath(sheetPath));
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RecoverySheet::RecoverySheet(TFBazaXE& window, const FileCommands& files, QString folder,
                             int writeDelayMs, QObject* parent)
    : QObject(parent), window_(window), files_(files), folder_(std::move(folder)) {
    timer_.setSingleShot(true);
    timer_.setInterval(writeDelayMs);
    connect(&timer_, &QTimer::timeout, this, &RecoverySheet::Write);
}

RecoverySheet::~RecoverySheet() = default;

void RecoverySheet::Update() {
    if (!files_.HasUnsavedChanges()) {
        timer_.stop();
        Remove();
        return;
    }
    // Not restarted by later changes: steady typing still gets written every few seconds.
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void RecoverySheet::WriteNow() {
    timer_.stop();
    Write();
}

void RecoverySheet::Discard() {
    timer_.stop();
    Remove();
    lock_.reset();
}

void RecoverySheet::Write() {
    if (!files_.HasUnsavedChanges()) {
        Remove();
        return;
    }
    if (!lock_) {
        if (!QDir().mkpath(folder_)) {
            return;
        }
        const QString path =
            QDir(folder_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + Extension);
        auto lock = MakeLock(path);
        if (!lock->tryLock(0)) {
            return;
        }
        lock_ = std::move(lock);
        path_ = path;
    }
    // The image as Save as would write it, made on a copy: the window's own image stays as
    // it is, so that recovery changes nothing that undo or the next save sees.
    SheetImage& memo = window_.MemoSalvare();
    SheetImage kept = memo;
    EnsureStartLines(memo);
    FillMemoFromSheet(window_);
    SheetImage image = std::move(memo);
    memo = std::move(kept);
    try {
        // The name first: a sheet that is there has its name beside it.
        const QString origin = files_.CurrentPath();
        if (origin.isEmpty()) {
            QFile::remove(OriginPath(path_));
        } else {
            SaveBytes(OriginPath(path_), origin.toUtf8());
        }
        WriteSheetImage(image, path_);
    } catch (...) {
        // A failed write (full disk) must not disturb the user's work; the next change tries
        // again, and the previous copy stays whole meanwhile.
    }
}

void RecoverySheet::Remove() {
    if (!path_.isEmpty()) {
        RemoveSheet(path_);
    }
}

bool OfferLeftSheets(
    const QString& folder, DesktopServices& services,
    const std::function<bool(const QString& path, const QString& origin)>& restore) {
    const QDir dir(folder);
    struct Candidate {
        QString path;
        QDateTime written;
        std::unique_ptr<QLockFile> lock;
    };
    std::vector<Candidate> left;
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*") + Extension}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        auto lock = MakeLock(file.filePath());
        // Taken only when no window holds it, or its owner has died.
        if (lock->tryLock(0)) {
            left.push_back({file.filePath(), file.lastModified(), std::move(lock)});
        }
    }
    // Locks of windows that died after their sheet was removed have nothing to offer.
    const QFileInfoList locks =
        dir.entryInfoList({QStringLiteral("*") + LockPath(Extension)}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : locks) {
        const QString sheet = file.filePath().chopped(LockPath(QString()).size());
        if (!QFileInfo::exists(sheet)) {
            MakeLock(sheet)->tryLock(0); // removed again on unlock, when not held
        }
    }
    for (Candidate& candidate : left) {
        const QString origin = ReadOrigin(candidate.path);
        const QString written = QLocale().toString(candidate.written, QLocale::ShortFormat);
        const QString question =
            origin.isEmpty()
                ? RecoverySheet::tr("Restore the unsaved changes to an unnamed sheet from %1?")
                      .arg(written)
                : RecoverySheet::tr("Restore the unsaved changes to %1 from %2?")
                      .arg(QFileInfo(origin).fileName(), written);
        switch (services.AskRestoreSheet(question)) {
        case DesktopServices::RestoreChoice::Restore:
            if (!restore(candidate.path, origin)) {
                continue; // kept for another try
            }
            RemoveSheet(candidate.path);
            return true;
        case DesktopServices::RestoreChoice::Discard:
            RemoveSheet(candidate.path);
            break;
        }
    }
    return false;
}
