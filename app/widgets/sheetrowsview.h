#pragma once

#include "window/fields.h"

#include <QGroupBox>
#include <QList>
#include <array>

class QAbstractButton;

// The group " Relationships ": the rows A to L, each its letter, relationship, real part,
// imaginary part, `<<` and `>>` buttons and comment. Rows M to Z are not shown.
class SheetRowsView : public QGroupBox {
    Q_OBJECT

public:
    explicit SheetRowsView(QWidget* parent = nullptr);

    // The row (1 = A ... 12 = L) a widget of the sheet belongs to; 0 for any other widget.
    int RowOf(const QWidget* widget) const;
    QAbstractButton* StoreButton(int row) const;
    QAbstractButton* LoadButton(int row) const;
    // Row by row: relationship, real part, imaginary part, `<<`, `>>`, comment.
    QList<QWidget*> FocusOrder() const;

private:
    // Each row's widgets in focus order.
    std::array<QList<QWidget*>, Fields::VisibleRows> rows_;
};
