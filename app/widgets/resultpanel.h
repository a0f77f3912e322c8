#pragma once

#include <QList>
#include <QWidget>

class QLabel;

// What every view of the last RUN's results shares (Harmonics, Phasor, Power, Waveform and
// those to come): it reads the letter values again after each RUN, says while the sheet has
// changed since (a note over what it shows, which greys, never hides, the last values), and
// gives its controls in the order Tab visits them. MainWindow keeps them in one list
// (ResultDocks::Panels) and treats them alike.
class ResultPanel : public QWidget {
    Q_OBJECT

public:
    explicit ResultPanel(QWidget* parent = nullptr) : QWidget(parent) {}

    // Reads the letter values again; after every RUN, and when the number format or the
    // notation changes.
    virtual void Refresh() = 0;
    // A non-empty note says the values are out of date and greys them; empty: current.
    virtual void SetStaleNote(const QString& note);
    virtual QList<QWidget*> FocusOrder() const = 0;

protected:
    // The note, hidden until the values go stale; named `objectName` ("PowerStaleNote"). The
    // panel places it in its layout.
    QLabel* MakeStaleNote(const char* objectName);
    // Greys what shows the values, or takes the grey away; the choosers stay live.
    virtual void ShowStale(bool stale) = 0;

private:
    QLabel* staleNote_ = nullptr;
};
