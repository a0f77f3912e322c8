/*
 * Builds the two frames of the working value from widgets that report to nobody here: the edits
 * are known by their object names, the choice buttons by their names and their ids in a button
 * group. The constructor lays out the fixed part, and the expression line, its history and a
 * choice's panel are added later into layouts kept for that. The numeric value of a Choice ties it
 * all together, as index, button id and grid place.
 */
#include "app/workingvalueview.h"

#include "window/fields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

struct ChoiceButton {
    Choice choice;
    const char* name;
    const char* caption;
    const char* hint;
};

// The macro only marks the texts for translation; tr() looks them up when the buttons are made, so
// the context written here must stay the class's name. The choices must be distinct and lie in 0
// to 3, because each indexes the four slots of choices_.
constexpr ChoiceButton ChoiceButtons[] = {
    {Choice::AB, "RadioButtonAB", QT_TRANSLATE_NOOP("WorkingValueView", "(a, b)"),
     QT_TRANSLATE_NOOP("WorkingValueView", "Read a as modulus and b as angle in degrees, and "
                                           "write the real and imaginary parts")},
    {Choice::MU, "RadioButtonMU", QT_TRANSLATE_NOOP("WorkingValueView", "(module, angle)"),
     QT_TRANSLATE_NOOP("WorkingValueView", "Read a and b as real and imaginary parts, and "
                                           "write the modulus and the angle in degrees")},
    {Choice::McosFi, "RadioButtonMcosFi",
     QT_TRANSLATE_NOOP("WorkingValueView", "(module, cosFi)-->(a, b)"),
     QT_TRANSLATE_NOOP("WorkingValueView", "Read a as modulus and b as power factor cos φ "
                                           "(inductive), and write the real and imaginary parts")},
    {Choice::LC, "RadioButtonLC", QT_TRANSLATE_NOOP("WorkingValueView", "L,C->Z"),
     QT_TRANSLATE_NOOP("WorkingValueView", "Open the panel that turns an inductance or a "
                                           "capacitance into its reactance at 50 Hz")},
};

QLineEdit* MakeEdit(Field field, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(FieldName(field));
    // Wide enough for the sample number in the edit's own font, plus 12 pixels. It is a minimum,
    // so the layout may still widen the field.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-1,234.5678")) +
                          12);
    return edit;
}

} // namespace

WorkingValueView::WorkingValueView(QWidget* parent) : QWidget(parent) {
    auto* inputOutput = new QGroupBox(tr(" Input Output "), this);
    inputOutput_ = new QVBoxLayout(inputOutput);
    auto* valueLayout = new QHBoxLayout;
    inputOutput_->addLayout(valueLayout);
    auto* labelA = new QLabel(QStringLiteral("a"), inputOutput);
    auto* editRE = MakeEdit(Fields::EditRE, inputOutput);
    auto* labelB = new QLabel(QStringLiteral("b"), inputOutput);
    auto* editIM = MakeEdit(Fields::EditIM, inputOutput);
    labelA->setBuddy(editRE);
    labelB->setBuddy(editIM);
    valueLayout->addWidget(labelA);
    valueLayout->addWidget(editRE, 1);
    valueLayout->addSpacing(8);
    valueLayout->addWidget(labelB);
    valueLayout->addWidget(editIM, 1);

    conversions_ = new QGroupBox(tr(" Conversions "), this);
    conversions_->setObjectName(QStringLiteral("RadioGroup1"));
    auto* choiceLayout = new QGridLayout(conversions_);
    auto* group = new QButtonGroup(this);
    for (const ChoiceButton& entry : ChoiceButtons) {
        auto* button = new QRadioButton(tr(entry.caption), conversions_);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setToolTip(tr(entry.hint));
        const int index = static_cast<int>(entry.choice);
        choices_[index] = button;
        group->addButton(button, index);
        // Fills the grid column by column: indexes 0 and 1 stand one above the other on the left,
        // 2 and 3 on the right.
        choiceLayout->addWidget(button, index % 2, index / 2);
    }
    // Comes after the loop, since ShowChoice takes its button from choices_, which holds null
    // pointers until then.
    ShowChoice(Choice::AB);

    layout_ = new QGridLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(inputOutput, 0, 0);
    layout_->addWidget(conversions_, 0, 1);
    // Spare width goes to the value's frame, where both edits share it equally; the choices keep
    // the width they need.
    layout_->setColumnStretch(0, 1);
}

void WorkingValueView::AddChoicePanel(QWidget* panel) {
    // Under the choices, right-aligned with them: it opens from "L,C->Z" and covers nothing.
    layout_->addWidget(panel, 1, 0, 1, 2, Qt::AlignRight);
}

void WorkingValueView::AddExpressionLine(QWidget* line, QWidget* history) {
    // Index 0 puts the line above the row of a and b, which the constructor has already added; the
    // history is appended below that row.
    inputOutput_->insertWidget(0, line);
    inputOutput_->addWidget(history);
}

void WorkingValueView::ShowChoice(Choice choice) {
    QRadioButton* button = choices_[static_cast<int>(choice)];
    // Blocks the button's own signals until the end of the function, so checking it from code does
    // not look like a choice by the user. The previous choice is still unchecked, as the button
    // group does that without a signal from this button.
    const QSignalBlocker blocker(button);
    button->setChecked(true);
}
