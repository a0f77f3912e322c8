#pragma once

#include <QAction>
#include <functional>

class QDialog;

// View > Highest harmonic order...: a small dialog with a spin box (HighestOrder, 4 to 50)
// where Enter applies the order and closes, and Escape leaves it as it was. `current` gives the
// value the box starts at; `choose` hears the order the user applies.
class HighestOrderChoice : public QAction {
    Q_OBJECT

public:
    HighestOrderChoice(std::function<int()> current, std::function<void(int)> choose,
                       QObject* parent);

    // The dialog while it is open (for a test to drive), else none.
    QDialog* Dialog() const { return dialog_; }

private:
    void Open();

    std::function<int()> current_;
    std::function<void(int)> choose_;
    QDialog* dialog_ = nullptr;
};
