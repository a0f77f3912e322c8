#pragma once

#include "persistence/nativefile.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TFBazaXE;
class DesktopServices;
class SheetHistory;

// New, Open, Save and Save as, through the window's sheet image and the desktop's dialogs.
// The sheet's file is the one last opened or saved; New forgets it.
class FileCommands {
    Q_DECLARE_TR_FUNCTIONS(FileCommands)

public:
    // "Complex quantities (*.mc)" in Qt's filter form, in the user's language.
    static QString Filter();

    FileCommands(TFBazaXE& window, DesktopServices& services, SheetHistory& history);

    void New();
    void Open();
    // Returns whether the sheet was written; throws QuenvarError when it cannot be.
    bool SaveAs();
    // Writes the sheet to its file without a dialog, as Save as would to that name; a sheet
    // with no file yet goes to Save as. When the path no longer leads to the file opened or
    // saved last (replaced by another file or a symbolic link), or a restored sheet's file
    // holds other bytes than when its changes were made, it asks first.
    bool Save();
    // Opens a sheet given by name, as Open does after its dialog (command line, drops); it asks
    // nothing about the sheet it replaces. Throws QuenvarError, changing nothing, when the file
    // cannot be read.
    void OpenFile(const QString& path);
    // Opens a sheet recovered after a crash: as OpenFile, but the sheet stays unsaved, since
    // no file of the user's holds it.
    // `origin` is the file the changes belong to, exactly as it was named, which becomes the
    // sheet's file; empty for a sheet that had none. `originStamp` is what that file was when
    // the changes were made; when the file holds something else now (or that is not known),
    // Save asks before it replaces it.
    void RestoreFile(const QString& path, const QString& origin = QString(),
                     const std::optional<FileStamp>& originStamp = std::nullopt);

    // The sheet's file; empty for a new sheet.
    QString CurrentPath() const { return path_; }
    // What the sheet's file was when it was opened or saved last; none when not known.
    const std::optional<FileStamp>& CurrentStamp() const { return stamp_; }
    // Told of each file opened or saved, by its full path.
    void SetFileListener(std::function<void(const QString& path)> listener) {
        listener_ = std::move(listener);
    }
    // Told what a save that succeeded could not keep (the sheet's settings, when their line
    // holds other text), for the status bar.
    void SetNoteListener(std::function<void(const QString& note)> listener) {
        noteListener_ = std::move(listener);
    }
    // Whether the sheet changed since start-up, New, Open or the last save: the history stands
    // elsewhere than where they marked it clean.
    bool HasUnsavedChanges() const;
    // Asks "Save changes to the sheet?" when there are unsaved changes; returns whether the
    // caller may go on (saved, discarded, or nothing to ask).
    bool ConfirmDiscardChanges();

    // The controls' handler names.
    void SpeedButtonNOU2Click() { New(); }
    void NouClick() { New(); }
    void SpeedButtonDeschideClick() { Open(); }
    void DeschideClick() { Open(); }
    void SpeedButtonSalvareClick() { SaveAs(); }
    void SalvareCaClick() { SaveAs(); }
    void SalvareClick() { Save(); }

private:
    // Save as with the dialog proposing `proposed`. A file whose folder is read-only is not
    // replaced: the user is asked whether to save it elsewhere.
    bool SaveAsProposing(const QString& proposed);
    void MarkSaved();
    // Writes the sheet to `target`, which becomes the sheet's file; the image stays as it was
    // when the write fails. A folder that cannot take the file safely offers Save as
    // elsewhere instead. Returns whether the sheet was saved. `ownFile`: the target is the
    // sheet's file, which must still be the file it was.
    bool SaveTo(const QString& target, bool ownFile = false);
    // Asks before a save replaces what it should not without a word: a file that is not the
    // one the sheet came from, or that has other names, which would keep the old content.
    bool MayOverwrite(const QString& target, bool ownFile);
    void UseFile(const QString& path, const FileStamp& stamp);

    TFBazaXE& window_;
    DesktopServices& services_;
    QString openDialogName_; // the open dialog keeps the name chosen last
    QString sheetFolder_;    // of the sheet opened or saved last: where Save as starts
    QString path_;
    std::optional<FileStamp> stamp_;
    SheetHistory& history_;
    std::function<void(const QString&)> listener_;
    std::function<void(const QString&)> noteListener_;
};
