#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class TFBazaXE;
class DesktopServices;

// New, Open and Save as, through the window's sheet image and the desktop's dialogs.
class FileCommands {
    Q_DECLARE_TR_FUNCTIONS(FileCommands)

public:
    // "Complex quantities (*.mc)" in Qt's filter form, in the user's language.
    static QString Filter();

    FileCommands(TFBazaXE& window, DesktopServices& services);

    void New();
    void Open();
    // Returns whether the sheet was written; throws QuenvarError when it cannot be.
    bool SaveAs();
    // Opens a sheet given by name, as Open does after its dialog (command line, drops); it asks
    // nothing about the sheet it replaces. Throws QuenvarError, changing nothing, when the file
    // cannot be read.
    void OpenFile(const QString& path);
    // Opens a sheet recovered after a crash: as OpenFile, but the sheet stays unsaved, since
    // no file of the user's holds it.
    void RestoreFile(const QString& path);

    // Whether a stored field changed since start-up, New, Open or the last Save as.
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

private:
    // Save as with the dialog proposing `proposed`. A file whose folder is read-only is not
    // replaced: the user is asked whether to save it elsewhere.
    bool SaveAsProposing(const QString& proposed);
    QStringList StoredTexts() const;
    void MarkSaved();

    TFBazaXE& window_;
    DesktopServices& services_;
    QString openDialogName_; // the open dialog keeps the name chosen last
    QString sheetFolder_;    // of the sheet opened or saved last: where Save as starts
    QStringList savedTexts_;
};
