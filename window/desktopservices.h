#pragma once

#include <QString>
#include <optional>

// What the commands need of the desktop: boxes, dialogs, the web browser and the printer.
// The desktop program implements it with real widgets; tests script it.
class DesktopServices {
public:
    enum class SaveChoice { Save, Discard, Cancel };
    enum class RestoreChoice { Restore, Discard };

    virtual ~DesktopServices() = default;

    // An informative message box.
    virtual void ShowMessage(const QString& text) = 0;
    // The standard error box of a failed command.
    virtual void ShowError(const QString& text) = 0;
    // Modal open dialog; nullopt when cancelled. `fileName` is the name it proposes.
    virtual std::optional<QString> GetOpenFileName(const QString& title, const QString& filter,
                                                   const QString& fileName) = 0;
    // Modal save dialog; it asks before the user picks an existing file. nullopt when cancelled.
    virtual std::optional<QString> GetSaveFileName(const QString& title, const QString& filter,
                                                   const QString& fileName) = 0;
    // The same, for a filter of several entries (";;" between them): `chosenFilter` receives
    // the entry the user picked, so that a name typed without extension can get that one.
    virtual std::optional<QString> GetSaveFileNameAndFilter(const QString& title,
                                                            const QString& filter,
                                                            const QString& fileName,
                                                            QString& chosenFilter) {
        chosenFilter = filter.section(QStringLiteral(";;"), 0, 0);
        return GetSaveFileName(title, filter, fileName);
    }
    virtual bool AskYesNo(const QString& question) = 0;
    virtual SaveChoice AskSaveChanges(const QString& question) = 0;
    // Offers a sheet left unsaved by a window that ended abnormally. A desktop that cannot ask
    // keeps the sheet: nothing is deleted without the user's word.
    virtual RestoreChoice AskRestoreSheet(const QString& question) {
        (void)question;
        return RestoreChoice::Restore;
    }
    // Opens a web address; returns false when no program could be started for it.
    virtual bool OpenUrl(const QString& address) = 0;
    // Prints the window as shown; throws QuenvarError when it cannot.
    virtual void PrintWindow() = 0;
};

// Before writing to `path`, which the save dialog did not ask about (it got an extension
// after the dialog): when a file of that name exists, asks "NAME already exists. Replace it?".
// True to go on.
bool MayReplace(DesktopServices& services, const QString& path);
