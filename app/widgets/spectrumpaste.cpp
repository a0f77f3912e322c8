#include "app/widgets/spectrumpaste.h"

#include "app/commands/commandrunner.h"
#include "measurements/spectrumtable.h"
#include "measurements/spectrumtext.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {
const char* const RowProperty = "spectrumPasteRow";
}

SpectrumPaste::SpectrumPaste(TFBazaXE& sheet, CommandRunner& commands, QObject* parent)
    : QObject(parent), sheet_(sheet), commands_(commands) {}

void SpectrumPaste::Watch(QLineEdit* edit, int row) {
    edit->setProperty(RowProperty, row);
    edit->installEventFilter(this);
}

bool SpectrumPaste::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        return false;
    }
    const QString text = QGuiApplication::clipboard()->text();
    if (!LooksLikePastedSpectrum(text)) {
        return false;
    }
    const int row = watched->property(RowProperty).toInt();
    commands_.RunStep(tr("Paste spectrum"), [this, &text, row] {
        const std::vector<std::complex<double>> spectrum =
            ParsePastedSpectrum(text, sheet_.Locale());
        const int highest = static_cast<int>(spectrum.size()) - 1;
        sheet_.SetHighestOrder(std::max(sheet_.HighestOrder(), highest));
        sheet_.SetText(Fields::Relationship(row), SpectrumLineText(spectrum, sheet_.Locale()));
    });
    return true;
}
