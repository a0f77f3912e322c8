#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTextStream>
#include <functional>

class TFBazaXE;

// The runner's exit statuses; a run answers with the worst of its sheets.
// --check answers 3 for a spectrum that fails its standard.
enum ExitStatus {
    Done = 0,
    ConversionFailed = 1,
    FileFailed = 2,
    CheckFailed = 3,
    UsageError = 64
};

// The texts the user reads are in the user's language; what the runner prints as results
// (letters, kinds, numbers, JSON) stays as it is, for the programs that read it.
class HeadlessRunner {
    Q_DECLARE_TR_FUNCTIONS(HeadlessRunner)
};

// Writes the report of an evaluated sheet (read from `sheetFile`) to `path`; throws
// QuenvarError naming the file when it cannot. The runner itself draws nothing: the program
// hands it the writer, so that the runner needs no display.
using ReportWriter =
    std::function<void(const TFBazaXE& sheet, const QString& sheetFile, const QString& path)>;

// Where a command writes: its results, its messages, and the report writer when the program
// has one.
struct RunnerIo {
    QTextStream& out;
    QTextStream& err;
    const ReportWriter& writeReport;
};

// How a command tells the user one message (an error, a warning) on standard error.
using Tell = std::function<void(const QString& message)>;

// "quenvar: MESSAGE" on a line of its own.
void TellOnce(QTextStream& err, const QString& message);

// Flushes the results; a device that did not take them all (full, a closed pipe) fails.
int FinishOutput(QTextStream& out, QTextStream& err);
