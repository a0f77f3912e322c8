#pragma once

#include "window/fields.h"

#include <QString>
#include <array>
#include <functional>

class CommandRunner;
class QAction;
class QLineEdit;
class TFBazaXE;

// Puts `text` on the clipboard as plain text.
void CopyText(const QString& text);

// Gives `edit` a context menu of its own standard entries followed by `asComplex` and
// `asPolar` ("Copy as complex number", "Copy as polar"), enabled when `available` says so.
void AddValueCopyEntries(QLineEdit& edit, QAction* asComplex, QAction* asPolar,
                         std::function<bool()> available = {});

// "Copy as complex number" and "Copy as polar" in the value fields' context menus: a row's
// fundamental as the last RUN left it, or the working value; each copy runs through `commands`.
void BindValueCopies(const std::array<QLineEdit*, Fields::Count>& edits, const TFBazaXE& model,
                     CommandRunner& commands);
