#pragma once

#include <QMenu>

// File > Open Recent: the sheets last opened or saved, newest first, then "Clear list". It
// reads the list afresh each time it is shown, so that another window's sheets appear too.
class RecentMenu : public QMenu {
    Q_OBJECT

public:
    explicit RecentMenu(QWidget* parent = nullptr);

    // Shows the list as the preferences hold it now.
    void Refresh();

signals:
    void SheetChosen(const QString& path);
};
