#include "app/widgets/sheetrowsview.h"

#include "app/widgets/fieldwidth.h"
#include "app/widgets/widefieldeditor.h"

#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <QToolButton>

namespace {

enum Column { Letter, Relationship, RealPart, ImaginaryPart, Store, Load, Comment };

QLineEdit* MakeEdit(Field field, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(FieldName(field));
    return edit;
}

QToolButton* MakeTransferButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setFocusPolicy(Qt::TabFocus);
    // As narrow as its arrows allow: the row's width belongs to its fields.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 10);
    return button;
}

} // namespace

SheetRowsView::SheetRowsView(QWidget* parent) : QGroupBox(tr(" Relationships "), parent) {
    auto* grid = new QGridLayout(this);
    grid_ = grid;
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(4, margins.top(), 4, margins.bottom());
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("RE"), this), 0, RealPart, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("IM"), this), 0, ImaginaryPart, Qt::AlignHCenter);
    grid->addWidget(new QLabel(tr("Comments >>>"), this), 0, Comment);

    // The value fields are as wide as the longest number written into them and no wider; a
    // wider window gives its room to the relationships first, then to the comments.
    const int shortWidth = fontMetrics().horizontalAdvance(QStringLiteral("(A+B)*C")) + 12;
    auto* wide = new WideFieldEditor(*this);
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        auto* letter = new QLabel(QString(QLatin1Char(Fields::RowLetter(row))), this);
        auto* relationship = MakeEdit(Fields::Relationship(row), this);
        auto* realPart = MakeEdit(Fields::RealPart(row), this);
        auto* imaginaryPart = MakeEdit(Fields::ImaginaryPart(row), this);
        auto* comment = MakeEdit(Fields::Comment(row), this);
        const TFBazaXE::RowButtons& names = TFBazaXE::TransferButtons[row - 1];
        const QString rowLetter(QLatin1Char(Fields::RowLetter(row)));
        auto* store = MakeTransferButton(names.store, QStringLiteral("<<"), this);
        auto* load = MakeTransferButton(names.load, QStringLiteral(">>"), this);
        store->setToolTip(tr("Store the working value into row %1").arg(rowLetter));
        load->setToolTip(tr("Load row %1 into the working value").arg(rowLetter));
        // A screen reader would read the captions as "less less": say the row and the way.
        store->setAccessibleName(tr("Working value into row %1").arg(rowLetter));
        store->setAccessibleDescription(
            tr("Copies a and b into the real and imaginary parts of row %1").arg(rowLetter));
        load->setAccessibleName(tr("Row %1 to working value").arg(rowLetter));
        load->setAccessibleDescription(
            tr("Selects (a, b), then copies the real and imaginary parts of row %1 into a and b")
                .arg(rowLetter));
        letter->setBuddy(relationship);
        relationship->setMinimumWidth(shortWidth);
        realPart->setFixedWidth(NumberFieldWidth(*realPart));
        imaginaryPart->setFixedWidth(NumberFieldWidth(*imaginaryPart));
        comment->setMinimumWidth(shortWidth);

        grid->addWidget(letter, row, Letter, Qt::AlignCenter);
        grid->addWidget(relationship, row, Relationship);
        grid->addWidget(realPart, row, RealPart);
        grid->addWidget(imaginaryPart, row, ImaginaryPart);
        grid->addWidget(store, row, Store);
        grid->addWidget(load, row, Load);
        grid->addWidget(comment, row, Comment);
        rows_[row - 1] = {relationship, realPart, imaginaryPart, store, load, comment};
        wide->Watch(*relationship);
        wide->Watch(*comment);
    }
    // Relationships ("=" rows of 70 characters) are the texts that need the room; Ctrl+E
    // shows any of them whole.
    grid->setColumnStretch(Relationship, 2);
    grid->setColumnStretch(Comment, 1);
    // As high as its rows: height beyond theirs is the docks' to use, not an empty box's.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

int SheetRowsView::RowOf(const QWidget* widget) const {
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        if (rows_[row - 1].contains(widget)) {
            return row;
        }
    }
    return 0;
}

QAbstractButton* SheetRowsView::StoreButton(int row) const {
    return static_cast<QAbstractButton*>(rows_[row - 1][3]);
}

QAbstractButton* SheetRowsView::LoadButton(int row) const {
    return static_cast<QAbstractButton*>(rows_[row - 1][4]);
}

QList<QWidget*> SheetRowsView::FocusOrder() const {
    QList<QWidget*> order;
    for (const QList<QWidget*>& row : rows_) {
        order.append(row);
    }
    return order;
}

void SheetRowsView::ScrollWhenShort() {
    // Fifteen rows are taller than a small screen leaves the sheet: the rows scroll there,
    // and the window still fits. The default window keeps its plain box.
    QWidget* holder = parentWidget();
    if (holder == nullptr || holder->layout() == nullptr) {
        return;
    }
    auto* scroll = new QScrollArea(holder);
    scroll->setObjectName(QStringLiteral("SheetRowsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    delete holder->layout()->replaceWidget(this, scroll);
    scroll->setWidget(this);
    // Made while the window may already show: a new child is not shown by itself.
    scroll->show();
    show();
    scroll_ = scroll;
    scroll->setMinimumWidth(minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
}

std::array<QLineEdit*, 3> SheetRowsView::BuildRowsMToO() {
    ScrollWhenShort();
    std::array<QLineEdit*, 3> relationships{};
    for (int i = 0; i < 3; ++i) {
        const int row = Fields::VisibleRows + 1 + i;
        const QString letter(QLatin1Char(Fields::RowLetter(row)));
        HiddenRow& hidden = rowsMToO_[i];
        auto* label = new QLabel(letter, this);
        hidden.letter = label;
        hidden.relationship = MakeEdit(Fields::Relationship(row), this);
        hidden.relationship->setMinimumWidth(rows_[0][0]->minimumWidth());
        label->setBuddy(hidden.relationship);
        grid_->addWidget(label, row, Letter, Qt::AlignCenter);
        grid_->addWidget(hidden.relationship, row, Relationship);
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QLineEdit(this);
            cell->setObjectName(QStringLiteral("Grid%1%2")
                                    .arg(column == 0 ? QStringLiteral("RE") : QStringLiteral("IM"),
                                         letter.toLower()));
            cell->setReadOnly(true);
            cell->setFocusPolicy(Qt::ClickFocus);
            cell->setFixedWidth(NumberFieldWidth(*cell));
            cell->setAccessibleName(column == 0 ? tr("Row %1, real part").arg(letter)
                                                : tr("Row %1, imaginary part").arg(letter));
            grid_->addWidget(cell, row, column == 0 ? RealPart : ImaginaryPart);
            hidden.gridCells[column] = cell;
        }
        relationships[i] = hidden.relationship;
        // Tab goes on from row L's comment down rows M to O (and scrolls to them).
        setTabOrder(i == 0 ? rows_.back().back() : rowsMToO_[i - 1].relationship,
                    hidden.relationship);
    }
    if (scroll_ != nullptr) {
        // On a screen with room the rows stay whole, as the box's own were; a short screen
        // gives the sheet half its height and the rows scroll in it.
        const int room = scroll_->screen()->availableGeometry().height();
        scroll_->setMinimumHeight(std::min(sizeHint().height(), room / 2));
    }
    // The field that takes the focus comes whole into view, not its cursor only.
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->focusPolicy() & Qt::TabFocus) {
            widget->installEventFilter(this);
        }
    }
    return relationships;
}

bool SheetRowsView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && scroll_ != nullptr) {
        const auto* widget = static_cast<QWidget*>(watched);
        const QPoint centre = widget->mapTo(this, widget->rect().center());
        scroll_->ensureVisible(centre.x(), centre.y(), 0, widget->height() / 2 + 4);
    }
    return QGroupBox::eventFilter(watched, event);
}

void SheetRowsView::ShowRowsMToO(bool shown) {
    for (HiddenRow& hidden : rowsMToO_) {
        if (hidden.relationship == nullptr) {
            return;
        }
        hidden.letter->setVisible(shown);
        hidden.relationship->setVisible(shown);
        for (QLineEdit* cell : hidden.gridCells) {
            cell->setVisible(shown);
        }
    }
}

void SheetRowsView::ShowGridCell(int column, int row, const QString& text) {
    const int i = row - Fields::VisibleRows - 1;
    if (i < 0 || i >= 3 || column < 0 || column > 1 || rowsMToO_[i].relationship == nullptr) {
        return;
    }
    QLineEdit* cell = rowsMToO_[i].gridCells[column];
    cell->setText(text);
    cell->setCursorPosition(0);
    // The full-precision text may be longer than the field.
    cell->setToolTip(text);
}
