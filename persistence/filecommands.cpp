#include "persistence/filecommands.h"

#include "persistence/savefile.h"
#include "persistence/savetarget.h"
#include "persistence/settingsline.h"
#include "persistence/sheetfile.h"
#include "window/desktopservices.h"
#include "window/sheethistory.h"
#include "window/tfbazaxe.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QString FileCommands::Filter() {
    return tr("Complex quantities (*.mc)");
}

namespace {

const QString Extension = QStringLiteral(".mc");
// New leaves the lines past this one as they are.
constexpr int LastLineEmptiedByNew = 200;

} // namespace

FileCommands::FileCommands(TFBazaXE& window, DesktopServices& services, SheetHistory& history)
    : window_(window), services_(services), history_(history) {
    MarkSaved();
}

void FileCommands::New() {
    if (!ConfirmDiscardChanges()) {
        return;
    }
    SheetImage& memo = window_.MemoSalvare();
    for (int i = 0; i <= LastLineEmptiedByNew; ++i) {
        memo.SetLine(i, QString());
    }
    memo.keptLines.removeIf(
        [](const SheetImage::KeptLine& kept) { return kept.index <= LastLineEmptiedByNew; });
    FillSheetFromMemo(window_);
    window_.StartNewSheetSettings();
    MarkSaved();
    path_.clear();
    stamp_.reset();
}

void FileCommands::Open() {
    if (!ConfirmDiscardChanges()) {
        return;
    }
    const std::optional<QString> chosen =
        services_.GetOpenFileName(tr("Open a file"), Filter(), openDialogName_);
    if (!chosen) {
        return;
    }
    openDialogName_ = *chosen;
    OpenFile(*chosen);
}

void FileCommands::OpenFile(const QString& given) {
    // A dialog or a drop may give a name of bytes that are no UTF-8 as read in UTF-8.
    const QString path = ChosenPath(given);
    // Read first: a file that cannot be read leaves the image and the sheet as they were.
    FileStamp stamp;
    SheetImage image = ReadSheetImage(path, &stamp);
    window_.MemoSalvare() = std::move(image);
    FillSheetFromMemo(window_);
    MarkSaved();
    UseFile(path, stamp);
}

void FileCommands::RestoreFile(const QString& path, const QString& origin,
                               const std::optional<FileStamp>& originStamp) {
    SheetImage image = ReadSheetImage(path);
    window_.MemoSalvare() = std::move(image);
    FillSheetFromMemo(window_);
    // Kept as it was named, every byte: another spelling may be another file.
    path_ = origin;
    stamp_ = origin.isEmpty() ? std::nullopt : originStamp;
}

void FileCommands::UseFile(const QString& path, const FileStamp& stamp) {
    path_ = AbsolutePath(path);
    stamp_ = stamp;
    sheetFolder_ = path_.left(std::max<qsizetype>(path_.lastIndexOf(QLatin1Char('/')), 1));
    if (listener_) {
        listener_(path_);
    }
}

bool FileCommands::Save() {
    if (path_.isEmpty()) {
        return SaveAs();
    }
    return SaveTo(path_, true);
}

bool FileCommands::SaveAs() {
    const QString proposed =
        sheetFolder_.isEmpty() ? tr("File") : QDir(sheetFolder_).filePath(tr("File"));
    return SaveAsProposing(proposed);
}

bool FileCommands::SaveAsProposing(const QString& proposed) {
    const std::optional<QString> chosen =
        services_.GetSaveFileName(tr("Save file"), Filter(), proposed);
    if (!chosen) {
        return false;
    }
    const std::optional<QString> target =
        SaveTarget(*chosen, Extension, ExtensionRule::UnlessPresent, services_);
    return target && SaveTo(*target);
}

bool FileCommands::MayOverwrite(const QString& target, bool ownFile) {
    const std::optional<FileStamp> now = StampOf(target);
    if (!now) {
        return true; // nothing to replace (or nothing a save replaces: it refuses it)
    }
    // The file opened or saved in this window is known by its identity; a restored sheet's,
    // which another window had, by the content it had then.
    const bool known =
        stamp_ && (stamp_->identified ? stamp_->device == now->device && stamp_->inode == now->inode
                                      : stamp_->digest == now->digest);
    if (ownFile && !known &&
        !services_.AskYesNo(tr("\"%1\" has been replaced or changed since the sheet was "
                               "opened or saved. Replace it with this sheet?")
                                .arg(ShownPath(target)))) {
        return false;
    }
    // A new file takes the name; the other names of the old one keep what it holds.
    return now->links <= 1 ||
           services_.AskYesNo(tr("\"%1\" has other names (hard links), which would keep the "
                                 "old content: saving gives this name a file of its own. Save "
                                 "anyway?")
                                  .arg(ShownPath(target)));
}

bool FileCommands::SaveTo(const QString& target, bool ownFile) {
    if (!MayOverwrite(target, ownFile)) {
        return false;
    }
    // A failed write leaves the image as it was, like the file on disk.
    SheetImage& memo = window_.MemoSalvare();
    const SheetImage before = memo;
    FileStamp stamp;
    try {
        EnsureStartLines(memo);
        FillMemoFromSheet(window_);
        stamp = WriteSheetImage(memo, target);
    } catch (const FolderNotWritableError&) {
        memo = before;
        // Nothing was written; the question says why, and where else is up to the user.
        const QString question =
            tr("The folder of %1 is read-only, so it cannot be replaced safely. Save it "
               "elsewhere?")
                .arg(ShownPath(QFileInfo(target).fileName()));
        if (!services_.AskYesNo(question)) {
            return false;
        }
        return SaveAsProposing(QDir::home().filePath(QFileInfo(target).fileName()));
    } catch (...) {
        memo = before;
        throw;
    }
    MarkSaved();
    UseFile(target, stamp);
    if (noteListener_ && SettingsNotStored(window_)) {
        noteListener_(SettingsNotStoredNote());
    }
    return true;
}

bool FileCommands::HasUnsavedChanges() const {
    return !history_.IsClean();
}

bool FileCommands::ConfirmDiscardChanges() {
    if (!HasUnsavedChanges()) {
        return true;
    }
    switch (services_.AskSaveChanges(tr("Save changes to the sheet?"))) {
    case DesktopServices::SaveChoice::Save:
        return Save();
    case DesktopServices::SaveChoice::Discard:
        return true;
    case DesktopServices::SaveChoice::Cancel:
        break;
    }
    return false;
}

void FileCommands::MarkSaved() {
    history_.MarkClean();
}
