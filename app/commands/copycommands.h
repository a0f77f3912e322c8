#pragma once

#include <QString>
#include <functional>

class QAction;
class QLineEdit;

// Puts `text` on the clipboard as plain text.
void CopyText(const QString& text);

// Gives `edit` a context menu of its own standard entries followed by `asComplex` and
// `asPolar` ("Copy as complex number", "Copy as polar"), enabled when `available` says so.
void AddValueCopyEntries(QLineEdit& edit, QAction* asComplex, QAction* asPolar,
                         std::function<bool()> available = {});
