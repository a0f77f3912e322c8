/*
 * Builds a raised frame with one input field for an inductance or a capacitance and a button for
 * each of the two reactance formulas. The constructor only sets up and lays out the widgets; it
 * computes nothing and connects no signals.
 */
#include "app/lcpanel.h"

#include "window/fields.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

LCPanel::LCPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelLC"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    // A child widget otherwise lets its parent's background show through.
    setAutoFillBackground(true);

    auto* edit = new QLineEdit(this);
    edit->setObjectName(FieldName(Fields::EditLC));
    edit->setPlaceholderText(tr("L in H or C in F"));
    auto* inductive = new QPushButton(QStringLiteral("Z(0, 2*pi*50*L)"), this);
    inductive->setObjectName(QStringLiteral("Button1"));
    auto* capacitive = new QPushButton(QStringLiteral("Z(0, -1/(2*pi*50*C))"), this);
    capacitive->setObjectName(QStringLiteral("Button2"));
    inductive->setToolTip(tr("Write the reactance of the inductance L (in henry) at 50 Hz into b"));
    capacitive->setToolTip(
        tr("Write the reactance of the capacitance C (in farad) at 50 Hz into b"));
    // The captions are formulas; read aloud they say little.
    inductive->setAccessibleName(tr("Inductive reactance"));
    capacitive->setAccessibleName(tr("Capacitive reactance"));
    // The placeholder vanishes once something is typed; the description keeps the units available
    // to a screen reader.
    edit->setAccessibleDescription(edit->placeholderText());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(edit);
    layout->addWidget(inductive);
    layout->addWidget(capacitive);
}
