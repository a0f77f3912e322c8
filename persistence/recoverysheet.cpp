#include "persistence/recoverysheet.h"

#include "persistence/filecommands.h"
#include "persistence/nativefile.h"
#include "persistence/savefile.h"
#include "persistence/sheetfile.h"
#include "sheet/errors.h"
#include "window/desktopservices.h"
#include "window/tfbazaxe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QTemporaryFile>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

const QString Extension = QStringLiteral(".mc");

QString LockPath(const QString& sheetPath) {
    return sheetPath + QStringLiteral(".lock");
}

// Beside the recovery sheet: the sheet file its changes belong to, and what that file held
// when they were made; no such file for an unnamed sheet. A header line, the digest line
// ("sha256 HEX", or "sha256 -" when not known), then the path's very bytes to the end, line
// breaks and trailing blanks included. An older release wrote the path alone, in UTF-8.
QString OriginPath(const QString& sheetPath) {
    return sheetPath + QStringLiteral(".origin");
}

const QByteArray OriginHeader("quenvar-origin 2\n");
const QByteArray DigestKey("sha256 ");

QByteArray OriginBytes(const QString& origin, const std::optional<FileStamp>& stamp) {
    const QByteArray digest = stamp ? stamp->digest.toHex() : QByteArray("-");
    return OriginHeader + DigestKey + digest + '\n' + NativePath(origin);
}

struct Origin {
    QString path;
    std::optional<FileStamp> stamp;
};

Origin ReadOrigin(const QString& sheetPath) {
    // A path, not a document: anything longer is no file name of ours. Read without waiting,
    // and only from a regular file: a pipe of that name must not stop the start.
    const std::optional<QByteArray> bytes = ReadRegularFile(OriginPath(sheetPath), 64 * 1024);
    if (!bytes) {
        return {};
    }
    if (!bytes->startsWith(OriginHeader)) {
        return {PathFromNative(*bytes), std::nullopt};
    }
    const QByteArrayView rest = QByteArrayView(*bytes).sliced(OriginHeader.size());
    const qsizetype end = rest.indexOf('\n');
    if (end < 0 || !rest.startsWith(DigestKey)) {
        return {};
    }
    Origin origin{PathFromNative(rest.sliced(end + 1)), std::nullopt};
    const QByteArrayView digest = rest.sliced(DigestKey.size(), end - DigestKey.size());
    if (digest != "-") {
        origin.stamp = FileStamp{};
        origin.stamp->identified = false;
        origin.stamp->digest = QByteArray::fromHex(digest.toByteArray());
    }
    return origin;
}

// Whether `path` is a regular file or nothing at all: a lock of another kind (a pipe, a
// device) would stop the start when it is read.
bool RegularOrMissing(const QString& path) {
    struct stat status {};
    return ::lstat(NativePath(path).constData(), &status) != 0 ? errno == ENOENT
                                                               : S_ISREG(status.st_mode);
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

// Creates `folder` and what is missing above it; returns the system's error number when it
// cannot.
int CreateFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir()) {
        return 0;
    }
    if (info.exists()) {
        return ENOTDIR;
    }
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath()) {
        if (const int error = CreateFolder(parent)) {
            return error;
        }
    }
    if (::mkdir(NativePath(folder).constData(), 0700) == 0 || errno == EEXIST) {
        return QFileInfo(folder).isDir() ? 0 : ENOTDIR;
    }
    return errno;
}

// Whether a file can be made in `folder`, created first where missing; the reason when not.
std::optional<QString> ProbeFolder(const QString& folder) {
    if (const int error = CreateFolder(folder)) {
        return RecoverySheet::tr("The folder \"%1\" cannot be created: %2")
            .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(error)));
    }
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".probe-XXXXXX")));
    if (!probe.open()) {
        return RecoverySheet::tr("Nothing can be written in the folder \"%1\": %2")
            .arg(QDir::toNativeSeparators(folder), probe.errorString());
    }
    return std::nullopt;
}

} // namespace

RecoverySheet::RecoverySheet(TFBazaXE& window, const FileCommands& files, QString folder,
                             int writeDelayMs, QObject* parent)
    : QObject(parent), window_(window), files_(files), folder_(std::move(folder)) {
    timer_.setSingleShot(true);
    timer_.setInterval(writeDelayMs);
    connect(&timer_, &QTimer::timeout, this, &RecoverySheet::Write);
    retry_.setSingleShot(true);
    retry_.setInterval(writeDelayMs * RetryDelays);
    connect(&retry_, &QTimer::timeout, this, &RecoverySheet::Retry);
    // Told at once: a folder that takes no copy protects nothing from the first change on.
    if (std::optional<QString> reason = ProbeFolder(folder_)) {
        Fail(*reason);
    }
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
        if (std::optional<QString> reason = ProbeFolder(folder_)) {
            Fail(*reason);
            return;
        }
        const QString path =
            QDir(folder_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + Extension);
        auto lock = MakeLock(path);
        if (!lock->tryLock(0)) {
            Fail(tr("Cannot lock \"%1\" in the folder \"%2\".")
                     .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(folder_)));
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
            SaveBytes(OriginPath(path_), OriginBytes(origin, files_.CurrentStamp()));
        }
        const QByteArray bytes = EncodeSheetImage(image);
        // A copy that holds these bytes already is current: nothing to write, nothing to lose.
        if (bytes == written_ && QFileInfo::exists(path_)) {
            Succeed();
            return;
        }
        WriteSheetImage(image, path_);
        written_ = bytes;
    } catch (const QuenvarError& error) {
        // The user's work is not disturbed; the previous copy no longer holds it.
        Fail(error.Message());
        return;
    }
    Succeed();
}

void RecoverySheet::Retry() {
    if (files_.HasUnsavedChanges()) {
        Write();
    } else if (std::optional<QString> reason = ProbeFolder(folder_)) {
        Fail(*reason);
    } else {
        Succeed();
    }
}

void RecoverySheet::Fail(const QString& detail) {
    const QString warning = tr("Unsaved changes are not protected against a crash. %1").arg(detail);
    if (warning != warning_) {
        warning_ = warning;
        emit WarningChanged(warning_);
    }
    // Told first, then gone: an out-of-date copy must not come back as the last changes.
    QFile::remove(OriginPath(path_));
    if (!path_.isEmpty() && QFileInfo::exists(path_) && !QFile::remove(path_)) {
        QFile stale(path_);
        if (stale.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            stale.close();
        }
    }
    written_.clear();
    retry_.start();
}

void RecoverySheet::Succeed() {
    retry_.stop();
    if (!warning_.isEmpty()) {
        warning_.clear();
        emit WarningChanged(warning_);
    }
}

void RecoverySheet::Remove() {
    if (!path_.isEmpty()) {
        RemoveSheet(path_);
    }
    written_.clear();
    // Nothing to protect now; whether the folder would take a copy is still worth knowing.
    if (!warning_.isEmpty() && !retry_.isActive()) {
        retry_.start();
    }
}

namespace {

// A sheet no window holds any more, locked against other windows while it is offered.
struct LeftCandidate {
    QString path;
    QDateTime written;
    std::unique_ptr<QLockFile> lock;
};

// The sheets of windows that are gone, newest first. Emptied ones are removed on the way.
// The files of `dir` whose names end in `suffix`, in any case. Compared here rather than
// through the folder's name filters: a glob costs a regular expression engine at every start.
QFileInfoList FilesEndingIn(const QDir& dir, const QString& suffix, QDir::Filters filters,
                            QDir::SortFlags sort = QDir::NoSort) {
    QFileInfoList files = dir.entryInfoList(filters, sort);
    files.removeIf([&suffix](const QFileInfo& file) {
        return !file.fileName().endsWith(suffix, Qt::CaseInsensitive);
    });
    return files;
}

std::vector<LeftCandidate> LeftCandidates(const QDir& dir) {
    std::vector<LeftCandidate> left;
    const QFileInfoList files = FilesEndingIn(dir, Extension, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        if (!RegularOrMissing(LockPath(file.filePath()))) {
            continue; // no window of ours holds such a lock; nothing tells whether it is left
        }
        auto lock = MakeLock(file.filePath());
        // Taken only when no window holds it, or its owner has died.
        if (!lock->tryLock(0)) {
            continue;
        }
        // Emptied by its window when it went out of date: nothing to offer.
        if (file.size() == 0) {
            RemoveSheet(file.filePath());
            continue;
        }
        left.push_back({file.filePath(), file.lastModified(), std::move(lock)});
    }
    return left;
}

// Locks of windows that died after their sheet was removed have nothing to offer.
void RemoveOrphanLocks(const QDir& dir) {
    const QFileInfoList locks = FilesEndingIn(dir, LockPath(Extension), QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : locks) {
        const QString sheet = file.filePath().chopped(LockPath(QString()).size());
        if (!QFileInfo::exists(sheet) && RegularOrMissing(file.filePath())) {
            MakeLock(sheet)->tryLock(0); // removed again on unlock, when not held
        }
    }
}

QString RestoreQuestion(const QString& originPath, const QDateTime& when) {
    const QString written = QLocale().toString(when, QLocale::ShortFormat);
    // The whole path, as it is: the name alone could stand for another file, and a blank
    // or a line break at its end would go unseen.
    return originPath.isEmpty()
               ? RecoverySheet::tr("Restore the unsaved changes to an unnamed sheet from %1?")
                     .arg(written)
               : RecoverySheet::tr("Restore the unsaved changes to \"%1\" from %2?")
                     .arg(ShownPath(originPath), written);
}

// The question for changes to another sheet than the one the window holds.
QString RestoreBesideQuestion(const QString& originPath, const QDateTime& when,
                              const QString& opened) {
    const QString written = QLocale().toString(when, QLocale::ShortFormat);
    return originPath.isEmpty()
               ? RecoverySheet::tr("Restore the unsaved changes to an unnamed sheet from %1 in "
                                   "a new window? \"%2\", which you opened, stays in this window "
                                   "as it is.")
                     .arg(written, ShownPath(opened))
               : RecoverySheet::tr("Restore the unsaved changes to \"%1\" from %2 in a new "
                                   "window? \"%3\", which you opened, stays in this window as "
                                   "it is.")
                     .arg(ShownPath(originPath), written, ShownPath(opened));
}

} // namespace

bool OfferLeftSheets(const QString& folder, DesktopServices& services,
                     const std::function<bool(const LeftSheet& sheet)>& restore) {
    return OfferLeftSheets(folder, services, restore, QString(), {});
}

bool OfferLeftSheets(const QString& folder, DesktopServices& services,
                     const std::function<bool(const LeftSheet& sheet)>& restore,
                     const QString& opened,
                     const std::function<bool(const LeftSheet& sheet)>& restoreBeside) {
    const QDir dir(folder);
    std::vector<LeftCandidate> left = LeftCandidates(dir);
    RemoveOrphanLocks(dir);
    for (LeftCandidate& candidate : left) {
        const Origin origin = ReadOrigin(candidate.path);
        const bool beside =
            !opened.isEmpty() && (origin.path.isEmpty() || !SameFile(origin.path, opened));
        if (beside && !restoreBeside) {
            continue; // kept for a start that can open it beside
        }
        const QString question = beside
                                     ? RestoreBesideQuestion(origin.path, candidate.written, opened)
                                     : RestoreQuestion(origin.path, candidate.written);
        switch (services.AskRestoreSheet(question)) {
        case DesktopServices::RestoreChoice::Restore:
            if (!(beside ? restoreBeside : restore)({candidate.path, origin.path, origin.stamp})) {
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
