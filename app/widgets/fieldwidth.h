#pragma once

class QLineEdit;
class QString;

// The width at which `edit` shows the whole of `text`, frame and margins included.
int WidthForText(const QLineEdit& edit, const QString& text);

// The width of a field the program writes numbers into: the longest text RUN, a conversion or
// the L,C panel writes (display format in the thousands of millions, full precision with an
// exponent) shows whole, its sign included.
int NumberFieldWidth(const QLineEdit& edit);
