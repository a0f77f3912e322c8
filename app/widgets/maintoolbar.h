#pragma once

#include <QString>

struct Actions;
class QAction;
class QMainWindow;

// The window's toolbar (ToolBar1): New, Open, Save, Save as and Print as icons, RUN and
// Conjugate with captions, then the free text line EditZ.
void BuildMainToolBar(QMainWindow& window, const Actions& actions);

// A hint that names the command's key, whichever it is.
QString WithKey(const QString& hint, const QAction* action);
