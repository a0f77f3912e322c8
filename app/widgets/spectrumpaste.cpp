/*
 * Turns a spectrum on the clipboard into the text of a relationship row. Watch ties a field to its
 * row number and leads both the paste key and the menu's Paste to the same method, which refuses
 * text that does not look like a spectrum, so that the field pastes it as usual. Recognised text
 * counts as handled whatever the command's outcome.
 */
#include "app/widgets/spectrumpaste.h"

#include "app/commands/commandrunner.h"
#include "measurements/spectrumtable.h"
#include "measurements/spectrumtext.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace {
const char* const RowProperty = "spectrumPasteRow";
// The context and text of the line edit's own Paste, which Qt's translations translate.
const char* const LineEditContext = "QLineEdit";
const char* const LineEditPaste = "&Paste";
}

SpectrumPaste::SpectrumPaste(TFBazaXE& sheet, CommandRunner& commands, QObject* parent)
    : QObject(parent), sheet_(sheet), commands_(commands) {}

// Call it once for each field: a second call would connect a second menu handler.
void SpectrumPaste::Watch(QLineEdit* edit, int row) {
    edit->setProperty(RowProperty, row);
    edit->installEventFilter(this);
    // The menu's Paste does what the paste key does.
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& at) {
        QMenu* menu = edit->createStandardContextMenu();
        menu->setObjectName(QStringLiteral("RelationshipContextMenu"));
        // Qt names none of the menu's actions: Paste is known by its text, in Qt's own words.
        const QString paste = QCoreApplication::translate(LineEditContext, LineEditPaste);
        for (QAction* action : menu->actions()) {
            // A shortcut may follow the caption after a tab, so only the part before it is
            // compared.
            if (action->text().section(QLatin1Char('\t'), 0, 0) == paste) {
                action->setObjectName(QStringLiteral("edit-paste"));
                // Without this the field's own paste would run as well as the handler below.
                disconnect(action, &QAction::triggered, edit, nullptr);
                connect(action, &QAction::triggered, edit, [this, edit] {
                    if (!Paste(edit)) {
                        edit->paste();
                    }
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(edit->mapToGlobal(at));
    });
}

bool SpectrumPaste::eventFilter(QObject* watched, QEvent* event) {
    // The clipboard is read only for the paste key; returning true keeps the key press from the
    // field, which would otherwise insert the raw text too.
    return event->type() == QEvent::KeyPress &&
           static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && Paste(watched);
}

bool SpectrumPaste::Paste(QObject* edit) {
    const QString text = QGuiApplication::clipboard()->text();
    if (!LooksLikePastedSpectrum(text)) {
        return false;
    }
    const int row = edit->property(RowProperty).toInt();
    commands_.RunStep(tr("Paste spectrum"), [this, &text, row] {
        const std::vector<std::complex<double>> spectrum =
            ParsePastedSpectrum(text, sheet_.Locale());
        // Entries count from order 0, so five values give 4. A sheet already at 7 stays at 7, and
        // an empty result gives -1, which raises nothing.
        const int highest = static_cast<int>(spectrum.size()) - 1;
        sheet_.SetHighestOrder(std::max(sheet_.HighestOrder(), highest));
        sheet_.SetText(Fields::Relationship(row), SpectrumLineText(spectrum, sheet_.Locale()));
    });
    return true;
}
