#pragma once

#include "window/tfbazaxe.h"

#include <QList>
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
    // The phasor line at the top of " Input Output ", its history under the choices.
    void AddExpressionLine(QWidget* line, QWidget* history);
    // The phasor line, the fields and the choices in the order Tab visits them.
    QList<QWidget*> FocusOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* conversions_;
    QGridLayout* layout_;
    QVBoxLayout* inputOutput_;
    QWidget* expressionLine_ = nullptr;
    std::array<QRadioButton*, 4> choices_{};
};
