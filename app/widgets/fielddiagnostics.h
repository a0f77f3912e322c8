#pragma once

#include "sheet/relationshipreading.h"
#include "window/fields.h"

#include <QObject>
#include <QTimer>
#include <array>

class FieldError;
class QLineEdit;
class QStatusBar;
class TFBazaXE;

// Marks `edit` with a diagnostic state (its dynamic property `diagnostic` and the style that
// colours it); the phasor line shares it with the sheet's fields.
void ShowDiagnostic(QLineEdit& edit, Diagnostic state);
// The same by the property's value ("", "warning", "error", or "shortened": a light tint for a
// value whose text shows too few of its digits).
void ShowMark(QLineEdit& edit, const QString& value);

// What each sheet text will do at RUN, shown before RUN: every relationship and every value
// row's real and imaginary part is read with the evaluator's own scan a moment after it
// changes. The field's dynamic property `diagnostic` ("", "warning" or "error") picks its
// style; the reading and the reasons go into its tooltip and, while it has the focus, into the
// status bar. A field named by a failed command shows that error until its text changes.
//
// Changed texts are marked and read after the pause (a RUN rewrites many fields at once), or at
// once when the field gets the focus or a tooltip is asked for.
class FieldDiagnostics : public QObject {
    Q_OBJECT

public:
    using Edits = std::array<QLineEdit*, Fields::Count>; // null where a field has no widget
    static constexpr int PauseMs = 300;

    FieldDiagnostics(const TFBazaXE& model, const Edits& edits, QStatusBar& statusBar,
                     QObject* parent = nullptr);

    // A field whose widget is made later (rows M to O).
    void Watch(Field field, QLineEdit& edit);
    // After a failed command: its field takes the focus and the error until it is edited.
    void ShowFailure(const FieldError& error);
    // Reads every text again after the pause: the number format changed (the sheet's N is
    // followed by itself).
    void Recheck();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        Diagnostic state = Diagnostic::None;
        QString toolTip;
        bool shortened = false; // a value RUN wrote whose four decimals hide it
    };
    // A relationship row's value field (row 1..12) whose text shows too few digits of the
    // value: its value to six digits with an SI prefix.
    Shown Shortened(Field field, int row) const;

    void MarkStale(Field field);
    void UpdateStale();
    void Update(int index);
    Shown Diagnose(Field field) const;
    void Show(int index, const Shown& shown);
    void ShowStatus(int index);

    const TFBazaXE& model_;
    Edits edits_;
    QStatusBar& statusBar_;
    QTimer pause_;
    std::array<bool, Fields::Count> stale_{};
    std::array<QString, Fields::Count> failure_;
    int checkedOrder_ = 0; // the N the texts were read at
};
