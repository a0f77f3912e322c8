// A window of its own process for the recovery tests: it keeps its recovery sheet in the
// folder given, opens the sheet given if any, types the text given into row A's comment, and
// runs until it is killed.
// Usage: recoveryhelper FOLDER TEXT [SHEET]

#include "app/mainwindow.h"
#include "app/qtdesktopservices.h"
#include "sheet/numberlocale.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Named as the program names itself, which is not the name of its executable.
    QApplication::setApplicationName(QStringLiteral("Quenvar"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        return 2;
    }
    TFBazaXE model(NumberLocale::English());
    QtDesktopServices services;
    MainWindow window(model, services);
    services.SetWindow(&window);
    window.show();
    // A short delay: the tests wait for the file, not for the clock.
    window.KeepRecoverySheetIn(arguments[1], 50);
    if (arguments.size() == 4) {
        window.OpenSheet(arguments[3]);
    }
    auto* comment = window.findChild<QLineEdit*>(FieldName(Fields::Comment(1)));
    if (comment == nullptr) {
        return 2;
    }
    QTest::keyClicks(comment, arguments[2]);
    return QApplication::exec();
}
