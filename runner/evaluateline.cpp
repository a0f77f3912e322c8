#include "runner/commands.h"
#include "runner/resultwriters.h"
#include "runner/sheetpreparation.h"
#include "sheet/phasorline.h"

#include <optional>

namespace {

// What is wrong with how --eval was given, if anything: one expression, at most one sheet,
// and that sheet as a file.
std::optional<QString> EvalUsageError(const RunnerRequest& request) {
    if (request.operands.size() != 1) {
        return HeadlessRunner::tr("Give the expression to evaluate once, with --eval EXPR.");
    }
    if (request.IsSet(QStringLiteral("run")) || request.IsSet(QStringLiteral("save")) ||
        request.IsSet(QStringLiteral("report"))) {
        return HeadlessRunner::tr(
            "--eval takes its sheet as FILE.mc, without --run, --save or --report.");
    }
    if (request.positional.size() > 1) {
        return HeadlessRunner::tr("Give at most one sheet to --eval.");
    }
    return std::nullopt;
}

} // namespace

// The sheet, if given, is RUN first so that the letters hold its values; without one every
// letter is zero.
int EvaluateLine(const RunnerRequest& request, RunnerIo& io) {
    if (const std::optional<QString> error = EvalUsageError(request)) {
        return PrintUsageError(io.err, *error);
    }
    const Tell tell = [&io](const QString& message) { TellOnce(io.err, message); };
    RunnerSheet sheet(request);
    if (!request.positional.isEmpty()) {
        if (const int status = sheet.ReadAndRun(request.positional.constFirst(), tell);
            status != Done) {
            return status;
        }
    }
    MAC value;
    try {
        // The model's own evaluation: over its letters, at its N.
        value = sheet.Model().EvaluateExpression(request.operands.constFirst());
    } catch (const PhasorLineError& error) {
        tell(error.Message());
        return ConversionFailed;
    }
    // Beside the value, on standard error as every warning, so that JSON stays JSON.
    for (const QString& note : sheet.Model().ExpressionNotes()) {
        tell(HeadlessRunner::tr("warning: %1").arg(note));
    }
    PrintEvaluation(value, request.locale, request.json, io.out);
    return FinishOutput(io.out, io.err);
}
