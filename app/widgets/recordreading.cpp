#include "app/widgets/recordreading.h"

#include "app/commands/commandrunner.h"
#include "measurements/nativepath.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

namespace {

// The messages of this file, for translation.
class RecordReadingText {
    Q_DECLARE_TR_FUNCTIONS(RecordReadingText)
};

// What the reading thread and the window share; it outlives whichever ends last.
struct Reading {
    QString path;
    ReadProgress progress;
    std::optional<ComtradeRecord> record;
    std::exception_ptr failure;
    std::atomic<bool> done{false};
};

// A record read in less than this shows no progress bar.
constexpr int QuietMilliseconds = 150;

// The progress bar until the reading ends (true) or is cancelled (false).
bool WaitWithProgress(QWidget* parent, QThread* worker, const std::shared_ptr<Reading>& reading) {
    QProgressDialog dialog(
        RecordReadingText::tr("Reading %1…").arg(ShownPath(NativeFileName(reading->path))),
        RecordReadingText::tr("Cancel"), 0, 1000, parent);
    dialog.setObjectName(QStringLiteral("importProgress"));
    dialog.setWindowTitle(RecordReadingText::tr("Import Measurement"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // Wide enough for its title beside the window manager's buttons, in either language.
    dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 48);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog,
                     [&] { dialog.setValue(reading->progress.permille.load()); });
    tick.start(50);
    QObject::connect(worker, &QThread::finished, &dialog, &QDialog::accept);
    if (reading->done.load()) {
        return true; // it ended before the bar could hear of it
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

std::optional<ComtradeRecord> ReadRecordAside(QWidget* parent, const QString& path,
                                              CommandRunner& commands) {
    auto reading = std::make_shared<Reading>();
    reading->path = path;
    QThread* worker = QThread::create([reading] {
        try {
            reading->record = ReadComtradeRecord(reading->path, {}, false, &reading->progress);
        } catch (const ReadCancelled&) {
            // asked for: nothing to say
        } catch (...) {
            reading->failure = std::current_exception();
        }
        reading->done.store(true);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    if (!worker->wait(QDeadlineTimer(QuietMilliseconds)) &&
        !WaitWithProgress(parent, worker, reading)) {
        reading->progress.cancelled.store(true); // the thread ends at its next look
        return std::nullopt;
    }
    if (reading->failure) {
        commands.Run([&] { std::rethrow_exception(reading->failure); });
        return std::nullopt;
    }
    return std::move(reading->record);
}
