#pragma once

#include <QStringList>
#include <QTextStream>

// `quenvar --run FILE.mc [--json] [--save OUT.mc]`: evaluates a sheet without a window.
bool IsHeadlessInvocation(const QStringList& arguments);
// arguments as QCoreApplication::arguments() gives them (program name first).
// Returns the exit status: 0 done, 1 a conversion error, 2 a file that cannot be read or
// written (also the results, or memory ran out), 64 a usage error.
int RunHeadless(const QStringList& arguments, QTextStream& out, QTextStream& err);
// The program's own run: results to standard output, errors to standard error. A failure to
// write the results exits with 2, also when the reader of a pipe has gone.
int RunHeadlessOnConsole(const QStringList& arguments);
