#include "persistence/filecommands.h"

#include "persistence/savefile.h"
#include "persistence/sheetfile.h"
#include "window/desktopservices.h"
#include "window/sheethistory.h"
#include "window/tfbazaxe.h"

#include <QDir>
#include <QFileInfo>

QString FileCommands::Filter() {
    return tr("Complex quantities (*.mc)");
}

namespace {

const QString Extension = QStringLiteral(".mc");
// New leaves the lines past this one as they are.
constexpr int LastLineEmptiedByNew = 200;

} // namespace

FileCommands::FileCommands(TFBazaXE& window, DesktopServices& services)
    : window_(window), services_(services) {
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
    MarkSaved();
    path_.clear();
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

void FileCommands::OpenFile(const QString& path) {
    // Read first: a file that cannot be read leaves the image and the sheet as they were.
    SheetImage image = ReadSheetImage(path);
    window_.MemoSalvare() = std::move(image);
    FillSheetFromMemo(window_);
    MarkSaved();
    UseFile(path);
}

void FileCommands::RestoreFile(const QString& path, const QString& origin) {
    SheetImage image = ReadSheetImage(path);
    window_.MemoSalvare() = std::move(image);
    FillSheetFromMemo(window_);
    path_ = origin.isEmpty() ? QString() : QFileInfo(origin).absoluteFilePath();
}

void FileCommands::SetHistory(SheetHistory* history) {
    history_ = history;
    MarkSaved();
}

void FileCommands::UseFile(const QString& path) {
    path_ = QFileInfo(path).absoluteFilePath();
    sheetFolder_ = QFileInfo(path_).absolutePath();
    if (listener_) {
        listener_(path_);
    }
}

bool FileCommands::Save() {
    if (path_.isEmpty()) {
        return SaveAs();
    }
    return SaveTo(path_);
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
    // The dialog has asked about a file of the chosen name already; only a name that gets the
    // extension added may still hit a file the user was not asked about.
    QString target = *chosen;
    if (!QFileInfo::exists(target) && !target.endsWith(Extension, Qt::CaseInsensitive)) {
        target += Extension;
        if (!MayReplace(services_, target)) {
            return false;
        }
    }
    return SaveTo(target);
}

bool FileCommands::SaveTo(const QString& target) {
    // A failed write leaves the image as it was, like the file on disk.
    SheetImage& memo = window_.MemoSalvare();
    const SheetImage before = memo;
    try {
        EnsureStartLines(memo);
        FillMemoFromSheet(window_);
        WriteSheetImage(memo, target);
    } catch (const FolderNotWritableError&) {
        memo = before;
        // Nothing was written; the question says why, and where else is up to the user.
        const QString question =
            tr("The folder of %1 is read-only, so it cannot be replaced safely. Save it "
               "elsewhere?")
                .arg(QFileInfo(target).fileName());
        if (!services_.AskYesNo(question)) {
            return false;
        }
        return SaveAsProposing(QDir::home().filePath(QFileInfo(target).fileName()));
    } catch (...) {
        memo = before;
        throw;
    }
    MarkSaved();
    UseFile(target);
    return true;
}

bool FileCommands::HasUnsavedChanges() const {
    if (history_ != nullptr) {
        return !history_->IsClean();
    }
    return StoredTexts() != savedTexts_;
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

QStringList FileCommands::StoredTexts() const {
    return StoredFieldTexts(window_);
}

void FileCommands::MarkSaved() {
    savedTexts_ = StoredTexts();
    if (history_ != nullptr) {
        history_->MarkClean();
    }
}
