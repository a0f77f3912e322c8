#include "app/platform/fontwarmup.h"
#include "app/platform/guiresources.h"
#include "app/platform/preferences.h"
#include "app/platform/uitranslations.h"
#include "app/windowarguments.h"
#include "app/windowprogram.h"
#include "persistence/nativefile.h"
#include "persistence/savefile.h"
#include "report/sheetreport.h"
#include "runner/headlessrunner.h"
#include "window/tfbazaxe.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QTextStream>
#include <csignal>
#include <cstring>

namespace {

// Every byte as given: a file name that is no UTF-8 must still name its file.
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << PathFromNative(argv[i]);
    }
    return arguments;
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
    // The number format and N as the window takes them, unless the command line names its own.
    const Preferences::Snapshot preferences = Preferences::ReadSnapshot();
    return RunHeadlessOnConsole(Arguments(argc, argv), writeReport,
                                {preferences.numberFormat, preferences.highestOrder});
}

QtMessageHandler desktopMessages = nullptr;

// The runner's standard error is its own messages: what Qt says of the desktop it does without
// (no runtime folder, no display) is no news to a script that runs no window.
void WithoutDesktopMessages(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    const bool desktop =
        message.startsWith(QLatin1String("QStandardPaths: ")) ||
        (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0);
    if (type != QtFatalMsg && desktop) {
        return;
    }
    desktopMessages(type, context, message);
}

// The headless runner must not need a display, so it gets no QApplication at all; a report
// needs fonts, which it gets from a GUI application on no display.
int RunWithoutWindow(int& argc, char** argv, const QStringList& arguments) {
    if (!AsksForReport(arguments)) {
        QCoreApplication app(argc, argv);
        return RunHeadlessInUserLanguage(argc, argv, {});
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    desktopMessages = qInstallMessageHandler(&WithoutDesktopMessages);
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
    // Every byte of a file name as given, after Qt has taken out its own options.
    return RunWindowProgram(Arguments(argc, argv));
}
