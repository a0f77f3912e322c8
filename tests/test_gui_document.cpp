// The sheet as a document: Save, the file in the title, recent sheets, the saved place in the
// undo history and the number format the sheet's texts are read in.

#include "filebytes.h"
#include "guifixture.h"
#include "persistence/nativefile.h"
#include "persistence/sheetfile.h"
#include "window/fields.h"

#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The title as the desktop shows it, with the modified mark put in.
QString ShownTitle(const Gui& gui) {
    // The widget's windowTitle() would still hold Qt's [*] placeholder; the QWindow behind it has
    // the text with the placeholder already turned into an asterisk or removed. windowHandle() is
    // null until the native window exists, so the window has to be created before this is called.
    return gui.window->windowHandle()->title();
}

// Sends the platform's Save key to the window rather than triggering the action, so the shortcut
// is tested along with the command.
void PressSave(Gui& gui) {
    QTest::keySequence(gui.window.get(), QKeySequence::Save);
}

// The bytes of a Save as are taken as the reference, the file is spoilt, and Save has to bring the
// same bytes back. No dialog answer is queued for the saves under test, and the number of dialogs
// must not grow.
TEST(GuiSave, SaveWritesTheSameBytesAsSaveAsToTheSameNameWithoutADialog) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("power.mc"));
    const QString second = folder.filePath(QStringLiteral("copy.mc"));
    WriteBytes(first, QByteArray());
    WriteBytes(second, QByteArray());
    Gui gui;
    SetUpRunSheet(gui);
    gui.services.saveAnswers.push_back(first);
    gui.Action("SalvareCa")->trigger();
    gui.Type(Fields::Comment(1), QStringLiteral("mains"));
    // Save as to the second name, then Save: each file holds what its command wrote.
    gui.services.saveAnswers.push_back(second);
    gui.Click(QStringLiteral("SpeedButtonSalvare"));
    // Spoils the first file while the sheet belongs to the second, so that the reference read
    // below can come from nothing but the Save as that follows.
    WriteBytes(first, QByteArray("stale"));
    gui.Type(Fields::Comment(2), QStringLiteral("load"));
    gui.services.saveAnswers.push_back(first);
    // Besides writing the reference, this makes the first name the sheet's file again; without it
    // Save would go to the second.
    gui.Action("SalvareCa")->trigger();
    const QByteArray bySaveAs = ReadBytes(first);
    // Without this the file would already hold the expected bytes, and a Save that wrote nothing
    // would pass.
    WriteBytes(first, QByteArray("stale"));

    const std::size_t dialogs = gui.services.saveDialogs.size();
    PressSave(gui);
    EXPECT_EQ(ReadBytes(first), bySaveAs);
    gui.Click(QStringLiteral("SpeedButtonSalvareFisier"));
    EXPECT_EQ(ReadBytes(first), bySaveAs);
    EXPECT_EQ(gui.services.saveDialogs.size(), dialogs);
    EXPECT_TRUE(gui.services.errors.isEmpty());
    EXPECT_TRUE(ReadBytes(first).contains("load"));
    // The second file was written before "load" was typed, so finding the word here would mean
    // that Save went to a name the sheet had already left.
    EXPECT_FALSE(ReadBytes(second).contains("load"));
}

// Save is pressed three times: cancelled, answered with a name, and then with the file known. The
// dialog count goes 1, 2, 2.
TEST(GuiSave, ASheetWithoutAFileGoesToSaveAsAndTheKeysAreTheDesktops) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Gui gui;
    EXPECT_EQ(gui.Action("Salvare")->shortcuts(), QKeySequence::keyBindings(QKeySequence::Save));
    const QList<QKeySequence> saveAs = QKeySequence::keyBindings(QKeySequence::SaveAs);
    // A platform may define no key for Save as, in which case keyBindings() gives an empty list
    // and the command is expected to have Ctrl+Shift+S.
    EXPECT_EQ(gui.Action("SalvareCa")->shortcuts(),
              saveAs.isEmpty() ? QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+S"))}
                               : saveAs);
    auto* file = gui.Find<QMenu>(QStringLiteral("Fisier"));
    const QList<QAction*> items = file->actions();
    const qsizetype save = items.indexOf(gui.Action("Salvare"));
    // indexOf() gives -1 for a missing action, and save + 1 would then point at the first item of
    // the menu, so the test stops here.
    ASSERT_GE(save, 0);
    EXPECT_EQ(items.value(save + 1), gui.Action("SalvareCa"));

    gui.Type(Fields::Comment(1), QStringLiteral("draft"));
    gui.services.saveAnswers.push_back(std::nullopt); // cancelled: nothing written
    PressSave(gui);
    ASSERT_EQ(gui.services.saveDialogs.size(), 1u);
    // The name is given without a suffix, and the file is looked for as draft.mc: the save adds
    // the suffix. That a second dialog comes at all shows that the cancelled one left the sheet
    // without a file.
    gui.services.saveAnswers.push_back(folder.filePath(QStringLiteral("draft")));
    PressSave(gui);
    EXPECT_TRUE(ReadBytes(folder.filePath(QStringLiteral("draft.mc"))).contains("draft"));
    // From now on the sheet has its file.
    gui.Type(Fields::Comment(1), QStringLiteral("final"));
    PressSave(gui);
    // Still two, the cancelled dialog and the answered one; the third Save asked nothing.
    EXPECT_EQ(gui.services.saveDialogs.size(), 2u);
    EXPECT_TRUE(ReadBytes(folder.filePath(QStringLiteral("draft.mc"))).contains("final"));
}

TEST(GuiSave, AFailedSaveReportsWhereAndKeepsTheSheetUnsaved) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("gone/sheet.mc"));
    // The folder has to exist for the first save, which gives the sheet its file; it is removed
    // later to make the next save fail.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("gone"))));
    Gui gui;
    gui.services.saveAnswers.push_back(path);
    gui.Type(Fields::Comment(1), QStringLiteral("one"));
    gui.Action("SalvareCa")->trigger();
    ASSERT_TRUE(QFile::exists(path));
    gui.Type(Fields::Comment(1), QStringLiteral("two"));
    // Its folder is gone: the save fails with the file named and the sheet stays unsaved.
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("gone"))).removeRecursively());
    PressSave(gui);
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].contains(QStringLiteral("sheet.mc")));
    // A failed save must not move the saved place, or the window could be closed without a
    // question and "two" would be lost.
    EXPECT_TRUE(gui.window->isWindowModified());
}

// The undo history here is empty, "a", "ab", with the save made at "a". The window counts as
// modified at both other places, before the save as well as after it, and as saved each time undo
// or redo comes back to "a".
TEST(GuiTitle, TitleNamesTheFileAndMarksUnsavedChangesThroughUndoAndRedo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Gui gui;
    const QString unnamed = QStringLiteral("Quenvar - Calculator for Electrical Engineering");
    EXPECT_EQ(gui.window->windowTitle(), unnamed);
    gui.Type(Fields::Comment(1), QStringLiteral("a"));
    // The sheet is modified by now, yet the title is unchanged: without a file it carries no
    // modified mark.
    EXPECT_EQ(ShownTitle(gui), unnamed);

    gui.services.saveAnswers.push_back(folder.filePath(QStringLiteral("power")));
    gui.Action("SalvareCa")->trigger();
    EXPECT_EQ(ShownTitle(gui), QStringLiteral("power.mc \u2013 Quenvar"));
    EXPECT_FALSE(gui.window->isWindowModified());

    // Typing on in the same field after the save is a step of its own.
    QTest::keyClicks(gui.Edit(Fields::Comment(1)), QStringLiteral("b"));
    EXPECT_TRUE(gui.window->isWindowModified());
    EXPECT_EQ(ShownTitle(gui), QStringLiteral("power.mc* \u2013 Quenvar"));
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.Shown(Fields::Comment(1)), QStringLiteral("a"));
    EXPECT_FALSE(gui.window->isWindowModified());
    EXPECT_EQ(ShownTitle(gui), QStringLiteral("power.mc \u2013 Quenvar"));
    gui.Action("Redo")->trigger();
    EXPECT_TRUE(gui.window->isWindowModified());
    gui.Action("Undo")->trigger();
    gui.Action("Undo")->trigger(); // before the save is unsaved too
    EXPECT_TRUE(gui.window->isWindowModified());
    gui.Action("Redo")->trigger();
    EXPECT_FALSE(gui.window->isWindowModified());
    // The sheet stands at its saved place, so closing needs no answer, and none is queued.
    EXPECT_TRUE(gui.window->close());
    EXPECT_TRUE(gui.services.questions.isEmpty());
}

// A RUN right after Open, a preference, the L,C panel: none changes a text of the sheet, and
// none marks it modified (each did, through RUN's letters or the panel's choice).
TEST(GuiTitle, CommandsThatKeepEveryTextLeaveTheSheetSaved) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("supply.mc"));
    {
        // This window lives in a block of its own, so it is gone before the file is opened in a
        // fresh one.
        Gui saved;
        SetUpRunSheet(saved);
        // RUN comes before the save so that the file already holds the results. The RUN in the
        // second window then writes the same texts again, which must not count as a change.
        saved.Click(QStringLiteral("Button4"));
        saved.services.saveAnswers.push_back(path);
        saved.Action("SalvareCa")->trigger();
        ASSERT_TRUE(saved.services.errors.isEmpty());
    }
    Gui gui;
    gui.window->OpenSheet(path);
    ASSERT_FALSE(gui.window->isWindowModified());
    const Door doors[] = {
        {"RUN, its results already shown", [](Gui& g) { g.Click(QStringLiteral("Button4")); }},
        {"the L,C panel", [](Gui& g) { g.Click(QStringLiteral("RadioButtonLC")); }},
        {"the frequency",
         [](Gui& g) {
             auto* frequency = g.Find<QLineEdit>(QStringLiteral("EditFrequency"));
             // Selects the old frequency so that the typed digits replace it instead of being
             // added to it.
             frequency->selectAll();
             QTest::keyClicks(frequency, QStringLiteral("60"));
         }},
        {"the number format",
         [](Gui& g) {
             g.Action("NumberFormatComma")->trigger();
             g.Action("NumberFormatSystem")->trigger();
         }},
        {"the notation", [](Gui& g) { g.Action("EngineeringNotation")->trigger(); }},
        {"(a, b) again", [](Gui& g) { g.Click(QStringLiteral("RadioButtonAB")); }},
    };
    // All doors act on the same window, one after another, and nothing is reset between them. If
    // one marks the sheet modified, the later ones fail too, so the first name traced in the
    // output is the one to look at.
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        door.open(gui);
        EXPECT_TRUE(gui.services.errors.isEmpty());
        EXPECT_FALSE(gui.window->isWindowModified());
    }
    EXPECT_TRUE(gui.window->close());
    EXPECT_TRUE(gui.services.questions.isEmpty());
}

// The saved state is a place in the undo history, not a text. After the undo, "a" is typed again:
// the field reads as it does in the file, but the step is a new one and the saved step has been
// dropped from the history.
TEST(GuiTitle, ASavedPlaceRedoneAwayIsUnsavedForGood) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Gui gui;
    gui.Type(Fields::Comment(1), QStringLiteral("a"));
    gui.services.saveAnswers.push_back(folder.filePath(QStringLiteral("power")));
    gui.Action("SalvareCa")->trigger();
    gui.Action("Undo")->trigger();
    // A new step replaces the saved one: no undo or redo leads back to it.
    gui.Type(Fields::Comment(1), QStringLiteral("a"));
    EXPECT_TRUE(gui.window->isWindowModified());
    // Back at the empty sheet, which was never the saved place.
    gui.Action("Undo")->trigger();
    EXPECT_TRUE(gui.window->isWindowModified());
    // Cancel keeps the window open, so close() returning false shows that the question was asked.
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Cancel);
    EXPECT_FALSE(gui.window->close());
}

TEST(GuiTitle, OpenNamesTheFileAndNewForgetsIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("motor.mc"));
    WriteSheetImage(SheetImage(), path);
    Gui gui;
    gui.services.openAnswers.push_back(path);
    gui.Action("Deschide")->trigger();
    EXPECT_EQ(ShownTitle(gui), QStringLiteral("motor.mc \u2013 Quenvar"));
    gui.Action("Nou")->trigger();
    EXPECT_EQ(ShownTitle(gui), QStringLiteral("Quenvar - Calculator for Electrical Engineering"));
    EXPECT_FALSE(gui.window->isWindowModified());
}

// The entries of File > Open Recent, as file names, without the "Clear list" item.
QStringList RecentEntries(const QWidget& window) {
    // Looked up by hand because the function takes any window, not a Gui. A missing menu is
    // reported with ADD_FAILURE, since gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    auto* menu = window.findChild<QMenu*>(QStringLiteral("RecentMenu"));
    if (menu == nullptr) {
        ADD_FAILURE() << "no RecentMenu";
        return {};
    }
    // The menu is never opened on screen, so the signal that opening would send is sent here,
    // before the actions are read.
    emit menu->aboutToShow();
    QStringList names;
    for (QAction* action : menu->actions()) {
        if (action->objectName().startsWith(QStringLiteral("RecentSheet"))) {
            names << action->text();
        }
    }
    return names;
}

// Nine sheets are opened for a list of eight, so s1.mc, the oldest, has to drop out.
TEST(GuiRecent, OpenedAndSavedSheetsComeFirstAtMostEight) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Gui gui;
    EXPECT_EQ(RecentEntries(*gui.window), QStringList());
    EXPECT_FALSE(gui.Action("ClearRecent")->isEnabled());
    for (int i = 1; i <= 9; ++i) {
        const QString path = folder.filePath(QStringLiteral("s%1.mc").arg(i));
        WriteSheetImage(SheetImage(), path);
        gui.services.openAnswers.push_back(path);
        gui.Action("Deschide")->trigger();
    }
    EXPECT_EQ(RecentEntries(*gui.window),
              (QStringList{"&1 s9.mc", "&2 s8.mc", "&3 s7.mc", "&4 s6.mc", "&5 s5.mc", "&6 s4.mc",
                           "&7 s3.mc", "&8 s2.mc"}));
    // A save puts its file first, once.
    gui.services.saveAnswers.push_back(folder.filePath(QStringLiteral("s5.mc")));
    gui.Action("SalvareCa")->trigger();
    EXPECT_EQ(RecentEntries(*gui.window).mid(0, 3),
              (QStringList{"&1 s5.mc", "&2 s9.mc", "&3 s8.mc"}));
    EXPECT_EQ(RecentEntries(*gui.window).size(), 8);

    // Another start of the program finds the list.
    TFBazaXE laterModel(NumberLocale::English());
    // A second window with a model of its own shares no menu with the first; what it lists comes
    // from the preferences as they stand now.
    const MainWindow later(laterModel, gui.services, Preferences::ReadSnapshot());
    EXPECT_EQ(RecentEntries(later).value(0), QStringLiteral("&1 s5.mc"));

    gui.Action("ClearRecent")->trigger();
    EXPECT_EQ(RecentEntries(*gui.window), QStringList());
}

TEST(GuiRecent, AnEntryOpensItsSheetAndAVanishedOneIsRemovedWithAMessage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString kept = folder.filePath(QStringLiteral("kept.mc"));
    const QString gone = folder.filePath(QStringLiteral("gone.mc"));
    SheetImage image;
    image.SetLine(13, QStringLiteral("from kept"));
    WriteSheetImage(image, kept);
    WriteSheetImage(SheetImage(), gone);
    Gui gui;
    // Opened in this order, gone.mc is the newer one and becomes RecentSheet1.
    for (const QString& path : {kept, gone}) {
        gui.services.openAnswers.push_back(path);
        gui.Action("Deschide")->trigger();
    }
    ASSERT_EQ(RecentEntries(*gui.window), (QStringList{"&1 gone.mc", "&2 kept.mc"}));
    ASSERT_TRUE(QFile::remove(gone));

    gui.Action("RecentSheet1")->trigger();
    EXPECT_EQ(gui.services.messages,
              QStringList{QStringLiteral("%1 no longer exists. It has been removed from the "
                                         "recent sheets.")
                              .arg(QDir::toNativeSeparators(gone))});
    EXPECT_EQ(RecentEntries(*gui.window), QStringList{"&1 kept.mc"});
    EXPECT_EQ(ShownTitle(gui), QStringLiteral("gone.mc \u2013 Quenvar")); // nothing else changed

    // An unsaved change, so that opening from the list has to ask first, as the queued Discard
    // answers.
    gui.Type(Fields::Comment(2), QStringLiteral("draft"));
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
    // The same action name now means kept.mc, which moved up when the vanished entry was removed.
    gui.Action("RecentSheet1")->trigger();
    EXPECT_EQ(gui.services.questions, QStringList{QStringLiteral("Save changes to the sheet?")});
    EXPECT_EQ(gui.Shown(Fields::Comment(1)), QStringLiteral("from kept"));
    EXPECT_EQ(ShownTitle(gui), QStringLiteral("kept.mc \u2013 Quenvar"));
    // One undo step, as Open.
    EXPECT_EQ(gui.Action("Undo")->text(), QStringLiteral("Undo Open"));
}

// A file name is bytes, not always UTF-8. The open dialog reads the name as UTF-8 and hands it
// over with U+FFFD; the sheet still opens, Save writes its very file, and Open Recent finds it
// again. (It failed as "No such file or directory".)
TEST(GuiRecent, ASheetWhoseNameIsNoUtf8OpensSavesAndComesBackFromTheList) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The byte E9 followed by a full stop is not valid UTF-8, so a QString decoded from this name
    // cannot be turned back into it.
    const QByteArray native = QFile::encodeName(folder.path()) + "/caf\xE9.mc";
    const QByteArray bytes = QByteArray("\r\n").repeated(13) + "from the file\r\n";
    // The file is made with POSIX calls because they take the name as raw bytes, where QFile takes
    // a QString.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
    ::close(fd);
    // Reads the file by its native name; if that fails the result is empty, so the check on it
    // fails instead of the test crashing.
    const auto saved = [&native] {
        return ReadRegularFile(PathFromNative(native), 1 << 20).value_or(QByteArray());
    };

    Gui gui;
    gui.services.openAnswers.push_back(QString::fromUtf8(native));
    gui.Action("Deschide")->trigger();
    EXPECT_EQ(gui.services.errors, QStringList());
    EXPECT_EQ(gui.Shown(Fields::Comment(1)), QStringLiteral("from the file"));
    // The doubled backslash is deliberate: the title shows the byte as the four visible characters
    // \xE9.
    EXPECT_EQ(ShownTitle(gui), QStringLiteral("caf\\xE9.mc \u2013 Quenvar"));
    gui.Type(Fields::Comment(2), QStringLiteral("saved"));
    PressSave(gui);
    EXPECT_TRUE(saved().contains("saved"));
    // Nothing was written under another name (by bytes: QDir would miss this one).
    DIR* entries = ::opendir(QFile::encodeName(folder.path()).constData());
    ASSERT_NE(entries, nullptr);
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(entries)) {
        names << QByteArray(entry->d_name);
    }
    ::closedir(entries);
    names.removeAll(".");
    names.removeAll("..");
    EXPECT_EQ(names, QList<QByteArray>{"caf\xE9.mc"});

    // Clears the sheet first, so that the text found at the end must have come from the file
    // through the list.
    gui.Action("Nou")->trigger();
    EXPECT_EQ(RecentEntries(*gui.window).value(0), QStringLiteral("&1 caf\\xE9.mc"));
    gui.Action("RecentSheet1")->trigger();
    EXPECT_EQ(gui.services.messages, QStringList());
    EXPECT_EQ(gui.Shown(Fields::Comment(2)), QStringLiteral("saved"));
    ::unlink(native.constData()); // a name the temporary folder cannot read to remove it
}

// A sheet written with decimal points, opened where the system writes decimal commas.
TEST(GuiNumberFormat, AnEnglishSheetRunsInAGermanSessionOnceTheFormatIsChosen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("power.mc"));
    SheetImage image;
    image.SetLine(11, QStringLiteral("6.4000"));
    // With 6.4 in row A this gives 6.4 * 2.5 = 16, the 16.0000 expected once the format is right.
    // Both texts need the decimal point to be read.
    image.SetLine(20, QStringLiteral("A*2.5"));
    WriteSheetImage(image, path);

    // The chosen format is a stored preference, so it is cleared before the test and again at its
    // end; otherwise a choice would carry over from one test to another.
    ForgetPreferences();
    ScriptedServices services;
    TFBazaXE model(NumberLocale::DecimalComma()); // the German system's conventions
    auto window = std::make_unique<MainWindow>(model, services, Preferences::ReadSnapshot());
    window->show();
    window->OpenSheet(path);
    auto* format = window->findChild<QMenu*>(QStringLiteral("NumberFormatMenu"));
    ASSERT_NE(format, nullptr);
    auto* system = window->findChild<QAction*>(QStringLiteral("NumberFormatSystem"));
    auto* point = window->findChild<QAction*>(QStringLiteral("NumberFormatPoint"));
    auto* comma = window->findChild<QAction*>(QStringLiteral("NumberFormatComma"));
    ASSERT_TRUE(system && point && comma);
    EXPECT_EQ(format->actions(), (QList<QAction*>{system, point, comma}));
    EXPECT_EQ(system->text(), QStringLiteral("As the system"));
    EXPECT_EQ(point->text(), QStringLiteral("Decimal point (1,234.5)"));
    EXPECT_EQ(comma->text(), QStringLiteral("Decimal comma (1.234,5)"));
    EXPECT_TRUE(system->isChecked());

    auto* run = window->findChild<QAbstractButton*>(QStringLiteral("Button4"));
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_EQ(services.errors.size(), 1);
    EXPECT_EQ(services.errors[0],
              QStringLiteral("Row A, real part: '6.4000' is not a valid number with a decimal "
                             "comma; the sheet seems to be written with a decimal point (View > "
                             "Number format)"));
    auto* realB = window->findChild<QLineEdit*>(FieldName(Fields::RealPart(2)));
    EXPECT_EQ(realB->text(), QString()); // nothing was read in a format not chosen

    point->trigger();
    EXPECT_TRUE(point->isChecked());
    QTest::mouseClick(run, Qt::LeftButton);
    // Still the one error from the first RUN, so the second run added none.
    EXPECT_EQ(services.errors.size(), 1);
    EXPECT_EQ(realB->text(), QStringLiteral("16.0000"));
    // Choosing a format changes no text of the sheet.
    EXPECT_EQ(window->findChild<QLineEdit*>(FieldName(Fields::RealPart(1)))->text(),
              QStringLiteral("6.4000"));

    // The choice is kept for the next start, and "As the system" goes back to the system's.
    TFBazaXE nextModel(NumberLocale::DecimalComma());
    auto next =
        std::make_unique<MainWindow>(nextModel, services, Preferences::ReadSnapshot());
    // The model was built with the decimal comma, so an English locale here can only come from the
    // kept choice, applied while the window was built.
    EXPECT_EQ(nextModel.Locale(), NumberLocale::English());
    EXPECT_TRUE(next->findChild<QAction*>(QStringLiteral("NumberFormatPoint"))->isChecked());
    next->findChild<QAction*>(QStringLiteral("NumberFormatSystem"))->trigger();
    EXPECT_EQ(nextModel.Locale(), NumberLocale::DecimalComma());
    next->findChild<QAction*>(QStringLiteral("NumberFormatComma"))->trigger();
    EXPECT_EQ(nextModel.Locale(), NumberLocale::DecimalComma());
    // On this system both "As the system" and "Decimal comma" give the same locale, so the locale
    // alone cannot tell them apart; the chosen format can.
    EXPECT_EQ(nextModel.ChosenNumberFormat(), NumberFormat::DecimalComma);
    ForgetPreferences();
}

} // namespace
