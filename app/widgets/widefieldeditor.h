#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

// The whole text of a narrow sheet field, seen and edited on demand: Ctrl+E in the field opens
// an editor over its row as wide as the sheet (WideFieldEditor). Enter or leaving it writes the
// text into the field, as typing does (one step of Undo); Escape leaves the field as it was.
class WideFieldEditor : public QObject {
    Q_OBJECT

public:
    // `area` is the widget the editor lies over: the sheet's rows.
    explicit WideFieldEditor(QWidget& area);

    void Watch(QLineEdit& field);
    void Open(QLineEdit& field);
    // The editor while it is open, else none.
    QLineEdit* Editor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Close(bool write);

    QWidget& area_;
    QLineEdit* editor_ = nullptr;
    QPointer<QLineEdit> field_;
};
