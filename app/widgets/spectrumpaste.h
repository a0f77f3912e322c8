#pragma once

#include <QObject>

class CommandRunner;
class QLineEdit;
class TFBazaXE;

// Columns copied from a spreadsheet (order, RMS magnitude, angle in degrees) pasted with the
// paste key on a row's relationship field become the row's "=" text, as one undo step, the
// sheet's N raised to the highest order pasted; any other paste stays an ordinary paste. The
// field's context menu pastes the same way.
class SpectrumPaste : public QObject {
    Q_OBJECT

public:
    SpectrumPaste(TFBazaXE& sheet, CommandRunner& commands, QObject* parent = nullptr);
    // Watches the relationship field of row `row` (1 to 15).
    void Watch(QLineEdit* edit, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the clipboard held columns and `edit`'s row was given them (or their fault shown).
    bool Paste(QObject* edit);

    TFBazaXE& sheet_;
    CommandRunner& commands_;
};
