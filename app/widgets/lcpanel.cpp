/*
 * Lays out one row of widgets: a value field, two reactance buttons and a frequency field with its
 * labels. Nothing is computed or connected here; the main window finds the value field by object
 * name, takes the frequency field from its accessor, and passes each readable frequency to
 * ShowFrequency, which rewrites both captions.
 */
#include "app/widgets/lcpanel.h"

#include "window/fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LCPanel::LCPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelLC"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);

    lc_ = new QLineEdit(this);
    // The main window looks the field up by this same FieldName text to bind it to the model, so
    // the two must agree.
    lc_->setObjectName(FieldName(Fields::EditLC));
    lc_->setPlaceholderText(tr("L in H or C in F"));
    lc_->setToolTip(tr("An inductance in henry or a capacitance in farad, with an SI prefix if "
                       "you like: 10m, 10 mH, 100µ, 100u, 100 µF, 4.7n"));
    inductive_ = new QPushButton(this);
    inductive_->setObjectName(QStringLiteral("Button1"));
    capacitive_ = new QPushButton(this);
    capacitive_->setObjectName(QStringLiteral("Button2"));
    inductive_->setToolTip(tr("Write the reactance of the inductance L at the frequency f into b"));
    capacitive_->setToolTip(
        tr("Write the reactance of the capacitance C at the frequency f into b"));

    frequency_ = new QLineEdit(this);
    frequency_->setObjectName(QStringLiteral("EditFrequency"));
    frequency_->setToolTip(tr("The frequency f the reactances are computed at, in hertz"));
    // Room for eight characters in the field's own font plus 16 pixels; a longer text scrolls
    // instead of widening the panel.
    frequency_->setMaximumWidth(
        frequency_->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 16);
    auto* frequencyLabel = new QLabel(QStringLiteral("f ="), this);
    frequencyLabel->setBuddy(frequency_);
    auto* hertz = new QLabel(QStringLiteral("Hz"), this);
    // The captions are formulas; read aloud they say little.
    inductive_->setAccessibleName(tr("Inductive reactance"));
    capacitive_->setAccessibleName(tr("Capacitive reactance"));
    // Reads the placeholder back, so it has to run after the placeholder is set.
    lc_->setAccessibleDescription(lc_->placeholderText());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(lc_);
    layout->addWidget(inductive_);
    layout->addWidget(capacitive_);
    layout->addSpacing(8);
    layout->addWidget(frequencyLabel);
    layout->addWidget(frequency_);
    layout->addWidget(hertz);
    // A starting caption only: the frequency field itself stays empty here.
    ShowFrequency(QStringLiteral("50"));
}

// The text goes into the captions as given, so the caller formats it: "60" yields "Z(0,
// 2*pi*60*L)".
void LCPanel::ShowFrequency(const QString& hertz) {
    inductive_->setText(QStringLiteral("Z(0, 2*pi*%1*L)").arg(hertz));
    capacitive_->setText(QStringLiteral("Z(0, -1/(2*pi*%1*C))").arg(hertz));
}

QList<QWidget*> LCPanel::FocusOrder() const {
    return {lc_, inductive_, capacitive_, frequency_};
}
