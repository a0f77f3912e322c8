#include "persistence/nativefile.h"
#include "persistence/settingsline.h"
#include "persistence/sheetfile.h"
#include "runner/commands.h"
#include "runner/resultwriters.h"
#include "runner/sheetpreparation.h"
#include "sheet/errors.h"

#include <algorithm>
#include <new>
#include <optional>
#include <tuple>

namespace {

struct Outputs {
    QString save;
    QString report;
};

// --save and --report, each at most once with a name, and for one sheet only.
std::optional<QString> ChosenOutputs(const RunnerRequest& request, const QStringList& files,
                                     Outputs& outputs) {
    for (const auto& [option, target] :
         {std::tuple{"save", &outputs.save}, std::tuple{"report", &outputs.report}}) {
        const QString name = QStringLiteral("--") + QLatin1String(option);
        const QStringList values = request.Values(QLatin1String(option));
        if (values.size() > 1 || (values.size() == 1 && values.constFirst().isEmpty())) {
            return HeadlessRunner::tr("Give %1 at most once, with a file name.").arg(name);
        }
        if (!values.isEmpty() && files.size() > 1) {
            return HeadlessRunner::tr("%1 takes one sheet only; %2 were given.")
                .arg(name)
                .arg(files.size());
        }
        *target = values.value(0);
    }
    // A report written over a sheet the run reads, or over the one --save writes, would
    // replace a sheet with a PDF. Told by the file, not the name: ./net.mc, a link or another
    // name of it are net.mc too. --save over its own sheet is RUN and save, and stays.
    if (outputs.report.isEmpty()) {
        return std::nullopt;
    }
    for (const QString& file : files) {
        if (SameFile(outputs.report, file)) {
            return HeadlessRunner::tr(
                       "--report %1 is the sheet %2 itself; give the report a name of its own.")
                .arg(ShownPath(outputs.report), ShownPath(file));
        }
    }
    if (!outputs.save.isEmpty() && SameFile(outputs.report, outputs.save)) {
        return HeadlessRunner::tr(
                   "--report %1 is the file --save %2 writes; give each a name of its own.")
            .arg(ShownPath(outputs.report), ShownPath(outputs.save));
    }
    return std::nullopt;
}

// Writes what --save and --report ask for; the error of the first that fails. A save that
// cannot keep the sheet's settings warns.
std::optional<QString> WriteOutputs(TFBazaXE& model, const QString& file, const Outputs& outputs,
                                    const ReportWriter& writeReport, const Tell& tell) {
    try {
        if (!outputs.save.isEmpty()) {
            EnsureStartLines(model.MemoSalvare());
            FillMemoFromSheet(model);
            WriteSheetImage(model.MemoSalvare(), outputs.save);
            if (SettingsNotStored(model)) {
                tell(HeadlessRunner::tr("warning: %1").arg(SettingsNotStoredNote()));
            }
        }
        if (!outputs.report.isEmpty()) {
            writeReport(model, file, outputs.report);
        }
    } catch (const QuenvarError& error) {
        return error.Message();
    }
    return std::nullopt;
}

// Evaluates one sheet and prints its results; returns its exit status. Errors and warnings go
// to standard error, each after the sheet's file when there are several.
int RunOneSheet(const RunnerRequest& request, const QString& file, bool several,
                const Outputs& outputs, RunnerIo& io) {
    const Tell tell = [&](const QString& message) {
        TellOnce(io.err, several ? ShownPath(file) + QStringLiteral(": ") + message : message);
    };
    try {
        RunnerSheet sheet(request);
        if (const int status = sheet.ReadAndRun(file, tell); status != Done) {
            return status;
        }
        // Written before anything is printed: standard output then holds results only on
        // success.
        if (const std::optional<QString> error =
                WriteOutputs(sheet.Model(), file, outputs, io.writeReport, tell)) {
            tell(*error);
            return FileFailed;
        }
        if (several && !request.json) {
            io.out << "file " << ShownPath(file) << '\n';
        }
        if (request.json) {
            PrintSheetJson(sheet.Model(), file, io.out);
        } else {
            PrintSheetText(sheet.Model(), io.out);
        }
        io.out.flush();
        return Done;
    } catch (const std::bad_alloc&) {
        tell(HeadlessRunner::tr("There is not enough memory to evaluate the sheet."));
        return FileFailed;
    }
}

} // namespace

int RunSheets(const RunnerRequest& request, RunnerIo& io) {
    if (request.operands.size() != 1 || request.operands.constFirst().isEmpty()) {
        return PrintUsageError(io.err, HeadlessRunner::tr("Give --run once, followed by the "
                                                          "sheets to evaluate: --run FILE.mc..."));
    }
    // The sheets after the first are the arguments that follow it.
    const QStringList files = request.operands + request.positional;
    if (files.contains(QString())) {
        return PrintUsageError(io.err, HeadlessRunner::tr("A sheet's file name is empty."));
    }
    Outputs outputs;
    if (const std::optional<QString> error = ChosenOutputs(request, files, outputs)) {
        return PrintUsageError(io.err, *error);
    }
    if (!outputs.report.isEmpty() && !io.writeReport) {
        return PrintUsageError(io.err, HeadlessRunner::tr("This program cannot write reports."));
    }
    // Every sheet runs, whatever the ones before it did; the worst status is the answer.
    int status = Done;
    for (const QString& file : files) {
        status = std::max(status, RunOneSheet(request, file, files.size() > 1, outputs, io));
        if (io.out.status() != QTextStream::Ok) {
            break; // the results cannot go anywhere: stopping is all that is left
        }
    }
    return std::max(status, FinishOutput(io.out, io.err));
}
