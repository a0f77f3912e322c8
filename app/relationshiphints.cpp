/*
 * Turns changed relationship texts into readings for tooltips and the status bar. A text change
 * sets a flag in stale_, and Schedule queues one pass through the event loop that calls Update for
 * each row. Focus and tooltip events reach Update at once for a single row. While commandRunning_
 * is set the flags stay up, and SetCommandRunning(false) queues the pass that catches up.
 */
#include "app/relationshiphints.h"

#include "sheet/errors.h"
#include "sheet/relationshipreading.h"
#include "window/tfbazaxe.h"

#include <QEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <algorithm>

RelationshipHints::RelationshipHints(const TFBazaXE& model, const Edits& edits,
                                     QStatusBar& statusBar, QObject* parent)
    : QObject(parent), model_(model), edits_(edits), statusBar_(statusBar) {
    for (QLineEdit* edit : edits_) {
        edit->installEventFilter(this);
    }
    connect(&model_, &TFBazaXE::TextChanged, this, [this](Field field, const QString&) {
        // Turns the field into a row index counted from 0: the relationship of row 3 gives 2.
        // Fields outside the visible relationships fall out of the range and are ignored.
        const int index = Fields::Index(field) - Fields::Index(Fields::Relationship(1));
        if (index >= 0 && index < Fields::VisibleRows) {
            stale_[index] = true;
            Schedule();
        }
    });
    // The model may hold texts already.
    stale_.fill(true);
    Schedule();
}

void RelationshipHints::SetCommandRunning(bool running) {
    commandRunning_ = running;
    if (!running && std::ranges::find(stale_, true) != stale_.end()) {
        Schedule();
    }
}

void RelationshipHints::Schedule() {
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    QMetaObject::invokeMethod(this, &RelationshipHints::UpdateMarked, Qt::QueuedConnection);
}

void RelationshipHints::UpdateMarked() {
    // Cleared before the rows are read, so that a text changed during the pass can queue another
    // one.
    scheduled_ = false;
    for (int index = 0; index < Fields::VisibleRows; ++index) {
        Update(index);
    }
}

void RelationshipHints::Update(int index) {
    // A row skipped for a running command keeps its flag, so its reading is only put off.
    if (commandRunning_ || !stale_[index]) {
        return;
    }
    stale_[index] = false;
    QLineEdit* edit = edits_[index];
    const QString reading = Reading(index);
    edit->setToolTip(reading);
    if (edit->hasFocus()) {
        statusBar_.showMessage(reading);
    }
}

QString RelationshipHints::Reading(int index) const {
    const QString text = model_.Text(Fields::Relationship(index + 1));
    if (text.isEmpty()) {
        return {};
    }
    try {
        return ReadRelationship(text, model_.Locale()).Text();
    } catch (const QuenvarError& error) {
        return error.Message(); // a text too long to evaluate
    } catch (const std::exception&) {
        return {};
    }
}

bool RelationshipHints::eventFilter(QObject* watched, QEvent* event) {
    const auto* it = std::ranges::find(edits_, watched);
    if (it == edits_.end()) {
        return QObject::eventFilter(watched, event);
    }
    const int index = static_cast<int>(it - edits_.begin());
    switch (event->type()) {
    case QEvent::FocusIn:
        Update(index);
        // Update shows a message only for a stale row; this shows the reading of a row already up
        // to date.
        statusBar_.showMessage((*it)->toolTip());
        break;
    case QEvent::FocusOut:
        statusBar_.clearMessage();
        break;
    case QEvent::ToolTip:
        // The event goes on to the field afterwards, which then shows the tooltip just set.
        Update(index);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
