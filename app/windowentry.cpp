// The window's library: everything that needs a display's libraries (widgets, painting,
// printing, SVG), loaded by the program only when it opens a window or writes a report, so
// that the headless commands start with QtCore alone.
#include "app/headlessstart.h"
#include "app/platform/fontwarmup.h"
#include "app/platform/guiresources.h"
#include "app/windowprogram.h"
#include "persistence/savefile.h"
#include "report/sheetreport.h"
#include "window/tfbazaxe.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <csignal>
#include <cstring>

namespace {

// The runner's report, in the language of its messages.
void WriteReport(const TFBazaXE& sheet, const QString& sheetFile, const QString& path) {
    SaveBytes(path, SheetReportPdf(sheet, {sheetFile, QDateTime::currentDateTime()},
                                   ReportPageSize(QLocale())));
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

} // namespace

// A runner command that writes a report: it needs fonts, which it gets from a GUI application
// on no display.
extern "C" Q_DECL_EXPORT int QuenvarReportMain(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    desktopMessages = qInstallMessageHandler(&WithoutDesktopMessages);
    QGuiApplication app(argc, argv);
    InitGuiResources();
    return RunHeadlessInUserLanguage(argc, argv, &WriteReport);
}

// The window, its command line already checked.
extern "C" Q_DECL_EXPORT int QuenvarWindowMain(int argc, char** argv) {
    FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.Finish();
#ifdef SIGXFSZ
    // A file size limit makes a save fail with its reason instead of ending the window.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Every byte of a file name as given, after Qt has taken out its own options.
    return RunWindowProgram(NativeArguments(argc, argv));
}
