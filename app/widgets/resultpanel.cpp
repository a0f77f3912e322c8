/*
 * Creates the stale note and shows it exactly while its text is non-empty; a panel that made no
 * note still gets ShowStale.
 */
#include "app/widgets/resultpanel.h"

#include <QLabel>

QLabel* ResultPanel::MakeStaleNote(const char* objectName) {
    staleNote_ = new QLabel(this);
    staleNote_->setObjectName(QString::fromLatin1(objectName));
    staleNote_->setWordWrap(true);
    staleNote_->hide();
    return staleNote_;
}

void ResultPanel::SetStaleNote(const QString& note) {
    if (staleNote_ != nullptr) {
        staleNote_->setText(note);
        staleNote_->setVisible(!note.isEmpty());
    }
    ShowStale(!note.isEmpty());
}
