// Every input the round-trip fuzzer ever found, and the sheets it starts from, replayed by the
// ordinary build: each must open, save and open again to the same texts (sheetroundtrip.h).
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

} // namespace
