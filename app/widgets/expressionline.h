#pragma once

#include "sheet/phasorline.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class MAC;
class MC;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class TFBazaXE;

// The phasor line ("=" EditExpression), a row of its own, and its history (ExpressionHistory,
// newest first), which the working value lays out below the value.
// Enter asks the window to evaluate the line; Up and Down walk the history; an entry is
// copied with Ctrl+C or its menu, and put back into the line by activating it. A moment
// after the text changes (or a RUN changes the letters) the line turns red with the reason
// while it would not evaluate.
class ExpressionLine : public QWidget {
    Q_OBJECT

public:
    // `evaluate` runs the line as a command and returns whether it finished.
    using Evaluate = std::function<bool(const QString& text, MAC& value)>;

    ExpressionLine(const TFBazaXE& model, QWidget* parent = nullptr);
    void SetEvaluate(Evaluate evaluate) { evaluate_ = std::move(evaluate); }

    QLineEdit* Line() const { return line_; }
    QListWidget* History() const { return history_; }
    // One entry: "EXPR = a + jb = M∠T°", the fundamental as values are shown (six digits,
    // plain or with SI prefixes), the angle from -180° to 180°.
    QString EntryText(const QString& text, const MC& fundamental, int highestOrder) const;
    // Writes the placeholder and every entry again, after a change of the number format or of
    // the notation.
    void ShowFormat();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Submit();
    void Walk(int step);
    void CopyEntry();
    void PutBack(QListWidgetItem* item);
    void Diagnose();

    const TFBazaXE& model_;
    QLineEdit* line_;
    QListWidget* history_;
    Evaluate evaluate_;
    QTimer pause_;
    // What the last diagnosis read: the line is read again only when its text, the number
    // format or the letters (a RUN, an undo, a redo) changed since, so that a long line is
    // read once per change.
    struct Diagnosed {
        QString text;
        std::string decimal;
        quint64 letters = 0;
    };
    std::optional<Diagnosed> diagnosed_;
    quint64 letterChanges_ = 0;
    // The text's tree: new letters are evaluated over it without parsing the text again.
    PhasorLineCache compiled_;
    int walked_ = -1; // the history entry the line shows; -1: the user's own text
    QString draft_;   // the user's own text while walking
};
