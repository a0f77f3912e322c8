#include "app/bundledicon.h"
#include "app/fontwarmup.h"
#include "app/guiresources.h"
#include "app/mainwindow.h"
#include "app/qtdesktopservices.h"
#include "app/uitranslations.h"
#include "app/webaddresssettings.h"
#include "arith/mc.h"
#include "runner/headlessrunner.h"
#include "sheet/errors.h"
#include "sheet/numberlocale.h"
#include "window/tfbazaxe.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTextStream>
#include <csignal>

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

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

} // namespace

int main(int argc, char** argv) {
    // The headless runner must not need a display, so it gets no QApplication at all.
    if (IsHeadlessInvocation(Arguments(argc, argv))) {
        QCoreApplication app(argc, argv);
        return RunHeadlessOnConsole(QCoreApplication::arguments());
    }

    FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.Finish();
#ifdef SIGXFSZ
    // A file size limit makes a save fail with its reason instead of ending the window.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication::setApplicationName(QStringLiteral("Quenvar"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quenvar"));
    // English, the source language, needs no translation; others come before any window.
    UiTranslations translations;
    const QString language = translations.Install(QLocale::system().uiLanguages());
    try {
        InitGuiResources();
        QApplication::setWindowIcon(BundledIcon(QStringLiteral(":/icons/quenvar.svg")));
        SetMessageHook(&ShowArithmeticMessage);

        // The user's number conventions, read once here and handed down.
        TFBazaXE FBazaXE(NumberLocale::FromQLocale(QLocale()));
        FBazaXE.SetWebAddresses(
            ConfiguredWebAddresses(QCoreApplication::applicationDirPath(), language));
        QtDesktopServices services;
        MainWindow window(FBazaXE, services);
        services.SetWindow(&window);
        window.show();

        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        const QString recovery = data.isEmpty() ? QString() : data + QStringLiteral("/recovery");
        if (!recovery.isEmpty()) {
            window.KeepRecoverySheetIn(recovery);
        }
        const QString sheet = SheetToOpen(QCoreApplication::arguments());
        if (!sheet.isEmpty()) {
            window.OpenSheet(sheet);
        }
        // After the sheet named on the command line, which is safe in its file, so that a
        // restored sheet is the one left in the window.
        if (!recovery.isEmpty()) {
            window.OfferRecoveredSheets(recovery);
        }
        QApplication::exec();
    } catch (const QuenvarError& error) {
        ShowFailure(error.Message());
    } catch (const std::exception&) {
        ShowFailure(QString());
    }
    SetMessageHook(nullptr);
    return 0;
}
