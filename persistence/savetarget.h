#pragma once

#include <QString>
#include <optional>

class DesktopServices;

// How a name chosen in a save dialog gets its extension.
enum class ExtensionRule {
    // A sheet: appended unless the name ends in it already ("notes.txt" becomes
    // "notes.txt.mc", so that the file opens again as a sheet).
    UnlessPresent,
    // An export: appended only to a name without any, since a typed one picks the format.
    UnlessAny,
};

// The file a save dialog's choice names. The dialog has asked about a file of the chosen name
// already, so an existing file is the target as it is; only a name that gets the extension
// added may still hit a file the user was not asked about, and `services` asks first.
// nullopt: the user kept that file.
std::optional<QString> SaveTarget(const QString& chosen, const QString& extension,
                                  ExtensionRule rule, DesktopServices& services);
