#pragma once

#include "window/fields.h"

#include <QObject>
#include <array>

class QLineEdit;
class QStatusBar;
class TFBazaXE;

// How the evaluator reads each relationship of rows A to L: the field's tooltip and, while the
// field has the focus, the status bar. The reading runs the evaluator over the shared narrow
// buffer, so it never runs inside a command (a RUN may be scanning that buffer, and a message
// box inside a command runs the event loop): changed texts are only marked, and read between
// commands, or at once when the field gets the focus or a tooltip is asked for.
class RelationshipHints : public QObject {
    Q_OBJECT

public:
    using Edits = std::array<QLineEdit*, Fields::VisibleRows>; // rows A to L

    RelationshipHints(const TFBazaXE& model, const Edits& edits, QStatusBar& statusBar,
                      QObject* parent = nullptr);

    // While a command runs, no reading; readings missed meanwhile follow when it ends.
    void SetCommandRunning(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Schedule();
    void UpdateMarked();
    void Update(int index);
    QString Reading(int index) const;

    const TFBazaXE& model_;
    Edits edits_;
    QStatusBar& statusBar_;
    std::array<bool, Fields::VisibleRows> stale_{};
    bool scheduled_ = false;
    bool commandRunning_ = false;
};
