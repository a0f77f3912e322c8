#pragma once

#include "runner/headlessrunner.h"

#include <QStringList>

// Every byte of each argument as given: a file name that is no UTF-8 must still name its file.
QStringList NativeArguments(int argc, char** argv);

// The runner in the user's language, as the window speaks it (the numbers follow --locale; its
// results stay as they are), with the number format and N the window's preferences give,
// unless the command line names its own. Needs the application object made first.
int RunHeadlessInUserLanguage(int argc, char** argv, const ReportWriter& writeReport);
