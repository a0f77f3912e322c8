#pragma once

#include <QObject>
#include <QStringList>

class TFBazaXE;

// Whether the texts that RUN reads have changed since the last RUN that finished, so that the
// views of the letter values can say they are out of date. Comments, the working value and
// the free text line do not count: RUN's results do not depend on them.
class SheetFreshness : public QObject {
    Q_OBJECT

public:
    explicit SheetFreshness(const TFBazaXE& model, QObject* parent = nullptr);

    // After a RUN that finished: the letter values match the sheet as it stands.
    void MarkCurrent();
    // The sheet changed since the last RUN that finished: the letters are that RUN's.
    bool IsStale() const { return stale_; }

signals:
    void StaleChanged(bool stale);

private:
    QStringList RunInputs() const;
    void Check();

    const TFBazaXE& model_;
    QStringList atLastRun_;
    bool stale_ = false;
};
