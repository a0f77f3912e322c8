/*
 * Passes the window's answers at session end on to Qt's session manager.
 */
#include "app/platform/sessionend.h"

#include <QSessionManager>

bool QtSessionEnd::MayAsk() {
    return manager_.allowsInteraction();
}

void QtSessionEnd::DoneAsking() {
    manager_.release();
}

void QtSessionEnd::Cancel() {
    manager_.cancel();
}
