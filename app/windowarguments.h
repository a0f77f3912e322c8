#pragma once

#include <QStringList>
#include <QTextStream>

// The window's command line: at most one sheet, and Qt's own options with their values. Anything
// else prints the usage to `err` and gives the exit status 64; 0 when the window may start.
// Checked before Qt loads a platform plugin, so that it answers without a display too.
int CheckWindowArguments(const QStringList& arguments, QTextStream& err);
