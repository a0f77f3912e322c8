/*
 * Builds the grid of sheet rows under a line of headings. The constructor makes the widgets of one
 * row per pass, names them, words them for tooltips and screen readers, and places them by the
 * Column values. The object names come from FieldName and TFBazaXE::TransferButtons, so that a
 * widget can be looked up by name. No signal is connected here: the code settles layout and
 * wording only.
 */
#include "app/sheetrowsview.h"

#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The values are the grid's column numbers from left to right, Letter being 0 and Comment 6, so
// reordering them moves the columns.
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
    // Tab reaches the button, but a click leaves the focus in the field where the user was typing.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

SheetRowsView::SheetRowsView(QWidget* parent) : QGroupBox(tr(" Relationships "), parent) {
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // Grid row 0 holds the headings, which lets the sheet's row numbers, starting at 1, serve as
    // grid rows unchanged.
    grid->addWidget(new QLabel(QStringLiteral("RE"), this), 0, RealPart, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("IM"), this), 0, ImaginaryPart, Qt::AlignHCenter);
    grid->addWidget(new QLabel(tr("Comments >>>"), this), 0, Comment);

    // Room for a four-figure value at the least; wider windows give the columns more.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("-1,234.5678")) + 12;
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        auto* letter = new QLabel(QString(QLatin1Char(Fields::RowLetter(row))), this);
        auto* relationship = MakeEdit(Fields::Relationship(row), this);
        auto* realPart = MakeEdit(Fields::RealPart(row), this);
        auto* imaginaryPart = MakeEdit(Fields::ImaginaryPart(row), this);
        auto* comment = MakeEdit(Fields::Comment(row), this);
        // TransferButtons counts from 0 and the rows from 1: row 3 takes entry 2.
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
        // The letter has no shortcut mark; as a buddy it labels the field for assistive tools.
        letter->setBuddy(relationship);
        relationship->setMinimumWidth(numberWidth);
        realPart->setMinimumWidth(numberWidth);
        imaginaryPart->setMinimumWidth(numberWidth);
        comment->setMinimumWidth(numberWidth);

        grid->addWidget(letter, row, Letter, Qt::AlignCenter);
        grid->addWidget(relationship, row, Relationship);
        grid->addWidget(realPart, row, RealPart);
        grid->addWidget(imaginaryPart, row, ImaginaryPart);
        grid->addWidget(store, row, Store);
        grid->addWidget(load, row, Load);
        grid->addWidget(comment, row, Comment);
    }
    // Spare width goes to these four columns in the proportion 3:2:2:3; the letter and the
    // buttons, having no stretch, do not grow with the window.
    grid->setColumnStretch(Relationship, 3);
    grid->setColumnStretch(RealPart, 2);
    grid->setColumnStretch(ImaginaryPart, 2);
    grid->setColumnStretch(Comment, 3);
    // As high as its rows: height beyond theirs is the docks' to use, not an empty box's.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}
