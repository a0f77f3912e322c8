/*
 * Turns the name picked in a save dialog into the path to write, asking before an added extension
 * lands on another file.
 */
#include "persistence/savetarget.h"

#include "persistence/nativefile.h"
#include "window/desktopservices.h"

#include <QFileInfo>

std::optional<QString> SaveTarget(const QString& chosen, const QString& extension,
                                  ExtensionRule rule, DesktopServices& services) {
    // Under UnlessAny, "plot.v2" already has the suffix "v2" and stays as typed.
    const bool keep = rule == ExtensionRule::UnlessPresent
                          ? chosen.endsWith(extension, Qt::CaseInsensitive)
                          : !QFileInfo(chosen).suffix().isEmpty();
    if (PathExists(chosen) || keep) {
        return chosen;
    }
    const QString target = chosen + extension;
    if (!MayReplace(services, target)) {
        return std::nullopt;
    }
    return target;
}
