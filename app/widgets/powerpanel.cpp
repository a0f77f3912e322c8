/*
 * Turns a chosen voltage letter and current letter into rows of power figures, and switches
 * between that page and a three-phase one. Choices travel outward as signals and are not written
 * to the model here; they come back through SettingsChanged, where ShowSheetPair brings the
 * controls in line with the sheet. Refresh asks the model for the letters' values, has
 * MakePowerReport compute the figures and puts them into the rows that BuildFigures made once.
 * Three stacked widgets share one page index, 0 for single-phase and 1 for three-phase, so their
 * pages must be added in that order.
 */
#include "app/widgets/powerpanel.h"

#include "app/widgets/namedcombobox.h"
#include "app/widgets/threephaseview.h"
#include "arith/harmonicmeasures.h"
#include "window/fields.h"
#include "window/powerreport.h"
#include "window/tfbazaxe.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Two columns of figures keep the panel as short as the Harmonics panel beside it.
constexpr int FigureColumns = 2;

} // namespace

PowerPanel::PowerPanel(TFBazaXE& model, QWidget* parent) : ResultPanel(parent), model_(model) {
    phases_ = new NamedComboBox(this);
    phases_->setObjectName(QStringLiteral("PowerPhases"));
    phases_->addItem(tr("Single-phase"));
    phases_->addItem(tr("Three-phase"));
    phases_->setAccessibleName(tr("Phases"));

    QLabel* staleNote = MakeStaleNote("PowerStaleNote");

    threePhase_ = new ThreePhaseView(model_, this);
    choosers_ = new QStackedWidget(this);
    pages_ = new QStackedWidget(this);
    // Adds page 0 to choosers_ and pages_, so it must run before the three-phase widgets are added
    // as page 1. It also needs both stacks to exist already.
    BuildSinglePhase();
    choosers_->addWidget(threePhase_->Choosers());
    pages_->addWidget(threePhase_);
    // Three-phase, the wiring goes under the choice of phases, beside the two rows of letters.
    wiring_ = new QStackedWidget(this);
    // An empty page 0: single-phase has no wiring to choose, but the index must still match the
    // other two stacks.
    wiring_->addWidget(new QWidget(wiring_));
    wiring_->addWidget(threePhase_->WiringChooser());
    auto* top = new QGridLayout;
    top->setVerticalSpacing(2);
    top->addWidget(phases_, 0, 0);
    top->addWidget(wiring_, 1, 0);
    top->setColumnMinimumWidth(1, 12);
    top->addWidget(choosers_, 0, 2, 2, 1);
    top->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(staleNote);
    layout->addWidget(pages_);
    ShowPage(0);

    BuildCopy();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // Runs before the connections below, so taking over the sheet's choice at start emits nothing.
    ShowSheetPair();
    for (QComboBox* chooser : {voltage_, current_}) {
        connect(chooser, &QComboBox::currentIndexChanged, this, [this] {
            emit PairChosen(VoltageRow(), CurrentRow());
            Refresh();
        });
    }
    // The page changes before the signal goes out, and ThreePhase() reads its shown flag from
    // phases_, which already holds the new index.
    connect(phases_, &QComboBox::currentIndexChanged, this, [this](int index) {
        ShowPage(index);
        emit ThreePhaseChosen(ThreePhase());
        Refresh();
    });
    connect(threePhase_, &ThreePhaseView::ChoiceChanged, this,
            [this] { emit ThreePhaseChosen(ThreePhase()); });
    connect(&model_, &TFBazaXE::SettingsChanged, this, &PowerPanel::ShowSheetPair);
    // ShowSheetPair returns early when the sheet's pair is already shown or there is none, so the
    // first figures are filled in here.
    Refresh();
}

void PowerPanel::BuildCopy() {
    copy_ = new QAction(tr("Copy"), this);
    copy_->setObjectName(QStringLiteral("PowerCopy"));
    connect(copy_, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(FiguresText()); });
    // With this policy Qt builds the context menu from the widget's own actions, so adding copy_
    // is enough to show it there.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(copy_);
}

void PowerPanel::BuildSinglePhase() {
    auto* row = new QWidget(this);
    voltage_ = MakeChooser("PowerVoltageLetter", tr("Volta&ge"));
    current_ = MakeChooser("PowerCurrentLetter", tr("C&urrent"));
    auto* choosers = new QHBoxLayout(row);
    choosers->setContentsMargins(0, 0, 0, 0);
    // MakeChooser appends to captions_, so index 0 is the voltage caption and 1 the current one
    // only because the choosers are made in that order.
    choosers->addWidget(captions_[0]);
    choosers->addWidget(voltage_);
    choosers->addSpacing(12);
    choosers->addWidget(captions_[1]);
    choosers->addWidget(current_);
    choosers->addStretch(1);
    choosers_->addWidget(row);
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    sourceNote_ = new QLabel(page);
    sourceNote_->setObjectName(QStringLiteral("PowerSourceNote"));
    // One line, so that the figures keep their room on a short screen; the tooltip says all.
    sourceNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sourceNote_->hide();
    layout->addWidget(sourceNote_);
    BuildFigures(layout);
    layout->addStretch(1);
    pages_->addWidget(page);
}

// The page not shown takes no room: the panel is as large as what it shows.
void PowerPanel::ShowPage(int index) {
    // A stacked widget is as large as its largest page, and a page with the Ignored policy counts
    // as zero. The policies are therefore reset on every page at each switch.
    for (QStackedWidget* stack : {choosers_, wiring_, pages_}) {
        for (int i = 0; i < stack->count(); ++i) {
            stack->widget(i)->setSizePolicy(
                i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        }
        stack->setCurrentIndex(index);
    }
}

bool PowerPanel::ThreePhaseShown() const {
    return phases_->currentIndex() == 1;
}

ThreePhaseChoice PowerPanel::ThreePhase() const {
    ThreePhaseChoice choice = threePhase_->Choice();
    // The view supplies the letters and wiring; whether three-phase is shown is known only by
    // phases_.
    choice.shown = ThreePhaseShown();
    return choice;
}

void PowerPanel::ShowSheetPair() {
    const ThreePhaseChoice threePhase = ThreePhaseChoice::Of(model_.Settings());
    {
        // The blocker keeps a change that came from the sheet from being emitted as the user's. It
        // also silences the handler that turns the page, hence the direct ShowPage call.
        const QSignalBlocker phases(phases_);
        phases_->setCurrentIndex(threePhase.shown ? 1 : 0);
        ShowPage(phases_->currentIndex());
    }
    threePhase_->ShowChoice(threePhase);
    const TFBazaXE::PowerLetters pair = model_.ChosenPowerLetters();
    // A half-chosen pair is the panel's own until the second letter is chosen.
    const bool shownPair = VoltageRow() != 0 && CurrentRow() != 0;
    // With voltage A and no current yet, the panel holds (1, 0) while the sheet holds no pair:
    // returning keeps the A. With (1, 2) shown and no pair in the sheet, as after an undo, the
    // code goes on and clears both.
    if ((pair.voltage == 0 && !shownPair) ||
        (pair.voltage == VoltageRow() && pair.current == CurrentRow())) {
        return;
    }
    // Both are blocked before either is set; otherwise setting the voltage would emit a pair of
    // the new voltage and the old current.
    const QSignalBlocker voltage(voltage_);
    const QSignalBlocker current(current_);
    voltage_->setCurrentIndex(pair.voltage);
    current_->setCurrentIndex(pair.current);
    Refresh();
}

QComboBox* PowerPanel::MakeChooser(const char* name, const QString& caption) {
    auto* chooser = new NamedComboBox(this);
    chooser->setObjectName(QString::fromLatin1(name));
    // The empty choice takes index 0, so a combo index is the row number itself: 1 for A, 15 for
    // O.
    chooser->addItem(NoValue);
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        chooser->addItem(QString(QLatin1Char(Fields::RowLetter(row))));
    }
    auto* label = new QLabel(caption, this);
    label->setBuddy(chooser);
    chooser->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    captions_ << label;
    return chooser;
}

void PowerPanel::BuildFigures(QVBoxLayout* layout) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Empty values serve here because only the list of figures is wanted, to lay out one row for
    // each.
    const std::vector<PowerFigure> figures =
        MakePowerReport(MAC(), MAC(), model_.Locale(), model_.ShownValueOptions());
    const int perColumn = static_cast<int>((figures.size() + FigureColumns - 1) / FigureColumns);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const int line = static_cast<int>(i) % perColumn;
        // The division comes first: 5 / 4 * 4 is 4, the grid column where the second block starts.
        // Grid column 3 is the gap between the blocks.
        const int column = static_cast<int>(i) / perColumn * 4;
        const FigureRow row = AddFigureRow(
            *grid, this, figures[i], QStringLiteral("Power") + figures[i].symbol, line, column);
        row.value->installEventFilter(this); // a double click takes the whole number
        rows_.push_back(row);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(3, 12);
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);
}

int PowerPanel::VoltageRow() const {
    return voltage_->currentIndex();
}

int PowerPanel::CurrentRow() const {
    return current_->currentIndex();
}

void PowerPanel::Refresh() {
    threePhase_->Refresh();
    // One letter alone gives no figures; both must be chosen.
    const bool chosen = VoltageRow() != 0 && CurrentRow() != 0;
    const MAC none;
    const std::vector<PowerFigure> figures =
        MakePowerReport(chosen ? model_.ShownLetter(VoltageRow()) : none,
                        chosen ? model_.ShownLetter(CurrentRow()) : none, model_.Locale(),
                        model_.ShownValueOptions());
    const QStringList notes =
        chosen ? ConstantSourceNotes(
                     QLatin1Char(Fields::RowLetter(VoltageRow())), model_.LetterValue(VoltageRow()),
                     QLatin1Char(Fields::RowLetter(CurrentRow())), model_.LetterValue(CurrentRow()))
               : QStringList();
    QStringList constant;
    // The same letter may be chosen for voltage and current; the contains check names it once.
    for (const int row : {VoltageRow(), CurrentRow()}) {
        const QString letter(QLatin1Char(Fields::RowLetter(row)));
        if (chosen && HoldsOneValueAtEveryOrder(model_.LetterValue(row)) &&
            !constant.contains(letter)) {
            constant << letter;
        }
    }
    sourceNote_->setText(
        tr("%1: one value at every order, a source at every harmonic").arg(constant.join(", ")));
    sourceNote_->setToolTip(notes.join(QLatin1Char('\n')));
    sourceNote_->setAccessibleDescription(notes.join(QLatin1Char(' ')));
    sourceNote_->setVisible(!notes.isEmpty());
    ShowFigures(rows_, figures, chosen);
}

void PowerPanel::ShowStale(bool stale) {
    for (const FigureRow& row : rows_) {
        row.value->setEnabled(!stale);
    }
    threePhase_->SetStale(stale);
}

QList<QWidget*> PowerPanel::FocusOrder() const {
    if (ThreePhaseShown()) {
        return QList<QWidget*>{phases_} + threePhase_->FocusOrder();
    }
    return {phases_, voltage_, current_};
}

QString PowerPanel::FiguresText() const {
    if (ThreePhaseShown()) {
        return threePhase_->FiguresText();
    }
    return FigureLines(rows_).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool PowerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (const FigureRow& row : rows_) {
            if (watched == row.value) {
                // The decimal separator would end a word: "0.866025" is one number.
                row.value->setSelection(0, static_cast<int>(row.value->text().size()));
                // Consumes the event, so that the field's own double-click selection does not
                // replace this one.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
