#pragma once

#include "runner/commandline.h"
#include "runner/runnerio.h"
#include "sheet/letterstore.h"

#include <QStringList>
#include <QTextStream>

// The runner without a window: `quenvar --run FILE.mc...`, `--eval EXPR`, `--power V I FILE.mc`
// and the others of RunnerCommands(). `arguments` as QCoreApplication::arguments() gives them
// (program name first).
// Returns the exit status, the worst of all sheets: 0 done, 1 a conversion error, 2 a file
// that cannot be read or written (also the results, or memory ran out), 64 a usage error.
// `preferences`: the window's number format and N, for a command line that names neither.
int RunHeadless(const QStringList& arguments, QTextStream& out, QTextStream& err,
                const ReportWriter& writeReport = {}, const RunnerPreferences& preferences = {});
// The program's own run: results to standard output, errors to standard error. A failure to
// write the results exits with 2, also when the reader of a pipe has gone.
int RunHeadlessOnConsole(const QStringList& arguments, const ReportWriter& writeReport = {},
                         const RunnerPreferences& preferences = {});
