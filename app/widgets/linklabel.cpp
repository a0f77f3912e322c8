/*
 * Turns mouse clicks and the Return, Enter and Space keys into the Activated signal, which carries
 * the address; opening it is left to the receiver. With an empty address the signal is not sent.
 */
#include "app/widgets/linklabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& address, QWidget* parent) : QLabel(parent), address_(address) {
    if (!address_.isEmpty()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setToolTip(address_);
    }
}

void LinkLabel::SetLinkText(const QString& text) {
    setText(text);
    // Works on a copy of the palette, since a widget's own can be changed only through setPalette.
    QPalette linkPalette = palette();
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    setPalette(linkPalette);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Each press overwrites the flag, so a right press while the left button is held cancels the
    // click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label before release is no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click && !address_.isEmpty()) {
        emit Activated(address_);
    }
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    const bool activate = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          event->key() == Qt::Key_Space;
    if (activate && !address_.isEmpty()) {
        emit Activated(address_);
        return;
    }
    // Other keys, and these keys without an address, keep QLabel's handling.
    QLabel::keyPressEvent(event);
}
