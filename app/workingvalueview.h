#pragma once

#include "window/tfbazaxe.h"

#include <QWidget>
#include <array>

class QGridLayout;
class QGroupBox;
class QVBoxLayout;
class QRadioButton;

// The working value (" Input Output ": "a" EditRE, "b" EditIM) and, beside it, the frame
// " Conversions " with the four choices.
class WorkingValueView : public QWidget {
    Q_OBJECT

public:
    explicit WorkingValueView(QWidget* parent = nullptr);

    // Checks the choice's button without reporting a click.
    void ShowChoice(Choice choice);
    // Lays out a panel that a choice shows (PanelLC) below the choices.
    void AddChoicePanel(QWidget* panel);
    // The phasor line at the top of " Input Output ", its history below the value.
    void AddExpressionLine(QWidget* line, QWidget* history);

private:
    QGroupBox* conversions_;
    QGridLayout* layout_;
    QVBoxLayout* inputOutput_;
    std::array<QRadioButton*, 4> choices_{};
};
