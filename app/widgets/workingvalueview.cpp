#include "app/widgets/workingvalueview.h"

#include "app/widgets/fieldwidth.h"

#include "window/fields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

struct ChoiceButton {
    Choice choice;
    const char* name;
    const char* caption;
    const char* hint;
};

constexpr ChoiceButton ChoiceButtons[] = {
    {Choice::AB, "RadioButtonAB", QT_TRANSLATE_NOOP("WorkingValueView", "(a, b)"),
     QT_TRANSLATE_NOOP("WorkingValueView", "After (module, angle), read a as modulus and b as "
                                           "angle in degrees, and write the real and imaginary "
                                           "parts; a and b in any other form stay as they are")},
    {Choice::MU, "RadioButtonMU", QT_TRANSLATE_NOOP("WorkingValueView", "(module, angle)"),
     QT_TRANSLATE_NOOP("WorkingValueView", "Read a and b as real and imaginary parts, and "
                                           "write the modulus and the angle in degrees")},
    {Choice::McosFi, "RadioButtonMcosFi",
     QT_TRANSLATE_NOOP("WorkingValueView", "(module, cosFi)-->(a, b)"),
     QT_TRANSLATE_NOOP("WorkingValueView", "Read a as modulus and b as power factor cos φ "
                                           "(inductive), and write the real and imaginary parts")},
    {Choice::LC, "RadioButtonLC", QT_TRANSLATE_NOOP("WorkingValueView", "L,C->Z"),
     QT_TRANSLATE_NOOP("WorkingValueView", "Open the panel that turns an inductance or a "
                                           "capacitance into its reactance at a frequency")},
};

QLineEdit* MakeEdit(Field field, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(FieldName(field));
    edit->setFixedWidth(NumberFieldWidth(*edit));
    return edit;
}

} // namespace

WorkingValueView::WorkingValueView(QWidget* parent) : QWidget(parent) {
    auto* inputOutput = new QGroupBox(tr(" Input Output "), this);
    inputOutput_ = new QVBoxLayout(inputOutput);
    // a over b: side by side, two fields wide enough for any number would not fit a small
    // screen beside the choices.
    auto* valueLayout = new QGridLayout;
    inputOutput_->addLayout(valueLayout);
    auto* labelA = new QLabel(QStringLiteral("a"), inputOutput);
    auto* editRE = MakeEdit(Fields::EditRE, inputOutput);
    auto* labelB = new QLabel(QStringLiteral("b"), inputOutput);
    auto* editIM = MakeEdit(Fields::EditIM, inputOutput);
    labelA->setBuddy(editRE);
    labelB->setBuddy(editIM);
    valueLayout->addWidget(labelA, 0, 0);
    valueLayout->addWidget(editRE, 0, 1);
    valueLayout->addWidget(labelB, 1, 0);
    valueLayout->addWidget(editIM, 1, 1);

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
        choiceLayout->addWidget(button, index % 2, index / 2);
        button->installEventFilter(this);
    }
    ShowChoice(Choice::AB);

    layout_ = new QGridLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(inputOutput, 0, 0);
    layout_->addWidget(conversions_, 0, 1);
    // Room beyond what the fields need stays beside them, not inside them.
    layout_->setColumnStretch(2, 1);
}

void WorkingValueView::AddChoicePanel(QWidget* panel) {
    // Under the choices, right-aligned with them: it opens from "L,C->Z" and covers nothing.
    layout_->addWidget(panel, 1, 0, 1, 2, Qt::AlignRight);
}

void WorkingValueView::AddExpressionLine(QWidget* line, QWidget* history) {
    inputOutput_->insertWidget(0, line);
    // Under the choices rather than under a over b: the choices need less height than the
    // value, and a small screen has none to spare.
    layout_->removeWidget(conversions_);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    // Height the working value is given beyond its own goes to the history.
    column->addWidget(conversions_);
    column->addWidget(history, 1);
    layout_->addLayout(column, 0, 1);
    expressionLine_ = line->findChild<QLineEdit*>(QStringLiteral("EditExpression"));
}

void WorkingValueView::ShowChoice(Choice choice) {
    QRadioButton* button = choices_[static_cast<int>(choice)];
    const QSignalBlocker blocker(button);
    button->setChecked(true);
}

QList<QWidget*> WorkingValueView::FocusOrder() const {
    QList<QWidget*> order{expressionLine_, findChild<QLineEdit*>(FieldName(Fields::EditRE)),
                          findChild<QLineEdit*>(FieldName(Fields::EditIM))};
    for (QRadioButton* button : choices_) {
        order.append(button);
    }
    order.removeAll(nullptr);
    return order;
}

bool WorkingValueView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto found = std::find(choices_.begin(), choices_.end(), watched);
    if (found == choices_.end()) {
        return QWidget::eventFilter(watched, event);
    }
    // Qt's arrow keys check each choice they pass, and every check runs a conversion. Here
    // they only move the focus; Space or a click chooses.
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    const int count = static_cast<int>(choices_.size());
    const int next = (static_cast<int>(found - choices_.begin()) + step + count) % count;
    choices_[next]->setFocus(Qt::TabFocusReason);
    return true;
}
