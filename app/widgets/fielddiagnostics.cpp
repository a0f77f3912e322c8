#include "app/widgets/fielddiagnostics.h"

#include "sheet/numbertext.h"
#include "sheet/valuetext.h"
#include "window/fielderror.h"
#include "window/tfbazaxe.h"

#include <QEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace {

// Translucent tints over the palette's own base colour, so the text stays readable in light and
// dark palettes alike; the border carries the colour where the tint is faint.
const QString DiagnosticStyle =
    QStringLiteral("QLineEdit[diagnostic=\"warning\"] { border: 2px solid #d98e04; "
                   "background-color: rgba(240, 160, 0, 48); }\n"
                   "QLineEdit[diagnostic=\"error\"] { border: 2px solid #d32f2f; "
                   "background-color: rgba(230, 40, 40, 56); }\n"
                   "QLineEdit[diagnostic=\"shortened\"] { "
                   "background-color: rgba(40, 120, 230, 40); }");

const char* const Property = "diagnostic";

QString PropertyValue(Diagnostic state) {
    switch (state) {
    case Diagnostic::Warning:
        return QStringLiteral("warning");
    case Diagnostic::Error:
        return QStringLiteral("error");
    case Diagnostic::None:
        break;
    }
    return {};
}

// The row (1..15) whose relationship `field` is, or 0.
int RelationshipRow(Field field) {
    const std::optional<RowPlace> place = RowPlaceOf(field);
    return place && place->part == RowPart::Relationship ? place->row : 0;
}

// The row (1..12) whose real or imaginary part `field` is, or 0.
int ValuePartRow(Field field) {
    const std::optional<RowPlace> place = RowPlaceOf(field);
    const bool valuePart =
        place && (place->part == RowPart::RealPart || place->part == RowPart::ImaginaryPart);
    return valuePart ? place->row : 0;
}

} // namespace

void ShowDiagnostic(QLineEdit& edit, Diagnostic state) {
    ShowMark(edit, PropertyValue(state));
}

void ShowMark(QLineEdit& edit, const QString& value) {
    if (edit.property(Property).toString() == value) {
        return;
    }
    edit.setProperty(Property, value);
    // Given at the first diagnosis only: a style sheet per field costs time at start-up.
    if (edit.styleSheet().isEmpty()) {
        edit.setStyleSheet(DiagnosticStyle);
    }
    // A style sheet reads dynamic properties when the widget is polished only.
    edit.style()->unpolish(&edit);
    edit.style()->polish(&edit);
    edit.update();
}

FieldDiagnostics::FieldDiagnostics(const TFBazaXE& model, const Edits& edits, QStatusBar& statusBar,
                                   QObject* parent)
    : QObject(parent), model_(model), edits_(edits), statusBar_(statusBar),
      checkedOrder_(model.HighestOrder()) {
    pause_.setSingleShot(true);
    pause_.setInterval(PauseMs);
    connect(&pause_, &QTimer::timeout, this, &FieldDiagnostics::UpdateStale);
    for (QLineEdit* edit : edits_) {
        if (edit != nullptr) {
            edit->setProperty(Property, QString());
            edit->installEventFilter(this);
        }
    }
    connect(&model_, &TFBazaXE::TextChanged, this,
            [this](Field field, const QString&) { MarkStale(field); });
    // What RUN wrote into a relationship row's value fields is read against its new value.
    connect(&model_, &TFBazaXE::SheetEvaluated, this, [this] {
        for (int row = 1; row <= Fields::SheetRows; ++row) {
            const QString text = model_.Text(Fields::Relationship(row));
            if (IsLineRow(text)) {
                MarkStale(Fields::Relationship(row)); // its notes are of the values
            }
            if (!text.isEmpty() && row <= Fields::VisibleRows) {
                MarkStale(Fields::RealPart(row));
                MarkStale(Fields::ImaginaryPart(row));
            }
        }
    });
    // h(k) and X[k] read against the sheet's N: a raised N clears their marks before any RUN.
    connect(&model_, &TFBazaXE::SettingsChanged, this, [this] {
        if (model_.HighestOrder() != checkedOrder_) {
            checkedOrder_ = model_.HighestOrder();
            Recheck();
        }
    });
    // The model may hold texts already.
    for (int i = 0; i < Fields::Count; ++i) {
        MarkStale(Field{i});
    }
}

void FieldDiagnostics::MarkStale(Field field) {
    const int index = Fields::Index(field);
    if (edits_[index] == nullptr) {
        return;
    }
    // A command's error goes at the first change, not after the pause.
    if (!std::exchange(failure_[index], QString()).isEmpty()) {
        Show(index, {});
    }
    stale_[index] = true;
    // A relationship decides whether its row's value fields are read at all.
    if (const int row = RelationshipRow(field); row > 0 && row <= Fields::VisibleRows) {
        for (const Field part : {Fields::RealPart(row), Fields::ImaginaryPart(row)}) {
            failure_[Fields::Index(part)].clear();
            stale_[Fields::Index(part)] = true;
        }
    }
    pause_.start();
}

void FieldDiagnostics::Recheck() {
    for (int i = 0; i < Fields::Count; ++i) {
        MarkStale(Field{i});
    }
}

void FieldDiagnostics::UpdateStale() {
    for (int index = 0; index < Fields::Count; ++index) {
        Update(index);
    }
}

void FieldDiagnostics::Update(int index) {
    if (!stale_[index]) {
        return;
    }
    stale_[index] = false;
    const Field field{index};
    Show(index,
         failure_[index].isEmpty() ? Diagnose(field) : Shown{Diagnostic::Error, failure_[index]});
}

FieldDiagnostics::Shown FieldDiagnostics::Diagnose(Field field) const {
    const QString text = model_.Text(field);
    if (text.isEmpty()) {
        return {}; // an empty relationship makes a value row; an empty part is zero
    }
    // The reading scans over this window's letters, whichever model ran last.
    const ActiveLetterStore letters(model_.Letters());
    if (const int row = RelationshipRow(field); row > 0) {
        const RelationshipReading reading =
            ReadRelationship(text, model_.Locale(), row, model_.HighestOrder());
        const QStringList notes = model_.RowNotes(row);
        if (notes.isEmpty() || reading.State() == Diagnostic::Error) {
            return {reading.State(), reading.Text()};
        }
        return {Diagnostic::Warning,
                reading.Text() + QLatin1Char('\n') + notes.join(QLatin1Char('\n'))};
    }
    const int row = ValuePartRow(field);
    if (row == 0) {
        return {};
    }
    // A relationship row's value fields show what RUN wrote; RUN never reads them, but their
    // four decimals may hide the value.
    if (!model_.Text(Fields::Relationship(row)).isEmpty()) {
        return Shortened(field, row);
    }
    const RelationshipReading reading = ReadOrderFormula(text, model_.Locale());
    return {reading.State(), reading.Text()};
}

FieldDiagnostics::Shown FieldDiagnostics::Shortened(Field field, int row) const {
    const MC h = model_.LetterValue(row).Harmonic(1);
    const double value = field == Fields::RealPart(row) ? h.Re() : h.Im();
    const QString text = model_.Text(field);
    // Rounding noise, which every view shows as 0, is no value the decimals hide.
    const MC shown = model_.ShownLetter(row).Harmonic(1);
    const bool noise = shown.Re() == 0 && shown.Im() == 0;
    // Only the text RUN wrote for this value: an edited or older text says nothing of it.
    if (noise || text != DisplayFormat(value, model_.Locale()) || !TextHidesValue(text, value)) {
        return {};
    }
    ValueTextOptions options;
    options.notation = ValueTextOptions::Notation::Engineering;
    return {Diagnostic::None,
            tr("The value is %1: the field's four decimals show too few of its digits.")
                .arg(NumberText(value, model_.Locale(), options)),
            true};
}

void FieldDiagnostics::Show(int index, const Shown& shown) {
    QLineEdit* edit = edits_[index];
    ShowMark(*edit, shown.shortened ? QStringLiteral("shortened") : PropertyValue(shown.state));
    edit->setToolTip(shown.toolTip);
    if (edit->hasFocus()) {
        ShowStatus(index);
    }
}

void FieldDiagnostics::ShowStatus(int index) {
    // One line: the status bar is no place for a paragraph.
    QString line = edits_[index]->toolTip();
    line.replace(QLatin1Char('\n'), QStringLiteral(" \u00B7 "));
    if (line.isEmpty()) {
        statusBar_.clearMessage();
    } else {
        statusBar_.showMessage(line);
    }
}

void FieldDiagnostics::Watch(Field field, QLineEdit& edit) {
    edits_[Fields::Index(field)] = &edit;
    edit.setProperty(Property, QString());
    edit.installEventFilter(this);
    MarkStale(field);
}

void FieldDiagnostics::ShowFailure(const FieldError& error) {
    if (!error.Where()) {
        return;
    }
    const int index = Fields::Index(*error.Where());
    QLineEdit* edit = edits_[index];
    if (edit == nullptr) {
        return;
    }
    failure_[index] = error.Message();
    stale_[index] = false;
    Show(index, {Diagnostic::Error, failure_[index]});
    edit->setFocus(Qt::OtherFocusReason);
    ShowStatus(index);
}

bool FieldDiagnostics::eventFilter(QObject* watched, QEvent* event) {
    const auto* it = std::ranges::find(edits_, watched);
    if (it == edits_.end()) {
        return QObject::eventFilter(watched, event);
    }
    const int index = static_cast<int>(it - edits_.begin());
    switch (event->type()) {
    case QEvent::FocusIn:
        Update(index);
        ShowStatus(index);
        break;
    case QEvent::FocusOut:
        statusBar_.clearMessage();
        break;
    case QEvent::ToolTip:
        Update(index);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
