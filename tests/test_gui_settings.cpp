// Where the program keeps its settings: the program started in a child process with a home of
// its own, as a user's first start is.

#include "app/platform/preferences.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the program's start with `home` as its home and nothing else of the user's; returns
// what it printed.
QString StartProgram(const QString& home, const QStringList& arguments = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_CONFIG_DIRS"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUENVAR_SETTINGS_HELPER), arguments);
    EXPECT_TRUE(program.waitForFinished(60000)) << "the window did not close";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(program.readAllStandardOutput());
}

// Every file under `folder`, relative to it.
QStringList FilesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

// The frequency and the window's size went to ~/.config/Unknown Organization/Quenvar.conf,
// made before the program had its names, while the README names ~/.config/Quenvar/.
TEST(GuiSettings, AFirstStartKeepsEverySettingInOneFileUnderConfigQuenvar) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(StartProgram(home.path(),
                           {QStringLiteral("--frequency=60"), QStringLiteral("--size=1000x620")}),
              QStringLiteral("frequency: 50\n"));

    const QString config = home.filePath(QStringLiteral(".config"));
    EXPECT_EQ(FilesUnder(config), QStringList{QStringLiteral("Quenvar/Quenvar.conf")});
    QSettings settings(config + QStringLiteral("/Quenvar/Quenvar.conf"), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("LCPanel/frequency")).toDouble(), 60);
    EXPECT_FALSE(settings.value(QStringLiteral("MainWindow/geometry")).toByteArray().isEmpty());

    // The next start reads it back.
    EXPECT_EQ(StartProgram(home.path()), QStringLiteral("frequency: 60\n"));
    EXPECT_EQ(FilesUnder(config), QStringList{QStringLiteral("Quenvar/Quenvar.conf")});
}

TEST(GuiSettings, SettingsOfAnEarlierReleaseAreMovedHomeOnce) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString config = home.filePath(QStringLiteral(".config"));
    {
        QSettings old(config + QStringLiteral("/Unknown Organization/Quenvar.conf"),
                      QSettings::IniFormat);
        old.setValue(QStringLiteral("LCPanel/frequency"), 75.0);
        old.setValue(QStringLiteral("numberFormat"), QStringLiteral("decimalComma"));
        QSettings current(config + QStringLiteral("/Quenvar/Quenvar.conf"), QSettings::IniFormat);
        current.setValue(QStringLiteral("numberFormat"), QStringLiteral("decimalPoint"));
    }
    EXPECT_EQ(StartProgram(home.path()), QStringLiteral("frequency: 75\n"));
    EXPECT_EQ(FilesUnder(config), QStringList{QStringLiteral("Quenvar/Quenvar.conf")});
    EXPECT_FALSE(QDir(config + QStringLiteral("/Unknown Organization")).exists());
    QSettings settings(config + QStringLiteral("/Quenvar/Quenvar.conf"), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("LCPanel/frequency")).toDouble(), 75);
    // What the program's own file already held wins.
    EXPECT_EQ(settings.value(QStringLiteral("numberFormat")).toString(),
              QStringLiteral("decimalPoint"));
}

TEST(GuiSettings, MovingKeepsWhatTheTargetHoldsAndEmptiesTheSource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings from(dir.filePath(QStringLiteral("old.conf")), QSettings::IniFormat);
    QSettings to(dir.filePath(QStringLiteral("new.conf")), QSettings::IniFormat);
    from.setValue(QStringLiteral("a"), 1);
    from.setValue(QStringLiteral("group/b"), 2);
    to.setValue(QStringLiteral("group/b"), 3);
    Preferences::MoveSettings(from, to);
    EXPECT_EQ(to.value(QStringLiteral("a")).toInt(), 1);
    EXPECT_EQ(to.value(QStringLiteral("group/b")).toInt(), 3);
    EXPECT_TRUE(from.allKeys().isEmpty());
}

} // namespace

namespace {

// A stored highest harmonic order is taken only when it is one the window offers; anything
// else (a hand edit, a later release) is the default 4.
TEST(GuiSettings, AStoredHighestOrderOutsideFourToFiftyCountsAsFour) {
    const struct {
        const char* name;
        QVariant stored;
        int taken;
    } cases[] = {
        {"None", QVariant(), 4},
        {"Thirteen", QVariant(13), 13},
        {"Fifty", QVariant(50), 50},
        {"Three", QVariant(3), 4},
        {"FiftyOne", QVariant(51), 4},
        {"Text", QVariant(QStringLiteral("13th")), 4},
        {"NumberAsText", QVariant(QStringLiteral("7")), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = Preferences::Store();
        store->remove(QStringLiteral("highestHarmonicOrder"));
        if (c.stored.isValid()) {
            store->setValue(QStringLiteral("highestHarmonicOrder"), c.stored);
        }
        store->sync();
        EXPECT_EQ(Preferences::ReadSnapshot().highestOrder, c.taken);
    }
    Preferences::Store()->remove(QStringLiteral("highestHarmonicOrder"));
}

} // namespace
