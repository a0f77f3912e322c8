#pragma once

#include <QFrame>
#include <QList>

class QLineEdit;
class QPushButton;

// PanelLC: an inductance or a capacitance in EditLC, turned into its reactance at the frequency
// of EditFrequency.
class LCPanel : public QFrame {
    Q_OBJECT

public:
    explicit LCPanel(QWidget* parent = nullptr);

    QLineEdit* FrequencyField() const { return frequency_; }
    // The buttons' captions name the frequency they compute with.
    void ShowFrequency(const QString& hertz);
    // Its fields and buttons in the order Tab visits them.
    QList<QWidget*> FocusOrder() const;

private:
    QLineEdit* lc_;
    QLineEdit* frequency_;
    QPushButton* inductive_;
    QPushButton* capacitive_;
};
