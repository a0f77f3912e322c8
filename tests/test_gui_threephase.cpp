// The Power panel three-phase: letters chosen as a user does, the figures and the sequence
// table read as they are shown.

#include "app/widgets/phasordiagram.h"
#include "app/widgets/waveformview.h"
#include "guifixture.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"
#include "window/threephasechoice.h"

#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The unbalanced four-wire load of the three-phase arithmetic's tests: A, B, C its phase
// voltages, D, E, F its line currents; G, H, I its line voltages and J phase C's current
// without the neutral.
void SetUpUnbalancedLoad(Gui& gui) {
    const char* const rows[] = {
        "=230∠0*h(1) + 6∠10*h(3) + 9∠-40*h(5)",
        "=228∠-119*h(1) + 5∠25*h(3) + 8∠80*h(5)",
        "=233∠121*h(1) + 7∠-5*h(3) + 10∠-160*h(5)",
        "=50∠-25*h(1) + 12∠-60*h(3) + 7∠100*h(5) + 4∠30*h(7)",
        "=42∠-150*h(1) + 10∠-50*h(3) + 6∠-140*h(5) + 3∠-90*h(7)",
        "=61∠85*h(1) + 14∠-70*h(3) + 8∠-20*h(5) + 5∠160*h(7)",
        "=A-B",
        "=B-C",
        "=C-A",
        "=-(D+E)",
    };
    gui.model.SetHighestOrder(7);
    for (int row = 1; row <= 10; ++row) {
        gui.model.SetText(Fields::Relationship(row), QString::fromUtf8(rows[row - 1]));
    }
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());
    gui.Find<QDockWidget>(QStringLiteral("PowerDock"))->raise();
}

void ChooseThreePhase(Gui& gui, const char* voltages, const char* currents) {
    gui.Find<QComboBox>(QStringLiteral("PowerPhases"))->setCurrentIndex(1);
    const char phases[] = {'A', 'B', 'C'};
    for (int n = 0; n < 3; ++n) {
        const QString phase(QLatin1Char(phases[n]));
        gui.Find<QComboBox>(QStringLiteral("PowerVoltageLetter") + phase)
            ->setCurrentText(QString(QLatin1Char(voltages[n])));
        gui.Find<QComboBox>(QStringLiteral("PowerCurrentLetter") + phase)
            ->setCurrentText(QString(QLatin1Char(currents[n])));
    }
}

QString Figure(const Gui& gui, const char* symbol) {
    return gui.Find<QLabel>(QStringLiteral("ThreePhase") + QLatin1String(symbol))->text();
}

struct ShownFigure {
    const char* symbol;
    const char* text;
};

// The figures worked out independently with python3 and cmath, as values are shown: six
// significant digits.
const ShownFigure FourWire[] = {
    {"Ve", "230.562"},  {"Ie", "59.0199"},    {"Ve1", "230.342"}, {"Ie1", "53.3406"},
    {"Se", "40823.1"},  {"Se1", "36859.8"},   {"SeN", "17546.6"}, {"P", "30062"},
    {"P1+", "30115"},   {"Q1+", "18114.4"},   {"S1+", "35143.2"}, {"SU1", "11117.5"},
    {"PF", "0.736396"}, {"PF1+", "0.856923"}, {"DeI", "17456.2"}, {"DeV", "1607.88"},
    {"SeH", "761.467"}, {"In", "42.7322"},
};

const ShownFigure ThreeWire[] = {
    {"Ve", "230.524"},  {"Ie", "48.3368"},  {"Se", "33428.3"},    {"P", "27928.9"},
    {"SU1", "3587.72"}, {"PF", "0.835486"}, {"PF1+", "0.906335"}, {"In", "—"},
};

TEST(GuiThreePhase, ShowsTheEffectiveQuantitiesOfTheLettersChosen) {
    Gui gui;
    SetUpUnbalancedLoad(gui);
    // Until its six letters are chosen, the page says what it waits for. Old: only dashes.
    gui.Find<QComboBox>(QStringLiteral("PowerPhases"))->setCurrentIndex(1);
    auto* hint = gui.Find<QLabel>(QStringLiteral("ThreePhaseHint"));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Choose the three voltage letters and the three current "
                                           "letters above to see the three-phase figures."));
    ChooseThreePhase(gui, "ABC", "DEF");
    EXPECT_FALSE(hint->isVisible());
    for (const ShownFigure& figure : FourWire) {
        EXPECT_EQ(Figure(gui, figure.symbol), QString::fromUtf8(figure.text)) << figure.symbol;
    }
    auto* se = gui.Find<QLabel>(QStringLiteral("ThreePhaseSe"));
    EXPECT_EQ(se->toolTip(), QStringLiteral("Effective apparent power: Se = 3·Ve·Ie"));
    EXPECT_EQ(se->accessibleName(), QStringLiteral("Effective apparent power Se: 40823.1 VA"));
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("ThreePhaseVe"))
                    ->toolTip()
                    .endsWith(QStringLiteral("h = 1 to 7")));

    // Three-wire, from the line voltages and a current of C that closes the other two.
    ChooseThreePhase(gui, "GHI", "DEJ");
    gui.Find<QComboBox>(QStringLiteral("PowerWiring"))->setCurrentIndex(1);
    for (const ShownFigure& figure : ThreeWire) {
        EXPECT_EQ(Figure(gui, figure.symbol), QString::fromUtf8(figure.text)) << figure.symbol;
    }
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("ThreePhaseP"))
                    ->toolTip()
                    .contains(QStringLiteral("artificial star point")));
}

TEST(GuiThreePhase, TheChoiceIsTheSheetsOwnAndOneUndoStepEach) {
    Gui gui;
    SetUpUnbalancedLoad(gui);
    // Letters half chosen are the panel's own: nothing is shown, nothing stored.
    gui.Find<QComboBox>(QStringLiteral("PowerPhases"))->setCurrentIndex(1);
    gui.Find<QComboBox>(QStringLiteral("PowerVoltageLetterA"))->setCurrentText("A");
    EXPECT_EQ(Figure(gui, "Se"), QStringLiteral("—"));
    EXPECT_EQ(gui.model.Settings().Value(ThreePhaseChoice::LettersKey), std::nullopt);

    ChooseThreePhase(gui, "GHI", "DEJ");
    gui.Find<QComboBox>(QStringLiteral("PowerWiring"))->setCurrentIndex(1);
    EXPECT_EQ(gui.model.Settings().ToLine(),
              QStringLiteral("quenvar: orders=7; phases=3; threephase=G,H,I,D,E,J; "
                             "wiring=three-wire"));
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo Three-phase letters"));
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.model.Settings().Value(ThreePhaseChoice::WiringKey), std::nullopt);
    EXPECT_EQ(gui.Find<QComboBox>(QStringLiteral("PowerWiring"))->currentIndex(), 0);
    // Four-wire again, the neutral of currents that sum to zero is their rounding alone.
    EXPECT_LT(std::fabs(Figure(gui, "In").toDouble()), 1e-12) << Figure(gui, "In").toStdString();

    // A sheet that says so opens three-phase, with its letters.
    SheetSettings settings = gui.model.Settings();
    settings.SetValue(ThreePhaseChoice::LettersKey, QStringLiteral("A,B,C,D,E,F"));
    settings.SetValue(ThreePhaseChoice::WiringKey, std::nullopt);
    gui.model.SetSettings(settings);
    EXPECT_EQ(gui.Find<QComboBox>(QStringLiteral("PowerCurrentLetterC"))->currentText(), "F");
    EXPECT_EQ(Figure(gui, "In"), QStringLiteral("42.7322"));
    // Single-phase again: the single-phase figures, and the sheet says so.
    gui.Find<QComboBox>(QStringLiteral("PowerPhases"))->setCurrentIndex(0);
    EXPECT_EQ(gui.model.Settings().Value(ThreePhaseChoice::PhasesKey), std::nullopt);
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("PowerP"))->isVisible());
    EXPECT_FALSE(gui.Find<QLabel>(QStringLiteral("ThreePhaseP"))->isVisible());
}

// A drive's currents: 10 A positive sequence, a 5th of 2 A negative, a 7th of 1.4 A positive
// and a 3rd of 1 A in phase in all three, which the neutral carries three times.
void SetUpDriveCurrents(Gui& gui) {
    const char* const rows[] = {
        "=10*h(1) + 1*h(3) + 2*h(5) + 1.4*h(7)",
        "=10∠-120*h(1) + 1*h(3) + 2∠120*h(5) + 1.4∠-120*h(7)",
        "=10∠120*h(1) + 1*h(3) + 2∠-120*h(5) + 1.4∠120*h(7)",
    };
    gui.model.SetHighestOrder(7);
    for (int row = 1; row <= 3; ++row) {
        gui.model.SetText(Fields::Relationship(row + 3), QString::fromUtf8(rows[row - 1]));
    }
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());
    gui.Find<QDockWidget>(QStringLiteral("PowerDock"))->raise();
}

TEST(GuiThreePhase, TheSequenceTableShowsEachOrdersSequencesAndTheNeutral) {
    Gui gui;
    SetUpDriveCurrents(gui);
    ChooseThreePhase(gui, "ABC", "DEF");
    gui.Find<QTabWidget>(QStringLiteral("ThreePhaseTabs"))->setCurrentIndex(1);
    gui.Find<QComboBox>(QStringLiteral("SequenceLetters"))->setCurrentIndex(1);
    EXPECT_EQ(gui.model.Settings().Value(ThreePhaseChoice::SequenceKey),
              QStringLiteral("currents"));
    auto* table = gui.Find<QTableWidget>(QStringLiteral("SequenceTable"));
    ASSERT_EQ(table->rowCount(), 7);
    EXPECT_EQ(table->horizontalHeaderItem(4)->text(), QStringLiteral("Neutral (D + E + F)"));
    const struct {
        int order;
        const char* positive;
        const char* negative;
        const char* zero;
        const char* neutral;
        int largest; // the column in bold
    } rows[] = {
        {1, "10", "0", "0", "0", 1},
        {3, "0", "0", "1", "3", 3},
        {5, "0", "2", "0", "0", 2},
        {7, "1.4", "0", "0", "0", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.order);
        const int r = row.order - 1;
        EXPECT_EQ(table->item(r, 0)->text(), QString::number(row.order));
        EXPECT_EQ(table->item(r, 1)->text(), QString::fromLatin1(row.positive));
        EXPECT_EQ(table->item(r, 2)->text(), QString::fromLatin1(row.negative));
        EXPECT_EQ(table->item(r, 3)->text(), QString::fromLatin1(row.zero));
        EXPECT_EQ(table->item(r, 4)->text(), QString::fromLatin1(row.neutral));
        for (int column = 1; column <= 3; ++column) {
            EXPECT_EQ(table->item(r, column)->font().bold(), column == row.largest) << column;
        }
    }
    // An order with nothing in it has no sequence in bold.
    EXPECT_FALSE(table->item(1, 1)->font().bold());
    // Copy takes the figures and the table.
    gui.Action("PowerCopy")->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("3\t0\t0\t1\t3"))) << lines.join('|').toStdString();
}

// The phasor diagram draws the set's sequence components beside its letters when asked: D1 at
// the fundamental, D0 at the 3rd, D2 at the 5th, D1 again at the 7th.
TEST(GuiThreePhase, ThePhasorDiagramDrawsTheSetsSequenceComponents) {
    Gui gui;
    SetUpDriveCurrents(gui);
    ChooseThreePhase(gui, "ABC", "DEF");
    gui.Find<QComboBox>(QStringLiteral("SequenceLetters"))->setCurrentIndex(1);
    auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    const auto drawn = [diagram] {
        QStringList labels;
        for (const auto& arrow : diagram->CurrentLayout().arrows) {
            labels << arrow.label;
        }
        return labels;
    };
    EXPECT_EQ(drawn(), (QStringList{"D", "E", "F"}));
    gui.Action("PhasorSequences")->trigger();
    EXPECT_EQ(drawn(), (QStringList{"D", "E", "F", "D1"}));
    auto* order = gui.Find<QSpinBox>(QStringLiteral("PhasorOrder"));
    const struct {
        int order;
        const char* sequence;
    } orders[] = {{3, "D0"}, {5, "D2"}, {7, "D1"}};
    for (const auto& o : orders) {
        order->setValue(o.order);
        EXPECT_EQ(drawn(), (QStringList{"D", "E", "F", QString::fromLatin1(o.sequence)}))
            << o.order;
    }
    // The D1 arrow is as long as D's own: a balanced set's positive sequence is phase A itself.
    order->setValue(7);
    const auto arrows = diagram->CurrentLayout().arrows;
    EXPECT_NEAR(arrows[3].line.length(), arrows[0].line.length(), 1e-6);
    gui.Action("PhasorSequences")->trigger();
    EXPECT_EQ(drawn(), (QStringList{"D", "E", "F"}));
}

// The spectrum of an impedance letter in its own units: a capacitor bank's resonance with the
// source at the 5th, 12.5025 Ω (python3, as in the painting's test), on a linear or a
// logarithmic axis; the axis chooser shows with the spectrum's tab.
TEST(GuiThreePhase, TheSpectrumShowsAnImpedanceInItsOwnUnitsLinearOrLog) {
    Gui gui;
    gui.model.SetHighestOrder(7);
    gui.model.SetText(Fields::Relationship(7), QStringLiteral("=(0.005+0.05j*n)||(-1.25j/n)"));
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());
    gui.Find<QDockWidget>(QStringLiteral("WaveformDock"))->raise();
    gui.Action("WaveformLetterA")->setChecked(false);
    gui.Action("WaveformLetterG")->setChecked(true);
    auto* axis = gui.Find<QComboBox>(QStringLiteral("SpectrumAxis"));
    auto* tabs = gui.Find<QTabWidget>(QStringLiteral("WaveformTabs"));
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(axis->isVisible());
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(axis->isVisible());
    auto* spectrum = gui.Find<SpectrumView>(QStringLiteral("SpectrumView"));
    // In percent of the fundamental, as before: the resonance is 23885.88 % of it (python3).
    EXPECT_NEAR(spectrum->CurrentLayout().letters.at(0).bars.at(4).percent, 23885.8756, 1e-3);
    axis->setCurrentIndex(2);
    SpectrumLayout layout = spectrum->CurrentLayout();
    EXPECT_NEAR(layout.letters.at(0).bars.at(4).percent, 12.5025, 5e-5);
    EXPECT_NEAR(layout.letters.at(0).bars.at(0).percent, 0.0523426, 5e-7);
    EXPECT_FALSE(layout.logarithmic);
    EXPECT_EQ(spectrum->accessibleName(), QStringLiteral("Spectrum in the letters' own units"));
    axis->setCurrentIndex(3);
    layout = spectrum->CurrentLayout();
    EXPECT_TRUE(layout.logarithmic);
    EXPECT_DOUBLE_EQ(layout.logLow, 0.01);
    EXPECT_DOUBLE_EQ(layout.percentLimit, 100);
}

} // namespace
