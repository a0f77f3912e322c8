#include "app/widgets/highestorderchoice.h"

#include "sheet/letterstore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <utility>

HighestOrderChoice::HighestOrderChoice(std::function<int()> current,
                                       std::function<void(int)> choose, QObject* parent)
    : QWidgetAction(parent), current_(std::move(current)), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("HighestOrderChoice"));
    setText(tr("Highest harmonic order"));
}

// A spin box in the menu: the choice is seen and changed in one place, and a user who tries
// 13 sees it stay 13.
QWidget* HighestOrderChoice::createWidget(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* spin = new QSpinBox(box);
    spin->setObjectName(QStringLiteral("HighestOrder"));
    spin->setRange(DefaultHighestOrder, MaxHighestOrder);
    spin->setValue(current_());
    spin->setAccessibleName(tr("Highest harmonic order"));
    spin->setToolTip(tr("RUN and the phasor line compute harmonic orders 0 to this, and every RMS "
                        "and THD is over orders 1 to it (4: the five components of every sheet; "
                        "13 for a six-pulse rectifier's 5th, 7th, 11th and 13th; 50 as IEC "
                        "61000-4-7 measures)"));
    auto* label = new QLabel(tr("&Highest harmonic order"), box);
    label->setBuddy(spin);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(label);
    layout->addStretch(1);
    layout->addWidget(spin);
    connect(spin, &QSpinBox::valueChanged, this, [this](int order) { choose_(order); });
    return box;
}
