#include "app/actions.h"

#include "app/bundledicon.h"
#include "app/guiresources.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

namespace {

// The desktop theme's icon where there is one; ours otherwise, so no button is ever blank.
// Without a desktop theme Qt names its fallback theme, hicolor, which holds application icons
// and not these: reading its large index would cost more than all the rest of the start.
QIcon ThemedIcon(const QString& themeName, const QString& fallback) {
    const QString desktopTheme = QIcon::themeName();
    if (desktopTheme.isEmpty() || desktopTheme == QIcon::fallbackThemeName()) {
        return BundledIcon(fallback);
    }
    return QIcon::fromTheme(themeName, BundledIcon(fallback));
}

QAction* MakeAction(QObject* parent, const char* name, const QString& text,
                    const QList<QKeySequence>& shortcuts = {}, const QIcon& icon = {}) {
    auto* action = new QAction(icon, text, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(shortcuts);
    return action;
}

} // namespace

Actions::Actions(QObject* parent) {
    InitGuiResources();
    // The desktop's standard keys; Save as takes Save's key, since there is no plain Save.
    nou = MakeAction(parent, "Nou", tr("&New"), QKeySequence::keyBindings(QKeySequence::New),
                     ThemedIcon(QStringLiteral("document-new"), QStringLiteral(":/icons/new.svg")));
    deschide = MakeAction(
        parent, "Deschide", tr("Open ..."), QKeySequence::keyBindings(QKeySequence::Open),
        ThemedIcon(QStringLiteral("document-open"), QStringLiteral(":/icons/open.svg")));
    salvareCa = MakeAction(
        parent, "SalvareCa", tr("Save as..."), QKeySequence::keyBindings(QKeySequence::Save),
        ThemedIcon(QStringLiteral("document-save-as"), QStringLiteral(":/icons/save.svg")));
    tipar = MakeAction(
        parent, "Tipar", tr("Print"), QKeySequence::keyBindings(QKeySequence::Print),
        ThemedIcon(QStringLiteral("document-print"), QStringLiteral(":/icons/print.svg")));
    exportPdf = MakeAction(parent, "ExportPdf", tr("Export PDF..."));
    // Their texts name the step they take back or do again; the window keeps them current.
    undo = MakeAction(parent, "Undo", tr("Undo"), QKeySequence::keyBindings(QKeySequence::Undo));
    redo = MakeAction(parent, "Redo", tr("Redo"), QKeySequence::keyBindings(QKeySequence::Redo));
    undo->setEnabled(false);
    redo->setEnabled(false);
    meniuRun = MakeAction(parent, "MeniuRun", tr("Run"), {QKeySequence(Qt::Key_F5)});
    // F5 runs, F6 beside it conjugates. Alt with the arrow of the row's button moves a value:
    // keys a text field does not use itself.
    meniuConjugate =
        MakeAction(parent, "MeniuConjugate", tr("Conjugate"), {QKeySequence(Qt::Key_F6)});
    storeIntoRow = MakeAction(parent, "StoreIntoRow", tr("Store into the row (<<)"),
                              {QKeySequence(Qt::ALT | Qt::Key_Left)});
    loadFromRow = MakeAction(parent, "LoadFromRow", tr("Load from the row (>>)"),
                             {QKeySequence(Qt::ALT | Qt::Key_Right)});
    storeIntoRow->setEnabled(false);
    loadFromRow->setEnabled(false);
    asistentMeniu =
        MakeAction(parent, "AsistentMeniu", tr("Help..."),
                   QKeySequence::keyBindings(QKeySequence::HelpContents),
                   ThemedIcon(QStringLiteral("help-contents"), QStringLiteral(":/icons/help.svg")));
    despreMeniu = MakeAction(parent, "DespreMeniu", tr("About..."), {QKeySequence(Qt::Key_F2)});

    // The toolbar's hints; the menus show none.
    nou->setToolTip(tr("NEW"));
    deschide->setToolTip(tr("OPEN..."));
    salvareCa->setToolTip(tr("SALVARE..."));
}

QList<QAction*> Actions::All() const {
    return {nou,      deschide,       salvareCa,    tipar,       exportPdf,     undo,       redo,
            meniuRun, meniuConjugate, storeIntoRow, loadFromRow, asistentMeniu, despreMeniu};
}
