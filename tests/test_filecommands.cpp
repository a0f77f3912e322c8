/*
 * Tests the commands that open, save and clear a sheet, working on real files in a temporary
 * folder. A test queues the answers the user would give in `services`, calls a command, then
 * checks the file's bytes, the window's texts and the questions or dialogs recorded. Answers have
 * to be queued before the command that uses them, and a changed sheet needs one more answer before
 * it can be cleared or opened over. Parameterised suites run the same steps over tables of text
 * encodings, target names and save choices. Two tests run the save in a child process, where a
 * file size limit or a change of user does not affect the other tests.
 */
#include "childprocess.h"
#include "filebytes.h"
#include "persistence/filecommands.h"
#include "persistence/sheetfile.h"
#include "scripteddesktop.h"
#include "sheet/errors.h"
#include "window/sheethistory.h"
#include "window/tfbazaxe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <random>

namespace {

// Ends every line with CR LF, the last one too, so 214 empty lines give 214 * 2 = 428 bytes.
QByteArray CrLfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

// Every stored field: the 57 edits and the six grid cells of rows M to O.
void FillEveryStoredField(TFBazaXE& window) {
    window.SetText(Fields::EditRE, QStringLiteral("1.5"));
    window.SetText(Fields::EditIM, QStringLiteral("-2"));
    window.SetText(Fields::EditZ, QStringLiteral("free line"));
    // The index is part of each text, so a save or open that swapped two rows would show up as a
    // difference.
    for (int k = 1; k <= 15; ++k) {
        window.SetText(Fields::Relationship(k), QStringLiteral("rel %1").arg(k));
    }
    for (int k = 1; k <= 12; ++k) {
        window.SetText(Fields::RealPart(k), QStringLiteral("re %1").arg(k));
        window.SetText(Fields::ImaginaryPart(k), QStringLiteral("im %1").arg(k));
        // The degree sign is not ASCII, so a round trip of these texts also tests the encoding.
        window.SetText(Fields::Comment(k), QStringLiteral("comment %1 \u00B0").arg(k));
    }
    // Rows 13 to 15 have their numbers set through the grid, column 0 for the real part and column
    // 1 for the imaginary part, with the row index counting from 1 as the fields do.
    for (int k = 13; k <= 15; ++k) {
        window.SetGridCell(0, k, QStringLiteral("grid re %1").arg(k));
        window.SetGridCell(1, k, QStringLiteral("grid im %1").arg(k));
    }
}

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Queues one dialog answer and saves. A failed assertion here leaves only this helper, so the
    // calling test still runs on to its own checks.
    void SaveTo(const QString& chosen) {
        services.saveAnswers.push_back(chosen);
        ASSERT_TRUE(commands.SaveAs());
    }
    // Opening asks about unsaved changes before it shows its dialog, so a test that has changed
    // the sheet must save it or queue a save-changes answer before calling this.
    void OpenFrom(const QString& chosen) {
        services.openAnswers.push_back(chosen);
        commands.Open();
    }

    // These commands show no box, open no web page and print nothing.
    static ScriptedServices Strict() {
        ScriptedServices services;
        services.boxesFail = true;
        services.desktopFails = true;
        return services;
    }

    // Members are built in this order, and the later ones take the earlier ones: `history` needs
    // `window`, and `commands` needs all three. Moving `commands` up would hand it objects that
    // are not yet constructed.
    QTemporaryDir dir;
    TFBazaXE window{NumberLocale::English()};
    ScriptedServices services = Strict();
    SheetHistory history{window};
    FileCommands commands{window, services, history};
};

// The chosen name has no extension, so the file read back is File.mc. With no sheet opened or
// saved yet, the dialog proposes the bare name without a folder.
TEST_F(FileCommandsTest, SaveRightAfterStartUpWrites214EmptyLines) {
    SaveTo(Path("File"));
    ASSERT_EQ(services.saveDialogs.size(), 1u);
    EXPECT_EQ(services.saveDialogs[0].title, QStringLiteral("Save file"));
    EXPECT_EQ(services.saveDialogs[0].filter, QStringLiteral("Complex quantities (*.mc)"));
    EXPECT_EQ(services.saveDialogs[0].fileName, QStringLiteral("File"));
    const QByteArray bytes = ReadBytes(Path("File.mc"));
    EXPECT_EQ(bytes.size(), 428);
    EXPECT_EQ(bytes, CrLfLines(QStringList(214, QString())));
    EXPECT_TRUE(services.questions.isEmpty());
}

TEST_F(FileCommandsTest, SaveThenOpenRestoresEveryStoredField) {
    FillEveryStoredField(window);
    const QStringList stored = StoredFieldTexts(window);
    SaveTo(Path("all"));

    // Clearing the sheet between save and open proves that the texts compared below came from the
    // file and were not simply left in the window.
    commands.New();
    EXPECT_EQ(StoredFieldTexts(window), QStringList(StoredFieldCount, QString()));

    OpenFrom(Path("all.mc"));
    EXPECT_EQ(StoredFieldTexts(window), stored);
    // Grid rows 1 to 12 mirror the edits, so opening has to refresh them along with the fields.
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(window.GridCell(0, k), window.Text(Fields::RealPart(k)));
        EXPECT_EQ(window.GridCell(1, k), window.Text(Fields::ImaginaryPart(k)));
    }
    EXPECT_EQ(window.Text(Fields::Inert(0)), QStringLiteral("O*1.79"));
    EXPECT_FALSE(commands.HasUnsavedChanges());
}

TEST_F(FileCommandsTest, UnusedLinesSurviveOpenAndSave) {
    QStringList lines(214, QString());
    lines[5] = QStringLiteral("line five");
    lines[205] = QStringLiteral("line two hundred and five");
    WriteBytes(Path("in.mc"), CrLfLines(lines));

    OpenFrom(Path("in.mc"));
    SaveTo(Path("same.mc"));
    EXPECT_EQ(ReadBytes(Path("same.mc")), CrLfLines(lines));

    // New empties lines 0 to 200 only.
    commands.New();
    SaveTo(Path("new.mc"));
    lines[5].clear();
    EXPECT_EQ(ReadBytes(Path("new.mc")), CrLfLines(lines));
}

TEST_F(FileCommandsTest, ALongFileIsSavedWithAllItsLines) {
    QStringList lines(300, QString());
    lines[11] = QStringLiteral("230");
    lines[299] = QStringLiteral("last");
    WriteBytes(Path("long.mc"), CrLfLines(lines));
    OpenFrom(Path("long.mc"));
    EXPECT_EQ(window.Text(Fields::RealPart(1)), QStringLiteral("230"));
    SaveTo(Path("long.mc"));
    EXPECT_EQ(ReadBytes(Path("long.mc")), CrLfLines(lines));
}

// The three lines given lack most fields. The save fills the sheet up to 214 lines, so that the
// text set in row 15 has its line, 150, and it also ends the last line, which had no line end.
TEST_F(FileCommandsTest, AShortFileIsSavedWithEveryField) {
    WriteBytes(Path("short.mc"), "1\r\n2\r\nfree");
    OpenFrom(Path("short.mc"));
    EXPECT_EQ(window.Text(Fields::EditZ), QStringLiteral("free"));
    window.SetText(Fields::Relationship(15), QStringLiteral("A*2"));
    SaveTo(Path("short.mc"));

    QStringList lines(214, QString());
    lines[0] = QStringLiteral("1");
    lines[1] = QStringLiteral("2");
    lines[2] = QStringLiteral("free");
    lines[150] = QStringLiteral("A*2");
    EXPECT_EQ(ReadBytes(Path("short.mc")), CrLfLines(lines));
}

// A whole sheet in some text form: opened and saved again, it keeps every byte.
struct KeptFormCase {
    const char* name;
    QByteArray bytes;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages, instead
// of a dump of the struct's bytes.
void PrintTo(const KeptFormCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptFormTest : public FileCommandsTest, public ::testing::WithParamInterface<KeptFormCase> {};

// The save goes to a second file. Saved onto the input, a command that wrote nothing would still
// pass, because the bytes would already be there.
TEST_P(KeptFormTest, OpenAndSaveKeepEveryByte) {
    WriteBytes(Path("in.mc"), GetParam().bytes);
    OpenFrom(Path("in.mc"));
    SaveTo(Path("out.mc"));
    EXPECT_EQ(ReadBytes(Path("out.mc")), GetParam().bytes);
}

// Line 5, which no field uses, holds `unused`.
QByteArray Sheet(const char* eol, const char* comment, bool finalLineEnd = true,
                 int lineCount = 214, const QByteArray& unused = {}) {
    QByteArray bytes;
    for (int i = 0; i < lineCount; ++i) {
        bytes += i == 11              ? QByteArray("230")
                 : i == 13            ? QByteArray(comment)
                 : i == 5             ? unused
                 : i == lineCount - 1 ? QByteArray("last")
                                      : QByteArray();
        // Without a final line end the text stops right after "last". That is a different file
        // from one whose last line is ended, and the save must keep the two apart.
        if (i < lineCount - 1 || finalLineEnd) {
            bytes += eol;
        }
    }
    return bytes;
}

// Writes the byte order mark, then the two bytes of each UTF-16 unit in the order asked for. The
// degree sign, U+00B0, becomes B0 00 in little endian and 00 B0 in big endian. The input has to be
// valid UTF-8, since invalid bytes would be replaced while decoding.
QByteArray Utf16(const QByteArray& utf8, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char hi = static_cast<char>(c.unicode() >> 8);
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

// The comment texts steer how a file without a mark is read: C2 B0 is valid UTF-8, while B0 or B5
// alone is not and makes the file 8-bit text. The literal before "F" is split because F is a hex
// digit and would otherwise join the escape \xB5. The two odd-length cases add one byte that forms
// no whole UTF-16 unit.
INSTANTIATE_TEST_SUITE_P(
    Table, KeptFormTest,
    ::testing::Values(
        KeptFormCase{"Utf8", Sheet("\r\n", "U \xC2\xB0")},
        KeptFormCase{"Utf8WithMark", "\xEF\xBB\xBF" + Sheet("\r\n", "U \xC2\xB0")},
        KeptFormCase{"Utf16LE", Utf16(Sheet("\r\n", "U \xC2\xB0 \xCE\xA9"), false)},
        KeptFormCase{"Utf16BE", Utf16(Sheet("\r\n", "U \xC2\xB0 \xCE\xA9"), true)},
        KeptFormCase{"Windows1252", Sheet("\r\n", "30\xB0 5\xB5"
                                                  "F")},
        KeptFormCase{"NoFinalLineEnd", Sheet("\r\n", "x", false)},
        // Long enough for every field line (the last is 152): nothing to add.
        KeptFormCase{"JustEveryFieldLine", Sheet("\r\n", "x", true, 153)},
        KeptFormCase{"FewerLinesThanAtStartUp", Sheet("\r\n", "x", false, 200)},
        // Bytes invalid in the file's encoding, on lines no field uses.
        KeptFormCase{"InvalidUtf8BehindTheMark",
                     "\xEF\xBB\xBF" + Sheet("\r\n", "x", true, 214, "a\xFF\xC0\xAF b")},
        KeptFormCase{"Utf16LEOfOddLength", Utf16(Sheet("\r\n", "x", false), false) + "\x41"},
        KeptFormCase{"Utf16BEOfOddLength", Utf16(Sheet("\r\n", "x", false), true) + "\x41"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommandsTest, ASaveInUtf8RecodesTheFieldsAndKeepsTheOtherLinesBytes) {
    // 8-bit text in a comment (line 13) and on line 5, which no field uses.
    WriteBytes(Path("in.mc"), Sheet("\r\n",
                                    "5\xB5"
                                    "F",
                                    true, 214, "30\xB0"));
    OpenFrom(Path("in.mc"));
    // Windows-1252 has no Greek capital omega, so the sheet can no longer be saved in the encoding
    // it was read in and is written as UTF-8 with a mark.
    window.SetText(Fields::EditZ, QStringLiteral("\u03A9"));
    SaveTo(Path("out.mc"));
    QByteArray expected = "\xEF\xBB\xBF" + Sheet("\r\n",
                                                 "5\xC2\xB5"
                                                 "F",
                                                 true, 214, "30\xB0");
    expected.insert(3 + 2 * 2, "\xCE\xA9");
    EXPECT_EQ(ReadBytes(Path("out.mc")), expected);
    OpenFrom(Path("out.mc"));
    EXPECT_EQ(window.Text(Fields::Comment(1)), QStringLiteral("5\u00B5F"));
}

// A sheet of `count` lines with CR LF line ends, the given lines holding the given bytes.
QByteArray LinesOf(const std::map<int, QByteArray>& lines, int count = 214,
                   bool finalLineEnd = true) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        // A line missing from the map is written empty. An index at or above `count` is not
        // reached, so its bytes would be left out without notice.
        const auto it = lines.find(i);
        if (it != lines.end()) {
            bytes += it->second;
        }
        if (i + 1 < count || finalLineEnd) {
            bytes += "\r\n";
        }
    }
    return bytes;
}

// A literal's bytes, NULs included.
template <std::size_t N> QByteArray Bytes(const char (&literal)[N]) {
    // The length is passed because UTF-16 text holds NUL bytes, at which a plain C string would
    // end. N counts the literal's closing NUL, hence N - 1.
    return QByteArray(literal, N - 1);
}

// What a save writes opens to the same texts, whatever the fields hold and whatever encoding
// the sheet was read in; saved again, it gives the same bytes.
struct RoundTripCase {
    const char* name;
    QByteArray file;
    // Set in the window after the file is opened, in this order and before any RUN.
    std::vector<std::pair<Field, QString>> typed;
    // Also runs the sheet before the save, so that computed texts go through the round trip too.
    bool run = false;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundTripTest : public FileCommandsTest,
                      public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, ReopensToTheSameTexts) {
    const RoundTripCase& c = GetParam();
    WriteBytes(Path("in.mc"), c.file);
    OpenFrom(Path("in.mc"));
    for (const auto& [field, text] : c.typed) {
        window.SetText(field, text);
    }
    if (c.run) {
        try {
            window.RunSheet();
        } catch (const QuenvarError&) {
            // A value row stops RUN with its texts in the working value already.
        }
    }
    // Taken after the typing and the run but before the save: these are the texts the user would
    // see, and the reopened file has to give them back.
    const QStringList texts = StoredFieldTexts(window);
    SaveTo(Path("out.mc"));
    OpenFrom(Path("out.mc"));
    EXPECT_EQ(StoredFieldTexts(window), texts);
    // A second save without edits must settle on the same bytes. A difference would mean that
    // reopening chose another encoding or other line ends than the save had used.
    SaveTo(Path("again.mc"));
    EXPECT_EQ(ReadBytes(Path("again.mc")), ReadBytes(Path("out.mc")));
}

// An 8-bit comment that is no valid UTF-8 makes the whole file read as 8-bit text.
const QByteArray Cafe1252 = "caf\xE9";
const QString Cafe = QStringLiteral("caf\u00E9");

INSTANTIATE_TEST_SUITE_P(
    Table, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"Utf16LEMarkTypedIntoFieldA",
                      LinesOf({{11, "230"}, {13, Cafe1252}}),
                      {{Fields::EditRE, QStringLiteral("\u00FF\u00FE" "1")}}},
        RoundTripCase{"Utf16BEMarkTypedIntoFieldA",
                      LinesOf({{11, "230"}, {13, Cafe1252}}),
                      {{Fields::EditRE, QStringLiteral("\u00FE\u00FF" "1")}}},
        RoundTripCase{"Utf8MarkTypedIntoFieldA",
                      LinesOf({{11, "230"}, {13, Cafe1252}}),
                      {{Fields::EditRE, QStringLiteral("\u00EF\u00BB\u00BF" "2")}}},
        RoundTripCase{"MarkCharacterTypedIntoFieldAOfAUtf8Sheet",
                      LinesOf({{13, "\xC2\xB0"}}),
                      {{Fields::EditRE, QStringLiteral("\uFEFF" "1")}}},
        // RUN copies row A's real part into field a before it fails to read it.
        RoundTripCase{"MarkPutIntoFieldAByRun",
                      LinesOf({{11, "\xFF\xFE" "1"}, {13, Cafe1252}}), {}, true},
        // The only line that is no valid UTF-8 is one RUN overwrites: row B's real part.
        RoundTripCase{"Windows1252TextThatWouldReadAsUtf8",
                      LinesOf({{11, "230"}, {13, "\xC3\xA9t\xC3\xA9"}, {20, "A"}, {21, "\xB0"},
                               {5, "\xC3\xA9"}}),
                      {}, true},
        RoundTripCase{"Windows1252TypedTextThatWouldReadAsUtf8",
                      LinesOf({{13, "\xB0"}}),
                      {{Fields::Comment(1), QStringLiteral("\u00C3\u00A9")}}},
        // A stray last byte on a line no field uses, in a file too short for every field:
        // the lines added after it must not shift by a byte.
        RoundTripCase{"Utf16LEOfOddLengthWithAnUnusedLastLine",
                      Bytes("\xFF\xFE" "1\0\r\0\n\0\r\0\n\0\r\0\n\0\r\0\n\0\r\0\n\0e\0n\0d\0A"),
                      {{Fields::Comment(1), QStringLiteral("typed")},
                       {Fields::Relationship(15), QStringLiteral("A*2")}}},
        RoundTripCase{"Utf16BEOfOddLengthWithAnUnusedLastLine",
                      Bytes("\xFE\xFF\0" "1\0\r\0\n\0\r\0\n\0\r\0\n\0\r\0\n\0\r\0\n\0e\0n\0dA"),
                      {{Fields::Comment(1), QStringLiteral("typed")},
                       {Fields::Relationship(15), QStringLiteral("A*2")}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommandsTest, A1252CommentThatIsAlsoUtf8ReopensAsItWasShown) {
    WriteBytes(Path("in.mc"),
               LinesOf({{11, "230"}, {13, "\xC3\xA9t\xC3\xA9"}, {20, "A"}, {21, "\xB0"}}));
    OpenFrom(Path("in.mc"));
    EXPECT_EQ(window.Text(Fields::Comment(1)), QStringLiteral("\u00C3\u00A9t\u00C3\u00A9"));
    window.RunSheet();
    SaveTo(Path("out.mc"));
    OpenFrom(Path("out.mc"));
    EXPECT_EQ(window.Text(Fields::Comment(1)), QStringLiteral("\u00C3\u00A9t\u00C3\u00A9"));
    EXPECT_EQ(window.Text(Fields::RealPart(2)), QStringLiteral("230.0000"));
    // Written as marked UTF-8: the texts as the user saw them.
    EXPECT_TRUE(ReadBytes(Path("out.mc")).startsWith("\xEF\xBB\xBF"));
}

// The second pass opens over the sheet of the first without a queued answer, which works because
// the first pass ended with a save.
TEST_F(FileCommandsTest, LfAndCrFilesReadAsCrLfAndSaveWithCrLf) {
    for (const char* eol : {"\n", "\r"}) {
        WriteBytes(Path("in.mc"), Sheet(eol, "comment"));
        OpenFrom(Path("in.mc"));
        EXPECT_EQ(window.Text(Fields::RealPart(1)), QStringLiteral("230"));
        EXPECT_EQ(window.Text(Fields::Comment(1)), QStringLiteral("comment"));
        SaveTo(Path("out.mc"));
        EXPECT_EQ(ReadBytes(Path("out.mc")), Sheet("\r\n", "comment"));
    }
}

// One save: the name chosen in the dialog, what was in the folder before, and the file name the
// sheet must end up under.
struct TargetCase {
    const char* name;
    const char* chosen;
    const char* existing; // a file there before, or nullptr
    const char* target;
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class TargetNameTest : public FileCommandsTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetNameTest, SavesUnderTheRightName) {
    const TargetCase& c = GetParam();
    if (c.existing) {
        WriteBytes(Path(c.existing), "old");
    }
    SaveTo(Path(c.chosen));
    // An empty sheet is 428 bytes and the old content three, so the size shows that the sheet was
    // really written to this file.
    EXPECT_EQ(ReadBytes(Path(c.target)).size(), 428);
    EXPECT_TRUE(services.questions.isEmpty());
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // Expects the target, plus the earlier file if that has another name; any further file listed
    // would be a leftover of the save. Making one side a QString compares the texts, where two
    // plain pointers would compare addresses.
    EXPECT_EQ(files.size(), c.existing && QString(c.existing) != c.target ? 2 : 1)
        << files.join(' ').toStdString();
}

// A chosen name that exists is taken as it stands, whatever its extension. Otherwise .mc is added
// unless it is there already in either case: "circuit" becomes circuit.mc in an empty folder, but
// stays "circuit" where a file of that name exists.
INSTANTIATE_TEST_SUITE_P(
    Table, TargetNameTest,
    ::testing::Values(TargetCase{"ProposedName", "File", nullptr, "File.mc"},
                      TargetCase{"ExtensionAdded", "circuit", nullptr, "circuit.mc"},
                      TargetCase{"ExtensionKept", "circuit.mc", nullptr, "circuit.mc"},
                      TargetCase{"UpperCaseExtensionKept", "circuit.MC", nullptr, "circuit.MC"},
                      TargetCase{"ExistingMcReplaced", "circuit.mc", "circuit.mc", "circuit.mc"},
                      TargetCase{"ExistingNameReplacedAsIs", "notes.txt", "notes.txt", "notes.txt"},
                      TargetCase{"ExistingNameWithoutExtension", "circuit", "circuit", "circuit"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user picked "circuit", yet the file to be replaced is circuit.mc, a name the user did not
// choose. The command therefore asks for itself: a no ends the save with false and the old bytes
// kept, a yes replaces them.
TEST_F(FileCommandsTest, AnAppendedNameThatExistsIsAskedAbout) {
    WriteBytes(Path("circuit.mc"), "old");

    services.saveAnswers.push_back(Path("circuit"));
    services.yesNoAnswers.push_back(false);
    EXPECT_FALSE(commands.SaveAs());
    EXPECT_EQ(services.questions, QStringList{"circuit.mc already exists. Replace it?"});
    EXPECT_EQ(ReadBytes(Path("circuit.mc")), QByteArray("old"));

    services.saveAnswers.push_back(Path("circuit"));
    services.yesNoAnswers.push_back(true);
    EXPECT_TRUE(commands.SaveAs());
    EXPECT_EQ(ReadBytes(Path("circuit.mc")).size(), 428);
}

TEST_F(FileCommandsTest, SaveFailuresNameThePathAndKeepTheImage) {
    window.SetText(Fields::EditRE, QStringLiteral("5"));
    const SheetImage before = window.MemoSalvare();
    // Two ways to fail: a folder that does not exist, and a path that is itself a folder.
    for (const QString& chosen : {Path("missing-folder/sheet.mc"), dir.path()}) {
        services.saveAnswers.push_back(chosen);
        try {
            commands.SaveAs();
            ADD_FAILURE() << "saved to " << chosen.toStdString();
        } catch (const QuenvarError& e) {
            // The quotes are part of the search, so the message must hold the path exactly as
            // chosen, with no extension added to the folder's name.
            EXPECT_NE(e.Message().indexOf('"' + chosen + '"'), -1) << e.what();
        }
        EXPECT_TRUE(commands.HasUnsavedChanges());
        EXPECT_EQ(window.MemoSalvare().lines, before.lines);
    }
}

TEST_F(FileCommandsTest, ASaveOntoAFullDiskLeavesTheSheetUnsaved) {
    WriteBytes(Path("sheet.mc"), "old\r\n");
    window.SetText(Fields::EditRE, QStringLiteral("5"));
    services.saveAnswers.push_back(Path("sheet.mc"));
    // The limit is set in the child, so it cannot hinder files that later tests write. The sheet
    // takes 429 bytes, the 5 and 214 line ends, which goes over the limit.
    const ChildResult child = RunInChild([&] {
        LimitFileSize(64);
        try {
            commands.SaveAs();
            Report("saved");
        } catch (const QuenvarError& e) {
            Report(e.what());
        }
        return commands.HasUnsavedChanges() ? 0 : 1;
    });
    EXPECT_EQ(child.status, 0) << "counts as saved";
    EXPECT_NE(child.report.find(std::strerror(EFBIG)), std::string::npos) << child.report;
    // The failed save must leave the earlier file whole, neither cut short nor partly overwritten.
    EXPECT_EQ(ReadBytes(Path("sheet.mc")), QByteArray("old\r\n"));
}

// A file whose folder the user cannot write is not replaced in place: the user is told why
// and may save elsewhere.
TEST_F(FileCommandsTest, AFileInAReadOnlyFolderIsOfferedASaveElsewhere) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString locked = Path("locked/x.mc");
    WriteBytes(locked, "old\r\n");
    window.SetText(Fields::EditRE, QStringLiteral("5"));
    const ChildResult child = RunInChild([&] {
        constexpr uid_t Nobody = 65534;
        // Root may write to a folder whatever its permission bits say, so the case could not
        // arise. The child therefore becomes an ordinary user, after handing that user the folders
        // and the file it has to work with.
        if (::geteuid() == 0) {
            for (const QString& p : {dir.path(), Path("locked"), locked}) {
                if (::chown(p.toLocal8Bit().constData(), Nobody, Nobody) != 0) {
                    return 77;
                }
            }
            // The group is changed first, because after giving up root's user id the process may
            // no longer change its group.
            if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) {
                return 77;
            }
        }
        // Taking the write bit from the folder stops files being created, renamed or removed in
        // it, even though x.mc itself stays writable.
        if (::chmod(Path("locked").toLocal8Bit().constData(), 0555) != 0) {
            return 77;
        }
        // First no, then yes and another folder.
        services.saveAnswers = {locked, locked, Path("elsewhere.mc")};
        // The first save uses up one path and the no. The second uses the same path, the yes, and
        // then the new path from a second dialog.
        services.yesNoAnswers = {false, true};
        const bool first = commands.SaveAs();
        const bool second = commands.SaveAs();
        Report(services.questions.join('|').toStdString());
        ::chmod(Path("locked").toLocal8Bit().constData(), 0755);
        // The folder is writable again by now, so the temporary folder can be removed with its
        // contents. The result is 0 only if the refusal, the save elsewhere and the saved state
        // are all right.
        return !first && second && !commands.HasUnsavedChanges() ? 0 : 1;
    });
    // The child returns 77 when its user or permissions could not be set up, which says nothing
    // about the save itself.
    ASSERT_NE(child.status, 77);
    EXPECT_EQ(child.status, 0);
    const std::string question =
        "The folder of x.mc is read-only, so it cannot be replaced safely. Save it elsewhere?";
    EXPECT_EQ(child.report, question + "|" + question);
    EXPECT_EQ(ReadBytes(locked), QByteArray("old\r\n"));
    EXPECT_EQ(ReadSheetImage(Path("elsewhere.mc")).Line(0), QStringLiteral("5"));
}

TEST_F(FileCommandsTest, CancelChangesNothing) {
    window.SetText(Fields::Comment(1), QStringLiteral("kept"));
    window.MemoSalvare().SetLine(5, QStringLiteral("five"));
    const SheetImage before = window.MemoSalvare();

    services.saveAnswers.push_back(std::nullopt);
    EXPECT_FALSE(commands.SaveAs());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // Even after the user agrees to discard the changes, cancelling the dialog that follows must
    // leave the sheet as it was.
    services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
    services.openAnswers.push_back(std::nullopt);
    commands.Open();
    EXPECT_EQ(window.Text(Fields::Comment(1)), QStringLiteral("kept"));
    EXPECT_EQ(window.MemoSalvare().lines, before.lines);
    ASSERT_EQ(services.openDialogs.size(), 1u);
    EXPECT_EQ(services.openDialogs[0].title, QStringLiteral("Open a file"));
    EXPECT_EQ(services.openDialogs[0].filter, QStringLiteral("Complex quantities (*.mc)"));
}

// The two dialogs remember different things. Open proposes the full path last chosen in it, while
// save takes just the folder of the last sheet opened or saved and proposes "File" there.
TEST_F(FileCommandsTest, OpenDialogKeepsTheLastChosenNameAndSaveStartsInTheLastSheetsFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    WriteBytes(Path("a.mc"), "1\r\n");
    OpenFrom(Path("a.mc"));
    services.openAnswers.push_back(std::nullopt);
    commands.Open();
    SaveTo(Path("sub/b"));
    SaveTo(Path("c"));
    services.saveAnswers.push_back(std::nullopt); // a cancelled dialog changes no folder
    EXPECT_FALSE(commands.SaveAs());
    // Opening without a dialog moves the save folder too, so the last save dialog starts in sub
    // again.
    commands.OpenFile(Path("sub/b.mc"));
    services.saveAnswers.push_back(std::nullopt);
    EXPECT_FALSE(commands.SaveAs());

    ASSERT_EQ(services.openDialogs.size(), 2u);
    EXPECT_EQ(services.openDialogs[0].fileName, QString());
    EXPECT_EQ(services.openDialogs[1].fileName, Path("a.mc"));
    ASSERT_EQ(services.saveDialogs.size(), 4u);
    EXPECT_EQ(services.saveDialogs[0].fileName, Path("File")); // where a.mc was opened
    EXPECT_EQ(services.saveDialogs[1].fileName, Path("sub/File"));
    EXPECT_EQ(services.saveDialogs[2].fileName, Path("File"));
    EXPECT_EQ(services.saveDialogs[3].fileName, Path("sub/File"));
}

TEST_F(FileCommandsTest, AFileThatCannotBeReadChangesNothing) {
    // The literal is split so that the 1 is not read as another hex digit of the escape \xBF.
    WriteBytes(Path("a.mc"), "\xEF\xBB\xBF"
                             "1\r\n2\r\n");
    OpenFrom(Path("a.mc"));
    window.MemoSalvare().SetLine(5, QStringLiteral("five"));
    const SheetImage before = window.MemoSalvare();

    services.openAnswers.push_back(Path("missing.mc"));
    try {
        commands.Open();
        ADD_FAILURE() << "opened a missing file";
    } catch (const QuenvarError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open \"%1\": No such file or directory")
                                   .arg(Path("missing.mc")));
    }
    EXPECT_EQ(window.Text(Fields::EditRE), QStringLiteral("1"));
    EXPECT_EQ(window.MemoSalvare().lines, before.lines);
    // The encoding is part of what a failed open must keep; if it were reset, the next save would
    // lose the file's mark.
    EXPECT_EQ(window.MemoSalvare().encoding, TextEncoding::Utf8WithMark);
}

TEST_F(FileCommandsTest, RandomBytesOpenAndSave) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += static_cast<char>(random() % 256);
    }
    WriteBytes(Path("noise.mc"), bytes);
    OpenFrom(Path("noise.mc"));
    SaveTo(Path("noise.mc"));
    EXPECT_FALSE(ReadBytes(Path("noise.mc")).isEmpty());
}

// One rule: the sheet is unsaved when the history stands elsewhere than its clean place, or a
// text changed outside any step. Grid rows A to L only mirror their fields.
TEST_F(FileCommandsTest, UnsavedFollowsTheHistory) {
    EXPECT_FALSE(commands.HasUnsavedChanges());
    // Cell 0, 1 mirrors the real part of row A, which is stored through its edit, so a change to
    // the cell alone leaves nothing to save.
    history.Run(QStringLiteral("mirror"), [this] { window.SetGridCell(0, 1, QStringLiteral("5")); });
    EXPECT_FALSE(commands.HasUnsavedChanges());
    // Row 14 has no edit behind its numbers. The cell itself is what gets stored, so the same kind
    // of step now counts as a change.
    history.Run(QStringLiteral("hidden row"),
                [this] { window.SetGridCell(1, 14, QStringLiteral("5")); });
    EXPECT_TRUE(commands.HasUnsavedChanges());
    history.Undo();
    EXPECT_FALSE(commands.HasUnsavedChanges());

    // Set directly on the window and not through the history, so the history has not moved from
    // its clean place and the change must be noticed by the text.
    window.SetText(Fields::Comment(12), QStringLiteral("x"));
    EXPECT_TRUE(commands.HasUnsavedChanges());
    SaveTo(Path("saved"));
    EXPECT_FALSE(commands.HasUnsavedChanges());
}

// Unsaved is where the history stands: an edit undone leaves the sheet saved.
TEST_F(FileCommandsTest, NothingChangedMeansNoQuestion) {
    // Typing and undoing brings the history back to its clean place, so none of the commands below
    // may ask. No save-changes answer is queued for them.
    history.Type(Fields::RealPart(1), QStringLiteral("230"));
    history.Undo();
    EXPECT_TRUE(commands.ConfirmDiscardChanges());
    commands.New();
    services.openAnswers.push_back(std::nullopt);
    commands.Open();
    EXPECT_TRUE(commands.ConfirmDiscardChanges());
    EXPECT_TRUE(services.questions.isEmpty());
}

struct ChangesCase {
    const char* name;
    DesktopServices::SaveChoice choice;
    std::optional<QString> saveAs; // the save dialog's answer, when it is shown
    // Whether New went on to empty the sheet.
    bool goesOn;
    // Whether kept.mc must exist afterwards.
    bool saved;
};

void PrintTo(const ChangesCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsavedChangesTest : public FileCommandsTest,
                           public ::testing::WithParamInterface<ChangesCase> {};

TEST_P(UnsavedChangesTest, NewAsksFirst) {
    const ChangesCase& c = GetParam();
    window.SetText(Fields::RealPart(1), QStringLiteral("230"));
    services.saveChangesAnswers.push_back(c.choice);
    // The save dialog appears for this choice alone, so its answer is queued just here.
    if (c.choice == DesktopServices::SaveChoice::Save) {
        services.saveAnswers.push_back(c.saveAs ? std::optional(Path(*c.saveAs)) : std::nullopt);
    }
    commands.New();

    EXPECT_EQ(services.questions, QStringList{"Save changes to the sheet?"});
    EXPECT_EQ(window.Text(Fields::RealPart(1)), c.goesOn ? QString() : QStringLiteral("230"));
    EXPECT_EQ(QFile::exists(Path("kept.mc")), c.saved);
    if (c.saved) {
        EXPECT_EQ(ReadSheetImage(Path("kept.mc")).Line(11), QStringLiteral("230"));
    }
}

// Choosing Save and then cancelling its dialog has to stop New just as Cancel does, or the unsaved
// sheet would be lost.
INSTANTIATE_TEST_SUITE_P(
    Table, UnsavedChangesTest,
    ::testing::Values(
        ChangesCase{"Save", DesktopServices::SaveChoice::Save, QStringLiteral("kept"), true, true},
        ChangesCase{"SaveCancelled", DesktopServices::SaveChoice::Save, std::nullopt, false, false},
        ChangesCase{"Discard", DesktopServices::SaveChoice::Discard, std::nullopt, true, false},
        ChangesCase{"Cancel", DesktopServices::SaveChoice::Cancel, std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The same changed sheet goes through both ways in. Open stops at the question, before any dialog
// is shown; OpenFile replaces the sheet at once, so the count of questions stays at one and a
// caller has to ask beforehand if the changes matter.
TEST_F(FileCommandsTest, OpenAsksBeforeItsDialogAndOpenFileNever) {
    WriteBytes(Path("a.mc"), "9\r\n");
    window.SetText(Fields::EditZ, QStringLiteral("changed"));
    services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Cancel);
    commands.Open();
    EXPECT_TRUE(services.openDialogs.empty());
    EXPECT_EQ(window.Text(Fields::EditZ), QStringLiteral("changed"));

    commands.OpenFile(Path("a.mc"));
    EXPECT_EQ(window.Text(Fields::EditRE), QStringLiteral("9"));
    EXPECT_EQ(services.questions.size(), 1);
    EXPECT_FALSE(commands.HasUnsavedChanges());
}

} // namespace
