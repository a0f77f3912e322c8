/*
 * Reads and writes the recent sheets and the number format in the user's settings. Nothing is
 * cached here: each call opens the store anew, so a change is seen by the next read. The recent
 * list is cleaned up on reading, and its changes start from that cleaned list.
 */
#include "app/preferences.h"

#include <QSettings>

namespace {

const QString RecentKey = QStringLiteral("recentSheets");
const QString FormatKey = QStringLiteral("numberFormat");

// Named, not left to the application's names: the program's organisation name would move its
// data folder, and with it the recovery sheets.
QSettings Store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quenvar"),
                     QStringLiteral("Quenvar"));
}

struct FormatName {
    NumberFormat format;
    QString name;
};
// These names are what the settings hold; after renaming one, a stored choice would read back as
// the system format.
const FormatName FormatNames[] = {
    {NumberFormat::System, QStringLiteral("system")},
    {NumberFormat::DecimalPoint, QStringLiteral("decimalPoint")},
    {NumberFormat::DecimalComma, QStringLiteral("decimalComma")},
};

void StoreRecent(const QStringList& paths) {
    Store().setValue(RecentKey, paths);
}

} // namespace

QStringList Preferences::RecentSheets() {
    QStringList paths = Store().value(RecentKey).toStringList();
    // Stored data may have been edited by hand, so blanks, repeats and excess entries are dropped
    // here.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, MaxRecentSheets);
}

void Preferences::AddRecentSheet(const QString& path) {
    QStringList paths = RecentSheets();
    // Removing before prepending moves a known path up: A, B, C with C added becomes C, A, B.
    // Paths are compared as plain text.
    paths.removeAll(path);
    paths.prepend(path);
    StoreRecent(paths.mid(0, MaxRecentSheets));
}

void Preferences::RemoveRecentSheet(const QString& path) {
    QStringList paths = RecentSheets();
    paths.removeAll(path);
    StoreRecent(paths);
}

void Preferences::ClearRecentSheets() {
    Store().remove(RecentKey);
}

NumberFormat Preferences::ChosenNumberFormat() {
    const QString name = Store().value(FormatKey).toString();
    for (const FormatName& known : FormatNames) {
        if (known.name == name) {
            return known.format;
        }
    }
    return NumberFormat::System; // unset, or written by a later release
}

void Preferences::SetNumberFormat(NumberFormat format) {
    for (const FormatName& known : FormatNames) {
        if (known.format == format) {
            Store().setValue(FormatKey, known.name);
        }
    }
}
