/*
 * Turns three voltage letters, three current letters and a wiring into power figures and a table
 * of sequence components. The choosers themselves hold the choice: Choice() reads it back from
 * their indexes, and each refresh takes the letters' values from the model again. A change by the
 * user runs Refresh and then emits ChoiceChanged, while ShowChoice sets the choosers from outside
 * with their signals blocked and refreshes once. The widgets are built once, in the constructor,
 * and later refreshes change their contents.
 */
#include "app/widgets/threephaseview.h"

#include "app/widgets/namedcombobox.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"
#include "window/threephasereport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// Two columns, as single-phase: as narrow as the panel is; rows beyond its height scroll.
constexpr int FigureColumns = 2;
// An index here is also the index into voltage_ and current_. The letters end the object names and
// the captions, as in PowerVoltageLetterB for index 1.
const char Phases[] = {'A', 'B', 'C'};

// The rows must be real ones, from 1 up. A chooser with no letter gives 0, so the callers check
// that their letters are complete before they come here.
std::array<MAC, 3> ValuesOf(const TFBazaXE& model, const std::array<int, 3>& rows) {
    return {model.ShownLetter(rows[0]), model.ShownLetter(rows[1]), model.ShownLetter(rows[2])};
}

// Rows 1, 2 and 3 give "A + B + C", in the order of the phases and not of the sheet.
QString LettersText(const std::array<int, 3>& rows) {
    QStringList letters;
    for (int row : rows) {
        letters << QString(QLatin1Char(Fields::RowLetter(row)));
    }
    return letters.join(QStringLiteral(" + "));
}

} // namespace

ThreePhaseView::ThreePhaseView(TFBazaXE& model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The choosers are not added to this layout: the panel takes them through Choosers() and
    // WiringChooser() and places them itself.
    choosers_ = BuildChoosers();
    // Every figure is "—" until all six letters are chosen: say so where they stand.
    hint_ = new QLabel(tr("Choose the three voltage letters and the three current letters above "
                          "to see the three-phase figures."),
                       this);
    hint_->setObjectName(QStringLiteral("ThreePhaseHint"));
    hint_->setWordWrap(true);
    layout->addWidget(hint_);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("ThreePhaseTabs"));
    tabs_->setDocumentMode(true);
    tabs_->addTab(BuildFigures(), tr("&Figures"));
    tabs_->addTab(BuildSequences(), tr("&Sequences"));
    layout->addWidget(tabs_);

    // This must follow the three Build calls, since FocusOrder() returns the pointers they set.
    // The cast holds because that list contains combo boxes alone. currentIndexChanged also fires
    // when code sets the index, which is why ShowChoice blocks it.
    for (QWidget* widget : FocusOrder()) {
        connect(static_cast<QComboBox*>(widget), &QComboBox::currentIndexChanged, this, [this] {
            Refresh();
            emit ChoiceChanged();
        });
    }
}

// The index of an item is its row number: "no value" stands at 0, row 1 at 1, and so on. Choice()
// and ShowChoice() pass indexes as rows without translating them, so an item added in front or a
// sorted list would choose the wrong letters.
QComboBox* ThreePhaseView::MakeChooser(const QString& name, const QString& caption,
                                       QWidget* parent) {
    auto* chooser = new NamedComboBox(parent);
    chooser->setObjectName(name);
    chooser->addItem(NoValue);
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        chooser->addItem(QString(QLatin1Char(Fields::RowLetter(row))));
    }
    chooser->setAccessibleName(caption);
    chooser->setToolTip(caption);
    return chooser;
}

QWidget* ThreePhaseView::BuildChoosers() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    auto* voltages = new QLabel(tr("Volta&ges"), box);
    auto* currents = new QLabel(tr("C&urrents"), box);
    for (int n = 0; n < 3; ++n) {
        const QString phase(QLatin1Char(Phases[n]));
        voltage_[n] = MakeChooser(QStringLiteral("PowerVoltageLetter") + phase,
                                  tr("Voltage of phase %1").arg(phase), box);
        current_[n] = MakeChooser(QStringLiteral("PowerCurrentLetter") + phase,
                                  tr("Current of phase %1").arg(phase), box);
    }
    voltages->setBuddy(voltage_[0]);
    currents->setBuddy(current_[0]);
    // The parent is the view and not the box, because the panel places this chooser apart from the
    // letters. Choice() and ShowChoice() rely on the order of the items: 0 is four-wire, 1 is
    // three-wire.
    wiring_ = new NamedComboBox(this);
    wiring_->setObjectName(QStringLiteral("PowerWiring"));
    wiring_->addItem(tr("Four-wire"));
    wiring_->addItem(tr("Three-wire"));
    wiring_->setAccessibleName(tr("Wiring"));
    wiring_->setItemData(0, tr("Phase-to-neutral voltages and a neutral conductor"),
                         Qt::ToolTipRole);
    wiring_->setItemData(1, tr("Line-to-line voltages, no neutral"), Qt::ToolTipRole);
    // Two short rows rather than one long one: the panel stays as narrow as single-phase.
    grid->addWidget(voltages, 0, 0);
    grid->addWidget(currents, 1, 0);
    for (int n = 0; n < 3; ++n) {
        grid->addWidget(voltage_[n], 0, n + 1);
        grid->addWidget(current_[n], 1, n + 1);
    }
    // Column 0 holds the labels and columns 1 to 3 the phases. The empty column 4 takes the spare
    // width, so the choosers stay together at the left.
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* ThreePhaseView::BuildFigures() {
    // Scrolled where the dock is smaller than the figures: the window keeps to the screen.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ThreePhaseFigures"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // A report on no values is made here for its list of figures. The rows are laid out from it
    // once, and RefreshFigures later hands the same rows to ShowFigures with a new report, so
    // rows_ has to keep the report's order.
    const std::vector<PowerFigure> figures = MakeThreePhasePowerReport(
        {}, {}, Wiring::FourWire, model_.Locale(), model_.ShownValueOptions());
    // Rounded up, so that the first column takes the odd figure: 13 figures give (13 + 2 - 1) / 2
    // = 7 lines, 7 figures at the left and 6 at the right.
    const int perColumn = static_cast<int>((figures.size() + FigureColumns - 1) / FigureColumns);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const int line = static_cast<int>(i) % perColumn;
        const int column = static_cast<int>(i) / perColumn * 4;
        rows_.push_back(AddFigureRow(*grid, page, figures[i],
                                     QStringLiteral("ThreePhase") + figures[i].symbol, line,
                                     column));
    }
    // Within each group of four, the second grid column stretches and the last is a gap of at
    // least 12 pixels: columns 1 and 5 stretch, 3 and 7 are gaps.
    for (int column = 0; column < FigureColumns; ++column) {
        grid->setColumnStretch(column * 4 + 1, 1);
        grid->setColumnMinimumWidth(column * 4 + 3, 12);
    }
    // The empty row below the last figure takes the spare height, so the lines stay close together
    // at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    return scroll;
}

QWidget* ThreePhaseView::BuildSequences() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    sequenceSet_ = new NamedComboBox(page);
    sequenceSet_->setObjectName(QStringLiteral("SequenceLetters"));
    sequenceSet_->addItem(tr("Of the voltages"));
    sequenceSet_->addItem(tr("Of the currents"));
    sequenceSet_->setAccessibleName(tr("Sequences of"));
    layout->addWidget(sequenceSet_, 0, Qt::AlignLeft);
    // The five columns are the order, the three sequences and the sum. Rows and titles come with
    // RefreshSequences.
    sequences_ = new QTableWidget(0, 5, page);
    sequences_->setObjectName(QStringLiteral("SequenceTable"));
    sequences_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sequences_->verticalHeader()->hide();
    sequences_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sequences_->setAccessibleName(tr("Sequence components by order"));
    layout->addWidget(sequences_);
    return page;
}

QWidget* ThreePhaseView::WiringChooser() const {
    return wiring_;
}

ThreePhaseChoice ThreePhaseView::Choice() const {
    ThreePhaseChoice choice;
    for (int n = 0; n < 3; ++n) {
        choice.voltage[n] = voltage_[n]->currentIndex();
        choice.current[n] = current_[n]->currentIndex();
    }
    choice.wiring = wiring_->currentIndex() == 1 ? Wiring::ThreeWire : Wiring::FourWire;
    choice.sequenceOfCurrents = sequenceSet_->currentIndex() == 1;
    return choice;
}

void ThreePhaseView::ShowChoice(const ThreePhaseChoice& choice) {
    // The blockers last until the function returns, so setting up to eight choosers leads to the
    // one Refresh below and ChoiceChanged is not sent back to whoever asked for this choice.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* chooser : FocusOrder()) {
        blockers.push_back(std::make_unique<QSignalBlocker>(chooser));
    }
    // Letters half chosen stay the view's own until the last one is chosen; the sheet's show
    // whenever it has all six, and none clears a full choice (New, undo).
    if (choice.Complete() || Choice().Complete()) {
        // With two letters chosen here and none in the sheet, neither choice is complete and the
        // two stay. With six here and none in the sheet, all six are cleared.
        for (int n = 0; n < 3; ++n) {
            voltage_[n]->setCurrentIndex(choice.voltage[n]);
            current_[n]->setCurrentIndex(choice.current[n]);
        }
    }
    // The wiring and the sequence set follow the sheet even when the letters above were left
    // alone.
    wiring_->setCurrentIndex(choice.wiring == Wiring::ThreeWire ? 1 : 0);
    sequenceSet_->setCurrentIndex(choice.sequenceOfCurrents ? 1 : 0);
    Refresh();
}

void ThreePhaseView::Refresh() {
    const bool chosen = Choice().Complete();
    hint_->setVisible(!chosen);
    RefreshFigures(chosen);
    RefreshSequences();
}

// `chosen` must be what Choice().Complete() says now, as ValuesOf reads the rows without checking
// them. Without letters the report still gets the wiring.
void ThreePhaseView::RefreshFigures(bool chosen) {
    const ThreePhaseChoice choice = Choice();
    const std::vector<PowerFigure> figures =
        chosen ? MakeThreePhasePowerReport(ValuesOf(model_, choice.voltage),
                                           ValuesOf(model_, choice.current), choice.wiring,
                                           model_.Locale(), model_.ShownValueOptions())
               : MakeThreePhasePowerReport({}, {}, choice.wiring, model_.Locale(),
                                           model_.ShownValueOptions());
    ShowFigures(rows_, figures, chosen);
}

void ThreePhaseView::RefreshSequences() {
    const ThreePhaseChoice choice = Choice();
    const std::array<int, 3>& letters = choice.sequenceOfCurrents ? choice.current : choice.voltage;
    // The table needs just the three letters of its own set, so the voltages' sequences can show
    // while the currents are still unchosen and the figures wait.
    const bool complete = std::all_of(letters.begin(), letters.end(), [](int r) { return r > 0; });
    sequences_->setHorizontalHeaderLabels(SequenceColumnTitles(
        complete ? LettersText(letters) : QString(), choice.sequenceOfCurrents));
    const std::vector<SequenceRow> rows =
        complete ? MakeSequenceTable(ValuesOf(model_, letters), model_.ShownValueOptions())
                 : std::vector<SequenceRow>{};
    // Zero rows empty the table when letters are missing. A smaller count deletes the surplus
    // items, and setItem below replaces the old item in a cell; the table owns them.
    sequences_->setRowCount(static_cast<int>(rows.size()));
    const auto text = [this](double x) {
        return NumberText(x, model_.Locale(), model_.ShownValueOptions());
    };
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const SequenceRow& row = rows[static_cast<std::size_t>(r)];
        // The sum is left out of the comparison. Exact equality works because `largest` is a copy
        // of one of the cells: 2, 2 and 0 put both twos in bold, and three zeros put none.
        const double largest = std::max({row.positive, row.negative, row.zero});
        const double cells[] = {row.positive, row.negative, row.zero, row.sum};
        sequences_->setItem(r, 0, new QTableWidgetItem(QString::number(row.order)));
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(text(cells[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c < 3 && largest > 0 && cells[c] == largest) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            sequences_->setItem(r, c + 1, item);
        }
    }
}

void ThreePhaseView::SetStale(bool stale) {
    for (const FigureRow& row : rows_) {
        row.value->setEnabled(!stale);
    }
    sequences_->setEnabled(!stale);
}

// The constructor connects the choosers in this list and ShowChoice blocks them, so a chooser left
// out would neither refresh the page nor be kept quiet.
QList<QWidget*> ThreePhaseView::FocusOrder() const {
    return {voltage_[0], voltage_[1], voltage_[2], current_[0],
            current_[1], current_[2], wiring_,     sequenceSet_};
}

QString ThreePhaseView::FiguresText() const {
    QStringList lines = FigureLines(rows_);
    QStringList headers;
    for (int c = 0; c < sequences_->columnCount(); ++c) {
        // The titles are set by RefreshSequences, so a refresh must come before the first call. It
        // also fills every cell of each row, which the loop below depends on.
        headers << sequences_->horizontalHeaderItem(c)->text();
    }
    lines << headers.join(QLatin1Char('\t'));
    for (int r = 0; r < sequences_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < sequences_->columnCount(); ++c) {
            cells << sequences_->item(r, c)->text();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
