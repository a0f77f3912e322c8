/*
 * Lets the user pick a harmonic order and shows the letters' phasors at that order. Data goes one
 * way: a refresh reads the model, hands the values to the diagram and describes them in words. A
 * new order refreshes by itself; after the model changes, someone must call for it. The model is
 * held by reference and has to outlive the panel.
 */
#include "app/phasorpanel.h"

#include "app/phasordiagram.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

PhasorPanel::PhasorPanel(const TFBazaXE& model, QWidget* parent) : QWidget(parent), model_(model) {
    order_ = new QSpinBox(this);
    order_->setObjectName(QStringLiteral("PhasorOrder"));
    order_->setRange(1, MAC::Size - 1);
    order_->setValue(1);
    auto* orderLabel = new QLabel(tr("&Order"), this);
    orderLabel->setBuddy(order_);
    auto* save = new QPushButton(tr("Save image..."), this);
    save->setObjectName(QStringLiteral("SavePhasorImage"));
    save->setAccessibleDescription(tr("Saves the phasor diagram as a PNG or SVG image"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(orderLabel);
    controls->addWidget(order_);
    controls->addStretch(1);
    controls->addWidget(save);

    staleNote_ = new QLabel(this);
    staleNote_->setObjectName(QStringLiteral("PhasorStaleNote"));
    staleNote_->setWordWrap(true);
    staleNote_->hide();

    diagram_ = new PhasorDiagram(model.Locale(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(staleNote_);
    layout->addWidget(diagram_, 1);

    connect(order_, &QSpinBox::valueChanged, this, &PhasorPanel::Refresh);
    // The click is passed on as the panel's own signal; saving is left to whoever listens.
    connect(save, &QPushButton::clicked, this, &PhasorPanel::SaveImageClicked);
    // The first filling needs the spin box and the diagram, so it comes last.
    Refresh();
}

int PhasorPanel::Order() const {
    return order_->value();
}

// One string drives the label's text, its visibility and the fade, so they cannot disagree.
// Refreshing does not clear the note.
void PhasorPanel::SetStaleNote(const QString& note) {
    staleNote_->setText(note);
    staleNote_->setVisible(!note.isEmpty());
    diagram_->SetGreyed(!note.isEmpty());
}

void PhasorPanel::Refresh() {
    const int order = Order();
    std::vector<Phasor> phasors;
    phasors.reserve(Fields::SheetRows);
    QStringList drawn; // what a screen reader says instead of the picture
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const MC value = model_.LetterValue(row).Harmonic(order);
        const QString letter(QLatin1Char(Fields::RowLetter(row)));
        phasors.push_back({letter, value});
        // Zero letters still go to the diagram but are not spoken: with only A and C non-zero the
        // description lists "A, C".
        if (value.Re() != 0 || value.Im() != 0) {
            drawn << letter;
        }
    }
    diagram_->SetPhasors(std::move(phasors), order);
    diagram_->setAccessibleName(tr("Phasor diagram, harmonic order %1").arg(order));
    diagram_->setAccessibleDescription(
        drawn.isEmpty() ? tr("No arrows: every letter is zero at this order")
                        : tr("Arrows of the letters %1").arg(drawn.join(QStringLiteral(", "))));
}
