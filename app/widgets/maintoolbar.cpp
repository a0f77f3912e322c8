/*
 * Fills the main window's toolbar with icon buttons made from actions, two captioned buttons and a
 * text field. The main window builds it before collecting its named children, so the object names
 * set here are how later code can find these widgets. WithKey writes the shortcut into hints, for
 * the captioned buttons here and for the row buttons in the main window.
 */
#include "app/widgets/maintoolbar.h"

#include "app/commands/actions.h"
#include "window/fields.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

namespace {

// Exists only to give the strings below a translation context, as free functions have no tr of
// their own.
class MainToolBar {
    Q_DECLARE_TR_FUNCTIONS(MainToolBar)
};

// The action only lends its shortcut to the hint; a click on the button is not connected to it
// here.
QToolButton* MakeTextButton(const char* name, const QString& caption, const QString& hint,
                            QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(WithKey(hint, action));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Measured after the caption and style are set, because both change the size hint.
    button->setMinimumWidth(button->sizeHint().width() + 16);
    return button;
}

// Keeps a widget's hint from showing.
class NoToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the event's delivery, so the watched widget never receives the tooltip
    // request; other events pass through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

} // namespace

// Gives "Save (Ctrl+S)" for the hint "Save" and the shortcut Ctrl+S, or the bare hint without a
// shortcut. The key is read at the time of the call, so a later change of shortcut does not reach
// a hint already set.
QString WithKey(const QString& hint, const QAction* action) {
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    return key.isEmpty() ? hint : QStringLiteral("%1 (%2)").arg(hint, key);
}

void BuildMainToolBar(QMainWindow& window, const Actions& actions) {
    QToolBar* toolBar = window.addToolBar(MainToolBar::tr("Tools"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    // Otherwise a right click would reach the main window, whose standard menu can hide the
    // toolbar.
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);

    const std::pair<QAction*, const char*> imageButtons[] = {
        {actions.nou, "SpeedButtonNOU2"},
        {actions.deschide, "SpeedButtonDeschide"},
        {actions.salvare, "SpeedButtonSalvareFisier"},
        {actions.salvareCa, "SpeedButtonSalvare"},
        {actions.tipar, "SpeedButton1"},
    };
    for (const auto& [action, name] : imageButtons) {
        toolBar->addAction(action);
        // The toolbar creates the button while adding the action, so it can be named only
        // afterwards.
        toolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
    }
    // The Print button has no hint, though Qt would show the action's text as one.
    QWidget* printButton = toolBar->widgetForAction(actions.tipar);
    // The button is the filter's parent and deletes it along with itself.
    printButton->installEventFilter(new NoToolTip(printButton));

    toolBar->addSeparator();
    for (QToolButton* button :
         {MakeTextButton("Button4", MainToolBar::tr("RUN"),
                         MainToolBar::tr("Evaluate the sheet, rows A to O"), actions.meniuRun,
                         toolBar),
          MakeTextButton("Button3", MainToolBar::tr("Conjugate"),
                         MainToolBar::tr("Replace the working value by its complex conjugate"),
                         actions.meniuConjugate, toolBar)}) {
        toolBar->addWidget(button);
        // Buttons with a caption, not flat toolbar icons; the toolbar makes them flat on adding.
        button->setAutoRaise(false);
    }
    toolBar->addSeparator();

    auto* editZ = new QLineEdit(toolBar);
    editZ->setObjectName(FieldName(Fields::EditZ));
    editZ->setMinimumWidth(160);
    // Takes the width the buttons leave over, but no less than the 160 pixels above.
    editZ->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolBar->addWidget(editZ);
}
