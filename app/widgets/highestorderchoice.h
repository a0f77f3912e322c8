#pragma once

#include <QWidgetAction>
#include <functional>

// View > Highest harmonic order: a label and a spin box (HighestOrder, 4 to 50) in the menu.
// `current` gives the value a new box starts at; `choose` hears every value the user sets.
class HighestOrderChoice : public QWidgetAction {
    Q_OBJECT

public:
    HighestOrderChoice(std::function<int()> current, std::function<void(int)> choose,
                       QObject* parent);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    std::function<int()> current_;
    std::function<void(int)> choose_;
};
