#pragma once

#include <QFrame>

// PanelLC: an inductance or a capacitance in EditLC, turned into its reactance at 50 Hz.
class LCPanel : public QFrame {
    Q_OBJECT

public:
    explicit LCPanel(QWidget* parent = nullptr);
};
