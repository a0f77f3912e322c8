#pragma once

#include <QCoreApplication>
#include <QList>

class QAction;
class QObject;

// Every command of the menus and the toolbar, one QAction each, shared by the menu item and
// the toolbar button. Members are named after the menu items.
struct Actions {
    Q_DECLARE_TR_FUNCTIONS(Actions)

public:
    explicit Actions(QObject* parent);

    QAction* nou;
    QAction* deschide;
    // A COMTRADE record's channels into letters (Ctrl+I).
    QAction* importMeasurement;
    QAction* salvare;
    QAction* salvareCa;
    QAction* tipar;
    QAction* exportPdf;
    QAction* printReport;
    QAction* printPreview;
    QAction* exportReport;
    QAction* copySheet;
    QAction* quit;
    QAction* undo;
    QAction* redo;
    QAction* meniuRun;
    QAction* meniuConjugate;
    // `<<` and `>>` of the sheet row that has the focus.
    QAction* storeIntoRow;
    QAction* loadFromRow;
    QAction* asistentMeniu;
    QAction* despreMeniu;
    // The focus into the phasor line (Ctrl+L).
    QAction* goToLine;

    QList<QAction*> All() const;

private:
    static QAction* MakeGoToLine(QObject* parent);
    static QAction* MakeImportMeasurement(QObject* parent);
};
