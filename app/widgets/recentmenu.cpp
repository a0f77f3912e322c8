#include "app/widgets/recentmenu.h"

#include "app/platform/preferences.h"
#include "persistence/nativefile.h"

#include <QDir>
#include <QFileInfo>

RecentMenu::RecentMenu(QWidget* parent) : QMenu(tr("Open &Recent"), parent) {
    setObjectName(QStringLiteral("RecentMenu"));
    connect(this, &QMenu::aboutToShow, this, &RecentMenu::Refresh);
    Refresh();
}

void RecentMenu::Refresh() {
    // An entry may be refreshing the menu from its own signal: it goes once that is over, and
    // out of the way of the new entries at once.
    for (QAction* old : actions()) {
        removeAction(old);
        if (old->parent() == this) {
            old->setParent(nullptr);
            old->deleteLater();
        }
    }
    const QStringList paths = Preferences::RecentSheets();
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        // The number is the entry's key; the full path shows in the status bar.
        QAction* entry = addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            ShownPath(QFileInfo(path).fileName()).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        entry->setObjectName(QStringLiteral("RecentSheet%1").arg(i + 1));
        entry->setStatusTip(ShownPath(path));
        entry->setToolTip(ShownPath(path));
        connect(entry, &QAction::triggered, this, [this, path] { emit SheetChosen(path); });
    }
    if (!paths.isEmpty()) {
        addSeparator();
    }
    QAction* clearList = addAction(tr("Clear list"));
    clearList->setObjectName(QStringLiteral("ClearRecent"));
    clearList->setEnabled(!paths.isEmpty());
    connect(clearList, &QAction::triggered, this, [this] {
        Preferences::ClearRecentSheets();
        Refresh();
    });
}
