#include "app/fontwarmup.h"
#include "app/uitranslations.h"
#include "app/windowprogram.h"
#include "persistence/savefile.h"
#include "report/sheetreport.h"
#include "runner/headlessrunner.h"
#include "window/tfbazaxe.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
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

// The runner's report is in the user's language like the window; its messages stay English,
// so the translation is there only while the report is drawn.
void WriteReportInUserLanguage(const TFBazaXE& sheet, const QString& sheetFile,
                               const QString& path) {
    QByteArray pdf;
    {
        UiTranslations translations;
        translations.Install(QLocale::system().uiLanguages());
        pdf = SheetReportPdf(sheet, {sheetFile, QDateTime::currentDateTime()},
                             ReportPageSize(QLocale()));
    }
    SaveBytes(path, pdf);
}

} // namespace

int main(int argc, char** argv) {
    // The headless runner must not need a display, so it gets no QApplication at all; a
    // report needs fonts, which it gets from a GUI application on no display.
    const QStringList arguments = Arguments(argc, argv);
    if (IsHeadlessInvocation(arguments)) {
        if (!AsksForReport(arguments)) {
            QCoreApplication app(argc, argv);
            return RunHeadlessOnConsole(QCoreApplication::arguments());
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return RunHeadlessOnConsole(QCoreApplication::arguments(), &WriteReportInUserLanguage);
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
    return RunWindowProgram();
}
