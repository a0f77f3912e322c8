#pragma once

#include "window/fields.h"
#include "window/sheetsnapshot.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

class TFBazaXE;

// One undo history for the whole sheet. Every command that writes fields is one step, and so
// is every typed edit of a field (typing on in the same field adds to its step). A step keeps
// the sheet as it was before and after; undo and redo put one of the two back whole.
class SheetHistory : public QObject {
    Q_OBJECT

public:
    // Old steps are dropped beyond this, to bound the memory the copies take. A step keeps two
    // snapshots, whose texts are shared with the window's until they change and whose letters
    // are held once as plain numbers (shared with the next step's while they stay the same),
    // plus the texts it changed. 1,000 steps take 6 to 8 MB at the highest order 4 and at 50
    // for typing; 1,000 RUNs that change every row, 7.4 MB at N = 4 and 13.3 MB at N = 50, where
    // each keeps 15 letters of 51 complex numbers and their scales (bench_undo_memory).
    static constexpr int MaxSteps = 1000;

    explicit SheetHistory(TFBazaXE& window, QObject* parent = nullptr);

    // Runs `command` as the step `name`. What it changed becomes one step, also when it fails
    // part way (the failure goes on to the caller); a command that changed nothing adds none.
    // A step run inside another one is part of the outer step.
    void Run(const QString& name, const std::function<void()>& command);
    // The user's edit of a field's text.
    void Type(Field field, const QString& text);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < static_cast<int>(steps_.size()); }
    // The name of the step that Undo or Redo would take back or do again; empty when none.
    QString UndoName() const;
    QString RedoName() const;
    void Undo();
    void Redo();

    // The sheet is as it was saved (or opened, or new) here. Inside a step, the place is where
    // that step ends. Ends the typing step in progress: typing on is a new step.
    void MarkClean();
    // Whether the sheet's texts are as at the last MarkClean (at first, at the start): the
    // history stands there, or only steps that changed no text (a RUN whose results were
    // already shown, a choice, the L,C panel) lie between.
    bool IsClean() const;

signals:
    // The steps or the position in them changed.
    void Changed();

private:
    struct Step {
        QString name;
        SheetSnapshot before;
        SheetSnapshot after;
        std::optional<Field> typed; // the field of a typing step
        bool keepsTexts = false;    // every text of the sheet stayed as it was
    };
    // Whether the steps from `from` to `to` (either way round) keep every text.
    bool KeepTexts(int from, int to) const;
    void Add(Step step);
    // A change made outside any step: no undo leads back to the saved place any more.
    void ChangedOutsideSteps();

    TFBazaXE& window_;
    std::deque<Step> steps_;
    int done_ = 0;            // steps_[0, done_) are done, the rest undone
    bool typingOpen_ = false; // the last step is typing that more typing may join
    int depth_ = 0;
    bool applying_ = false; // typing, undo or redo writes the sheet itself
    // The place of the saved state; -1 once it can no longer be reached (dropped or redone
    // away by a new step).
    int clean_ = 0;
    bool cleanAtStepEnd_ = false;
};

// The step name of typing into a field, e.g. "typing in row C relationship".
QString TypingStepName(Field field);
