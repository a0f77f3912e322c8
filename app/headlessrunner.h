#pragma once

#include <QStringList>
#include <QTextStream>

// `quenvar --run FILE.mc [--json] [--save OUT.mc]`: evaluates a sheet without a window.
bool IsHeadlessInvocation(const QStringList& arguments);
// arguments as QCoreApplication::arguments() gives them (program name first).
// Returns the exit status: 0 done, 1 a conversion error, 2 a file that cannot be read or
// written, 64 a usage error.
int RunHeadless(const QStringList& arguments, QTextStream& out, QTextStream& err);
