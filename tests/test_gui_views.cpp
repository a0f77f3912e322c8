// The harmonics and phasor docks: what they show after Run and when they are stale.

#include "app/platform/preferences.h"
#include "app/widgets/deferredpanel.h"
#include "app/widgets/phasordiagram.h"
#include "app/widgets/resultpanel.h"
#include "guifixture.h"
#include "sheet/letterstore.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(GuiViews, DocksStartShownAtTheRightAndTheViewMenuTogglesThem) {
    Gui gui;
    auto* view = gui.Find<QMenu>(QStringLiteral("Vedere"));
    EXPECT_EQ(view->title(), QStringLiteral("&View"));
    const struct {
        const char* dock;
        const char* title;
    } docks[] = {{"HarmonicsDock", "Harmonics"},
                 {"PhasorDock", "Phasor diagram"},
                 {"PowerDock", "Power"},
                 {"ComplianceDock", "Compliance"},
                 {"WaveformDock", "Waveform and spectrum"}};
    // The docks and rows M to O first; the number format and the notation follow after a
    // separator.
    ASSERT_EQ(view->actions().size(), 9);
    EXPECT_EQ(view->actions()[5], gui.Action("RowsMToO"));
    EXPECT_TRUE(view->actions()[6]->isSeparator());
    EXPECT_EQ(view->actions()[7]->menu(), gui.Find<QMenu>(QStringLiteral("NumberFormatMenu")));
    EXPECT_EQ(view->actions()[8], gui.Action("EngineeringNotation"));
    // On a screen as short as the test's, Power, Compliance and the waveform are tabs behind
    // the phasor diagram: shown, though not in front.
    EXPECT_TRUE(gui.Find<QWidget>(QStringLiteral("PhasorDiagram"))->isVisible());
    for (std::size_t i = 0; i < std::size(docks); ++i) {
        SCOPED_TRACE(docks[i].dock);
        auto* dock = gui.Find<QDockWidget>(QString::fromLatin1(docks[i].dock));
        EXPECT_EQ(dock->windowTitle(), QString::fromLatin1(docks[i].title));
        EXPECT_TRUE(dock->toggleViewAction()->isChecked());
        EXPECT_EQ(gui.window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        EXPECT_EQ(view->actions()[static_cast<int>(i)], dock->toggleViewAction());
        dock->toggleViewAction()->trigger();
        EXPECT_TRUE(dock->isHidden());
    }
}

TEST(GuiViews, HarmonicsDockShowsTheFocusedRowAfterRun) {
    Gui gui;
    SetUpDistortedSheet(gui);
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());

    auto* row = gui.Find<QComboBox>(QStringLiteral("HarmonicsRow"));
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    const auto measure = [&gui](const char* name) {
        return gui.Find<QLabel>(QString::fromLatin1(name))->text();
    };
    gui.Edit(Fields::Comment(8))->setFocus();
    EXPECT_EQ(row->currentText(), QStringLiteral("H"));
    // Six significant digits, by python3: hypot(230, 23) = 231.14714...
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("230"));
    EXPECT_EQ(table->item(3, 3)->text(), QStringLiteral("23")); // modulus
    EXPECT_EQ(table->item(3, 4)->text(), QStringLiteral("0"));  // angle
    EXPECT_EQ(measure("HarmonicsRms"), QStringLiteral("231.147"));
    EXPECT_EQ(measure("HarmonicsDistortionRms"), QStringLiteral("23"));
    EXPECT_EQ(measure("HarmonicsThdFundamental"), QStringLiteral("10"));
    EXPECT_EQ(measure("HarmonicsThdRms"), QStringLiteral("9.95037"));

    // Another row's field takes the dock along; the chooser reaches the hidden rows.
    gui.Edit(Fields::RealPart(2))->setFocus();
    EXPECT_EQ(row->currentText(), QStringLiteral("B"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("-3"));
    EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("180"));
    row->setCurrentIndex(12);
    EXPECT_EQ(measure("HarmonicsRms"), QStringLiteral("0"));

    // The next RUN refreshes the letter shown.
    row->setCurrentIndex(7);
    gui.model.SetText(Fields::Relationship(8), QStringLiteral("G*46"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(measure("HarmonicsRms"), QStringLiteral("462.294"));
}

// Keeps the order of the layout, so a comparison with a list checks the order of the arrows as
// well as which letters have one.
QStringList ArrowLabels(const PhasorLayout& layout) {
    QStringList labels;
    for (const PhasorLayout::Arrow& arrow : layout.arrows) {
        labels << arrow.label;
    }
    return labels;
}

TEST(GuiViews, PhasorDiagramDrawsTheLettersOfTheChosenOrderAfterRun) {
    Gui gui;
    gui.Type(Fields::RealPart(1), QStringLiteral("3"));
    gui.Type(Fields::ImaginaryPart(1), QStringLiteral("4"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*a"));
    gui.Type(Fields::Relationship(3), QStringLiteral(" ")); // the zero vector: no arrow
    auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    EXPECT_TRUE(diagram->CurrentLayout().arrows.empty());

    gui.Click(QStringLiteral("Button4"));
    auto* order = gui.Find<QSpinBox>(QStringLiteral("PhasorOrder"));
    EXPECT_EQ(order->value(), 1);
    for (const int k : {1, 2, 4}) {
        SCOPED_TRACE(k);
        order->setValue(k);
        const PhasorLayout layout = diagram->CurrentLayout();
        ASSERT_EQ(ArrowLabels(layout), (QStringList{"A", "B"}));
        for (int letter = 0; letter < 2; ++letter) {
            const MC value = gui.model.LetterValue(letter + 1).Harmonic(k);
            EXPECT_NEAR(layout.arrows[letter].line.angle(), value.ArgumentDeg(), 1e-9);
            EXPECT_TRUE(diagram->rect().contains(layout.arrows[letter].line.p2().toPoint()));
        }
    }
}

// Each case checks two things: the name of the file on disk and its first bytes, which tell a real
// PNG or SVG from a file that only has the extension.
TEST(GuiViews, PhasorImageIsSavedAsTheChosenNameSays) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char* chosen;
        const char* written;
        QByteArray start;
    } cases[] = {
        {"plain", "plain.png", "\x89PNG"},
        {"drawing.svg", "drawing.svg", "<?xml"},
        {"upper.PNG", "upper.PNG", "\x89PNG"},
    };
    Gui gui;
    // "plain" gets .png added, while "upper.PNG" keeps its name as typed and is still recognised
    // as PNG. The names differ, so no case can read the file of another.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.chosen);
        gui.services.saveAnswers.push_back(folder.filePath(QString::fromLatin1(row.chosen)));
        gui.Click(QStringLiteral("SavePhasorImage"));
        QFile file(folder.filePath(QString::fromLatin1(row.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(row.start));
    }
    // A name without extension takes the format picked in the dialog.
    gui.services.chosenFilterIndex = 1;
    // With filter index 1 a bare name becomes picked.svg; with index 0 above, "plain" became
    // plain.png.
    gui.services.saveAnswers.push_back(folder.filePath(QStringLiteral("picked")));
    gui.Click(QStringLiteral("SavePhasorImage"));
    QFile picked(folder.filePath(QStringLiteral("picked.svg")));
    ASSERT_TRUE(picked.open(QIODevice::ReadOnly));
    EXPECT_TRUE(picked.readAll().startsWith("<?xml"));
    gui.services.chosenFilterIndex = 0;

    // An extension other than the two formats is refused: one error that names the path, and no
    // file left behind.
    const QString other = folder.filePath(QStringLiteral("drawing.jpg"));
    gui.services.saveAnswers.push_back(other);
    gui.Click(QStringLiteral("SavePhasorImage"));
    // The count of one also shows that none of the saves above reported an error.
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].contains(other)) << gui.services.errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(other));
}

// The scale mark is written in the number format chosen now, not in the one the window started
// with: its value 0.2 (of a phasor of 0.7) reads "0,2" once View > Number format says comma.
TEST(GuiViews, PhasorScaleFollowsTheChosenNumberFormat) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Gui gui;
    gui.Action("NumberFormatPoint")->trigger();
    gui.Type(Fields::RealPart(1), QStringLiteral("0.7"));
    gui.Click(QStringLiteral("Button4"));
    const auto scaleText = [&](const char* name) {
        gui.services.saveAnswers.push_back(folder.filePath(QString::fromLatin1(name)));
        gui.Click(QStringLiteral("SavePhasorImage"));
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    };
    const auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    ASSERT_EQ(diagram->CurrentLayout().scaleValue, 0.2);
    EXPECT_TRUE(scaleText("point.svg").contains(QStringLiteral(">0.2<")));
    gui.Action("NumberFormatComma")->trigger();
    const QString comma = scaleText("comma.svg");
    EXPECT_TRUE(comma.contains(QStringLiteral(">0,2<")));
    EXPECT_FALSE(comma.contains(QStringLiteral(">0.2<")));
}

// Whether both docks say that their values are older than the sheet, and grey them.
void ExpectStale(const Gui& gui, bool stale) {
    for (const char* note : {"HarmonicsStaleNote", "PhasorStaleNote"}) {
        auto* label = gui.Find<QLabel>(QString::fromLatin1(note));
        EXPECT_EQ(label->isVisible(), stale) << note;
        // The text matters only while the note is shown; a hidden note may hold anything.
        if (stale) {
            EXPECT_EQ(label->text(),
                      QStringLiteral("Values of the last RUN; RUN (F5) updates them."));
        }
    }
    EXPECT_EQ(gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"))->isEnabled(), !stale);
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("HarmonicsRms"))->isEnabled(), !stale);
    EXPECT_EQ(gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"))->Greyed(), stale);
}

TEST(GuiViews, DocksSayWhenTheSheetChangedSinceRun) {
    // Each entry changes something that RUN reads, by a different way into the sheet. The answers
    // to the dialogs are queued before the click that opens them.
    const Door changes[] = {
        {"typing a relationship",
         [](Gui& gui) { gui.Type(Fields::Relationship(3), QStringLiteral("A*2")); }},
        {"typing a value",
         [](Gui& gui) { gui.Type(Fields::ImaginaryPart(1), QStringLiteral("1")); }},
        {"New",
         [](Gui& gui) {
             gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
             gui.Click(QStringLiteral("SpeedButtonNOU2"));
         }},
        {"Open",
         [](Gui& gui) {
             gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
             gui.services.openAnswers.push_back(
                 QStringLiteral(QUENVAR_GOLDEN_DIR "/supply-and-harmonics.mc"));
             gui.Click(QStringLiteral("SpeedButtonDeschide"));
         }},
        {"<<",
         [](Gui& gui) {
             // The value typed here is only the working value, which does not make the docks
             // stale. It is the store button that writes it into a row and so changes the sheet.
             gui.Type(Fields::EditRE, QStringLiteral("5"));
             gui.Click(QString::fromLatin1(TFBazaXE::TransferButtons[0].store));
         }},
    };
    for (const Door& change : changes) {
        SCOPED_TRACE(change.name);
        // A new window for each change, so that no case starts from the sheet the previous one
        // left.
        Gui gui;
        ExpectStale(gui, false); // an empty sheet and zero letters agree
        SetUpRunSheet(gui);
        // Filling the sheet makes the docks stale even before the first RUN.
        ExpectStale(gui, true);
        gui.Click(QStringLiteral("Button4"));
        ExpectStale(gui, false);
        // Neither a comment nor the working value is read by RUN.
        gui.Type(Fields::Comment(1), QStringLiteral("source"));
        gui.Type(Fields::EditIM, QStringLiteral("7"));
        ExpectStale(gui, false);

        change.open(gui);
        ExpectStale(gui, true);
        EXPECT_TRUE(gui.services.errors.isEmpty());
        // RUN has to clear the note after each kind of change, also on the sheet that New or Open
        // has just put in place.
        gui.Click(QStringLiteral("Button4"));
        ExpectStale(gui, false);
    }
}

// Typing has already made the docks stale. A RUN that ends in an error must not clear that state,
// since the letters need not match the sheet.
TEST(GuiViews, ARunThatStopsLeavesTheDocksStale) {
    Gui gui;
    gui.Type(Fields::Relationship(1), QStringLiteral("A+B*2"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.services.errors.size(), 1);
    ExpectStale(gui, true);
}

TEST(GuiViews, DocksShowHugeValuesAndNoThdWithoutAFundamental) {
    Gui gui;
    gui.Type(Fields::RealPart(1), QStringLiteral("1e200"));
    gui.Type(Fields::RealPart(2), QStringLiteral("n-1")); // 0 at order 1
    gui.Click(QStringLiteral("Button4"));
    ASSERT_TRUE(gui.services.errors.isEmpty());
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    const auto measure = [&gui](const char* name) {
        return gui.Find<QLabel>(QString::fromLatin1(name));
    };

    gui.Edit(Fields::RealPart(1))->setFocus();
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("1E200"));
    EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("0"));
    EXPECT_EQ(measure("HarmonicsRms")->text(), QStringLiteral("2E200"));
    EXPECT_EQ(measure("HarmonicsThdFundamental")->text(), QStringLiteral("173.205"));
    auto* diagram = gui.Find<PhasorDiagram>(QStringLiteral("PhasorDiagram"));
    EXPECT_EQ(ArrowLabels(diagram->CurrentLayout()), QStringList{"A"});

    // Beside 1e200, B's harmonics (1 to 3) are B's own values, no rounding of anything: shown
    // as they are, as on a sheet of B alone.
    gui.Edit(Fields::RealPart(2))->setFocus();
    EXPECT_EQ(table->item(2, 3)->text(), QStringLiteral("1"));
    EXPECT_EQ(measure("HarmonicsThdFundamental")->text(), QStringLiteral("—"));
    EXPECT_TRUE(measure("HarmonicsThdFundamental")->toolTip().contains(QStringLiteral("zero")));
    EXPECT_EQ(measure("HarmonicsThdRms")->text(), QStringLiteral("100"));

    // Alone on the sheet, B has harmonics but no fundamental.
    gui.Type(Fields::RealPart(1), QString());
    gui.Click(QStringLiteral("Button4"));
    gui.Edit(Fields::RealPart(2))->setFocus();
    EXPECT_EQ(table->item(2, 3)->text(), QStringLiteral("1"));
    EXPECT_EQ(measure("HarmonicsThdFundamental")->text(), QStringLiteral("—"));
    EXPECT_TRUE(measure("HarmonicsThdFundamental")->toolTip().contains(QStringLiteral("zero")));
    EXPECT_EQ(measure("HarmonicsThdRms")->text(), QStringLiteral("100"));
    EXPECT_TRUE(measure("HarmonicsThdRms")->toolTip().isEmpty());
}

} // namespace

namespace {

// Every result panel the window holds, those to come too, takes part as the others do: its
// note says when the sheet changed since RUN and goes with the next RUN, and Tab reaches its
// controls. A panel made beside the list the window keeps would fail here.
TEST(GuiViews, EveryResultPanelTakesTheStaleNoteAndTheTabOrder) {
    Gui gui;
    const auto note = [](const ResultPanel* panel) {
        for (auto* label : panel->findChildren<QLabel*>()) {
            if (label->objectName().endsWith(QStringLiteral("StaleNote"))) {
                return label;
            }
        }
        return static_cast<QLabel*>(nullptr);
    };
    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Click(QStringLiteral("Button4"));
    gui.Type(Fields::RealPart(1), QStringLiteral("231"));
    // The tabs behind others are made when first shown: the note came before them.
    for (QDockWidget* dock : gui.window->findChildren<QDockWidget*>()) {
        dock->raise();
    }
    QList<ResultPanel*> panels;
    for (ResultPanel* panel : gui.window->findChildren<ResultPanel*>()) {
        if (!qobject_cast<DeferredPanel*>(panel)) {
            panels << panel;
        }
    }
    ASSERT_GE(panels.size(), 5);
    for (const ResultPanel* panel : panels) {
        SCOPED_TRACE(panel->metaObject()->className());
        ASSERT_NE(note(panel), nullptr);
        // Shown in its place, whether or not its dock is the tab in front.
        EXPECT_FALSE(note(panel)->isHidden());
        EXPECT_EQ(note(panel)->text(),
                  QStringLiteral("Values of the last RUN; RUN (F5) updates them."));
    }
    gui.Click(QStringLiteral("Button4"));
    std::set<const QWidget*> chain;
    for (QWidget* w = gui.Edit(Fields::EditZ); w != nullptr && chain.insert(w).second;
         w = w->nextInFocusChain()) {
    }
    for (const ResultPanel* panel : panels) {
        SCOPED_TRACE(panel->metaObject()->className());
        EXPECT_TRUE(note(panel)->isHidden());
        for (const QWidget* control : panel->FocusOrder()) {
            EXPECT_TRUE(chain.count(control)) << control->objectName().toStdString();
        }
    }
}

} // namespace

namespace {

// The tabs behind others cost the start nothing: a tab's panel is made when it first comes
// into view, with the last RUN's values, the note that the sheet changed since and its place
// in the Tab order.
TEST(GuiViews, ATabBehindAnotherIsMadeWhenFirstShown) {
    Gui gui;
    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Click(QStringLiteral("Button4"));
    gui.Type(Fields::RealPart(1), QStringLiteral("231"));
    const auto made = [&gui](const char* control) {
        return gui.window->findChild<QWidget*>(QString::fromLatin1(control)) != nullptr;
    };
    EXPECT_FALSE(made("PowerVoltageLetter"));
    EXPECT_FALSE(made("ComplianceStandard"));
    EXPECT_FALSE(made("WaveformLetters"));

    gui.ShowDock("PowerDock");
    ASSERT_TRUE(made("PowerVoltageLetter"));
    EXPECT_FALSE(made("ComplianceStandard"));
    EXPECT_FALSE(made("WaveformLetters"));
    auto* note = gui.Find<QLabel>(QStringLiteral("PowerStaleNote"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Values of the last RUN; RUN (F5) updates them."));
    auto* voltage = gui.Find<QComboBox>(QStringLiteral("PowerVoltageLetter"));
    voltage->setCurrentText(QStringLiteral("A"));
    gui.Find<QComboBox>(QStringLiteral("PowerCurrentLetter"))->setCurrentText(QStringLiteral("A"));
    // A of the last RUN, 230 at each of orders 1 to 4, as voltage and current: P = 4 * 230^2.
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("PowerP"))->text(), QStringLiteral("211600"));
    // The pair chosen is the sheet's, as it is for a panel made at start.
    EXPECT_EQ(gui.model.ChosenPowerLetters().voltage, 1);
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo Power letters"));

    std::set<const QWidget*> chain;
    for (QWidget* w = gui.Edit(Fields::EditZ); w != nullptr && chain.insert(w).second;
         w = w->nextInFocusChain()) {
    }
    EXPECT_TRUE(chain.count(voltage));
    gui.ShowDock("HarmonicsDock");
    gui.ShowDock("PowerDock");
    EXPECT_EQ(gui.window->findChildren<QComboBox*>(QStringLiteral("PowerVoltageLetter")).size(), 1);
}

} // namespace

namespace {

// A tab in front in the layout kept from the last start is made as the window restores it;
// one made later still runs at the frequency the window started with.
TEST(GuiViews, TheTabInFrontOfAKeptLayoutIsMadeAtStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("quenvar.conf"));
    {
        Preferences::WindowSettings settings(file);
        Gui gui;
        gui.window->RememberSettingsIn(settings);
        gui.ShowDock("PowerDock");
        gui.Click(QStringLiteral("RadioButtonLC"));
        auto* frequency = gui.Find<QLineEdit>(QStringLiteral("EditFrequency"));
        frequency->selectAll();
        QTest::keyClicks(frequency, QStringLiteral("60"));
        gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
        gui.window->close();
    }
    Preferences::WindowSettings settings(file);
    Gui gui;
    gui.window->RememberSettingsIn(settings);
    QCoreApplication::processEvents();
    const auto* voltage = gui.window->findChild<QWidget*>(QStringLiteral("PowerVoltageLetter"));
    ASSERT_NE(voltage, nullptr);
    EXPECT_TRUE(voltage->isVisible());
    EXPECT_EQ(gui.window->findChild<QWidget*>(QStringLiteral("WaveformLetters")), nullptr);
    gui.ShowDock("WaveformDock");
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("WaveformFrequency"))
                    ->text()
                    .contains(QStringLiteral("60 Hz")));
}

} // namespace
