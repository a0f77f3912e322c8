#pragma once

#include <QStringList>

// The desktop program from its names to the end of its event loop, once its QApplication is
// made: the program's names before any setting is read, the user's language, the settings of
// an earlier release moved home, the window with its settings, its recovery sheets and the
// sheet the command line names (`arguments`: what Qt left of them, with every byte of a file
// name). Returns the exit status.
int RunWindowProgram(const QStringList& arguments);
