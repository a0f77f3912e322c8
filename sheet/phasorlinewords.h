#pragma once

#include <QCoreApplication>
#include <QString>

// The line's own translation of a text of the "PhasorLine" context: every part of the line
// words its faults and help through it, so that it stands apart from the scanner and the table
// of functions, which both use it.
inline QString LineTr(const char* text) {
    return QCoreApplication::translate("PhasorLine", text);
}
