#include "app/windowprogram.h"

#include "app/commands/commandrunner.h"
#include "app/platform/bundledicon.h"
#include "app/platform/guiresources.h"
#include "app/platform/preferences.h"
#include "app/platform/qtdesktopservices.h"
#include "app/platform/uitranslations.h"
#include "app/platform/webaddresssettings.h"
#include "app/widgets/besidewindow.h"
#include "app/widgets/mainwindow.h"
#include "arith/mc.h"
#include "sheet/errors.h"
#include "sheet/numberlocale.h"
#include "window/tfbazaxe.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

// `quenvar FILE.mc` opens that sheet; Qt has already taken its own options out.
QString SheetToOpen(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-'))) {
            return arguments[i];
        }
    }
    return {};
}

// The arithmetic is plain C++ and says this in Romanian; a translation may say it otherwise.
[[maybe_unused]] const char* const ArithmeticMessages[] = {
    QT_TRANSLATE_NOOP("Arithmetic", "Impartire la zero!!!"),
};

void ShowArithmeticMessage(const std::string& message) {
    QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Quenvar"),
                         QCoreApplication::translate("Arithmetic", message.c_str()));
}

void ShowFailure(const QString& message) {
    QMessageBox::critical(nullptr, QCoreApplication::translate("QtDesktopServices", "Error"),
                          message);
}

// The window with its settings and its recovery sheets, until it closes.
void RunWindow(const QString& language, const QStringList& arguments,
               const Preferences::Snapshot& preferences) {
    InitGuiResources();
    QApplication::setWindowIcon(BundledIcon(QStringLiteral(":/icons/quenvar.svg")));
    SetMessageHook(&ShowArithmeticMessage);

    // The user's number conventions, read once here and handed down.
    TFBazaXE FBazaXE(NumberLocale::FromQLocale(QLocale()));
    const WebAddresses addresses =
        ConfiguredWebAddresses(QCoreApplication::applicationDirPath(), language);
    FBazaXE.SetWebAddresses(addresses);
    QtDesktopServices services;
    MainWindow window(FBazaXE, services, preferences);
    services.SetWindow(&window);
    Preferences::WindowSettings settings;
    window.RememberSettingsIn(settings);
    window.show();

    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString recovery = data.isEmpty() ? QString() : data + QStringLiteral("/recovery");
    if (!recovery.isEmpty()) {
        window.KeepRecoverySheetIn(recovery);
    }
    const QString sheet = SheetToOpen(arguments);
    if (!sheet.isEmpty()) {
        window.OpenSheet(sheet);
    }
    // After the sheet named on the command line, which is safe in its file: changes to that
    // sheet are restored in its window, those to another one in a window beside it.
    if (!recovery.isEmpty()) {
        window.OfferRecoveredSheets(recovery, [&](const LeftSheet& left) {
            return RestoreInWindowBeside(left, recovery, addresses, preferences);
        });
    }
    QApplication::exec();
}

} // namespace

int RunWindowProgram(const QStringList& arguments) {
    // The names first: the data folder is named by them, and so is every store of settings
    // that is not named by the one that makes them.
    QApplication::setApplicationName(QStringLiteral("Quenvar"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quenvar"));
    // English, the source language, needs no translation; others come before any window.
    UiTranslations translations;
    const QString language = translations.Install(QLocale::system().uiLanguages());
    try {
        Preferences::MoveOldSettings();
        RunWindow(language, arguments, Preferences::ReadSnapshot());
    } catch (const QuenvarError& error) {
        ShowFailure(error.Message());
    } catch (const std::exception& error) {
        ShowFailure(UnexpectedFailureText(error));
    }
    SetMessageHook(nullptr);
    return 0;
}
