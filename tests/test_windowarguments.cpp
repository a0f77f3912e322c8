/*
 * Runs CheckWindowArguments over a table of command lines and compares both the status it returns
 * and the text it writes to the stream. Each case has a fresh string behind its stream, so nothing
 * one case prints can reach the next.
 */
#include "app/windowarguments.h"

#include <QString>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The window's command line: what Qt takes itself and one sheet pass, anything else is a usage
// error before any window.
TEST(WindowArgumentsTest, UnknownOptionsAndMissingValuesExitWith64) {
    // The first argument is the program's own name, as in argv. After "--", a leading dash no
    // longer makes an option, so "-sheet.mc" counts as the sheet.
    const struct {
        QStringList arguments;
        int status;
        const char* reason;
    } cases[] = {
        {{"quenvar"}, 0, ""},
        {{"quenvar", "sheet.mc"}, 0, ""},
        {{"quenvar", "-platform", "offscreen", "sheet.mc"}, 0, ""},
        {{"quenvar", "--style=Fusion"}, 0, ""},
        {{"quenvar", "--bogus=1"}, 64, "Unknown option \"--bogus=1\"."},
        {{"quenvar", "--style", "Fusion", "-reverse"}, 0, ""},
        {{"quenvar", "--", "-sheet.mc"}, 0, ""},
        {{"quenvar", "--bogus"}, 64, "Unknown option \"--bogus\"."},
        {{"quenvar", "-x", "sheet.mc"}, 64, "Unknown option \"-x\"."},
        {{"quenvar", "sheet.mc", "-platform"}, 64, "Missing value after \"-platform\"."},
        {{"quenvar", "a.mc", "b.mc"},
         64,
         "Give at most one sheet to open; \"b.mc\" is a second one."},
    };
    for (const auto& c : cases) {
        // Names the failing command line, since all cases share the same assertions.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QString err;
        QTextStream errStream(&err);
        EXPECT_EQ(CheckWindowArguments(c.arguments, errStream), c.status);
        if (c.status == 0) {
            EXPECT_EQ(err, QString());
        } else {
            // Only the start is compared, so the usage text may change after "--run".
            EXPECT_TRUE(err.startsWith(QStringLiteral("quenvar: %1\n\nUsage: quenvar --run")
                                           .arg(QString::fromUtf8(c.reason))))
                << err.toStdString();
        }
    }
}

} // namespace
