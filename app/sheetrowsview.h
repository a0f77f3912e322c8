#pragma once

#include <QGroupBox>

// The group " Relationships ": the rows A to L, each its letter, relationship, real part,
// imaginary part, `<<` and `>>` buttons and comment. Rows M to Z are not shown.
class SheetRowsView : public QGroupBox {
    Q_OBJECT

public:
    explicit SheetRowsView(QWidget* parent = nullptr);
};
