#include "app/commands/copycommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

void CopyText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void AddValueCopyEntries(QLineEdit& edit, QAction* asComplex, QAction* asPolar,
                         std::function<bool()> available) {
    edit.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&edit, &QWidget::customContextMenuRequested, &edit,
                     [&edit, asComplex, asPolar, available](const QPoint& position) {
                         const bool enabled = !available || available();
                         asComplex->setEnabled(enabled);
                         asPolar->setEnabled(enabled);
                         QMenu* menu = edit.createStandardContextMenu();
                         menu->setObjectName(QStringLiteral("ValueContextMenu"));
                         menu->addSeparator();
                         menu->addAction(asComplex);
                         menu->addAction(asPolar);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->popup(edit.mapToGlobal(position));
                     });
}
