/*
 * Follows a sheet's settings from the text line that holds them to the window and back into a
 * file. The first tests call SheetSettings alone: a line is parsed, changed through the setters
 * and compared with what ToLine gives. The fixture tests go through real files in a temporary
 * directory, opened and saved by FileCommands, and then look at the window's state and at the
 * bytes of the fourth line. File names reach the commands through queued answers, so an answer has
 * to be queued before the command that asks for it.
 */
#include "filebytes.h"
#include "persistence/filecommands.h"
#include "persistence/settingsline.h"
#include "persistence/sheetfile.h"
#include "scripteddesktop.h"
#include "window/sheethistory.h"
#include "window/sheetsettings.h"
#include "window/tfbazaxe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Rows = std::vector<int>;

// What a settings line says, read by the program's own keys.
struct LineCase {
    // Becomes part of the test's name, which googletest wants unique, not empty and made of
    // letters and digits.
    const char* name;
    const char* line;
    bool foreign;
    // The highest order read, which is 4 when the line gives no usable number from 4 to 50.
    int orders;
    // Empty when the key is missing or its value can't be read, which is not the same as a present
    // but empty list. Letters count from 1, so B,C is {2, 3}.
    std::optional<Rows> power;
    std::optional<Rows> waveform;
    std::optional<Rows> diagram;
};

class SettingsLineReading : public ::testing::TestWithParam<LineCase> {};

TEST_P(SettingsLineReading, GivesEachKeysValue) {
    const LineCase& c = GetParam();
    const SheetSettings settings = SheetSettings::FromLine(QString::fromUtf8(c.line));
    EXPECT_EQ(settings.Foreign(), c.foreign);
    EXPECT_EQ(settings.HighestOrder(), c.orders);
    EXPECT_EQ(settings.Rows(SheetSettings::PowerKey), c.power);
    EXPECT_EQ(settings.Rows(SheetSettings::WaveformKey), c.waveform);
    EXPECT_EQ(settings.Rows(SheetSettings::DiagramKey), c.diagram);
}

// In this table {} means a key that gives no value, while Rows{} means a key written with no
// letters, as in "waveform=". A number out of range is dropped when read and not clamped:
// orders=51 gives 4, not 50. One letter past O spoils its whole list, so B,P gives nothing, not
// even B. A line is foreign unless it is empty or starts with the prefix exactly as written,
// without a leading blank or a capital.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsLineReading,
    ::testing::Values(
        LineCase{"EmptyLineNamesNothing", "", false, 4, {}, {}, {}},
        LineCase{"EveryKey", "quenvar: orders=13; power=B,C; waveform=A,B; diagram=A,B,C", false,
                 13, Rows{2, 3}, Rows{1, 2}, Rows{1, 2, 3}},
        LineCase{"SpacesAroundEntries", "quenvar:orders = 7 ;power= B , C;", false, 7,
                 Rows{2, 3}, {}, {}},
        LineCase{"NoLetterIsAChoiceToo", "quenvar: waveform=", false, 4, {}, Rows{}, {}},
        LineCase{"OrdersAboveFiftyCountAsNone", "quenvar: orders=51", false, 4, {}, {}, {}},
        LineCase{"OrdersBelowFourCountAsNone", "quenvar: orders=3", false, 4, {}, {}, {}},
        LineCase{"OrdersNoNumber", "quenvar: orders=13th", false, 4, {}, {}, {}},
        LineCase{"LetterBeyondO", "quenvar: power=B,P", false, 4, {}, {}, {}},
        LineCase{"SmallLetters", "quenvar: power=b,c", false, 4, {}, {}, {}},
        LineCase{"OtherText", "a comment of my own", true, 4, {}, {}, {}},
        LineCase{"SpacesOnly", "   ", true, 4, {}, {}, {}},
        LineCase{"PrefixNotAtTheStart", " quenvar: orders=13", true, 4, {}, {}, {}},
        LineCase{"PrefixInCapitals", "Quenvar: orders=13", true, 4, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetSettingsTest, UnknownKeysAndEntriesStayAsTheyWereWritten) {
    SheetSettings settings =
        SheetSettings::FromLine(QStringLiteral("quenvar: check=IEEE 519-2022; orders=7; odd entry; "
                                               "orders=9"));
    EXPECT_EQ(settings.HighestOrder(), 7); // the first of a key written twice
    // Replaces the first orders entry where it stands and drops the second, so a later reading
    // can't find two different numbers.
    settings.SetHighestOrder(13);
    // Rows 1 and 15 are written as A and O. The line has no waveform key yet, so the new entry
    // goes to the end.
    settings.SetRows(SheetSettings::WaveformKey, Rows{1, 15});
    EXPECT_EQ(settings.ToLine(),
              QStringLiteral("quenvar: check=IEEE 519-2022; orders=13; odd entry; waveform=A,O"));
    EXPECT_EQ(settings.Value(QStringLiteral("check")), QStringLiteral("IEEE 519-2022"));
}

TEST(SheetSettingsTest, TheDefaultOrderIsNotWrittenAndNothingToStoreIsAnEmptyLine) {
    SheetSettings settings = SheetSettings::FromLine(QStringLiteral("quenvar: orders=13"));
    // 4 is what a line without the key reads as, so the entry is removed. With nothing left, the
    // prefix is not written either.
    settings.SetHighestOrder(4);
    EXPECT_TRUE(settings.Empty());
    EXPECT_EQ(settings.ToLine(), QString());
    settings.SetHighestOrder(60); // brought to the highest there is
    EXPECT_EQ(settings.ToLine(), QStringLiteral("quenvar: orders=50"));
}

TEST(SheetSettingsTest, AnUnreadableValueIsKeptUntilTheProgramSetsItsKey) {
    // 99 is out of range and reads as 4, but the entry itself stays in the settings.
    SheetSettings settings = SheetSettings::FromLine(QStringLiteral("quenvar: orders=99"));
    settings.SetHighestOrder(4); // N is 4 already: the entry stays as written
    EXPECT_EQ(settings.ToLine(), QStringLiteral("quenvar: orders=99"));
    // 8 differs from the 4 that was read, so this is a real change and the unreadable entry gives
    // way to it.
    settings.SetHighestOrder(8);
    EXPECT_EQ(settings.ToLine(), QStringLiteral("quenvar: orders=8"));
}

TEST(SheetSettingsTest, AValueTheLineCannotHoldIsRefused) {
    SheetSettings settings;
    // A semicolon would split the value into two entries, and a line break would push the rest
    // into the file's next line.
    for (const QString& value : {QStringLiteral("a;b"), QStringLiteral("a\nb")}) {
        EXPECT_FALSE(settings.SetValue(QStringLiteral("check"), value));
    }
    // A key with a blank, a capital or an equals sign is refused, and so is an empty one.
    for (const QString& key : {QStringLiteral("two words"), QStringLiteral("Orders"),
                               QStringLiteral("a=b"), QString()}) {
        EXPECT_FALSE(settings.SetValue(key, QStringLiteral("1")));
    }
    EXPECT_TRUE(settings.Empty());
    // Blanks around the value are trimmed before it is stored, as they are when a line is read.
    EXPECT_TRUE(settings.SetValue(QStringLiteral("il"), QStringLiteral(" 120 ")));
    EXPECT_EQ(settings.ToLine(), QStringLiteral("quenvar: il=120"));
}

class SettingsFileTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without its
    // directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    // A 214-line file whose fourth line holds `line`, and a relationship to show it was read.
    QString WriteSheet(const QString& name, const QByteArray& line) {
        QByteArray bytes;
        for (int i = 0; i < SheetImage::StartLines; ++i) {
            // The index counts from 0, so the relationship A*2 stands on the eleventh line. The
            // remaining lines are empty but still end in CRLF.
            bytes += (i == SheetSettings::Line ? line : QByteArray(i == 10 ? "A*2" : "")) + "\r\n";
        }
        WriteBytes(Path(name), bytes);
        return Path(name);
    }
    void OpenFrom(const QString& path) {
        services.openAnswers.push_back(path);
        commands.Open();
    }
    void SaveTo(const QString& path) {
        services.saveAnswers.push_back(path);
        // ASSERT_TRUE leaves this helper alone; the test that called it runs on after a failed
        // save.
        ASSERT_TRUE(commands.SaveAs());
    }
    QByteArray LineOf(const QString& path) const {
        // Splitting at the line feed leaves the carriage return on each line, and chopped(1) takes
        // it off. This expects a file with CRLF line ends.
        return ReadBytes(path).split('\n').value(SheetSettings::Line).chopped(1);
    }

    QTemporaryDir dir;
    // The order of these members matters: history is built from window, and commands from window,
    // services and history, so they must be declared after what they take.
    TFBazaXE window{NumberLocale::English()};
    ScriptedServices services;
    SheetHistory history{window};
    FileCommands commands{window, services, history};
    QStringList notes;
};

TEST_F(SettingsFileTest, AnOpenedSheetHasTheNOfItsLineAndFourWithoutOne) {
    // Puts the window at 13 before the file is opened, so the 4 expected below can't be a value
    // that was simply left alone.
    window.SetNewSheetOrder(13);
    window.StartNewSheetSettings();
    OpenFrom(WriteSheet(QStringLiteral("old.mc"), QByteArray()));
    EXPECT_EQ(window.HighestOrder(), 4); // a sheet made before keeps its results
    OpenFrom(WriteSheet(QStringLiteral("n13.mc"), "quenvar: orders=13; power=B,C"));
    EXPECT_EQ(window.HighestOrder(), 13);
    EXPECT_EQ(window.Letters().HighestOrder, 13);
    EXPECT_EQ(window.ChosenPowerLetters(), (TFBazaXE::PowerLetters{2, 3}));
    // The run must use the opened sheet's order too: the computed value of letter 1 reaches order
    // 13.
    window.RunSheet();
    EXPECT_EQ(window.LetterValue(1).HighestOrder(), 13);
}

TEST_F(SettingsFileTest, NewSheetsStartWithTheChosenN) {
    OpenFrom(WriteSheet(QStringLiteral("n13.mc"), "quenvar: orders=13; waveform=B"));
    window.SetNewSheetOrder(7);
    // The new sheet takes the 7 chosen for new sheets, not the 13 of the open one, and its
    // waveform letters go back to A from B.
    commands.New();
    EXPECT_EQ(window.HighestOrder(), 7);
    EXPECT_EQ(window.WaveformLetters(), Rows{1});
    EXPECT_FALSE(commands.HasUnsavedChanges());
    SaveTo(Path(QStringLiteral("new.mc")));
    // The waveform choice A that a new sheet starts with is not written; the order is, because 7
    // is not the default 4.
    EXPECT_EQ(LineOf(Path(QStringLiteral("new.mc"))), QByteArray("quenvar: orders=7"));
}

TEST_F(SettingsFileTest, SavingAnUnchangedSheetWritesItsLineAsItWasRead) {
    // The uneven blanks are the point: a line built anew would have a blank after the colon and
    // none before the semicolon, so equal bytes mean the line was kept as read.
    const QByteArray line = "quenvar:orders=13 ;  check=x";
    const QString path = WriteSheet(QStringLiteral("n13.mc"), line);
    const QByteArray before = ReadBytes(path);
    OpenFrom(path);
    ASSERT_TRUE(commands.Save());
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(SettingsFileTest, ChangedSettingsAreWrittenWithTheUnknownKeysKept) {
    const QString path = WriteSheet(QStringLiteral("n13.mc"), "quenvar: orders=13; check=x");
    OpenFrom(path);
    history.Run(QStringLiteral("N"), [this] { window.SetHighestOrder(11); });
    history.Run(QStringLiteral("pair"), [this] { window.SetPowerLetters({1, 12}); });
    ASSERT_TRUE(commands.Save());
    // The order changes in place, check stays between, and the new power entry follows at the end
    // with 12 written as L.
    EXPECT_EQ(LineOf(path), QByteArray("quenvar: orders=11; check=x; power=A,L"));
    OpenFrom(path);
    EXPECT_EQ(window.HighestOrder(), 11);
}

TEST_F(SettingsFileTest, ChangingNIsAnUndoStepThatLeavesTheSheetUnsaved) {
    OpenFrom(WriteSheet(QStringLiteral("n13.mc"), "quenvar: orders=13"));
    history.Run(QStringLiteral("N"), [this] { window.SetHighestOrder(25); });
    EXPECT_TRUE(commands.HasUnsavedChanges());
    EXPECT_EQ(window.Letters().HighestOrder, 25);
    // Undo has to bring back the window's order and the letters' order together, and return the
    // sheet to its saved state.
    history.Undo();
    EXPECT_EQ(window.HighestOrder(), 13);
    EXPECT_EQ(window.Letters().HighestOrder, 13);
    EXPECT_FALSE(commands.HasUnsavedChanges());
    history.Redo();
    EXPECT_EQ(window.HighestOrder(), 25);
}

TEST_F(SettingsFileTest, AForeignLineIsKeptByteForByteAndTheSaveSaysSo) {
    // Bytes that are no UTF-8 too: the line is the file's own, never written anew.
    const QByteArray line = "my own notes \xff\xfe; orders=13";
    const QString path = WriteSheet(QStringLiteral("foreign.mc"), line);
    // Set before the file is opened, so a note given on opening would be counted too and break the
    // size of 1 expected below.
    commands.SetNoteListener([this](const QString& note) { notes << note; });
    OpenFrom(path);
    EXPECT_EQ(window.HighestOrder(), 4);
    history.Run(QStringLiteral("N"), [this] { window.SetHighestOrder(13); });
    // An edit outside the settings shows that the save still writes the rest of the sheet.
    window.SetText(Fields::Relationship(2), QStringLiteral("A+1"));
    ASSERT_TRUE(commands.Save());
    EXPECT_EQ(LineOf(path), line);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.constFirst(), SettingsNotStoredNote());
    EXPECT_TRUE(notes.constFirst().contains(QStringLiteral("fourth line")));
    OpenFrom(path);
    EXPECT_EQ(window.Text(Fields::Relationship(2)), QStringLiteral("A+1"));
    EXPECT_EQ(window.HighestOrder(), 4);
}

TEST_F(SettingsFileTest, ASheetWithoutSettingsSavesNoNote) {
    commands.SetNoteListener([this](const QString& note) { notes << note; });
    OpenFrom(WriteSheet(QStringLiteral("plain.mc"), QByteArray()));
    ASSERT_TRUE(commands.Save());
    EXPECT_TRUE(notes.isEmpty());
}

TEST_F(SettingsFileTest, AFileOfThreeLinesTakesItsSettingsOnSave) {
    // The file ends before the settings line, so the save has to add that line.
    WriteBytes(Path(QStringLiteral("short.mc")), "1\r\n2\r\nz\r\n");
    OpenFrom(Path(QStringLiteral("short.mc")));
    history.Run(QStringLiteral("N"), [this] { window.SetHighestOrder(9); });
    ASSERT_TRUE(commands.Save());
    EXPECT_EQ(LineOf(Path(QStringLiteral("short.mc"))), QByteArray("quenvar: orders=9"));
}

} // namespace
