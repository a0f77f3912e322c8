// The Power panel and the waveform and spectrum views, driven as a user does.

#include "app/widgets/waveformview.h"
#include "guifixture.h"
#include "report/lettercolour.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Row G a voltage of 230 V at the fundamental only, row L a current of 10 A at -30 degrees at
// the fundamental only and row O that current with a third harmonic of 3 A at 0 degrees.
// (n-2)(n-3)(n-4)/-6 keeps order 1 alone (F), (n-1)(n-2)(n-4)/-2 order 3 alone (M).
void SetUpSupplyAndRectifierCurrent(Gui& gui) {
    const struct {
        Field field;
        const char* text;
    } texts[] = {
        {Fields::RealPart(1), "n-2"},
        {Fields::RealPart(2), "n-3"},
        {Fields::RealPart(3), "n-4"},
        {Fields::Relationship(4), "A*B"},
        {Fields::Relationship(5), "D*C"},
        {Fields::Relationship(6), "E/-6"},
        {Fields::Relationship(7), "F*230"},
        {Fields::RealPart(8), "n-1"},
        {Fields::Relationship(9), "H*A"},
        {Fields::Relationship(10), "I*C"},
        // 10 cos 30 degrees, -10 sin 30 degrees, to the digits a double keeps.
        {Fields::RealPart(11), "8.660254037844387"},
        {Fields::ImaginaryPart(11), "-5"},
        {Fields::Relationship(12), "F*K"},
        {Fields::Relationship(13), "J/-2"},
        {Fields::Relationship(14), "M*3"},
        {Fields::Relationship(15), "L+N"},
    };
    for (const auto& text : texts) {
        gui.model.SetText(text.field, QString::fromLatin1(text.text));
    }
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());
}

void ChoosePower(Gui& gui, char voltage, char current) {
    gui.ShowDock("PowerDock");
    gui.Find<QComboBox>(QStringLiteral("PowerVoltageLetter"))
        ->setCurrentText(QString(QLatin1Char(voltage)));
    gui.Find<QComboBox>(QStringLiteral("PowerCurrentLetter"))
        ->setCurrentText(QString(QLatin1Char(current)));
}

QString Figure(const Gui& gui, const char* symbol) {
    return gui.Find<QLabel>(QStringLiteral("Power") + QLatin1String(symbol))->text();
}

TEST(GuiPower, ShowsTheFiguresOfTheLettersChosenWithUnitsAndFormulas) {
    Gui gui;
    SetUpSupplyAndRectifierCurrent(gui);
    gui.Find<QDockWidget>(QStringLiteral("PowerDock"))->raise();
    // Nothing chosen: no figure at all.
    EXPECT_EQ(Figure(gui, "P"), QStringLiteral("—"));

    ChoosePower(gui, 'G', 'O');
    // The figures asked for (P = 1991.858 W, S = 2401.270 VA, PF = 0.829502 ...), as values
    // are shown: six significant digits.
    const struct {
        const char* symbol;
        const char* text;
    } figures[] = {
        {"P", "1991.86"},   {"Q1", "1150"},      {"S", "2401.27"}, {"S1", "2300"},
        {"SN", "690"},      {"DI", "690"},       {"DV", "0"},      {"SH", "0"},
        {"PF", "0.829502"}, {"PF1", "0.866025"}, {"THDI", "30"},   {"THDV", "0"},
    };
    for (const auto& figure : figures) {
        EXPECT_EQ(Figure(gui, figure.symbol), QString::fromUtf8(figure.text)) << figure.symbol;
    }
    auto* pf = gui.Find<QLabel>(QStringLiteral("PowerPF"));
    EXPECT_EQ(pf->toolTip(), QStringLiteral("True power factor: PF = P / S; none when S is 0"));
    EXPECT_EQ(pf->accessibleName(), QStringLiteral("True power factor PF: 0.829502"));
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("PowerS"))->accessibleName(),
              QStringLiteral("Apparent power S: 2401.27 VA"));
    // The sums say over which orders they run.
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("PowerP"))
                    ->toolTip()
                    .endsWith(QStringLiteral("h = 1 to %1").arg(MAC().HighestOrder())));
    EXPECT_TRUE(pf->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

    // The choice is the report's too.
    EXPECT_EQ(gui.model.ChosenPowerLetters().voltage, 7);
    EXPECT_EQ(gui.model.ChosenPowerLetters().current, 15);
}

TEST(GuiPower, ShowsADashWhereAQuantityHasNoValue) {
    {
        Gui gui;
        SetUpSupplyAndRectifierCurrent(gui);
        // H is n-1: no fundamental, so no displacement power factor and no THD of it.
        ChoosePower(gui, 'G', 'H');
        EXPECT_EQ(Figure(gui, "PF1"), QStringLiteral("—"));
        EXPECT_EQ(Figure(gui, "THDI"), QStringLiteral("—"));
        EXPECT_EQ(Figure(gui, "PF"), QStringLiteral("0"));
        // J is (n-1)(n-2)(n-4): a voltage of the third harmonic alone.
        ChoosePower(gui, 'J', 'O');
        EXPECT_EQ(Figure(gui, "S1"), QStringLiteral("0"));
        EXPECT_EQ(Figure(gui, "PF1"), QStringLiteral("—"));
        EXPECT_EQ(Figure(gui, "THDV"), QStringLiteral("—"));
        EXPECT_EQ(Figure(gui, "THDI"), QStringLiteral("30"));
    }
    // An empty sheet: S = 0, so no power factor at all, and zero powers.
    Gui gui;
    ChoosePower(gui, 'A', 'B');
    EXPECT_EQ(Figure(gui, "S"), QStringLiteral("0"));
    EXPECT_EQ(Figure(gui, "P"), QStringLiteral("0"));
    EXPECT_EQ(Figure(gui, "PF"), QStringLiteral("—"));
    EXPECT_EQ(Figure(gui, "PF1"), QStringLiteral("—"));
}

// K is a value row of a constant: 10 A at -30 degrees at every order 1 to 4, as a current a
// source at every harmonic. The panel says so while K is chosen. Old: no word.
TEST(GuiPower, NotesALetterOfOneValueAtEveryOrder) {
    Gui gui;
    SetUpSupplyAndRectifierCurrent(gui);
    gui.Find<QDockWidget>(QStringLiteral("PowerDock"))->raise();
    auto* note = gui.Find<QLabel>(QStringLiteral("PowerSourceNote"));
    ChoosePower(gui, 'G', 'O');
    EXPECT_FALSE(note->isVisible());
    ChoosePower(gui, 'G', 'K');
    EXPECT_TRUE(note->isVisible());
    // One line, the whole note in its tooltip.
    EXPECT_EQ(note->text(), QStringLiteral("K: one value at every order, a source at every "
                                           "harmonic"));
    EXPECT_EQ(note->toolTip(), QStringLiteral("K holds one value at every order 1 to 4: as the "
                                              "current it is a source of that value at every "
                                              "harmonic. For a fundamental only, write its row as "
                                              "\"=10*h(1)\"."));
    ChoosePower(gui, 'K', 'O');
    EXPECT_TRUE(note->toolTip().startsWith(QStringLiteral("K holds one value at every order 1 "
                                                          "to 4: as the voltage")));
    ChoosePower(gui, 'A', 'H');
    EXPECT_FALSE(note->isVisible());
}

TEST(GuiPower, CopiesEveryFigureAndGreysWhenTheSheetChanges) {
    Gui gui;
    SetUpSupplyAndRectifierCurrent(gui);
    ChoosePower(gui, 'G', 'L');
    gui.Action("PowerCopy")->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("P\t1991.86\tW"));
    EXPECT_TRUE(lines.contains(QStringLiteral("PF1\t0.866025\t")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SN\t0\tVA")));

    gui.Type(Fields::Relationship(7), QStringLiteral("F*231"));
    EXPECT_FALSE(gui.Find<QLabel>(QStringLiteral("PowerP"))->isEnabled());
    gui.Click(QStringLiteral("Button4"));
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("PowerP"))->isEnabled());
    // 231 * 10 cos 30 degrees, by python3: 2000.5173...
    EXPECT_EQ(Figure(gui, "P"), QStringLiteral("2000.52"));
}

void DrawOnly(Gui& gui, const QString& letters) {
    for (char letter = 'A'; letter <= 'O'; ++letter) {
        gui.Find<QAction>(QStringLiteral("WaveformLetter") + QLatin1Char(letter))
            ->setChecked(letters.contains(QLatin1Char(letter)));
    }
}

// Whether a pixel near `point` is of the hue of `colour`: a line of one pixel, smoothed, is
// lighter than its colour but keeps its hue, and the axes and the grid are grey.
bool DrawnNear(const QImage& image, QPointF point, const QColor& colour) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor pixel = image.pixelColor(qRound(point.x()) + dx, qRound(point.y()) + dy);
            const int hue = std::abs(pixel.hsvHue() - colour.hsvHue());
            if (pixel.hsvSaturation() > 60 && std::min(hue, 360 - hue) < 15) {
                return true;
            }
        }
    }
    return false;
}

TEST(GuiWaveform, DrawsEachLetterAtTheProgramsFrequencyWithItsPeak) {
    Gui gui;
    SetUpSupplyAndRectifierCurrent(gui);
    gui.Find<QDockWidget>(QStringLiteral("WaveformDock"))->raise();
    DrawOnly(gui, QStringLiteral("GL"));
    auto* view = gui.Find<WaveformView>(QStringLiteral("WaveformView"));
    ASSERT_TRUE(view->isVisible());
    QCoreApplication::processEvents();
    WaveformLayout layout = view->CurrentLayout();
    ASSERT_EQ(layout.curves.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.durationMs, 20); // one period at 50 Hz
    // 230 V RMS at 0 degrees: x(0) = 230 sqrt 2; 10 A at -30 degrees: x(0) = 10 sqrt 2 cos 30.
    EXPECT_NEAR(layout.curves[0].samples.front().value, 230 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(layout.curves[1].samples.front().value, 10 * std::sqrt(2.0) * std::sqrt(0.75),
                1e-9);
    // A pure sine of 10 A: peak 14.1421, crest factor 1.41421, where cos(wt - 30) is 1; under a
    // fifth of G's peak, on the right axis, where it reaches the upper quarter of the plot.
    EXPECT_EQ(layout.legend[1].text,
              QStringLiteral("L (right axis): peak 14.1421, crest factor 1.41421"));
    ASSERT_TRUE(layout.curves[1].right);
    EXPECT_LT(layout.Map(layout.curves[1], layout.curves[1].peak.timeMs, 14.1421).y(),
              layout.plot.top() + layout.plot.height() / 4);
    EXPECT_NEAR(layout.curves[1].peak.timeMs, 20.0 / 12, 1e-6);

    const QImage image = view->grab().toImage();
    const QColor g = LetterColour(QStringLiteral("G"));

    // A sampled point of the curve, a tenth of a period on, far above L: 230 sqrt 2 cos(w t).
    const WaveformPoint sample = layout.curves[0].samples[100];
    EXPECT_NEAR(sample.value, 230 * std::sqrt(2.0) * std::cos(2 * M_PI * sample.timeMs / 20), 1e-9);
    EXPECT_TRUE(DrawnNear(image, layout.Map(sample.timeMs, sample.value), g));
    // The peak marker of G at t = 0, its colour where the curve starts.
    const WaveformPeak& peak = layout.curves[0].peak;
    EXPECT_NEAR(peak.peak, 325.269, 5e-4);
    EXPECT_TRUE(DrawnNear(image, layout.Map(peak.timeMs, peak.value), g));
    EXPECT_FALSE(DrawnNear(image, layout.Map(5, 325.269), g)); // no curve up there

    // The L,C panel's frequency is the waveform's; two periods on request.
    gui.model.SetFrequencyText(QStringLiteral("60"));
    gui.Find<QSpinBox>(QStringLiteral("WaveformPeriods"))->setValue(2);
    layout = view->CurrentLayout();
    EXPECT_NEAR(layout.durationMs, 2000.0 / 60, 1e-12);
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("WaveformFrequency"))
                    ->text()
                    .contains(QStringLiteral("60 Hz")));
    EXPECT_TRUE(view->accessibleDescription().contains(
        QStringLiteral("G: peak 325.269, crest factor 1.41421")));
    // The figures follow the number format chosen, as every value shown does.
    gui.Action("NumberFormatComma")->trigger();
    EXPECT_EQ(view->CurrentLayout().legend[0].text,
              QStringLiteral("G: peak 325,269, crest factor 1,41421"));
    gui.ShowDock("PowerDock");
    EXPECT_EQ(Figure(gui, "S1"), QStringLiteral("—")); // no pair chosen in this test
}

TEST(GuiWaveform, SpectrumBarsStandAtTheirPercentOfTheFundamental) {
    Gui gui;
    SetUpSupplyAndRectifierCurrent(gui);
    gui.Find<QDockWidget>(QStringLiteral("WaveformDock"))->raise();
    DrawOnly(gui, QStringLiteral("O"));
    gui.Find<QTabWidget>(QStringLiteral("WaveformTabs"))->setCurrentIndex(1);
    auto* view = gui.Find<SpectrumView>(QStringLiteral("SpectrumView"));
    ASSERT_TRUE(view->isVisible());
    const SpectrumLayout layout = view->CurrentLayout();
    // The third harmonic of 3 A on a fundamental of 10 A: 30 %.
    const QRectF bar = layout.BarRect(0, 3);
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_NEAR(bar.height(), layout.PercentY(0) - layout.PercentY(30), 1e-9);
    EXPECT_TRUE(layout.BarRect(0, 2).isEmpty() || layout.BarRect(0, 2).height() < 1e-9);

    const QImage image = view->grab().toImage();
    const QColor o = LetterColour(QStringLiteral("O"));
    EXPECT_TRUE(DrawnNear(image, bar.center(), o));
    EXPECT_FALSE(DrawnNear(image, QPointF(bar.center().x(), layout.PercentY(40)), o));
    EXPECT_TRUE(DrawnNear(image, layout.BarRect(0, 1).center(), o)); // the fundamental, 100 %
}

// Where the docks start on a screen of `width` x `height`: the program's own start in a child
// process, on an offscreen screen of that size, with a home of its own.
// `home` keeps the settings from one start to the next; each start closes the window, which
// keeps its layout there.
QString StartOnAScreenOf(int width, int height, const QTemporaryDir& home, const char* language,
                         const char* option) {
    EXPECT_TRUE(home.isValid());
    QFile config(home.filePath(QStringLiteral("screen.json")));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1,
                                 "height": %2, "logicalDpi": 96}]})")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    config.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config.fileName());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUENVAR_SETTINGS_HELPER), {QString::fromLatin1(option)});
    EXPECT_TRUE(program.waitForFinished(60000)) << "the window did not close";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(program.readAllStandardOutput());
}

QString DocksOnAScreenOf(int width, int height, const QTemporaryDir& home = QTemporaryDir()) {
    return StartOnAScreenOf(width, height, home, "en", "--docks");
}

// On a large screen the first window takes a sensible part of the width, and the Harmonics %
// column shows a percentage of six digits in German too; a small screen keeps the least widths
// (the window fits it: GuiLayout's tests). Old: 1075 px of 1920, "100" cut in German.
TEST(GuiLayout, AFirstWindowOnALargeScreenIsWideAndShowsWholePercentages) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        const QTemporaryDir home;
        const QStringList lines =
            StartOnAScreenOf(1920, 1080, home, language, "--columns").split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 2);
        EXPECT_GE(lines[0].section(QLatin1Char(' '), 1).toInt(), 1920 * 3 / 4 - 8);
        const int width = lines[1].section(QLatin1Char(' '), 1, 1).toInt();
        const int needed = lines[1].section(QLatin1Char(' '), 3, 3).toInt();
        EXPECT_GT(needed, 0);
        EXPECT_GE(width, needed + 6) << lines[1].toStdString();
    }
}

TEST(GuiWaveform, TakesTheRoomBelowTheSheetOnATallScreenAndIsATabOnAShortOne) {
    const QString tall = DocksOnAScreenOf(1920, 1080);
    for (const char* line :
         {"WaveformDock: bottom\n", "PowerDock: right, tabbed with ComplianceDock HarmonicsDock\n",
          "ComplianceDock: right, tabbed with HarmonicsDock PowerDock\n", "PhasorDock: right\n"}) {
        EXPECT_TRUE(tall.contains(QString::fromLatin1(line))) << line << " in\n"
                                                              << tall.toStdString();
    }
    const QString small = DocksOnAScreenOf(1024, 640);
    for (const char* line :
         {"HarmonicsDock: right\n",
          "WaveformDock: right, tabbed with ComplianceDock PhasorDock PowerDock\n",
          "PowerDock: right, tabbed with ComplianceDock PhasorDock WaveformDock\n"}) {
        EXPECT_TRUE(small.contains(QString::fromLatin1(line))) << line << " in\n"
                                                               << small.toStdString();
    }
}

// The layout kept on a tall screen would not fit a short one: there the docks go as a short
// screen has them.
TEST(GuiWaveform, ALayoutKeptOnATallScreenStillFitsAShortOne) {
    const QTemporaryDir home;
    DocksOnAScreenOf(1920, 1080, home);
    const QString small = DocksOnAScreenOf(1024, 640, home);
    for (const char* line :
         {"WaveformDock: right, tabbed with ComplianceDock PhasorDock PowerDock\n",
          "PowerDock: right, tabbed with ComplianceDock PhasorDock WaveformDock\n"}) {
        EXPECT_TRUE(small.contains(QString::fromLatin1(line))) << line << " in\n"
                                                               << small.toStdString();
    }
}

} // namespace
