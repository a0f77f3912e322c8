// A window of its own process for the recovery tests: it keeps its recovery sheet in the
// folder given, opens the sheet given if any, types the text given into row A's comment, and
// runs until it is killed. Given MORE (not empty), it types that too once its first sheet is
// written. Each text the status bar's recovery warning takes is printed on a line of standard
// output ("warning: ...").
// Usage: recoveryhelper FOLDER TEXT [MORE [SHEET]]; a SHEET of "hex:" and hex digits is the
// file name of those bytes, which need not be UTF-8.

#include "app/platform/qtdesktopservices.h"
#include "app/widgets/mainwindow.h"
#include "persistence/nativefile.h"
#include "sheet/numberlocale.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Named as the program names itself, which is not the name of its executable.
    QApplication::setApplicationName(QStringLiteral("Quenvar"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || arguments.size() > 5) {
        return 2;
    }
    const QString folder = arguments[1];
    const QString more = arguments.value(3);
    QString sheet = arguments.value(4);
    if (sheet.startsWith(QStringLiteral("hex:"))) {
        sheet = PathFromNative(QByteArray::fromHex(sheet.mid(4).toLatin1()));
    }
    TFBazaXE model(NumberLocale::English());
    QtDesktopServices services;
    MainWindow window(model, services, Preferences::ReadSnapshot());
    services.SetWindow(&window);
    window.show();
    // A short delay: the tests wait for the file, not for the clock.
    window.KeepRecoverySheetIn(folder, 50);
    if (!sheet.isEmpty()) {
        window.OpenSheet(sheet);
    }
    auto* comment = window.findChild<QLineEdit*>(FieldName(Fields::Comment(1)));
    if (comment == nullptr) {
        return 2;
    }

    QString shown;
    bool moreTyped = more.isEmpty();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto* warning = window.findChild<QLabel*>(QStringLiteral("RecoveryWarning"));
        const QString text =
            warning != nullptr && !warning->isHidden() ? warning->text() : QString();
        if (text != shown) {
            shown = text;
            std::printf("warning: %s\n", qPrintable(text));
            std::fflush(stdout);
        }
        const QFileInfoList sheets =
            QDir(folder).entryInfoList({QStringLiteral("*.mc")}, QDir::Files);
        if (!moreTyped && !sheets.isEmpty() && sheets[0].size() > 0) {
            moreTyped = true;
            QTest::keyClicks(comment, more);
        }
    });
    watch.start(10);
    QTest::keyClicks(comment, arguments[2]);
    return QApplication::exec();
}
