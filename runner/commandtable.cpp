/*
 * Ties each option to the function that runs it and answers --help, --version and usage errors
 * from the same table. Precedence and usage text both follow the table's order, so moving an entry
 * changes which command wins and where its help appears. RunHeadless calls the `run` of the entry
 * that the request points to.
 */
#include "runner/commands.h"
#include "runner/usagetext.h"

namespace {

// The order in which they win: --help and --version over everything, then the commands that
// refuse --run by name before --run itself, which is last because it is also the default.
const RunnerCommand Commands[] = {
    {{QStringLiteral("h"), QStringLiteral("help")}, QString(), nullptr, true, &PrintUsage},
    {{QStringLiteral("version")}, QString(), nullptr, true, &PrintVersion},
    {{QStringLiteral("check")},
     QStringLiteral("STANDARD"),
     CheckUsageText,
     false,
     &PrintCompliance},
    {{QStringLiteral("power")},
     QStringLiteral("V"),
     PowerUsageText,
     false,
     &PrintPower,
     ThreePhaseUsageText},
    {{QStringLiteral("import")}, QStringLiteral("RECORD"), ImportUsageText, false, &ImportRecords},
    {{QStringLiteral("eval")}, QStringLiteral("EXPR"), nullptr, false, &EvaluateLine},
    {{QStringLiteral("run")}, QStringLiteral("FILE"), nullptr, false, &RunSheets},
};

} // namespace

// The span points into the array above, which lives as long as the program, so a request may keep
// a pointer to its entry.
std::span<const RunnerCommand> RunnerCommands() {
    return Commands;
}

QString UsageTexts() {
    std::vector<const char*> parts;
    for (const RunnerCommand& command : Commands) {
        for (const char* part : {command.usage, command.moreUsage}) {
            // A null part adds nothing: --power has two parts, --eval and --run have none here.
            if (part) {
                parts.push_back(part);
            }
        }
    }
    return ComposeUsage(parts);
}

int PrintUsageError(QTextStream& err, const QString& reason) {
    err << "quenvar: " << reason << "\n\n" << UsageTexts();
    err.flush();
    return UsageError;
}

int PrintUsage(const RunnerRequest&, RunnerIo& io) {
    io.out << UsageTexts();
    return FinishOutput(io.out, io.err);
}

int PrintVersion(const RunnerRequest&, RunnerIo& io) {
    io.out << "quenvar " QUENVAR_VERSION "\n";
    return FinishOutput(io.out, io.err);
}
