#pragma once

#include <QComboBox>

// A combo box that a screen reader reads by its name ("Letter") and then its value ("A").
// On Linux, Qt's own accessible combo box gives its current text as its name, whatever name
// it was given; this one keeps Qt's popup list and actions and answers its name itself.
class NamedComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit NamedComboBox(QWidget* parent = nullptr);
};
