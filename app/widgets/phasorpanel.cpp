/*
 * Shows the phasors of one harmonic order, with controls for the order, the letters drawn and the
 * sequence components of a three-phase set. A change of these, or of the model's settings, leads
 * to Refresh, which reads the values from the model again and hands them to the diagram along with
 * the texts for a screen reader. The check marks of the letter actions are the record of which
 * letters are drawn: ShowSheetLetters sets them from the model, and a change made in the panel
 * goes out as LettersChosen.
 */
#include "app/widgets/phasorpanel.h"

#include "app/widgets/phasordiagram.h"
#include "arith/harmonicmeasures.h"
#include "arith/sequencecomponents.h"
#include "report/phasorpainting.h"
#include "sheet/roundingscale.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"
#include "window/threephasechoice.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

PhasorPanel::PhasorPanel(const TFBazaXE& model, QWidget* parent)
    : ResultPanel(parent), model_(model) {
    order_ = new QSpinBox(this);
    order_->setObjectName(QStringLiteral("PhasorOrder"));
    order_->setRange(1, MAC::Size - 1);
    order_->setValue(1);
    auto* orderLabel = new QLabel(tr("Or&der"), this);
    orderLabel->setBuddy(order_);
    auto* save = new QPushButton(tr("Save image..."), this);
    save->setObjectName(QStringLiteral("SavePhasorImage"));
    save_ = save;
    save->setAccessibleDescription(tr("Saves the phasor diagram as a PNG or SVG image"));
    lettersButton_ = new QPushButton(this);
    lettersButton_->setObjectName(QStringLiteral("PhasorLetters"));
    lettersButton_->setToolTip(tr("The letters drawn"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(lettersButton_);
    controls->addSpacing(8);
    controls->addWidget(orderLabel);
    controls->addWidget(order_);
    controls->addStretch(1);
    controls->addWidget(save);

    QLabel* staleNote = MakeStaleNote("PhasorStaleNote");

    // Made before the menu, because the letter actions take the diagram as their parent.
    diagram_ = new PhasorDiagram(model.Locale(), this);
    // The letters to draw, from the button or the diagram's own menu: a sheet of helper rows
    // (W, %, Ω beside V) need not crowd one scale.
    diagram_->setContextMenuPolicy(Qt::ActionsContextMenu);
    diagram_->setFocusPolicy(Qt::TabFocus); // the menu key opens the choice too
    diagram_->setToolTip(tr("Right-click to choose the letters drawn"));
    // BuildLetterMenu fills letters_ and AddSequenceChoice makes sequences_. ShowSheetLetters
    // writes the first, and the Refresh it ends with reads the second, so both calls must come
    // before it.
    lettersButton_->setMenu(BuildLetterMenu());
    AddSequenceChoice();
    ShowSheetLetters();
    connect(&model_, &TFBazaXE::SettingsChanged, this, &PhasorPanel::ShowSheetLetters);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(staleNote);
    layout->addWidget(diagram_);
    layout->addStretch(1);

    connect(order_, &QSpinBox::valueChanged, this, &PhasorPanel::Refresh);
    connect(save, &QPushButton::clicked, this, &PhasorPanel::SaveImageClicked);
    Refresh();
}

// The button's menu and the diagram's context menu hold the same QAction objects, so a letter has
// one check mark however it is reached.
QMenu* PhasorPanel::BuildLetterMenu() {
    auto* menu = new QMenu(lettersButton_);
    menu->setObjectName(QStringLiteral("PhasorLetterMenu"));
    auto* all = new QAction(tr("Every letter"), diagram_);
    all->setObjectName(QStringLiteral("PhasorAllLetters"));
    auto* separator = new QAction(diagram_);
    separator->setSeparator(true);
    QList<QAction*> actions{all, separator};
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const QString letter(QLatin1Char(Fields::RowLetter(row)));
        auto* action = new QAction(tr("Letter %1").arg(letter), diagram_);
        action->setObjectName(QStringLiteral("PhasorLetter") + letter);
        action->setCheckable(true);
        // Checked before the connection is made, so building the menu emits no LettersChosen and
        // calls no Refresh on a half-built panel.
        action->setChecked(true);
        connect(action, &QAction::toggled, this, [this] {
            emit LettersChosen(ShownRows());
            Refresh();
        });
        letters_[row - 1] = action;
        actions << action;
    }
    connect(all, &QAction::triggered, this, [this] {
        for (int row = 1; row <= Fields::SheetRows; ++row) {
            // Unblocked, each letter that changes would emit LettersChosen and redraw. Blocked,
            // the whole choice goes out once after the loop.
            const QSignalBlocker quiet(letters_[row - 1]);
            letters_[row - 1]->setChecked(true);
        }
        emit LettersChosen(ShownRows());
        Refresh();
    });
    diagram_->addActions(actions);
    menu->addActions(actions);
    return menu;
}

std::vector<int> PhasorPanel::ShownRows() const {
    std::vector<int> rows;
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (LetterShown(row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Takes the choice from the model to the check marks. Signals are blocked so that this does not go
// back out as LettersChosen; a letter missing from the model's list is unchecked, and an empty
// list unchecks them all.
void PhasorPanel::ShowSheetLetters() {
    const std::vector<int> rows = model_.DiagramLetters();
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const QSignalBlocker quiet(letters_[row - 1]);
        letters_[row - 1]->setChecked(std::find(rows.begin(), rows.end(), row) != rows.end());
    }
    Refresh();
}

int PhasorPanel::Order() const {
    return order_->value();
}

void PhasorPanel::ShowStale(bool stale) {
    diagram_->SetGreyed(stale);
}

void PhasorPanel::Refresh() {
    {
        // Orders 1 to N of the last RUN; a chosen order above a smaller N comes down to N.
        const QSignalBlocker quiet(order_);
        // Lowering the maximum can change the value, and the valueChanged signal would call
        // Refresh again from within itself; the blocker prevents that.
        order_->setRange(1, model_.LetterValue(1).HighestOrder());
    }
    // Read after the range is set, so it is the order already brought down: 7 chosen with a
    // highest order of 5 gives 5. A larger N later does not bring the 7 back.
    const int order = Order();
    std::vector<Phasor> phasors;
    phasors.reserve(Fields::SheetRows);
    QStringList drawn; // what a screen reader says instead of the picture
    const std::vector<Phasor> letters = SheetPhasors(model_, order);
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const Phasor& phasor = letters[row - 1];
        if (!LetterShown(row)) {
            continue;
        }
        phasors.push_back(phasor);
        // A zero phasor still goes to the diagram but is not named as an arrow: with A nonzero and
        // B zero, the description lists only A.
        if (phasor.value.Re() != 0 || phasor.value.Im() != 0) {
            drawn << phasor.label;
        }
    }
    for (const Phasor& phasor : SequencePhasors(order)) {
        phasors.push_back(phasor);
        drawn << phasor.label;
    }
    diagram_->SetPhasors(std::move(phasors), order, model_.Locale());
    const std::vector<int> shown = ShownRows();
    QStringList chosen;
    for (const int row : shown) {
        chosen << QString(QLatin1Char(Fields::RowLetter(row)));
    }
    // The button reads "all" or "none" at the extremes and otherwise lists the letters, such as
    // "A, C".
    const QString list = shown.size() == static_cast<std::size_t>(Fields::SheetRows)
                             ? tr("all")
                             : (chosen.isEmpty() ? tr("none") : chosen.join(QStringLiteral(", ")));
    lettersButton_->setText(tr("Letters: %1").arg(list));
    lettersButton_->setAccessibleName(tr("Letters drawn: %1").arg(list));
    diagram_->setAccessibleName(tr("Phasor diagram, harmonic order %1").arg(order));
    diagram_->setAccessibleDescription(
        drawn.isEmpty() ? tr("No arrows: every letter is zero at this order")
                        : tr("Arrows of the letters %1").arg(drawn.join(QStringLiteral(", "))));
}

// Adds the choice to the diagram's context menu only, after the letters, so BuildLetterMenu must
// have run. Its toggle redraws without emitting LettersChosen.
void PhasorPanel::AddSequenceChoice() {
    auto* separator = new QAction(diagram_);
    separator->setSeparator(true);
    diagram_->addAction(separator);
    sequences_ = new QAction(tr("Sequence components of the three-phase set"), diagram_);
    sequences_->setObjectName(QStringLiteral("PhasorSequences"));
    sequences_->setCheckable(true);
    sequences_->setToolTip(tr("The Power panel's three-phase voltages or currents, as its "
                              "Sequences tab shows them"));
    connect(sequences_, &QAction::toggled, this, &PhasorPanel::Refresh);
    // Another three-phase set chosen in the Power panel is drawn at once.
    connect(&model_, &TFBazaXE::SettingsChanged, this, &PhasorPanel::Refresh);
    diagram_->addAction(sequences_);
}

// The positive, negative and zero sequence of the Power panel's three-phase set at `order`,
// named as a set's components are (A1, A2, A0 for phase A of A, B, C), in the colour of their
// reference phase.
std::vector<Phasor> PhasorPanel::SequencePhasors(int order) const {
    const ThreePhaseChoice choice = ThreePhaseChoice::Of(model_.Settings());
    // Without the check mark or a complete three-phase choice there is nothing to add, and Refresh
    // draws the letters alone.
    if (!sequences_->isChecked() || !choice.Complete()) {
        return {};
    }
    const std::array<int, 3>& rows = choice.sequenceOfCurrents ? choice.current : choice.voltage;
    std::array<MC, 3> set;
    double scale = 0; // what the sums of the three phases round
    for (std::size_t n = 0; n < 3; ++n) {
        set[n] = model_.ShownLetter(rows[n]).Harmonic(order);
        // Moduli of 230, 230 and 230 make a scale of 690.
        scale += HarmonicModulus(set[n]);
    }
    const QString phase(QLatin1Char(Fields::RowLetter(rows[0])));
    std::vector<Phasor> phasors;
    for (const auto& [sequence, digit] :
         {std::pair{Sequence::Positive, '1'}, std::pair{Sequence::Negative, '2'},
          std::pair{Sequence::Zero, '0'}}) {
        const MC z = SequenceComponent(sequence, set[0], set[1], set[2]);
        // In a balanced set two of the three components cancel, but floating-point sums can leave
        // a tiny remainder. Judging it against the size of the phases keeps it from being drawn
        // and named as an arrow.
        if ((z.Re() != 0 || z.Im() != 0) && !IsRoundingNoise(z, scale)) {
            phasors.push_back({phase + QLatin1Char(digit), z});
        }
    }
    return phasors;
}

// Rows count from 1 and letters_ from 0. A row that has no action counts as shown.
bool PhasorPanel::LetterShown(int row) const {
    const QAction* action = letters_[row - 1];
    return action == nullptr || action->isChecked();
}

// Acts like a click: if the state changes, the toggled handler emits LettersChosen and refreshes.
// The row must lie between 1 and Fields::SheetRows, as the index is not checked.
void PhasorPanel::ShowLetter(int row, bool shown) {
    letters_[row - 1]->setChecked(shown);
}

// Follows the layout: the row of controls in the order they were added, then the diagram below.
QList<QWidget*> PhasorPanel::FocusOrder() const {
    return {lettersButton_, order_, save_, diagram_};
}
