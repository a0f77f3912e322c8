#include "app/widgets/harmonicspanel.h"

#include "app/widgets/namedcombobox.h"

#include "window/fields.h"
#include "window/harmonicsreport.h"
#include "window/tfbazaxe.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

enum Column { Order, Re, Im, Modulus, Angle, Percent, ColumnCount };

struct Measure {
    const char* name;
    HarmonicMeasure measure;
};

constexpr Measure Measures[] = {
    {"HarmonicsRms", HarmonicMeasure::Rms},
    {"HarmonicsDistortionRms", HarmonicMeasure::DistortionRms},
    {"HarmonicsThdFundamental", HarmonicMeasure::ThdFundamental},
    {"HarmonicsThdRms", HarmonicMeasure::ThdRms},
};

QTableWidgetItem* MakeItem(Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

HarmonicsPanel::HarmonicsPanel(const TFBazaXE& model, QWidget* parent)
    : ResultPanel(parent), model_(model) {
    QHBoxLayout* chooser = BuildChooser();
    BuildTable();
    QFormLayout* form = BuildMeasures();

    QLabel* staleNote = MakeStaleNote("HarmonicsStaleNote");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(chooser);
    layout->addWidget(staleNote);
    layout->addWidget(table_);
    layout->addLayout(form);
    // No taller than its contents: spare height goes to the phasor diagram below.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    connect(row_, &QComboBox::currentIndexChanged, this, &HarmonicsPanel::Refresh);
    Refresh();
    FixTableWidth();
}

QHBoxLayout* HarmonicsPanel::BuildChooser() {
    row_ = new NamedComboBox(this);
    row_->setObjectName(QStringLiteral("HarmonicsRow"));
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        row_->addItem(QString(QLatin1Char(Fields::RowLetter(row))));
    }
    auto* rowLabel = new QLabel(tr("&Letter"), this);
    rowLabel->setBuddy(row_);
    // Read as "Letter", not as the letter chosen.
    row_->setAccessibleName(tr("Letter"));
    // The range of the measures, beside the chooser rather than on a line of its own, so that
    // the window keeps fitting a small screen.
    orders_ = new QLabel(this);
    orders_->setObjectName(QStringLiteral("HarmonicsOrders"));
    orders_->setWordWrap(true);
    orders_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(rowLabel);
    chooser->addWidget(row_);
    chooser->addWidget(orders_, 1);
    return chooser;
}

void HarmonicsPanel::BuildTable() {
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("HarmonicsTable"));
    table_->setAccessibleDescription(
        tr("Each harmonic order with its real and imaginary parts, modulus and angle"));
    table_->setHorizontalHeaderLabels(
        {ComponentColumnTitle(ComponentColumn::Order), ComponentColumnTitle(ComponentColumn::Re),
         ComponentColumnTitle(ComponentColumn::Im), ComponentColumnTitle(ComponentColumn::Modulus),
         ComponentColumnTitle(ComponentColumn::Angle),
         // "%" alone, its whole title in the tooltip: the panel stays as narrow as a
         // 1024-pixel screen needs, in every language.
         QStringLiteral("%")});
    const QString percentTitle = ComponentColumnTitle(ComponentColumn::PercentOfFundamental);
    table_->horizontalHeaderItem(Percent)->setToolTip(percentTitle);
    table_->horizontalHeaderItem(Percent)->setData(Qt::AccessibleTextRole, percentTitle);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; the arrow keys move between its cells.
    table_->setTabKeyNavigation(false);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The default five orders are all in view; more scroll.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Copy takes the selection as cells a spreadsheet pastes, not one cell's text.
    copy_ = new QAction(tr("Copy"), table_);
    copy_->setObjectName(QStringLiteral("HarmonicsCopy"));
    copy_->setShortcut(QKeySequence::Copy);
    copy_->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(copy_);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    table_->installEventFilter(this);
    connect(copy_, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(SelectionText()); });
    SetOrderCount(MAC::Size);
    // Six significant digits with a sign fit without a scroll bar.
    numberWidth_ = fontMetrics().horizontalAdvance(QStringLiteral("-12345.6")) + 12;
}

// Rows for orders 0 to count - 1. The table is as high as the default five orders, and grows
// with more as the panel's height allows; the rest scroll.
void HarmonicsPanel::SetOrderCount(int count) {
    const int before = table_->rowCount();
    table_->setRowCount(count);
    for (int k = before; k < count; ++k) {
        table_->setItem(k, Order, MakeItem(Qt::AlignHCenter));
        for (int column = Re; column < ColumnCount; ++column) {
            table_->setItem(k, column, MakeItem(Qt::AlignRight));
        }
    }
    table_->resizeRowsToContents();
    const int frame = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
    const int rowHeight = table_->rowHeight(0);
    // With orders that scroll, room for a scroll bar under the default five too.
    const int scrollBar = table_->horizontalScrollBar()->sizeHint().height();
    table_->setMinimumHeight(frame + MAC::Size * rowHeight + (count > MAC::Size ? scrollBar : 0));
    // As many orders as the panel's height allows, with room for a scroll bar under them when a
    // value is long.
    table_->setMaximumHeight(frame + count * rowHeight + scrollBar);
}

QFormLayout* HarmonicsPanel::BuildMeasures() {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    for (std::size_t i = 0; i < measures_.size(); ++i) {
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(Measures[i].name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->installEventFilter(this); // a double click takes the whole number
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        measures_[i] = value;
        form->addRow(MeasureCaption(Measures[i].measure), value);
    }
    return form;
}

void HarmonicsPanel::FixTableWidth() {
    int width = 2 * table_->frameWidth();
    for (int column = Order; column < Angle; ++column) {
        width += table_->columnWidth(column);
    }
    table_->resizeColumnToContents(Angle);
    width += std::max(table_->columnWidth(Angle),
                      fontMetrics().horizontalAdvance(QStringLiteral("-179.9999")) + 12);
    table_->resizeColumnToContents(Percent);
    width += table_->columnWidth(Percent);
    table_->setMinimumWidth(width);
    roomForPercent_ = std::max(0, fontMetrics().horizontalAdvance(QStringLiteral("33.3333")) + 12 -
                                      table_->columnWidth(Percent));
}

void HarmonicsPanel::ShowStale(bool stale) {
    // Greyed, not hidden: the last RUN's values stay readable. The letter chooser stays live.
    table_->setEnabled(!stale);
    for (QLabel* measure : measures_) {
        measure->setEnabled(!stale);
    }
}

int HarmonicsPanel::Row() const {
    return row_->currentIndex() + 1;
}

void HarmonicsPanel::ShowRow(int row) {
    if (row >= 1 && row <= Fields::SheetRows) {
        row_->setCurrentIndex(row - 1); // refreshes when it changes
    }
}

void HarmonicsPanel::Refresh() {
    const HarmonicsReport report =
        MakeHarmonicsReport(model_.LetterValue(Row()), model_.ShownLetter(Row()), model_.Locale(),
                            model_.ShownValueOptions());
    const int count = static_cast<int>(report.components.size());
    if (count != table_->rowCount()) {
        SetOrderCount(count);
    }
    // Every measure shown depends on N: the caption says which orders they are over.
    orders_->setText(tr("RMS and THD over orders 1 to %1").arg(report.highestOrder));
    for (int k = 0; k < count; ++k) {
        const HarmonicsReport::Component& component =
            report.components[static_cast<std::size_t>(k)];
        table_->item(k, Order)->setText(component.order);
        table_->item(k, Re)->setText(component.re);
        table_->item(k, Im)->setText(component.im);
        table_->item(k, Modulus)->setText(component.modulus);
        table_->item(k, Angle)->setText(component.angle);
        table_->item(k, Percent)->setText(component.percentOfFundamental);
    }
    const QString values[] = {report.rms, report.distortionRms, report.thdFundamental,
                              report.thdRms};
    const QString notes[] = {QString(), QString(), report.thdFundamentalNote, report.thdRmsNote};
    for (std::size_t i = 0; i < measures_.size(); ++i) {
        measures_[i]->setText(values[i]);
        measures_[i]->setToolTip(notes[i]);
        // Read alone, "0.0000" says nothing: the name carries the measure with its value.
        measures_[i]->setAccessibleName(
            tr("%1: %2").arg(MeasureCaption(Measures[i].measure), values[i]));
    }
    table_->setAccessibleName(
        tr("Harmonics of letter %1").arg(QLatin1Char(Fields::RowLetter(Row()))));
    // Number columns of one width, wider only for the values that need it. Orders that scroll
    // give the number columns' spare room to the scroll bar, so that the panel is no wider.
    const int squeeze =
        count > MAC::Size ? (table_->verticalScrollBar()->sizeHint().width() + 3) / 4 : 0;
    table_->resizeColumnToContents(Order);
    for (int column = Re; column < Angle; ++column) {
        table_->resizeColumnToContents(column);
        table_->setColumnWidth(column,
                               std::max(table_->columnWidth(column), numberWidth_ - squeeze));
    }
}

QString HarmonicsPanel::SelectionText() const {
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    // The selection is contiguous: one range at most.
    const QTableWidgetSelectionRange range =
        ranges.isEmpty() ? QTableWidgetSelectionRange(0, 0, table_->rowCount() - 1, ColumnCount - 1)
                         : ranges.constFirst();
    QStringList lines;
    QStringList cells;
    for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
        // The whole title, which the narrow header leaves to its tooltip.
        cells << (column == Percent
                      ? ComponentColumnTitle(ComponentColumn::PercentOfFundamental)
                      : table_->horizontalHeaderItem(column)->text());
    }
    lines << cells.join(QLatin1Char('\t'));
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        cells.clear();
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            cells << table_->item(row, column)->text();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool HarmonicsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // The view's own Copy takes the current cell only; the override claims the key.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            copy_->trigger();
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLabel* measure : measures_) {
            if (watched == measure) {
                // The decimal separator would end a word: "10.4403" is one number.
                measure->setSelection(0, static_cast<int>(measure->text().size()));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<QWidget*> HarmonicsPanel::FocusOrder() const {
    return {row_, table_};
}
