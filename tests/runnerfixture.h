#pragma once

// What the runner's suites share: a run of the runner with its results and messages caught.

#include "runner/headlessrunner.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct Result {
    int status;
    QString out;
    QString err;
};

// `quenvar ARGUMENTS...` through the runner itself, at the defaults (no preferences).
inline Result RunQuenvar(QStringList arguments) {
    arguments.prepend(QStringLiteral("quenvar"));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = RunHeadless(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}
