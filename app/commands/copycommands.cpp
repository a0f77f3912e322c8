/*
 * Adds the two copy entries to the context menus of the value fields and puts the chosen text on
 * the clipboard. BindValueCopies makes a pair of actions for each field, together with functions
 * that fetch its value and text options. These are called only when an entry is triggered, so the
 * copy shows the model as it is at that moment. AddValueCopyEntries builds a new menu at every
 * request around the same two actions.
 */
#include "app/commands/copycommands.h"

#include "app/commands/commandrunner.h"
#include "sheet/valuetext.h"
#include "window/tfbazaxe.h"
#include "window/workingvalue.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

class CopyCommands {
    Q_DECLARE_TR_FUNCTIONS(CopyCommands)
};

} // namespace

void CopyText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void AddValueCopyEntries(QLineEdit& edit, QAction* asComplex, QAction* asPolar,
                         std::function<bool()> available) {
    // With this policy Qt emits customContextMenuRequested instead of opening the field's standard
    // menu itself.
    edit.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&edit, &QWidget::customContextMenuRequested, &edit,
                     [&edit, asComplex, asPolar, available](const QPoint& position) {
                         // Asked anew each time the menu opens, since the answer can change
                         // between two openings. An empty function means the entries are enabled
                         // at all times.
                         const bool enabled = !available || available();
                         asComplex->setEnabled(enabled);
                         asPolar->setEnabled(enabled);
                         QMenu* menu = edit.createStandardContextMenu();
                         menu->setObjectName(QStringLiteral("ValueContextMenu"));
                         menu->addSeparator();
                         menu->addAction(asComplex);
                         menu->addAction(asPolar);
                         // popup() returns while the menu is still open, so the menu has to delete
                         // itself when it closes. The copy actions survive this: adding an action
                         // to a menu does not give the menu ownership.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->popup(edit.mapToGlobal(position));
                     });
}

void BindValueCopies(const std::array<QLineEdit*, Fields::Count>& edits, const TFBazaXE& model,
                     CommandRunner& commands) {
    using Options = std::function<ValueTextOptions()>;
    const auto entries = [&edits, &model, &commands](Field field, const std::function<MC()>& value,
                                                     const Options& options,
                                                     const std::function<bool()>& available) {
        QLineEdit* edit = edits[Fields::Index(field)];
        // The field owns both actions, so they last as long as the connections that use them.
        auto* asComplex = new QAction(CopyCommands::tr("Copy as complex number"), edit);
        asComplex->setObjectName(QStringLiteral("CopyAsComplex"));
        auto* asPolar = new QAction(CopyCommands::tr("Copy as polar"), edit);
        asPolar->setObjectName(QStringLiteral("CopyAsPolar"));
        // `value` and `options` are copied because the caller's functions end with
        // BindValueCopies; the model and the runner are held by reference and must outlive the
        // field. Run is enough, without RunStep, as a copy writes no field.
        QObject::connect(asComplex, &QAction::triggered, edit, [&model, &commands, value, options] {
            commands.Run([&model, &value, &options] {
                CopyText(RectangularText(value(), model.Locale(), options()));
            });
        });
        QObject::connect(asPolar, &QAction::triggered, edit, [&model, &commands, value, options] {
            commands.Run([&model, &value, &options] {
                CopyText(PolarText(value(), model.Locale(), options()));
            });
        });
        AddValueCopyEntries(*edit, asComplex, asPolar, available);
    };
    // A row's value is its fundamental as the last RUN left it, shown as the sheet's values
    // are, rounding noise as zero.
    const Options sheetOptions = [&model] { return model.ShownValueOptions(); };
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        const auto rowValue = [&model, row] { return model.ShownLetter(row).Harmonic(1); };
        // Both fields of a row copy the same whole complex number, whichever of them was clicked.
        entries(Fields::RealPart(row), rowValue, sheetOptions, {});
        entries(Fields::ImaginaryPart(row), rowValue, sheetOptions, {});
    }
    // The working value is no letter of the sheet: shown as it is.
    const Options ownOptions = [&model] {
        ValueTextOptions options;
        options.notation = model.Notation();
        return options;
    };
    const auto workingValue = [&model] { return WorkingValue(model); };
    const auto isComplex = [&model] { return WorkingValueIsComplex(model); };
    entries(Fields::EditRE, workingValue, ownOptions, isComplex);
    entries(Fields::EditIM, workingValue, ownOptions, isComplex);
}
