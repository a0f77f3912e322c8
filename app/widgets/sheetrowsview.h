#pragma once

#include "window/fields.h"

#include <QGroupBox>
#include <QList>
#include <array>

class QAbstractButton;
class QGridLayout;
class QLineEdit;

// The group " Relationships ": the rows A to L, each its letter, relationship, real part,
// imaginary part, `<<` and `>>` buttons and comment. Rows M to O are out of sight until
// View > Rows M to O asks for them; rows P to Z are never shown.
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

    // Rows M to O under row L, made when first asked for: the letter, the relationship field
    // and, read-only, the real and imaginary part texts their grid row holds (they have no
    // value fields of their own). Returns the three relationship fields (M, N, O).
    std::array<QLineEdit*, 3> BuildRowsMToO();
    bool HasRowsMToO() const { return rowsMToO_[0].relationship != nullptr; }
    void ShowRowsMToO(bool shown);
    // The text of a grid row's cell, shown in row M, N or O (row 13..15).
    void ShowGridCell(int column, int row, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScrollWhenShort();

    // Each row's widgets in focus order.
    std::array<QList<QWidget*>, Fields::VisibleRows> rows_;
    struct HiddenRow {
        QWidget* letter = nullptr;
        QLineEdit* relationship = nullptr;
        std::array<QLineEdit*, 2> gridCells{};
    };
    std::array<HiddenRow, 3> rowsMToO_;
    QGridLayout* grid_ = nullptr;
    class QScrollArea* scroll_ = nullptr; // once rows M to O were shown
};
