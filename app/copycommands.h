#pragma once

#include "arith/mc.h"

#include <QString>
#include <functional>

class QAction;
class QLineEdit;
class TFBazaXE;

// Puts `text` on the clipboard as plain text.
void CopyText(const QString& text);

// Gives `edit` a context menu of its own standard entries followed by `asComplex` and
// `asPolar` ("Copy as complex number", "Copy as polar"), enabled when `available` says so.
void AddValueCopyEntries(QLineEdit& edit, QAction* asComplex, QAction* asPolar,
                         std::function<bool()> available = {});

// The working value as a complex number: (a, b) as typed, or modulus and angle when the
// (module, angle) choice is selected. Throws FieldError naming a field that holds no number.
MC WorkingValue(const TFBazaXE& model);
// Whether WorkingValue can read the fields in the selected choice: not for modulus and power
// factor, nor L,C, whose fields hold no complex number.
bool WorkingValueIsComplex(const TFBazaXE& model);
