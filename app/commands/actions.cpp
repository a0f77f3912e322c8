#include "app/commands/actions.h"

#include "app/platform/bundledicon.h"
#include "app/platform/guiresources.h"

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

// The desktop's keys for `key`; `fallback` where it names none.
QList<QKeySequence> KeysOr(QKeySequence::StandardKey key, const QKeySequence& fallback) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{fallback} : keys;
}

QAction* MakeAction(QObject* parent, const char* name, const QString& text,
                    const QList<QKeySequence>& shortcuts = {}, const QIcon& icon = {}) {
    auto* action = new QAction(icon, text, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(shortcuts);
    return action;
}

} // namespace

// As a browser's Ctrl+L goes to its address line; no standard key of Qt's takes it.
QAction* Actions::MakeGoToLine(QObject* parent) {
    return MakeAction(parent, "GoToPhasorLine", tr("Go to the phasor line"),
                      {QKeySequence(Qt::CTRL | Qt::Key_L)});
}

QAction* Actions::MakeImportMeasurement(QObject* parent) {
    return MakeAction(parent, "ImportMeasurement", tr("Import &Measurement..."),
                      {QKeySequence(Qt::CTRL | Qt::Key_I)});
}

Actions::Actions(QObject* parent) : importMeasurement(MakeImportMeasurement(parent)) {
    InitGuiResources();
    // The desktop's standard keys.
    nou = MakeAction(parent, "Nou", tr("&New"), QKeySequence::keyBindings(QKeySequence::New),
                     ThemedIcon(QStringLiteral("document-new"), QStringLiteral(":/icons/new.svg")));
    deschide = MakeAction(
        parent, "Deschide", tr("Open ..."), QKeySequence::keyBindings(QKeySequence::Open),
        ThemedIcon(QStringLiteral("document-open"), QStringLiteral(":/icons/open.svg")));
    salvare =
        MakeAction(parent, "Salvare", tr("&Save"), QKeySequence::keyBindings(QKeySequence::Save),
                   ThemedIcon(QStringLiteral("document-save"), QStringLiteral(":/icons/save.svg")));
    // Some desktops (Windows, Qt's offscreen platform) have no key for Save as: Save's with
    // Shift, as elsewhere.
    salvareCa = MakeAction(
        parent, "SalvareCa", tr("Save as..."),
        KeysOr(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
        ThemedIcon(QStringLiteral("document-save-as"), QStringLiteral(":/icons/saveas.svg")));
    tipar = MakeAction(
        parent, "Tipar", tr("Print"), QKeySequence::keyBindings(QKeySequence::Print),
        ThemedIcon(QStringLiteral("document-print"), QStringLiteral(":/icons/print.svg")));
    exportPdf = MakeAction(parent, "ExportPdf", tr("Export PDF..."));
    // The sheet as a document, beside Print's image of the window.
    printReport = MakeAction(parent, "PrintReport", tr("Print Report..."));
    printPreview = MakeAction(parent, "PrintPreview", tr("Print Preview..."));
    exportReport = MakeAction(parent, "ExportReport", tr("Export Report..."));
    copySheet = MakeAction(parent, "CopySheet", tr("Copy sheet"));
    quit = MakeAction(parent, "Quit", tr("&Quit"),
                      KeysOr(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    tipar->setStatusTip(
        tr("Prints the window as it shows; File > Print Report... prints the sheet as a document"));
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
    goToLine = MakeGoToLine(parent);

    // The toolbar's hints; the menus show none.
    nou->setToolTip(tr("NEW"));
    deschide->setToolTip(tr("OPEN..."));
    salvare->setToolTip(tr("SAVE"));
    salvareCa->setToolTip(tr("SALVARE..."));
}

QList<QAction*> Actions::All() const {
    return {nou,         deschide,    importMeasurement, salvare,      salvareCa,   tipar,
            exportPdf,   printReport, printPreview,      exportReport, copySheet,   undo,
            redo,        meniuRun,    meniuConjugate,    storeIntoRow, loadFromRow, asistentMeniu,
            despreMeniu, goToLine,    quit};
}
