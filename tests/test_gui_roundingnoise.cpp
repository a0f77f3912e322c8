// The 10 pF sheet in the window: a capacitance, its reactance and its current are shown in
// every panel beside 230 V, and a residual of rounding beside them is 0.

#include "app/widgets/phasordiagram.h"
#include "guifixture.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// A 230 V, B 10 pF, C its reactance at 50 Hz, D the current it draws, E = A/7.1*7.1 - A:
// rounding alone (2.842170943040401e-14 by python3). By mpmath (30 digits):
// C = 318309886.183790671, D = j7.22566310325652e-7, Q1 = -1.66190251374900e-4 var.
void SetUpTenPicofarad(Gui& gui) {
    const struct {
        int row;
        const char* text;
    } rows[] = {
        {1, "=230*h(1)"},     {2, "=10p"},         {3, "=1/(2*pi*50*B[1])"},
        {4, "=A/(-1j*C[1])"}, {5, "=A/7.1*7.1-A"},
    };
    for (const auto& r : rows) {
        gui.model.SetText(Fields::Relationship(r.row), QString::fromUtf8(r.text));
    }
    gui.Action("EngineeringNotation")->trigger();
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());
}

QStringList ArrowLabels(const PhasorLayout& layout) {
    QStringList labels;
    for (const PhasorLayout::Arrow& arrow : layout.arrows) {
        labels << arrow.label;
    }
    return labels;
}

TEST(GuiRoundingNoise, TheTenPicofaradSheetShowsItsSmallValuesInEveryPanel) {
    Gui gui;
    SetUpTenPicofarad(gui);
    ASSERT_NE(gui.model.LetterValue(5).Harmonic(1).Re(), 0) << "no rounding to hide";
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    const struct {
        int row;
        const char* modulus; // of the fundamental
        const char* angle;
    } harmonics[] = {
        {2, "10p", "0"},
        {3, "318.31M", "0"},
        {4, "722.566n", "90"},
        {5, "0", "0"},
    };
    for (const auto& h : harmonics) {
        gui.Edit(Fields::RealPart(h.row))->setFocus();
        EXPECT_EQ(table->item(1, 3)->text(), QString::fromUtf8(h.modulus)) << h.row;
        EXPECT_EQ(table->item(1, 4)->text(), QString::fromUtf8(h.angle)) << h.row;
    }

    // E's THD has no value, and says why: its fundamental is rounding noise.
    gui.Edit(Fields::RealPart(5))->setFocus();
    auto* thd = gui.Find<QLabel>(QStringLiteral("HarmonicsThdFundamental"));
    EXPECT_EQ(thd->text(), QStringLiteral("—"));
    EXPECT_TRUE(thd->toolTip().contains(QStringLiteral("rounding noise")))
        << thd->toolTip().toStdString();

    gui.Find<QDockWidget>(QStringLiteral("PowerDock"))->raise();
    gui.Find<QComboBox>(QStringLiteral("PowerVoltageLetter"))->setCurrentText(QStringLiteral("A"));
    gui.Find<QComboBox>(QStringLiteral("PowerCurrentLetter"))->setCurrentText(QStringLiteral("D"));
    const auto figure = [&gui](const char* symbol) {
        return gui.Find<QLabel>(QStringLiteral("Power") + QLatin1String(symbol))->text();
    };
    EXPECT_EQ(figure("Q1"), QStringLiteral("-166.19µ"));
    EXPECT_EQ(figure("S"), QStringLiteral("166.19µ"));
    EXPECT_EQ(figure("PF"), QStringLiteral("0"));

    // The diagram draws every letter that is not zero as shown, E not; B, 3e-19 of C, is far
    // shorter than a pixel and has no direction to draw.
    auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    EXPECT_EQ(ArrowLabels(diagram->CurrentLayout()), (QStringList{"A", "C", "D"}));
}

} // namespace
