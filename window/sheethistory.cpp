/*
 * Records commands and typed edits as pairs of sheet snapshots, and undoes or redoes them by
 * restoring one of the pair. Run and Type compare the sheet before and after and hand a new
 * difference to Add; done_ splits the steps into done and undone, and clean_ marks the saved place
 * on the same scale. The sheet's change signals arrive here too, so the history's own writes must
 * happen while depth_ or applying_ is set, or they would count as changes from outside.
 */
#include "window/sheethistory.h"

#include "window/tfbazaxe.h"

#include <QScopeGuard>
#include <algorithm>

SheetHistory::SheetHistory(TFBazaXE& window, QObject* parent) : QObject(parent), window_(window) {
    connect(&window_, &TFBazaXE::TextChanged, this, &SheetHistory::ChangedOutsideSteps);
    connect(&window_, &TFBazaXE::GridCellChanged, this, &SheetHistory::ChangedOutsideSteps);
}

void SheetHistory::ChangedOutsideSteps() {
    if (depth_ > 0 || applying_ || clean_ < 0) {
        return;
    }
    clean_ = -1;
    emit Changed();
}

void SheetHistory::Run(const QString& name, const std::function<void()>& command) {
    // The outer step's two snapshots already enclose what an inner command writes, so the inner
    // name goes unused.
    if (depth_ > 0) {
        command();
        return;
    }
    SheetSnapshot before = window_.Snapshot();
    const auto record = [this, &name, &before] {
        SheetSnapshot after = window_.Snapshot();
        if (!(after == before)) {
            // Compared before the call below, which moves both snapshots away.
            const bool keepsTexts = after.SameTexts(before);
            Add({name, std::move(before), std::move(after), std::nullopt, keepsTexts});
        }
        // A MarkClean made inside the command waits until here: the new step is in and depth_ is
        // back to 0, so clean_ lands after the step.
        if (cleanAtStepEnd_) {
            cleanAtStepEnd_ = false;
            MarkClean();
        }
    };
    try {
        ++depth_;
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
    // Joining keeps the step's first snapshot and replaces its second: typing 1, 12, 123 in one
    // field gives one step, from the text before 1 to 123.
    const bool joins = typingOpen_ && done_ > 0 && steps_[done_ - 1].typed == field &&
                       done_ == static_cast<int>(steps_.size());
    std::optional<SheetSnapshot> before;
    if (!joins) {
        before = window_.Snapshot();
    }
    {
        applying_ = true;
        const auto done = qScopeGuard([this] { applying_ = false; });
        window_.SetText(field, text);
    }
    if (joins) {
        steps_[done_ - 1].after = window_.Snapshot();
        return;
    }
    SheetSnapshot after = window_.Snapshot();
    if (after == *before) {
        return;
    }
    Add({TypingStepName(field), std::move(*before), std::move(after), field});
    // Set after Add, which clears it.
    typingOpen_ = true;
}

void SheetHistory::MarkClean() {
    if (depth_ > 0) {
        cleanAtStepEnd_ = true;
        return;
    }
    clean_ = done_;
    // Left open, more typing would alter the step just before the saved place without moving
    // done_, and the sheet would still pass as clean.
    typingOpen_ = false;
    emit Changed();
}

bool SheetHistory::KeepTexts(int from, int to) const {
    // Both directions cover the same steps: between 3 and 5 these are steps_[3] and steps_[4].
    // Equal places give true.
    for (int i = std::min(from, to); i < std::max(from, to); ++i) {
        if (!steps_[static_cast<std::size_t>(i)].keepsTexts) {
            return false;
        }
    }
    return true;
}

bool SheetHistory::IsClean() const {
    return clean_ >= 0 && KeepTexts(clean_, done_);
}

void SheetHistory::Add(Step step) {
    // With the save at 5 and the new step added at 3, steps_[3] and steps_[4] decide, so this must
    // run before they are erased.
    if (clean_ > done_) {
        // The saved state was undone and is now redone away for good; if only steps that kept
        // every text lie between, the texts here are the saved ones.
        clean_ = KeepTexts(done_, clean_) ? done_ : -1;
    }
    steps_.erase(steps_.begin() + done_, steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > MaxSteps) {
        steps_.pop_front();
        // Places move down by one with the dropped step; a save at 0 becomes -1, which is just the
        // mark for out of reach.
        if (clean_ >= 0) {
            --clean_;
        }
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
    applying_ = true;
    const auto done = qScopeGuard([this] { applying_ = false; });
    window_.Restore(steps_[done_].before);
    emit Changed();
}

void SheetHistory::Redo() {
    if (!CanRedo()) {
        return;
    }
    typingOpen_ = false;
    applying_ = true;
    const auto done = qScopeGuard([this] { applying_ = false; });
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
    // A field that is neither named above nor part of a row goes by its field name.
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
    case RowPart::Comment:
        break;
    }
    return SheetHistory::tr("typing in row %1 comment").arg(letter);
}
