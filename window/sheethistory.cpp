/*
 * Records changes of the sheet as steps that hold a whole snapshot from before and one from after,
 * and takes them back or redoes them by restoring one of the two. Run wraps a command and Type a
 * text edit; both hand a new step to Add, which drops undone and surplus steps. done_ splits
 * steps_ into done and undone ones, and typingOpen_ tells whether more typing may extend the last
 * step.
 */
#include "window/sheethistory.h"

#include "window/tfbazaxe.h"

#include <QScopeGuard>

SheetHistory::SheetHistory(TFBazaXE& window, QObject* parent) : QObject(parent), window_(window) {}

void SheetHistory::Run(const QString& name, const std::function<void()>& command) {
    // A nested command's failure passes straight through to the outer Run, which records what was
    // written under its own name.
    if (depth_ > 0) {
        command();
        return;
    }
    SheetSnapshot before = window_.Snapshot();
    const auto record = [this, &name, &before] {
        SheetSnapshot after = window_.Snapshot();
        if (!(after == before)) {
            Add({name, std::move(before), std::move(after), std::nullopt});
        }
    };
    try {
        ++depth_;
        // Leaves with the try block, so depth_ is restored before the catch body runs; otherwise
        // every command after a failed one would count as nested.
        const auto leave = qScopeGuard([this] { --depth_; });
        command();
    } catch (...) {
        // What the command wrote before it failed stays written, and can be taken back.
        record();
        throw;
    }
    record();
}

void SheetHistory::Type(Field field, const QString& text) {
    // The field test alone is not enough: after an undo and a redo the last step can match the
    // field again, yet must not grow.
    const bool joins = typingOpen_ && done_ > 0 && steps_[done_ - 1].typed == field &&
                       done_ == static_cast<int>(steps_.size());
    std::optional<SheetSnapshot> before;
    if (!joins) {
        before = window_.Snapshot();
    }
    window_.SetText(field, text);
    if (joins) {
        // `before` stays as it was, so one undo takes back the whole stretch of typing.
        steps_[done_ - 1].after = window_.Snapshot();
        return;
    }
    SheetSnapshot after = window_.Snapshot();
    if (after == *before) {
        return;
    }
    Add({TypingStepName(field), std::move(*before), std::move(after), field});
    // Must follow Add, which clears the flag.
    typingOpen_ = true;
}

void SheetHistory::Add(Step step) {
    // With five steps and done_ at 3, steps_[3] and steps_[4] go: a new change makes them
    // impossible to redo.
    steps_.erase(steps_.begin() + done_, steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > MaxSteps) {
        steps_.pop_front();
    }
    done_ = static_cast<int>(steps_.size());
    typingOpen_ = false;
    emit Changed();
}

QString SheetHistory::UndoName() const {
    return CanUndo() ? steps_[done_ - 1].name : QString();
}

QString SheetHistory::RedoName() const {
    return CanRedo() ? steps_[done_].name : QString();
}

void SheetHistory::Undo() {
    if (!CanUndo()) {
        return;
    }
    --done_;
    typingOpen_ = false;
    window_.Restore(steps_[done_].before);
    emit Changed();
}

void SheetHistory::Redo() {
    if (!CanRedo()) {
        return;
    }
    typingOpen_ = false;
    window_.Restore(steps_[done_].after);
    ++done_;
    emit Changed();
}

QString TypingStepName(Field field) {
    if (field == Fields::EditRE) {
        return SheetHistory::tr("typing in working value a");
    }
    if (field == Fields::EditIM) {
        return SheetHistory::tr("typing in working value b");
    }
    if (field == Fields::EditZ) {
        return SheetHistory::tr("typing in the toolbar line");
    }
    if (field == Fields::EditLC) {
        return SheetHistory::tr("typing in the L,C value");
    }
    const std::optional<RowPlace> place = RowPlaceOf(field);
    if (!place) {
        return SheetHistory::tr("typing in %1").arg(FieldName(field));
    }
    const QString letter(QLatin1Char(Fields::RowLetter(place->row)));
    switch (place->part) {
    case RowPart::Relationship:
        return SheetHistory::tr("typing in row %1 relationship").arg(letter);
    case RowPart::RealPart:
        return SheetHistory::tr("typing in row %1 real part").arg(letter);
    case RowPart::ImaginaryPart:
        return SheetHistory::tr("typing in row %1 imaginary part").arg(letter);
    // Shares the return below, which also serves as the function's last one.
    case RowPart::Comment:
        break;
    }
    return SheetHistory::tr("typing in row %1 comment").arg(letter);
}
