#pragma once

#include "runner/commandline.h"

// What each command runs, a file each; RunnerCommands() (commandtable.cpp) binds them to
// their options.

// --help, --version
int PrintUsage(const RunnerRequest& request, RunnerIo& io);
int PrintVersion(const RunnerRequest& request, RunnerIo& io);
// --run FILE.mc... [--json] [--save OUT.mc] [--report OUT.pdf] (runsheets.cpp)
int RunSheets(const RunnerRequest& request, RunnerIo& io);
// --eval EXPR [FILE.mc] [--json] (evaluateline.cpp)
int EvaluateLine(const RunnerRequest& request, RunnerIo& io);
// --power V I FILE.mc [--json] (printpower.cpp)
int PrintPower(const RunnerRequest& request, RunnerIo& io);
// --check STANDARD FILE.mc (--current X | --voltage X) [inputs] [--json] (checkcompliance.cpp)
int PrintCompliance(const RunnerRequest& request, RunnerIo& io);
// --import RECORD... [--channel NAME=LETTER]... [analysis] (--json | --save OUT.mc)
// (importrecords.cpp)
int ImportRecords(const RunnerRequest& request, RunnerIo& io);
