/*
 * Asks the user before an existing path is replaced; a path where nothing exists passes without a
 * question.
 */
#include "window/desktopservices.h"

#include <QCoreApplication>
#include <QFileInfo>

bool MayReplace(DesktopServices& services, const QString& path) {
    if (!QFileInfo::exists(path)) {
        return true;
    }
    return services.AskYesNo(
        QCoreApplication::translate("DesktopServices", "%1 already exists. Replace it?")
            .arg(QFileInfo(path).fileName()));
}
