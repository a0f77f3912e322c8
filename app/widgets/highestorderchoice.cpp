#include "app/widgets/highestorderchoice.h"

#include "sheet/letterstore.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

HighestOrderChoice::HighestOrderChoice(std::function<int()> current,
                                       std::function<void(int)> choose, QObject* parent)
    : QAction(parent), current_(std::move(current)), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("HighestOrderChoice"));
    setText(tr("Highest harmonic order..."));
    connect(this, &QAction::triggered, this, &HighestOrderChoice::Open);
}

// A dialog of its own, not a box in the menu: there Enter neither applied the order nor closed
// the menu, and a second Enter went on to the menu's next item (a dock's toggle).
void HighestOrderChoice::Open() {
    if (dialog_ != nullptr) {
        dialog_->raise();
        return;
    }
    // Over the window the menu belongs to (the menu itself is a window of its own).
    QWidget* owner = qobject_cast<QWidget*>(parent());
    while (owner != nullptr && owner->isWindow() && owner->parentWidget() != nullptr) {
        owner = owner->parentWidget();
    }
    dialog_ = new QDialog(owner != nullptr ? owner->window() : QApplication::activeWindow());
    dialog_->setObjectName(QStringLiteral("HighestOrderDialog"));
    dialog_->setWindowTitle(tr("Highest harmonic order"));
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    auto* spin = new QSpinBox(dialog_);
    spin->setObjectName(QStringLiteral("HighestOrder"));
    spin->setRange(DefaultHighestOrder, MaxHighestOrder);
    spin->setValue(current_());
    spin->setAccessibleName(tr("Highest harmonic order"));
    spin->setToolTip(tr("RUN and the phasor line compute harmonic orders 0 to this, and every RMS "
                        "and THD is over orders 1 to it (4: the five components of every sheet; "
                        "13 for a six-pulse rectifier's 5th, 7th, 11th and 13th; 50 as IEC "
                        "61000-4-7 measures)"));
    auto* form = new QFormLayout;
    form->addRow(tr("&Highest harmonic order"), spin);
    auto* note = new QLabel(tr("The open sheet's, kept with it; new sheets start with it."),
                            dialog_);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog_);
    auto* layout = new QVBoxLayout(dialog_);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog_, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::reject);
    connect(dialog_, &QDialog::accepted, this, [this, spin] {
        spin->interpretText(); // a number typed and not yet taken
        choose_(spin->value());
    });
    connect(dialog_, &QDialog::finished, this, [this] { dialog_ = nullptr; });
    // Wide enough for its title, which the frame would cut.
    dialog_->setMinimumWidth(dialog_->fontMetrics().horizontalAdvance(dialog_->windowTitle()) +
                             24 * dialog_->fontMetrics().averageCharWidth());
    dialog_->open();
    spin->setFocus();
    spin->selectAll();
}
