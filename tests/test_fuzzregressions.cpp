// Every input the fuzzers ever found, and the sheets the round trip starts from, replayed by the
// ordinary build: each sheet must open, save and open again to the same texts
// (sheetroundtrip.h), each phasor line evaluate or be refused in good order (phasorlinecheck.h).
#include "fuzz/measurementcheck.h"
#include "fuzz/phasorlinecheck.h"
#include "fuzz/sheetroundtrip.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList Inputs() {
    QStringList paths;
    for (const char* folder : {QUENVAR_FUZZ_REGRESSIONS_DIR, QUENVAR_GOLDEN_DIR}) {
        const QDir dir(QString::fromLocal8Bit(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            if (!name.endsWith(QStringLiteral(".json")) && name != QStringLiteral("README")) {
                paths << dir.filePath(name);
            }
        }
    }
    return paths;
}

TEST(FuzzRegressions, EveryFoundInputSurvivesTheRoundTrip) {
    const QStringList paths = Inputs();
    ASSERT_FALSE(paths.isEmpty());
    for (const QString& path : paths) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const std::optional<std::string> failure = CheckSheetRoundTrip(file.readAll());
        EXPECT_FALSE(failure.has_value()) << path.toStdString() << ": " << failure.value_or("");
    }
}

// Each input found in `folder` (but its README), `check`ed.
void ReplayEach(const char* folder, std::optional<std::string> (*check)(const QByteArray&)) {
    const QDir dir(QString::fromLocal8Bit(folder));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GT(names.size(), 1);
    for (const QString& name : names) {
        if (name == QStringLiteral("README")) {
            continue;
        }
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const std::optional<std::string> failure = check(file.readAll());
        EXPECT_FALSE(failure.has_value()) << name.toStdString() << ": " << failure.value_or("");
    }
}

TEST(FuzzRegressions, EveryFoundPhasorLineEvaluatesOrIsRefused) {
    ReplayEach(QUENVAR_FUZZ_LINE_REGRESSIONS_DIR, &CheckPhasorLine);
}

TEST(FuzzRegressions, EveryFoundRecordIsReadAndAnalysedOrRefused) {
    ReplayEach(QUENVAR_FUZZ_COMTRADE_REGRESSIONS_DIR, &CheckComtradeInput);
}

TEST(FuzzRegressions, EveryFoundTableIsReadOrRefused) {
    ReplayEach(QUENVAR_FUZZ_TABLE_REGRESSIONS_DIR, &CheckSpectrumTableInput);
}

} // namespace
