#include "app/bundledicon.h"
#include "app/fontwarmup.h"
#include "app/guiresources.h"
#include "app/mainwindow.h"
#include "app/qtdesktopservices.h"
#include "app/uitranslations.h"
#include "app/webaddresssettings.h"
#include "arith/mc.h"
#include "persistence/nativefile.h"
#include "persistence/savefile.h"
#include "report/sheetreport.h"
#include "runner/headlessrunner.h"
#include "sheet/errors.h"
#include "sheet/numberlocale.h"
#include "window/tfbazaxe.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <csignal>

namespace {

// Every byte as given: a file name that is no UTF-8 must still name its file.
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << PathFromNative(argv[i]);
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

// The runner's report, in the language of its messages.
void WriteReport(const TFBazaXE& sheet, const QString& sheetFile, const QString& path) {
    SaveBytes(path, SheetReportPdf(sheet, {sheetFile, QDateTime::currentDateTime()},
                                   ReportPageSize(QLocale())));
}

// The runner speaks the user's language, as the window does (the numbers follow --locale);
// its results stay as they are.
int RunHeadlessInUserLanguage(int argc, char** argv, const ReportWriter& writeReport) {
    InitGuiResources();
    UiTranslations translations;
    translations.Install(QLocale::system().uiLanguages());
    return RunHeadlessOnConsole(Arguments(argc, argv), writeReport);
}

void ShowFailure(const QString& message) {
    QMessageBox::critical(nullptr, QCoreApplication::translate("QtDesktopServices", "Error"),
                          message);
}

// The sheet named on the command line (`arguments`: what Qt left of them, with every byte of a
// file name), and the recovery sheets left by windows that ended abnormally.
void OpenSheets(MainWindow& window, const QStringList& arguments) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString recovery = data.isEmpty() ? QString() : data + QStringLiteral("/recovery");
    if (!recovery.isEmpty()) {
        window.KeepRecoverySheetIn(recovery);
    }
    const QString sheet = SheetToOpen(arguments);
    if (!sheet.isEmpty()) {
        window.OpenSheet(sheet);
    }
    // After the sheet named on the command line, which is safe in its file, so that a
    // restored sheet is the one left in the window.
    if (!recovery.isEmpty()) {
        window.OfferRecoveredSheets(recovery);
    }
}

// The headless runner must not need a display, so it gets no QApplication at all; a report
// needs fonts, which it gets from a GUI application on no display.
int RunWithoutWindow(int& argc, char** argv, const QStringList& arguments) {
    if (!AsksForReport(arguments)) {
        QCoreApplication app(argc, argv);
        return RunHeadlessInUserLanguage(argc, argv, {});
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunHeadlessInUserLanguage(argc, argv, &WriteReport);
}

} // namespace

int main(int argc, char** argv) {
    const QStringList arguments = Arguments(argc, argv);
    if (IsHeadlessInvocation(arguments)) {
        return RunWithoutWindow(argc, argv, arguments);
    }
    // Refused before QApplication: an option it does not know must not open a window, nor
    // fail on a missing display with the platform plugin's message.
    {
        QTextStream err(stderr);
        if (const int status = CheckWindowArguments(arguments, err); status != 0) {
            return status;
        }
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
        QSettings settings;
        window.RememberSettingsIn(settings);
        window.show();

        OpenSheets(window, Arguments(argc, argv));
        QApplication::exec();
    } catch (const QuenvarError& error) {
        ShowFailure(error.Message());
    } catch (const std::exception&) {
        ShowFailure(QString());
    }
    SetMessageHook(nullptr);
    return 0;
}
