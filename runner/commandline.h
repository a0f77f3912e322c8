#pragma once

#include "runner/runnerio.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"

#include <QMap>
#include <QStringList>
#include <span>
#include <variant>

struct RunnerRequest;

// One command of the runner: the option that asks for it and what runs it. They are listed
// once, in RunnerCommands() (commandtable.cpp); a new command is an entry there, its part of
// the usage (usagetext.cpp) and a file of its own that runs it.
struct RunnerCommand {
    QStringList names; // the option that asks for it, without dashes ("power"; "h" and "help")
    QString valueName; // the name of its value ("V"); empty when it takes none
    const char* usage; // its part of the usage text; none when the opening part tells it
    bool standsAlone;  // answers whatever else is given, before --locale and --orders are read
    // Runs it and returns the exit status; a usage error of its own too (PrintUsageError).
    int (*run)(const RunnerRequest& request, RunnerIo& io);
    const char* moreUsage = nullptr; // a second part of its usage, after the first
};

// The commands in the order they win when several are given; the last, --run, is also what a
// command line without any of them asks for (and is told how to give it).
std::span<const RunnerCommand> RunnerCommands();

// What the command line asks for, as far as every command reads it alike.
struct RunnerRequest {
    const RunnerCommand* command = nullptr;
    QStringList operands;   // the values of the command's own option as given (--eval's EXPR)
    QStringList positional; // the arguments that are neither an option nor an option's value
    bool json = false;
    NumberLocale locale;  // the numbers' conventions: the user's unless --locale names others
    int highestOrder = 0; // N from --orders, over the sheet's own; 0: the sheet's
    int newSheetOrder =
        DefaultHighestOrder; // N of a sheet without a file (--eval alone): the caller's preference

    // Whether an option (by its name without dashes: "save") was given, and its values.
    bool IsSet(const QString& option) const { return given.contains(option); }
    QStringList Values(const QString& option) const { return given.value(option); }

    QMap<QString, QStringList> given; // every option given, by its first name
};

// What the user chose in the window, taken as the window takes it where the command line says
// nothing: the number format (View > Number format; --locale names other conventions) and the
// N new sheets start with (View > Highest harmonic order): a sheet read from a file has its own
// N, and --orders names another for the run.
struct RunnerPreferences {
    NumberFormat numberFormat = NumberFormat::System;
    int highestOrder = DefaultHighestOrder;
};

// The request, or the reason of a usage error. The numbers' conventions are those --locale
// names, else the user's locale in the preferred number format.
std::variant<RunnerRequest, QString> ParseRunnerCommandLine(const QStringList& arguments,
                                                            const RunnerPreferences& preferences);

// The whole usage, in the user's language: the opening part, then each command's own parts.
QString UsageTexts();
// "quenvar: REASON", a blank line and the usage, on `err`; returns the usage error's status.
int PrintUsageError(QTextStream& err, const QString& reason);

// Whether the arguments (program name first) are the runner's: any of its options after the
// program name.
bool IsHeadlessInvocation(const QStringList& arguments);
// Whether the arguments ask for a report, which needs fonts and so a GUI application object.
bool AsksForReport(const QStringList& arguments);
