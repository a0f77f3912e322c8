#pragma once

#include "sheet/letterstore.h"

#include <QStringList>
#include <QTextStream>
#include <functional>

class TFBazaXE;

// Writes the report of an evaluated sheet (read from `sheetFile`) to `path`; throws
// QuenvarError naming the file when it cannot. The runner itself draws nothing: the program
// hands it the writer, so that the runner needs no display.
using ReportWriter =
    std::function<void(const TFBazaXE& sheet, const QString& sheetFile, const QString& path)>;

// `quenvar --run FILE.mc... [--json] [--save OUT.mc] [--report OUT.pdf]`: evaluates sheets
// without a window.
bool IsHeadlessInvocation(const QStringList& arguments);
// Whether the arguments ask for a report, which needs fonts and so a GUI application object.
bool AsksForReport(const QStringList& arguments);
// The window's command line: at most one sheet, and Qt's own options with their values. Anything
// else prints the usage to `err` and gives the exit status 64; 0 when the window may start.
// Checked before Qt loads a platform plugin, so that it answers without a display too.
int CheckWindowArguments(const QStringList& arguments, QTextStream& err);
// arguments as QCoreApplication::arguments() gives them (program name first).
// Returns the exit status, the worst of all sheets: 0 done, 1 a conversion error, 2 a file
// that cannot be read or written (also the results, or memory ran out), 64 a usage error.
// `preferredOrder` is N when no --orders is given (the window's preference; 4 without one).
int RunHeadless(const QStringList& arguments, QTextStream& out, QTextStream& err,
                const ReportWriter& writeReport = {}, int preferredOrder = DefaultHighestOrder);
// The program's own run: results to standard output, errors to standard error. A failure to
// write the results exits with 2, also when the reader of a pipe has gone.
int RunHeadlessOnConsole(const QStringList& arguments, const ReportWriter& writeReport = {},
                         int preferredOrder = DefaultHighestOrder);
