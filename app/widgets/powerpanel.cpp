#include "app/widgets/powerpanel.h"

#include "app/widgets/namedcombobox.h"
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
#include <QVBoxLayout>

namespace {

// Two columns of figures keep the panel as short as the Harmonics panel beside it.
constexpr int FigureColumns = 2;

} // namespace

PowerPanel::PowerPanel(TFBazaXE& model, QWidget* parent) : ResultPanel(parent), model_(model) {
    voltage_ = MakeChooser("PowerVoltageLetter", tr("Volta&ge"));
    current_ = MakeChooser("PowerCurrentLetter", tr("C&urrent"));
    auto* choosers = new QHBoxLayout;
    choosers->addWidget(captions_[0]);
    choosers->addWidget(voltage_);
    choosers->addSpacing(12);
    choosers->addWidget(captions_[1]);
    choosers->addWidget(current_);
    choosers->addStretch(1);

    QLabel* staleNote = MakeStaleNote("PowerStaleNote");

    sourceNote_ = new QLabel(this);
    sourceNote_->setObjectName(QStringLiteral("PowerSourceNote"));
    sourceNote_->setWordWrap(true);
    sourceNote_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choosers);
    layout->addWidget(staleNote);
    layout->addWidget(sourceNote_);
    BuildFigures();

    copy_ = new QAction(tr("Copy"), this);
    copy_->setObjectName(QStringLiteral("PowerCopy"));
    connect(copy_, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(FiguresText()); });
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(copy_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    ShowSheetPair();
    for (QComboBox* chooser : {voltage_, current_}) {
        connect(chooser, &QComboBox::currentIndexChanged, this, [this] {
            emit PairChosen(VoltageRow(), CurrentRow());
            Refresh();
        });
    }
    connect(&model_, &TFBazaXE::SettingsChanged, this, &PowerPanel::ShowSheetPair);
    Refresh();
}

void PowerPanel::ShowSheetPair() {
    const TFBazaXE::PowerLetters pair = model_.ChosenPowerLetters();
    // A half-chosen pair is the panel's own until the second letter is chosen.
    const bool shownPair = VoltageRow() != 0 && CurrentRow() != 0;
    if ((pair.voltage == 0 && !shownPair) ||
        (pair.voltage == VoltageRow() && pair.current == CurrentRow())) {
        return;
    }
    const QSignalBlocker voltage(voltage_);
    const QSignalBlocker current(current_);
    voltage_->setCurrentIndex(pair.voltage);
    current_->setCurrentIndex(pair.current);
    Refresh();
}

QComboBox* PowerPanel::MakeChooser(const char* name, const QString& caption) {
    auto* chooser = new NamedComboBox(this);
    chooser->setObjectName(QString::fromLatin1(name));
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

void PowerPanel::BuildFigures() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    const std::vector<PowerFigure> figures =
        MakePowerReport(MAC(), MAC(), model_.Locale(), model_.ShownValueOptions());
    const int perColumn = static_cast<int>((figures.size() + FigureColumns - 1) / FigureColumns);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const int line = static_cast<int>(i) % perColumn;
        const int column = static_cast<int>(i) / perColumn * 4;
        Row row{new QLabel(figures[i].symbol, this), new QLabel(this), new QLabel(this)};
        row.value->setObjectName(QStringLiteral("Power") + figures[i].symbol);
        row.value->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
        row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.value->installEventFilter(this); // a double click takes the whole number
        row.caption->setBuddy(row.value);
        grid->addWidget(row.caption, line, column);
        grid->addWidget(row.value, line, column + 1);
        grid->addWidget(row.unit, line, column + 2);
        rows_.push_back(row);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(3, 12);
    grid->setColumnStretch(5, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

int PowerPanel::VoltageRow() const {
    return voltage_->currentIndex();
}

int PowerPanel::CurrentRow() const {
    return current_->currentIndex();
}

void PowerPanel::Refresh() {
    const bool chosen = VoltageRow() != 0 && CurrentRow() != 0;
    const MAC none;
    const std::vector<PowerFigure> figures =
        MakePowerReport(chosen ? model_.LetterValue(VoltageRow()) : none,
                        chosen ? model_.LetterValue(CurrentRow()) : none, model_.Locale(),
                        model_.ShownValueOptions());
    const QStringList notes =
        chosen ? ConstantSourceNotes(QLatin1Char(Fields::RowLetter(VoltageRow())),
                                     model_.LetterValue(VoltageRow()),
                                     QLatin1Char(Fields::RowLetter(CurrentRow())),
                                     model_.LetterValue(CurrentRow()))
               : QStringList();
    sourceNote_->setText(notes.join(QLatin1Char('\n')));
    sourceNote_->setVisible(!notes.isEmpty());
    for (std::size_t i = 0; i < rows_.size() && i < figures.size(); ++i) {
        const PowerFigure& figure = figures[i];
        const QString text = chosen ? figure.text : NoValue;
        const QString tip = tr("%1: %2").arg(figure.name, figure.formula);
        rows_[i].value->setText(text);
        rows_[i].unit->setText(figure.unit);
        for (QLabel* label : {rows_[i].caption, rows_[i].value, rows_[i].unit}) {
            label->setToolTip(tip);
        }
        // Read alone, "0.866025" says nothing: the name carries the quantity and its unit.
        rows_[i].value->setAccessibleName(
            tr("%1 %2: %3 %4").arg(figure.name, figure.symbol, text, figure.unit).trimmed());
        rows_[i].value->setAccessibleDescription(figure.formula);
    }
}

void PowerPanel::ShowStale(bool stale) {
    for (const Row& row : rows_) {
        row.value->setEnabled(!stale);
    }
}

QList<QWidget*> PowerPanel::FocusOrder() const {
    return {voltage_, current_};
}

QString PowerPanel::FiguresText() const {
    QStringList lines;
    for (const Row& row : rows_) {
        lines << QStringList{row.caption->text(), row.value->text(), row.unit->text()}.join(
            QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool PowerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (const Row& row : rows_) {
            if (watched == row.value) {
                // The decimal separator would end a word: "0.866025" is one number.
                row.value->setSelection(0, static_cast<int>(row.value->text().size()));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
