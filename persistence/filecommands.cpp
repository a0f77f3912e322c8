#include "persistence/filecommands.h"

#include "persistence/sheetfile.h"
#include "window/desktopservices.h"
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
    sheetFolder_ = QFileInfo(path).absolutePath();
}

void FileCommands::RestoreFile(const QString& path) {
    SheetImage image = ReadSheetImage(path);
    window_.MemoSalvare() = std::move(image);
    FillSheetFromMemo(window_);
}

bool FileCommands::SaveAs() {
    const QString proposed =
        sheetFolder_.isEmpty() ? tr("File") : QDir(sheetFolder_).filePath(tr("File"));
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
    // A failed write leaves the image as it was, like the file on disk.
    SheetImage& memo = window_.MemoSalvare();
    const SheetImage before = memo;
    try {
        EnsureStartLines(memo);
        FillMemoFromSheet(window_);
        WriteSheetImage(memo, target);
    } catch (...) {
        memo = before;
        throw;
    }
    MarkSaved();
    sheetFolder_ = QFileInfo(target).absolutePath();
    return true;
}

bool FileCommands::HasUnsavedChanges() const {
    return StoredTexts() != savedTexts_;
}

bool FileCommands::ConfirmDiscardChanges() {
    if (!HasUnsavedChanges()) {
        return true;
    }
    switch (services_.AskSaveChanges(tr("Save changes to the sheet?"))) {
    case DesktopServices::SaveChoice::Save:
        return SaveAs();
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
}
