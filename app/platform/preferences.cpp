/*
 * Keeps the preferences as keyed values in one per-user QSettings store. The free functions open
 * that store through Store() for a single call, while a WindowSettings object holds its store open
 * for as long as it lives. Reading is where values are checked: the Stored helpers and Frequency()
 * replace absent or unusable entries, whereas the setters write what they are given.
 * MoveOldSettings has to run ahead of the first read, since values still lying in the old store
 * are not looked for there.
 */
#include "app/platform/preferences.h"

#include "sheet/letterstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cmath>

using Preferences::Store;

namespace {

const QString RecentKey = QStringLiteral("recentSheets");
const QString FormatKey = QStringLiteral("numberFormat");
const QString EngineeringKey = QStringLiteral("engineeringNotation");
const QString HighestOrderKey = QStringLiteral("highestHarmonicOrder");
const QString RowsMToOKey = QStringLiteral("rowsMToOShown");
const QString FrequencyKey = QStringLiteral("LCPanel/frequency");
const QString GeometryKey = QStringLiteral("MainWindow/geometry");
const QString StateKey = QStringLiteral("MainWindow/state");
const QString SplitterKey = QStringLiteral("MainWindow/splitter");
const QString ProgramName = QStringLiteral("Quenvar");
// What QSettings names a store whose organisation was never set.
const QString UnnamedOrganisation = QStringLiteral("Unknown Organization");

// The text, not the enumeration's number, goes into the store. Reordering NumberFormat therefore
// leaves stored choices valid, but changing a text here makes an entry written with the old one
// read as System.
struct FormatName {
    NumberFormat format;
    QString name;
};
const FormatName FormatNames[] = {
    {NumberFormat::System, QStringLiteral("system")},
    {NumberFormat::DecimalPoint, QStringLiteral("decimalPoint")},
    {NumberFormat::DecimalComma, QStringLiteral("decimalComma")},
};

NumberFormat StoredNumberFormat(const QSettings& store) {
    const QString name = store.value(FormatKey).toString();
    for (const FormatName& known : FormatNames) {
        if (known.name == name) {
            return known.format;
        }
    }
    return NumberFormat::System; // unset, or written by a later release
}

// An order out of range falls back to the default and is not clamped: with limits of 4 and 50, a
// stored 60 gives 4, not 50. An absent entry or one that is no number leaves ok false and ends the
// same way.
int StoredHighestOrder(const QSettings& store) {
    bool ok = false;
    const int order = store.value(HighestOrderKey).toInt(&ok);
    return ok && order >= DefaultHighestOrder && order <= MaxHighestOrder ? order
                                                                          : DefaultHighestOrder;
}

// Empty and repeated entries go before the list is cut, so they take up none of the places. Of two
// equal paths the first stays, which is the newer one.
QStringList StoredRecentSheets(const QSettings& store) {
    QStringList paths = store.value(RecentKey).toStringList();
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, Preferences::MaxRecentSheets);
}

} // namespace

// Named here, not left to the application's names: the program keeps no organisation name,
// which would move its data folder, and with it the recovery sheets.
std::unique_ptr<QSettings> Preferences::Store() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ProgramName,
                                       ProgramName);
}

void Preferences::MoveSettings(QSettings& from, QSettings& to) {
    const QStringList keys = from.allKeys();
    for (const QString& key : keys) {
        // A key the target already has is skipped, so a move that is repeated after a failure
        // cannot overwrite newer values.
        if (!to.contains(key)) {
            to.setValue(key, from.value(key));
        }
    }
    // The target is written to disk before the source is cleared. If that write fails, the source
    // keeps all its keys and the move can be tried again.
    to.sync();
    if (to.status() == QSettings::NoError) {
        from.clear();
        from.sync();
    }
}

void Preferences::MoveOldSettings() {
    QSettings old(QSettings::NativeFormat, QSettings::UserScope, UnnamedOrganisation, ProgramName);
    const QString file = old.fileName();
    if (!QFileInfo::exists(file)) {
        return;
    }
    MoveSettings(old, *Store());
    // MoveSettings empties the old store only after an error-free write, so keys still present
    // here mean the move failed and the file must stay.
    if (old.allKeys().isEmpty()) {
        // Its folder too, if nothing else lives there.
        QFile::remove(file);
        QDir().rmdir(QFileInfo(file).path());
    }
}

QStringList Preferences::RecentSheets() {
    return StoredRecentSheets(*Store());
}

// A change of the list reads and writes it through one store.
void Preferences::AddRecentSheet(const QString& path) {
    const std::unique_ptr<QSettings> store = Store();
    QStringList paths = StoredRecentSheets(*store);
    // Taking the path out first turns a repeat into a move to the front: adding C to A, B, C gives
    // C, A, B. Paths are compared as text, so two spellings of one file count as two sheets.
    paths.removeAll(path);
    paths.prepend(path);
    store->setValue(RecentKey, paths.mid(0, MaxRecentSheets));
}

void Preferences::RemoveRecentSheet(const QString& path) {
    const std::unique_ptr<QSettings> store = Store();
    QStringList paths = StoredRecentSheets(*store);
    paths.removeAll(path);
    store->setValue(RecentKey, paths);
}

void Preferences::ClearRecentSheets() {
    Store()->remove(RecentKey);
}

void Preferences::SetNumberFormat(NumberFormat format) {
    for (const FormatName& known : FormatNames) {
        if (known.format == format) {
            Store()->setValue(FormatKey, known.name);
        }
    }
}

void Preferences::SetEngineeringNotation(bool engineering) {
    Store()->setValue(EngineeringKey, engineering);
}

void Preferences::SetHighestOrder(int order) {
    // Written unchecked: StoredHighestOrder applies the range when the value is read.
    Store()->setValue(HighestOrderKey, order);
}

void Preferences::SetRowsMToOShown(bool shown) {
    Store()->setValue(RowsMToOKey, shown);
}

Preferences::Snapshot Preferences::ReadSnapshot() {
    const std::unique_ptr<QSettings> store = Store();
    // The values fill Snapshot by position, so their order must follow its fields; the two bools
    // could change places without an error.
    return {StoredNumberFormat(*store), store->value(EngineeringKey, false).toBool(),
            StoredHighestOrder(*store), store->value(RowsMToOKey, false).toBool()};
}

Preferences::WindowSettings::WindowSettings() : store_(Store()) {}

Preferences::WindowSettings::WindowSettings(const QString& iniFile)
    : store_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

// Defined here because the header only declares QSettings, and unique_ptr needs the complete type
// to delete it.
Preferences::WindowSettings::~WindowSettings() = default;

std::optional<double> Preferences::WindowSettings::Frequency() const {
    bool ok = false;
    const double hertz = store_->value(FrequencyKey).toDouble(&ok);
    // An absent entry fails on ok, zero and NaN fail the comparison, and infinity is caught by
    // isfinite alone.
    if (ok && hertz > 0 && std::isfinite(hertz)) {
        return hertz;
    }
    return std::nullopt;
}

void Preferences::WindowSettings::SetFrequency(double hertz) {
    store_->setValue(FrequencyKey, hertz);
}

Preferences::WindowSettings::Layout Preferences::WindowSettings::KeptLayout() const {
    return {store_->value(GeometryKey).toByteArray(), store_->value(StateKey).toByteArray(),
            store_->value(SplitterKey).toByteArray()};
}

void Preferences::WindowSettings::KeepLayout(const Layout& layout) {
    store_->setValue(GeometryKey, layout.geometry);
    store_->setValue(StateKey, layout.state);
    store_->setValue(SplitterKey, layout.splitter);
}
