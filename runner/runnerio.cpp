/*
 * Reports messages at once, and turns the state of the flushed results into the exit status.
 */
#include "runner/runnerio.h"

#include <QFileDevice>

void TellOnce(QTextStream& err, const QString& message) {
    err << "quenvar: " << message << '\n';
    err.flush();
}

int FinishOutput(QTextStream& out, QTextStream& err) {
    out.flush();
    if (out.status() == QTextStream::Ok) {
        return Done;
    }
    // Null when the device is not a file, or there is none.
    const auto* device = qobject_cast<const QFileDevice*>(out.device());
    TellOnce(err, HeadlessRunner::tr("Cannot write the results: %1")
                      .arg(device ? device->errorString() : HeadlessRunner::tr("Write failed")));
    return FileFailed;
}
