/*
 * Checks how the sheet's texts travel between the window's fields, a list of numbered lines in
 * memory, and the bytes of a file. The first tests copy fields to lines and back, the next decode
 * and encode bytes without touching a disk, and the later ones write and read files in a temporary
 * folder that belongs to one test. Saves under a size limit, on a full disk or as another user run
 * in a forked child, because such changes last as long as the process that makes them. A child
 * hands back its exit status and a text, which the parent compares before it looks at the target
 * file again.
 */
#include "childprocess.h"
#include "filebytes.h"
#include "persistence/sheetfile.h"
#include "sheet/errors.h"
#include "window/tfbazaxe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Where a stored field lives in the window.
struct Place {
    // Empty when the text has no edit field of its own; only then do the two grid numbers below
    // count.
    std::optional<Field> field;
    int gridColumn = 0;
    int gridRow = 0;
};

// The line table, written out independently of the code under test.
std::vector<std::pair<int, Place>> LineTable() {
    std::vector<std::pair<int, Place>> table{
        {0, {Fields::EditRE}}, {1, {Fields::EditIM}}, {2, {Fields::EditZ}}};
    for (int k = 1; k <= 12; ++k) {
        table.push_back({10 * k, {Fields::Relationship(k)}});
        table.push_back({10 * k + 1, {Fields::RealPart(k)}});
        table.push_back({10 * k + 2, {Fields::ImaginaryPart(k)}});
        table.push_back({10 * k + 3, {Fields::Comment(k)}});
    }
    // Rows 13 to 15 keep their two parts only in the grid, in columns 0 and 1, and have no
    // comment, so the last line in use is 10 * 15 + 2 = 152.
    for (int k = 13; k <= 15; ++k) {
        table.push_back({10 * k, {Fields::Relationship(k)}});
        table.push_back({10 * k + 1, {std::nullopt, 0, k}});
        table.push_back({10 * k + 2, {std::nullopt, 1, k}});
    }
    return table;
}

// Writes to the same spot that Get reads, so the tests can walk through LineTable without caring
// which entries are edits and which are grid cells.
void Put(TFBazaXE& window, const Place& place, const QString& text) {
    if (place.field) {
        window.SetText(*place.field, text);
    } else {
        window.SetGridCell(place.gridColumn, place.gridRow, text);
    }
}

QString Get(const TFBazaXE& window, const Place& place) {
    return place.field ? window.Text(*place.field)
                       : window.GridCell(place.gridColumn, place.gridRow);
}

// A different text for every line, so that a line copied to the wrong place shows.
QString TextOfLine(int line) {
    return QStringLiteral("t%1 A*2").arg(line);
}

class SheetCopyTest : public ::testing::Test {
protected:
    TFBazaXE window{NumberLocale::English()};
};

TEST_F(SheetCopyTest, LineTableHas60FieldsUpToLine152) {
    const auto table = LineTable();
    // 3 working fields, 12 rows of 4 and 3 rows of 3 make 60. The other tests loop over this
    // table, so an entry missing here would go unchecked there.
    ASSERT_EQ(table.size(), static_cast<size_t>(StoredFieldCount));
    EXPECT_EQ(table.back().first, 152);
}

TEST_F(SheetCopyTest, FieldsGoToTheirLinesAndOtherLinesStay) {
    // Every line gets a known text first. A copy that blanked or overwrote a line without a field
    // would otherwise look the same as one that left it alone.
    for (int i = 0; i < SheetImage::StartLines; ++i) {
        window.MemoSalvare().SetLine(i, QStringLiteral("kept %1").arg(i));
    }
    for (const auto& [line, place] : LineTable()) {
        Put(window, place, TextOfLine(line));
    }
    FillMemoFromSheet(window);

    // Marks the lines the copy may change, so that the loop below can expect the new text on those
    // and the old one on the rest.
    std::vector<bool> isField(SheetImage::StartLines, false);
    for (const auto& [line, place] : LineTable()) {
        isField[line] = true;
    }
    const SheetImage& memo = window.MemoSalvare();
    ASSERT_EQ(memo.lines.size(), SheetImage::StartLines);
    for (int i = 0; i < SheetImage::StartLines; ++i) {
        EXPECT_EQ(memo.Line(i), isField[i] ? TextOfLine(i) : QStringLiteral("kept %1").arg(i))
            << "line " << i;
    }
}

TEST_F(SheetCopyTest, LinesNameTheirFields) {
    // Ties lines to field names given as plain strings. LineTable calls the same Fields functions
    // as the rest of the program, so a number mixed up inside them could pass there but not here.
    const struct {
        int line;
        const char* field;
    } rows[] = {{0, "EditRE"},      {1, "EditIM"},    {2, "EditZ"},      {10, "EditMAa"},
                {11, "EditREa"},    {12, "EditIMa"},  {13, "EditEXPLa"}, {120, "EditMAl"},
                {123, "EditEXPLl"}, {130, "EditMAm"}, {150, "EditMAo"}};
    for (const auto& row : rows) {
        const auto field = FieldFromName(QString::fromLatin1(row.field));
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(field.has_value()) << row.field;
        window.SetText(*field, QString::fromLatin1(row.field));
    }
    FillMemoFromSheet(window);
    for (const auto& row : rows) {
        EXPECT_EQ(window.MemoSalvare().Line(row.line), QString::fromLatin1(row.field));
    }
}

TEST_F(SheetCopyTest, RowsAToLStoreTheirEditsNotTheGrid) {
    window.SetText(Fields::RealPart(1), QStringLiteral("12"));
    window.SetGridCell(0, 1, QStringLiteral("999"));
    window.SetGridCell(1, 12, QStringLiteral("999"));
    FillMemoFromSheet(window);
    EXPECT_EQ(window.MemoSalvare().Line(11), QStringLiteral("12"));
    EXPECT_EQ(window.MemoSalvare().Line(122), QString());
}

TEST_F(SheetCopyTest, ReadingFillsEveryFieldAndTheGridOfRowsAToL) {
    for (const auto& [line, place] : LineTable()) {
        window.MemoSalvare().SetLine(line, TextOfLine(line));
    }
    FillSheetFromMemo(window);
    for (const auto& [line, place] : LineTable()) {
        EXPECT_EQ(Get(window, place), TextOfLine(line)) << "line " << line;
    }
    // The parts of rows 1 to 12 appear twice in the window, in an edit and in the grid, and a read
    // has to bring both to the same text.
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(window.GridCell(0, k), window.Text(Fields::RealPart(k)));
        EXPECT_EQ(window.GridCell(1, k), window.Text(Fields::ImaginaryPart(k)));
    }
    // This field is not in the line table, so reading must leave its text alone. The grid row
    // checked next lies below row 15, the last stored one, and must stay empty.
    EXPECT_EQ(window.Text(Fields::Inert(0)), QStringLiteral("O*1.79"));
    EXPECT_EQ(window.GridCell(0, 16), QString());
}

TEST_F(SheetCopyTest, ThreeLineImageEmptiesEverythingBeyondIt) {
    for (const auto& [line, place] : LineTable()) {
        Put(window, place, TextOfLine(line));
    }
    // Put reaches only the edits of rows 1 to 12, so their grid cells need a text of their own
    // here. Without it they would be empty before the read and the checks below would prove
    // nothing.
    for (int k = 1; k <= 15; ++k) {
        window.SetGridCell(0, k, QStringLiteral("g"));
        window.SetGridCell(1, k, QStringLiteral("g"));
    }
    window.MemoSalvare() = DecodeSheetImage("1\r\n2\r\nfree\r\n");
    FillSheetFromMemo(window);

    EXPECT_EQ(window.Text(Fields::EditRE), QStringLiteral("1"));
    EXPECT_EQ(window.Text(Fields::EditIM), QStringLiteral("2"));
    EXPECT_EQ(window.Text(Fields::EditZ), QStringLiteral("free"));
    for (const auto& [line, place] : LineTable()) {
        if (line > 2) {
            EXPECT_EQ(Get(window, place), QString()) << "line " << line;
        }
    }
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(window.GridCell(0, k), QString());
        EXPECT_EQ(window.GridCell(1, k), QString());
    }
    // The copy into a short image adds no lines.
    FillMemoFromSheet(window);
    EXPECT_EQ(window.MemoSalvare().lines.size(), 3);
}

TEST(SheetImageTest, EnsureStartLinesPadsShortImagesOnly) {
    SheetImage image = DecodeSheetImage("a\r\nb");
    EnsureStartLines(image);
    EXPECT_EQ(image.lines.size(), SheetImage::StartLines);
    EXPECT_EQ(image.Line(1), QStringLiteral("b"));
    // The last line now is a start-up line, with its line end.
    EXPECT_TRUE(image.finalLineEnd);

    // One line short of the last field line (152) still pads; with it, nothing is added.
    SheetImage noLine152 = DecodeSheetImage(QByteArray(152, '\n'));
    EnsureStartLines(noLine152);
    EXPECT_EQ(noLine152.lines.size(), SheetImage::StartLines);
    for (const int count : {153, 200, 300}) {
        SheetImage longer = DecodeSheetImage(QByteArray(count, '\n'));
        EnsureStartLines(longer);
        EXPECT_EQ(longer.lines.size(), count);
    }
}

TEST(SheetImageTest, StartUpImageIs214CrLfLines) {
    // A default image has empty lines only, each with its CR LF, which gives 214 * 2 = 428 bytes.
    const QByteArray bytes = EncodeSheetImage(SheetImage());
    QByteArray expected;
    for (int i = 0; i < 214; ++i) {
        expected += "\r\n";
    }
    EXPECT_EQ(bytes.size(), 428);
    EXPECT_EQ(bytes, expected);
}

// One form a file can take and what reading it must yield. The name also becomes part of the
// test's name, where letters and digits are allowed but spaces are not.
struct TextFormCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
    TextEncoding encoding;
    bool finalLineEnd;
    QByteArray written; // what saving the image gives; empty: the bytes read
};

// GoogleTest finds this function through the type of its argument and shows the short name in its
// output instead of a dump of the whole struct.
void PrintTo(const TextFormCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds UTF-16 bytes with their byte order mark. The degree sign, 0x00B0, becomes 00 B0 in
// big-endian order and B0 00 in little-endian. The loop ends at the first zero unit, so the text
// cannot hold a NUL itself.
QByteArray Utf16(const char16_t* text, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const char16_t* p = text; *p; ++p) {
        const char hi = static_cast<char>(*p >> 8);
        const char lo = static_cast<char>(*p & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

class TextFormTest : public ::testing::TestWithParam<TextFormCase> {};

TEST_P(TextFormTest, ReadsAndWritesBack) {
    const TextFormCase& c = GetParam();
    const SheetImage image = DecodeSheetImage(c.bytes);
    EXPECT_EQ(image.lines, c.lines);
    EXPECT_EQ(image.encoding, c.encoding);
    EXPECT_EQ(image.finalLineEnd, c.finalLineEnd);
    // Most forms must come back byte for byte. Those with a bare CR or LF cannot, since saving
    // ends lines with CR LF, and so they state their written form.
    EXPECT_EQ(EncodeSheetImage(image), c.written.isEmpty() ? c.bytes : c.written);
}

using L = QStringList;
// The degree sign is C2 B0 in UTF-8 and B0 in Windows-1252, the micro sign C2 B5 and B5. The same
// text can thus be expected from files in either encoding.
const QString Degree = QStringLiteral("\u00B0");
const QString Micro = QStringLiteral("\u00B5");

// In "Mixed", CR LF is one line end but LF CR is two, so "c\n\rd" gives "c", an empty line and
// "d". Only the first mark is taken off the text; a second stays as the character U+FEFF. A lone
// B0 is not valid UTF-8, which makes a file Windows-1252, and its byte 81, which has no character
// there, is read as U+0081 so that it can be written back.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFormTest,
    ::testing::Values(
        TextFormCase{"CrLf", "230\r\nA*2\r\n", L{"230", "A*2"}, TextEncoding::Utf8, true, {}},
        TextFormCase{"LfOnly", "230\nA*2\n", L{"230", "A*2"}, TextEncoding::Utf8, true,
                     "230\r\nA*2\r\n"},
        TextFormCase{"CrOnly", "230\rA*2\r", L{"230", "A*2"}, TextEncoding::Utf8, true,
                     "230\r\nA*2\r\n"},
        TextFormCase{"Mixed", "a\r\n\nb\rc\n\rd", L{"a", "", "b", "c", "", "d"}, TextEncoding::Utf8,
                     false, "a\r\n\r\nb\r\nc\r\n\r\nd"},
        TextFormCase{"NoFinalLineEnd", "a\r\nb", L{"a", "b"}, TextEncoding::Utf8, false, {}},
        TextFormCase{"Empty", "", L{}, TextEncoding::Utf8, true, {}},
        TextFormCase{"OneEmptyLine", "\r\n", L{""}, TextEncoding::Utf8, true, {}},
        TextFormCase{"Utf8",
                     "5 \xC2\xB5"
                     "F\r\n",
                     L{"5 " + Micro + "F"},
                     TextEncoding::Utf8,
                     true,
                     {}},
        TextFormCase{"Utf8WithMark",
                     "\xEF\xBB\xBF"
                     "a\r\n90\xC2\xB0\r\n",
                     L{"a", "90" + Degree},
                     TextEncoding::Utf8WithMark,
                     true,
                     {}},
        TextFormCase{"Utf8WithMarkOnly", "\xEF\xBB\xBF", L{}, TextEncoding::Utf8WithMark, true, {}},
        TextFormCase{"SecondMarkIsText",
                     "\xEF\xBB\xBF\xEF\xBB\xBF"
                     "a",
                     L{QChar(0xFEFF) + QStringLiteral("a")},
                     TextEncoding::Utf8WithMark,
                     false,
                     {}},
        TextFormCase{"Utf16LE", Utf16(u"a\r\n90\u00B0\nb", false), L{"a", "90" + Degree, "b"},
                     TextEncoding::Utf16LE, false, Utf16(u"a\r\n90\u00B0\r\nb", false)},
        TextFormCase{"Utf16BE",
                     Utf16(u"x\u03A9\r\n\r\n", true),
                     L{"x\u03A9", ""},
                     TextEncoding::Utf16BE,
                     true,
                     {}},
        TextFormCase{"Windows1252",
                     "30\xB0 5\xB5"
                     "F\r\n",
                     L{"30" + Degree + " 5" + Micro + "F"},
                     TextEncoding::Windows1252,
                     true,
                     {}},
        TextFormCase{"Windows1252High",
                     "\x80\x81\x9F\r\n",
                     L{"\u20AC\u0081\u0178"},
                     TextEncoding::Windows1252,
                     true,
                     {}},
        TextFormCase{"Nul",
                     QByteArray("a\0b\r\n", 5),
                     L{QString::fromUtf8("a\0b", 3)},
                     TextEncoding::Utf8,
                     true,
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetImageTest, EveryByteOfWindows1252SurvivesAReadAndASave) {
    QByteArray bytes;
    // CR and LF are left out because they would split the text into lines and might come back as
    // other bytes. The remaining 254 bytes form one line, and those from 80 up do not form valid
    // UTF-8 in this order.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n') {
            bytes += static_cast<char>(b);
        }
    }
    const SheetImage image = DecodeSheetImage(bytes);
    EXPECT_EQ(image.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(EncodeSheetImage(image), bytes);
}

TEST(SheetImageTest, TextWindows1252CannotHoldIsWrittenAsMarkedUtf8) {
    SheetImage image = DecodeSheetImage("30\xB0\r\n");
    // The lone B0 made the image Windows-1252, which has a degree sign but no omega. The save
    // therefore changes the encoding of the whole line: B0 becomes C2 B0 and omega is CE A9.
    image.SetLine(0, QStringLiteral("30\u00B0 \u03A9"));
    const QByteArray bytes = EncodeSheetImage(image);
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF"
                                "30\xC2\xB0 \xCE\xA9\r\n"));
    EXPECT_EQ(DecodeSheetImage(bytes).lines, image.lines);
}

// Whatever the bytes, reading never fails, and what a save writes reads back the same.
TEST(SheetImageTest, RandomBytesDecodeAndSettle) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    const QByteArray marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    for (int round = 0; round < 400; ++round) {
        // The four beginnings take turns, 100 rounds each. Random bytes alone would hardly ever
        // start with a mark, and after a UTF-16 mark an odd length leaves half a unit at the end.
        QByteArray bytes = marks[round % 4];
        const int length = static_cast<int>(random() % 64);
        for (int i = 0; i < length; ++i) {
            bytes += static_cast<char>(random() % 256);
        }
        const SheetImage image = DecodeSheetImage(bytes);
        // Compares the lines of two reads and not the bytes, because a bare CR or LF in the input
        // is saved as CR LF.
        const SheetImage again = DecodeSheetImage(EncodeSheetImage(image));
        EXPECT_EQ(again.lines, image.lines) << bytes.toHex().toStdString();
        EXPECT_EQ(again.finalLineEnd, image.finalLineEnd);
    }
}

class SheetFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Returns the message of a QuenvarError. If nothing is thrown the test fails here and the
    // caller gets an empty string; an exception of another type is not caught and fails the test
    // as well.
    template <typename F> std::string ErrorOf(F&& f) {
        try {
            f();
        } catch (const QuenvarError& e) {
            return e.what();
        }
        ADD_FAILURE() << "no error";
        return {};
    }

    // Deletes itself and its contents when the test ends, which needs write permission on the
    // folders inside.
    QTemporaryDir dir{InMemoryTempPattern()};
};

TEST_F(SheetFileTest, WritesAndReadsAFile) {
    SheetImage image;
    image.SetLine(11, QStringLiteral("230"));
    const QString path = Path("a.mc");
    WriteSheetImage(image, path);
    EXPECT_EQ(ReadBytes(path), EncodeSheetImage(image));
    EXPECT_EQ(ReadSheetImage(path).lines, image.lines);

    // The second save goes to a path that now exists, so it has to replace the file and not just
    // create one.
    image.SetLine(11, QStringLiteral("400"));
    WriteSheetImage(image, path);
    EXPECT_EQ(ReadSheetImage(path).Line(11), QStringLiteral("400"));
}

TEST_F(SheetFileTest, ReadErrorsNameTheFileAndTheReason) {
    const QString missing = Path("missing.mc");
    EXPECT_EQ(ErrorOf([&] { ReadSheetImage(missing); }),
              "Cannot open \"" + missing.toStdString() + "\": No such file or directory");
    // For a folder only the quoted path is required; the wording of the reason is left open.
    const std::string folder = ErrorOf([&] { ReadSheetImage(dir.path()); });
    EXPECT_NE(folder.find("\"" + dir.path().toStdString() + "\""), std::string::npos) << folder;
}

TEST_F(SheetFileTest, APipeIsRefusedWithoutWaitingForAWriter) {
    const QString path = Path("pipe.mc");
    ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0644), 0);
    // In a child with an alarm: a read that waited for a writer would never come back.
    const ChildResult child = RunInChild([&] {
        ::alarm(10);
        Report(ErrorOf([&] { ReadSheetImage(path); }));
        return 0;
    });
    // A read that hung would be ended by SIGALRM and show a signal here. Zero means that the child
    // came to its own end.
    EXPECT_EQ(child.signal, 0) << "the read waited for a writer";
    EXPECT_EQ(child.report,
              "Cannot open \"" + path.toStdString() + "\": It is not a regular file.");
}

TEST_F(SheetFileTest, WriteErrorsNameTheFileAndTheReason) {
    const QString inMissingFolder = Path("no-such-folder/File.mc");
    EXPECT_EQ(ErrorOf([&] { WriteSheetImage(SheetImage(), inMissingFolder); }),
              "Cannot save \"" + inMissingFolder.toStdString() + "\": No such file or directory");
    const std::string folder = ErrorOf([&] { WriteSheetImage(SheetImage(), dir.path()); });
    EXPECT_NE(folder.find("Cannot save \"" + dir.path().toStdString() + "\": "), std::string::npos)
        << folder;
}

// A file of `lines` lines ended by `eol`, the last one (without a line end) filled up to
// `size` bytes in all.
QByteArray BigFile(int lines, const QByteArray& eol, qint64 size) {
    // For 200 lines and CR LF the line ends take 199 * 2 = 398 bytes and the rest is filled with
    // x. The size asked for must be at least that of the line ends.
    QByteArray bytes;
    for (int i = 1; i < lines; ++i) {
        bytes += eol;
    }
    bytes += QByteArray(size - bytes.size(), 'x');
    return bytes;
}

struct OpenLimitCase {
    const char* name;
    // A function, so that a file of many megabytes is built only while its own test runs and is
    // not held in the table from the start.
    std::function<QByteArray()> bytes;
    const char* error; // nullptr: opens
};

void PrintTo(const OpenLimitCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenLimitTest : public SheetFileTest, public ::testing::WithParamInterface<OpenLimitCase> {};

TEST_P(OpenLimitTest, OpensOnlyWhatSavesWithinTheLimits) {
    const QString path = Path("big.mc");
    WriteBytes(path, GetParam().bytes());
    // The path is known only at run time, so the table gives just the reason and the test puts the
    // rest of the message in front.
    if (GetParam().error) {
        EXPECT_EQ(ErrorOf([&] { ReadSheetImage(path); }),
                  "Cannot open \"" + path.toStdString() + "\": " + GetParam().error);
    } else {
        EXPECT_NO_THROW(ReadSheetImage(path));
    }
}

// The limit itself is still allowed. With 200 bare LF ends, 199 bytes are added on saving, so a
// file 100 bytes under the limit ends up 99 over it. The file of 3 lines is padded to 214: its
// line ends grow from 4 bytes to 428, which is 324 too many. The last case would also be too large
// with CR LF, at 18 MiB, yet the number of lines is the reason that must be given.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenLimitTest,
    ::testing::Values(
        OpenLimitCase{"LargerThan16MiB", [] { return QByteArray(17 * 1024 * 1024, '\0'); },
                      "The file is larger than 16 MiB."},
        OpenLimitCase{"Exactly16MiBAsSaved", [] { return BigFile(200, "\r\n", MaxSheetFileSize); },
                      nullptr},
        OpenLimitCase{"LfEndsGrowPast16MiBWhenSaved",
                      [] { return BigFile(200, "\n", MaxSheetFileSize - 100); },
                      "With CR LF line ends, as it is saved, it is larger than 16 MiB."},
        OpenLimitCase{"ShortFilePaddedPast16MiBWhenSaved",
                      [] { return BigFile(3, "\r\n", MaxSheetFileSize - 100); },
                      "With CR LF line ends, as it is saved, it is larger than 16 MiB."},
        OpenLimitCase{"MostLines", [] { return BigFile(MaxSheetLines, "\r\n", 2 * MaxSheetLines); },
                      nullptr},
        OpenLimitCase{"TooManyLines", [] { return QByteArray(9 * 1024 * 1024, '\n'); },
                      "The file has more than 100000 lines."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetFileTest, WhatASaveWritesOpensAgain) {
    const QString path = Path("big.mc");
    WriteBytes(path, BigFile(200, "\r\n", MaxSheetFileSize));
    SheetImage image = ReadSheetImage(path);
    WriteSheetImage(image, Path("copy.mc"));
    EXPECT_EQ(ReadSheetImage(Path("copy.mc")).lines, image.lines);

    // One character more could not be opened again: it is not saved, and the file stays.
    image.SetLine(0, QStringLiteral("x"));
    EXPECT_EQ(ErrorOf([&] { WriteSheetImage(image, path); }),
              "Cannot save \"" + path.toStdString() + "\": The sheet is larger than 16 MiB.");
    // The path holds the big file from the start of the test, so its full size shows that the
    // refusal came before anything was cut or written.
    EXPECT_EQ(ReadBytes(path).size(), MaxSheetFileSize);
}

TEST(SheetImageTest, LinesNoFieldUsesKeepTheirBytesWhenTheEncodingChanges) {
    // Line 5 holds 8-bit text; a typed omega makes the save switch to marked UTF-8.
    SheetImage image = DecodeSheetImage("30\xB0\r\n\r\n\r\n\r\n\r\n5\xB5"
                                        "F\r\n");
    image.SetLine(0, QStringLiteral("30\u00B0 \u03A9"));
    EXPECT_EQ(EncodeSheetImage(image), QByteArray("\xEF\xBB\xBF"
                                                  "30\xC2\xB0 \xCE\xA9\r\n\r\n\r\n\r\n\r\n5\xB5"
                                                  "F\r\n"));
}

// --- Saving under real faults -----------------------------------------------------------

const QByteArray OldContent = "old\r\ncontent\r\n";

std::string SaveError(const QString& path, const char* reason) {
    return "Cannot save \"" + path.toStdString() + "\": " + reason;
}

// Saves `image` in a child whose files may not grow past `limit` bytes; returns the error.
// `prepare` runs in the child first; a status it returns other than 0 ends the child with it.
ChildResult SaveUnderFileSizeLimit(const SheetImage& image, const QString& path, rlim_t limit,
                                   const std::function<int()>& prepare = [] { return 0; }) {
    return RunInChild([&] {
        // Runs before the limit is set, so the preparation is not bound by it.
        if (const int status = prepare(); status != 0) {
            return status;
        }
        LimitFileSize(limit);
        try {
            WriteSheetImage(image, path);
        } catch (const QuenvarError& e) {
            // The text goes to the parent along with status 1. Status 0 means saved, and a status
            // from the preparation, such as 77, stays distinct from both.
            Report(e.what());
            return 1;
        }
        return 0;
    });
}

struct FullDiskCase {
    const char* name;
    int lineLength;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) {
    *os << c.name;
}

class FullDiskTest : public SheetFileTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskTest, SaysWhyAndKeepsTheOldFile) {
    const QString path = Path("sheet.mc");
    WriteBytes(path, OldContent);
    SheetImage image;
    image.SetLine(5, QString(GetParam().lineLength, u'x'));

    const ChildResult child = SaveUnderFileSizeLimit(image, path, 64);
    EXPECT_EQ(child.status, 1) << "reported as saved";
    // The system's own reason, EFBIG, must reach the user and not be replaced by a general
    // message.
    EXPECT_EQ(child.report, SaveError(path, std::strerror(EFBIG)));
    EXPECT_EQ(ReadBytes(path), OldContent);
    // No half-written temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("sheet.mc")});
}

// A short image can fit into a write buffer as a whole, so that its failure shows only when the
// buffer is flushed. A longer one can fail while it is still being written.
INSTANTIATE_TEST_SUITE_P(Table, FullDiskTest,
                         ::testing::Values(FullDiskCase{"SmallerThanAWriteBuffer", 0},
                                           FullDiskCase{"LargerThanAWriteBuffer", 40000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetFileTest, AFullFileSystemKeepsTheOldFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    const QString mountPoint = Path("small");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("small")));
    const QString path = mountPoint + QStringLiteral("/sheet.mc");
    const ChildResult child = RunInChild([&] {
        // A mount of this process's own: the test's file systems stay as they are.
        const QByteArray where = mountPoint.toLocal8Bit();
        // The order counts: first a mount namespace of its own, then private propagation for
        // everything below the root, since a shared root would pass the new mount on to the
        // parent's namespace, and only then the small tmpfs.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0) {
            // Means that mounting is not possible here, which the parent turns into a skipped
            // test. The 78 below is a failed preparation and makes the test fail.
            return 77;
        }
        {
            // The block closes both files before the save begins. They are unbuffered so that a
            // full disk shows in the write itself and not later.
            QFile old(path);
            QFile filler(mountPoint + QStringLiteral("/filler"));
            if (!old.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
                old.write(OldContent) != OldContent.size() ||
                !filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                return 78;
            }
            // Writes until nothing more fits. The 64 KiB hold at most 16 full blocks of this size,
            // so the loop ends soon.
            while (filler.write(QByteArray(4096, 'f')) > 0) {
            }
        }
        SheetImage image;
        image.SetLine(5, QString(20000, u'x'));
        try {
            WriteSheetImage(image, path);
        } catch (const QuenvarError& e) {
            Report(e.what());
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Looked at inside the child, because the parent does not see this mount. The mark follows
        // the error in the report, and the parent compares both as one string.
        Report(file.readAll() == OldContent ? "|old kept" : "|old lost");
        return 0;
    });
    if (child.status == 77) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.report, SaveError(path, std::strerror(ENOSPC)) + "|old kept");
}

struct OddTargetCase {
    const char* name;
    // True makes a named pipe at the target, false a folder.
    bool fifo;
    const char* reason;
};

void PrintTo(const OddTargetCase& c, std::ostream* os) {
    *os << c.name;
}

class OddTargetTest : public SheetFileTest, public ::testing::WithParamInterface<OddTargetCase> {};

TEST_P(OddTargetTest, IsRefusedAndLeftAsItIs) {
    const QString path = Path("target");
    const QByteArray name = path.toLocal8Bit();
    ASSERT_EQ(GetParam().fifo ? ::mkfifo(name.constData(), 0644) : ::mkdir(name.constData(), 0755),
              0);
    // A pipe with no reader would block a writer that opened it: the save must not.
    EXPECT_EQ(ErrorOf([&] { WriteSheetImage(SheetImage(), path); }),
              SaveError(path, GetParam().reason));
    // Asks for the kind of the entry itself. A save that renamed a new file over the pipe would
    // leave a regular file and be found here.
    struct stat after {};
    ASSERT_EQ(::lstat(name.constData(), &after), 0);
    EXPECT_TRUE(GetParam().fifo ? S_ISFIFO(after.st_mode) : S_ISDIR(after.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Table, OddTargetTest,
                         ::testing::Values(OddTargetCase{"Fifo", true, "It is not a regular file."},
                                           OddTargetCase{"Folder", false,
                                                         "It is a folder, not a file."}),
                         [](const auto& info) { return std::string(info.param.name); });

// A line break in a text would shift every later line of the file: such a text is refused,
// naming its place, and nothing is written.
TEST_F(SheetFileTest, ATextWithALineBreakIsRefusedNamingItsField) {
    const struct {
        int line;
        const char* text;
        const char* place;
    } rows[] = {
        {13, "first\nsecond", "Row A, comment"},  {11, "12\r\n34", "Row A, real part"},
        {0, "1\r", "Working value a"},             {2, "\nfree", "Toolbar line"},
        {130, "A*\n2", "Row M, relationship"},     {131, "1\n", "Row M, real part"},
        {152, "1\n", "Row O, imaginary part"},     {5, "not a field\n", "Line 6"},
    };
    const QString path = Path("sheet.mc");
    for (const auto& row : rows) {
        // A fresh image for each row, so that the bad text of an earlier one cannot be what is
        // reported.
        SheetImage image;
        image.SetLine(row.line, QString::fromLatin1(row.text));
        EXPECT_EQ(ErrorOf([&] { WriteSheetImage(image, path); }),
                  SaveError(path, (std::string(row.place) +
                                   " holds a line break, which a sheet file cannot store.")
                                      .c_str()));
        EXPECT_FALSE(QFile::exists(path));
    }
    // Where the file is 8-bit or UTF-8, a lone surrogate has no bytes that read back as it.
    SheetImage image;
    image.SetLine(23, QStringLiteral("x") + QChar(0xD800));
    EXPECT_EQ(ErrorOf([&] { WriteSheetImage(image, path); }),
              SaveError(path, "Row B, comment holds a character that a sheet file cannot store."));
    // UTF-16 writes each unit as it is, so here the same half pair can be stored and read back.
    image.encoding = TextEncoding::Utf16LE;
    WriteSheetImage(image, path);
    EXPECT_EQ(ReadSheetImage(path).Line(23), image.Line(23));
}

TEST_F(SheetFileTest, ASymbolicLinkStaysALinkToTheNewContent) {
    WriteBytes(Path("real.mc"), OldContent);
    ASSERT_TRUE(QFile::link(Path("real.mc"), Path("link.mc")));
    SheetImage image;
    image.SetLine(0, QStringLiteral("new"));
    WriteSheetImage(image, Path("link.mc"));
    // A new file renamed over the link's own path would have made it a regular file and left the
    // old content in real.mc.
    EXPECT_TRUE(QFileInfo(Path("link.mc")).isSymLink());
    EXPECT_EQ(ReadBytes(Path("real.mc")), EncodeSheetImage(image));
}

// A file in a folder the user may not write: no temporary file can be made beside it, and a
// write in place could leave it cut short. Each way a save can be cut (a size limit, a kill)
// finds the file as it was.
class ReadOnlyFolderTest : public SheetFileTest {
protected:
    // Serves as both user and group id for the saves when the tests run as root.
    static constexpr uid_t Nobody = 65534;

    void SetUp() override {
        SheetFileTest::SetUp();
        folder = Path("locked");
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        path = folder + QStringLiteral("/sheet.mc");
        // Large enough that a write in place would take a while and cross a size limit.
        for (int i = 0; old.size() < 42656; ++i) {
            old += QByteArray::number(i) + " old line\r\n";
        }
        WriteBytes(path, old);
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0640), 0);
        // Root may write any folder: the saves run as an ordinary user.
        if (root) {
            // The outer temporary folder is open to its owner only, so it has to change hands too,
            // or the ordinary user could not even reach the file.
            for (const QString& p : {dir.path(), folder, path}) {
                ASSERT_EQ(::chown(p.toLocal8Bit().constData(), Nobody, Nobody), 0);
            }
        }
        // Comes last: once the folder is read-only, an ordinary user can no longer create the file
        // in it.
        ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0555), 0);
        image.SetLine(0, QStringLiteral("new"));
        // One long line of 1 MiB, so that a save has enough to write for a kill to fall into the
        // middle of it.
        image.SetLine(5, QString(1024 * 1024, u'x'));
    }
    // Gives the write permission back. Without it an ordinary user could not delete the file, and
    // the temporary folder would stay behind.
    void TearDown() override { ::chmod(folder.toLocal8Bit().constData(), 0755); }

    // Run in a child before the save: becomes the ordinary user.
    std::function<int()> AsUser() const {
        return [root = root] {
            // The group goes first, because a process that has given up root may no longer change
            // it. Without root there is nothing to give up and the result is 0.
            return root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ? 77 : 0;
        };
    }

    void ExpectUntouched() {
        EXPECT_EQ(ReadBytes(path), old);
        // The owner and group flags stand for the mode 0640 set above. The two User flags say what
        // the running process may do, which is to read and write, as owner or as root.
        EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadUser | QFile::WriteUser |
                                                QFile::ReadGroup);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("sheet.mc")});
    }

    const bool root = ::geteuid() == 0;
    QString folder;
    QString path;
    QByteArray old;
    SheetImage image;
};

TEST_F(ReadOnlyFolderTest, ASaveIsRefusedWithItsReason) {
    // Without a limit, the read-only folder is the only obstacle. With 1024 bytes, a write in
    // place would break off early and lose most of the old file. Both must end in the same
    // refusal.
    for (const rlim_t limit : {RLIM_INFINITY, rlim_t{1024}}) {
        SCOPED_TRACE(limit);
        const ChildResult child = SaveUnderFileSizeLimit(image, path, limit, AsUser());
        ASSERT_NE(child.status, 77);
        EXPECT_EQ(child.status, 1) << "reported as saved";
        EXPECT_EQ(child.report,
                  SaveError(path, "Its folder is read-only, so it cannot be replaced safely."));
        ExpectUntouched();
    }
}

TEST_F(ReadOnlyFolderTest, AKilledSaveLeavesTheFileWhole) {
    for (const int delayMs : {50, 150, 300, 600}) {
        SCOPED_TRACE(delayMs);
        // Output still in a buffer would be copied into the child by the fork and could then
        // appear twice.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (AsUser()() != 0) {
                ::_exit(77);
            }
            // Only the kill ends this loop, so it strikes at an arbitrary point of some save. A
            // refusal is swallowed and the next attempt starts at once.
            for (;;) {
                try {
                    WriteSheetImage(image, path);
                } catch (const QuenvarError&) {
                }
            }
        }
        // Must come before the kill: a failed fork returns -1, and kill with -1 signals every
        // process it may reach.
        ASSERT_GT(pid, 0);
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that could not change its user leaves with 77 and not by a signal, so the test
        // fails instead of passing without a single save.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        ExpectUntouched();
    }
}

} // namespace
