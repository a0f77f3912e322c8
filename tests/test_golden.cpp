// Whole sheets with the runner's expected output beside them: tests/golden/NAME.mc is run
// with --json and must give NAME.json. Each sheet says in its unused lines how its figures
// were checked outside the program.
#include "runner/headlessrunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QTextStream>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs each sheet of the golden folder through RunHeadless and compares the JSON it prints with
// the file of the same base name. The folder is listed while gtest registers the suite, so every
// .mc file becomes a test of its own. The fixture sets a fixed default locale for each run and
// then puts the earlier one back.
struct GoldenSheet {
    std::string name;
};

void PrintTo(const GoldenSheet& sheet, std::ostream* os) {
    *os << sheet.name;
}

const QDir Folder(QStringLiteral(QUENVAR_GOLDEN_DIR));

std::vector<GoldenSheet> GoldenSheets() {
    std::vector<GoldenSheet> sheets;
    for (const QString& file :
         Folder.entryList({QStringLiteral("*.mc")}, QDir::Files, QDir::Name)) {
        sheets.push_back({QFileInfo(file).completeBaseName().toStdString()});
    }
    return sheets;
}

class Golden : public ::testing::TestWithParam<GoldenSheet> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(previous); }

    // A default QLocale copies the current default locale. gtest builds the fixture before it
    // calls SetUp, so this holds the locale to go back to.
    QLocale previous;
};

TEST_P(Golden, RunGivesTheExpectedJson) {
    const QString name = QString::fromStdString(GetParam().name);
    QFile expectedFile(Folder.filePath(name + QStringLiteral(".json")));
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << "no expected output beside the sheet";
    QJsonParseError error;
    const QJsonDocument expected = QJsonDocument::fromJson(expectedFile.readAll(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status =
        RunHeadless({QStringLiteral("quenvar"), QStringLiteral("--run"),
                     Folder.filePath(name + QStringLiteral(".mc")), QStringLiteral("--json")},
                    outStream, errStream);
    outStream.flush();
    errStream.flush();
    ASSERT_EQ(status, 0) << err.toStdString();
    // Parsed documents are compared, so spacing and the order of keys don't matter.
    EXPECT_EQ(QJsonDocument::fromJson(out.toUtf8()), expected) << out.toStdString();
}

// gtest takes letters, digits and underscores in names: supply-and-harmonics becomes
// supply_and_harmonics. Names must stay unique after the change.
INSTANTIATE_TEST_SUITE_P(Table, Golden, ::testing::ValuesIn(GoldenSheets()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
});

} // namespace
