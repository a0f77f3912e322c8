// The sheet's own settings in the window: its N, the Power pair and the waveform's letters go
// with the sheet, each choice an undo step that leaves it unsaved.

#include "app/platform/preferences.h"
#include "filebytes.h"
#include "guifixture.h"
#include "window/sheetsettings.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

// Builds a sheet file in memory: StartLines lines, each ended by CR LF, with the given text at
// index SheetSettings::Line, 230 at index 11 and the rest empty. An empty argument gives a sheet
// that carries no settings of its own.
QByteArray SheetWithLine(const QByteArray& line) {
    QByteArray bytes;
    for (int i = 0; i < SheetImage::StartLines; ++i) {
        bytes += (i == SheetSettings::Line ? line : QByteArray(i == 11 ? "230" : "")) + "\r\n";
    }
    return bytes;
}

// The choice also reaches the stored preferences (13 is read back from them below), so the tests
// that call this end with ForgetPreferences.
void ChooseOrder(Gui& gui, int order) {
    ChooseHighestOrder(gui, order);
}

// The path is queued before the action is triggered, because the action takes its file name from
// openAnswers while it runs. A failed ASSERT returns from this helper only; the calling test goes
// on with its own checks.
void Open(Gui& gui, const QString& path) {
    gui.services.openAnswers.push_back(path);
    gui.Action("Deschide")->trigger();
    ASSERT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join(' ').toStdString();
}

TEST(GuiSheetSettings, TheHighestOrderIsTheOpenSheetsAndNewSheetsStartWithIt) {
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.mc"));
    WriteBytes(old, SheetWithLine(QByteArray()));
    Gui gui;
    ChooseOrder(gui, 13);
    EXPECT_EQ(gui.model.HighestOrder(), 13);
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo highest harmonic order"));

    // A sheet made before keeps its results: N = 4, whatever the preference. The new sheet's
    // change of N is a change to save first.
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
    Open(gui, old);
    // The queue is empty only if the question about unsaved changes was asked and took its answer.
    EXPECT_TRUE(gui.services.saveChangesAnswers.empty());
    EXPECT_EQ(gui.model.HighestOrder(), 4);
    // Opening the old sheet puts the model's N at 4 but leaves the preference at 13: a sheet's own
    // N does not write back to it.
    EXPECT_EQ(Preferences::ReadSnapshot().highestOrder, 13);
    ChooseOrder(gui, 7);
    EXPECT_TRUE(gui.window->isWindowModified());
    // One undo leads back to the state as opened, so the 4 and the unmodified mark return
    // together.
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.model.HighestOrder(), 4);
    EXPECT_FALSE(gui.window->isWindowModified());
    // The redo brings the 7 back, so that Save has a setting to write.
    gui.Action("Redo")->trigger();
    gui.Action("Salvare")->trigger();
    // Splitting at the line feed leaves the carriage return at the end of the line, so the
    // expected bytes include it.
    EXPECT_EQ(ReadBytes(old).split('\n').value(SheetSettings::Line), QByteArray("quenvar: orders=7\r"));

    // New starts with the N chosen last, and is unsaved only once changed.
    gui.Action("Nou")->trigger();
    EXPECT_EQ(gui.model.HighestOrder(), 7);
    EXPECT_EQ(gui.window->windowFilePath(), QString());
    ForgetPreferences();
}

TEST(GuiSheetSettings, ThePowerPairAndTheWaveformLettersComeBackWithTheSheet) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pair.mc"));
    WriteBytes(path, SheetWithLine("quenvar: power=B,C; waveform=A,D"));
    Gui gui;
    Open(gui, path);
    gui.ShowDock("WaveformDock");
    gui.ShowDock("PowerDock");
    auto* voltage = gui.Find<QComboBox>(QStringLiteral("PowerVoltageLetter"));
    auto* current = gui.Find<QComboBox>(QStringLiteral("PowerCurrentLetter"));
    EXPECT_EQ(voltage->currentText(), QStringLiteral("B"));
    EXPECT_EQ(current->currentText(), QStringLiteral("C"));
    EXPECT_TRUE(gui.Find<QAction>(QStringLiteral("WaveformLetterD"))->isChecked());
    EXPECT_FALSE(gui.Find<QAction>(QStringLiteral("WaveformLetterB"))->isChecked());

    // The letters count from 1 at A, so index 0 is an entry ahead of them and E, the fifth letter,
    // is index 5.
    current->setCurrentIndex(5); // E
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo Power letters"));
    EXPECT_TRUE(gui.window->isWindowModified());
    gui.Find<QAction>(QStringLiteral("WaveformLetterD"))->trigger();
    // With D taken out of A,D the model holds A alone, as the number 1.
    EXPECT_EQ(gui.model.WaveformLetters(), std::vector<int>{1});
    // The two choices are separate steps, undone in reverse: first the waveform's D returns, then
    // the current's C, and only then is the sheet unmodified again.
    gui.Action("Undo")->trigger();
    EXPECT_TRUE(gui.Find<QAction>(QStringLiteral("WaveformLetterD"))->isChecked());
    gui.Action("Undo")->trigger();
    EXPECT_EQ(current->currentText(), QStringLiteral("C"));
    EXPECT_FALSE(gui.window->isWindowModified());
    // A single redo repeats the Power step alone, so the saved line has B,E while the waveform is
    // still A,D.
    gui.Action("Redo")->trigger();
    gui.Action("Salvare")->trigger();
    EXPECT_EQ(ReadBytes(path).split('\n').value(SheetSettings::Line),
              QByteArray("quenvar: power=B,E; waveform=A,D\r"));
}

// The diagram's Letters choice, as the waveform has: the sheet's, every letter unless chosen.
TEST(GuiSheetSettings, TheDiagramsLettersAreTheSheets) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diagram.mc"));
    WriteBytes(path, SheetWithLine("quenvar: diagram=A,C"));
    Gui gui;
    auto* button = gui.Find<QPushButton>(QStringLiteral("PhasorLetters"));
    EXPECT_EQ(button->text(), QStringLiteral("Letters: all"));
    Open(gui, path);
    EXPECT_EQ(button->text(), QStringLiteral("Letters: A, C"));
    EXPECT_FALSE(gui.Find<QAction>(QStringLiteral("PhasorLetterB"))->isChecked());
    gui.Find<QAction>(QStringLiteral("PhasorLetterB"))->trigger();
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo diagram letters"));
    // B joins A and C in letter order, not at the end: 1, 2, 3.
    EXPECT_EQ(gui.model.DiagramLetters(), (std::vector<int>{1, 2, 3}));
    gui.Action("Salvare")->trigger();
    EXPECT_EQ(ReadBytes(path).split('\n').value(SheetSettings::Line),
              QByteArray("quenvar: diagram=A,B,C\r"));
    // Every letter again is what a sheet without the key draws.
    gui.Find<QAction>(QStringLiteral("PhasorAllLetters"))->trigger();
    // Choosing all letters removes the key rather than storing a full list, so the setting reads
    // as absent.
    EXPECT_EQ(gui.model.Settings().Value(SheetSettings::DiagramKey), std::nullopt);
    EXPECT_EQ(button->text(), QStringLiteral("Letters: all"));
}

TEST(GuiSheetSettings, SaveSaysWhenTheFileCannotKeepTheSettings) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.mc"));
    // The settings' line is already taken by text without the quenvar: prefix. Save must leave
    // that text as it is, so the chosen 9 stays out of the file and the status bar says why.
    WriteBytes(path, SheetWithLine("my notes"));
    Gui gui;
    Open(gui, path);
    ChooseOrder(gui, 9);
    gui.Action("Salvare")->trigger();
    EXPECT_EQ(ReadBytes(path).split('\n').value(SheetSettings::Line), QByteArray("my notes\r"));
    EXPECT_TRUE(gui.window->statusBar()->currentMessage().contains(QStringLiteral("fourth line")))
        << gui.window->statusBar()->currentMessage().toStdString();
    ForgetPreferences();
}

} // namespace
