/*
 * Takes a command line through to an exit status. The request is parsed first, then the command it
 * points to runs with the streams and the report writer bundled in RunnerIo. The console variant
 * sets up signals and the standard streams, then goes the same way.
 */
#include "runner/headlessrunner.h"

#include <csignal>
#include <new>
#include <variant>

int RunHeadless(const QStringList& arguments, QTextStream& out, QTextStream& err,
                const ReportWriter& writeReport, const RunnerPreferences& preferences) {
    try {
        const std::variant<RunnerRequest, QString> parsed =
            ParseRunnerCommandLine(arguments, preferences);
        if (const QString* reason = std::get_if<QString>(&parsed)) {
            return PrintUsageError(err, *reason);
        }
        // Refers into `parsed`, which must outlive the command's run.
        const RunnerRequest& request = std::get<RunnerRequest>(parsed);
        RunnerIo io{out, err, writeReport};
        return request.command->run(request, io);
    } catch (const std::bad_alloc&) {
        // Catches only what is thrown on this thread; ImportOne handles bad_alloc itself because
        // it may run on another.
        TellOnce(err, HeadlessRunner::tr("There is not enough memory to evaluate the sheet."));
        return FileFailed;
    }
}

int RunHeadlessOnConsole(const QStringList& arguments, const ReportWriter& writeReport,
                         const RunnerPreferences& preferences) {
#ifdef SIGPIPE
    // A reader that went away, or a file size limit, is a write error to report, not a
    // reason to die silently.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunHeadless(arguments, out, err, writeReport, preferences);
}
