/*
 * Lends one line edit, made on first use, to the narrow fields it watches. A field's shortcut
 * opens it with that field's text, limits and cursor. Enter, Escape or loss of focus hides it and
 * hands cursor and focus back; the text goes back too, except after Escape.
 */
#include "app/widgets/widefieldeditor.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

WideFieldEditor::WideFieldEditor(QWidget& area) : QObject(&area), area_(area) {}

void WideFieldEditor::Watch(QLineEdit& field) {
    auto* open = new QAction(tr("Edit in a wide field"), &field);
    open->setObjectName(QStringLiteral("EditWide"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Several watched fields have the same shortcut, so it answers only in the one with the focus;
    // a wider context would make the key ambiguous.
    open->setShortcutContext(Qt::WidgetShortcut);
    field.addAction(open);
    connect(open, &QAction::triggered, this, [this, &field] { Open(field); });
}

QLineEdit* WideFieldEditor::Editor() const {
    return editor_ != nullptr && editor_->isVisible() ? editor_ : nullptr;
}

void WideFieldEditor::Open(QLineEdit& field) {
    if (editor_ == nullptr) {
        editor_ = new QLineEdit(&area_);
        editor_->setObjectName(QStringLiteral("WideFieldEditor"));
        editor_->installEventFilter(this);
    }
    field_ = &field;
    // Set before the text: the reused editor would otherwise cut it to the limit of the field it
    // served last.
    editor_->setMaxLength(field.maxLength());
    editor_->setValidator(field.validator());
    editor_->setAccessibleName(field.accessibleName());
    // From the field's left edge to the sheet's right one, over the row.
    const QPoint at = field.mapTo(&area_, QPoint(0, 0));
    // A field at x 300 in an area 800 wide gets an editor 496 wide, ending 4 pixels short of the
    // right edge.
    editor_->setGeometry(at.x(), at.y(), area_.width() - at.x() - 4, field.height());
    editor_->setText(field.text());
    editor_->setCursorPosition(field.cursorPosition());
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::ShortcutFocusReason);
}

void WideFieldEditor::Close(bool write) {
    // Hiding the editor takes its focus away, and that FocusOut calls Close(true) from inside
    // hide(). The editor is no longer visible by then, so the nested call ends here and Escape
    // writes nothing.
    if (editor_ == nullptr || !editor_->isVisible()) {
        return;
    }
    editor_->hide();
    if (field_ != nullptr) {
        if (write && field_->text() != editor_->text()) {
            field_->setText(editor_->text()); // the model hears it as the user's typing
        }
        field_->setCursorPosition(editor_->cursorPosition());
        field_->setFocus(Qt::OtherFocusReason);
    }
}

bool WideFieldEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                Close(key != Qt::Key_Escape);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            Close(true);
        }
    }
    return QObject::eventFilter(watched, event);
}
