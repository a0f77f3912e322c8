#include "app/widgets/deferredpanel.h"

#include <QEvent>
#include <QVBoxLayout>

DeferredPanel::DeferredPanel(std::function<ResultPanel*(QWidget* parent)> make, QWidget* parent)
    : ResultPanel(parent), make_(std::move(make)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Watch(parent);
}

ResultPanel& DeferredPanel::Panel() {
    if (panel_ == nullptr) {
        panel_ = make_(this);
        // The factory runs once; clearing it releases whatever it captured.
        make_ = nullptr;
        Watch(nullptr);
        layout()->addWidget(panel_);
        // The dock and the window take the panel's size at once, not at the next layout pass.
        layout()->activate();
        updateGeometry();
        if (!note_.isEmpty()) {
            panel_->SetStaleNote(note_);
        }
        // A child added to a visible parent is still hidden here, so it is shown before PanelMade
        // goes out; under a hidden parent it appears together with it.
        if (isVisible()) {
            panel_->show();
        }
        emit PanelMade();
    }
    return *panel_;
}

void DeferredPanel::Refresh() {
    if (panel_ != nullptr) {
        panel_->Refresh();
    }
}

void DeferredPanel::SetStaleNote(const QString& note) {
    note_ = note;
    if (panel_ != nullptr) {
        panel_->SetStaleNote(note);
    }
}

QList<QWidget*> DeferredPanel::FocusOrder() const {
    return panel_ != nullptr ? panel_->FocusOrder() : QList<QWidget*>{};
}

bool DeferredPanel::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        // Moves the filter to the new parent; once the panel is made, no parent needs watching.
        if (panel_ == nullptr) {
            Watch(parentWidget());
        }
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        MakeIfInView();
        break;
    default:
        break;
    }
    return ResultPanel::event(event);
}

bool DeferredPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && (event->type() == QEvent::Move || event->type() == QEvent::Show)) {
        MakeIfInView();
    }
    return ResultPanel::eventFilter(watched, event);
}

void DeferredPanel::Watch(QWidget* dock) {
    if (watched_ != nullptr) {
        watched_->removeEventFilter(this);
    }
    watched_ = dock;
    if (watched_ != nullptr) {
        watched_->installEventFilter(this);
    }
}

void DeferredPanel::MakeIfInView() {
    // A dock tab behind another stays visible, moved out of the window: only a part the user
    // can see counts.
    if (panel_ == nullptr && isVisible() && !visibleRegion().isEmpty()) {
        Panel();
    }
}
