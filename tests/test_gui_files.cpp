// New, Open, Save, Export and Print, with every dialog answered by the script.

#include "app/platform/sessionend.h"
#include "app/platform/windowimage.h"
#include "guifixture.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include "persistence/sheetfile.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// New, Open and closing the window ask about unsaved changes, and only then.
struct DiscardCase {
    const char* name;
    bool changed;
    std::optional<DesktopServices::SaveChoice> answer; // none: no question expected
    // True when the user's answer, or the lack of a question, lets New, Open or Close carry on.
    bool goesOn;
};

// Save has no row here: the session-end test below covers it in a table of its own, with a path to
// save to.
const DiscardCase DiscardCases[] = {
    {"unchanged sheet: no question", false, std::nullopt, true},
    {"changed, discard", true, DesktopServices::SaveChoice::Discard, true},
    {"changed, cancel", true, DesktopServices::SaveChoice::Cancel, false},
};

// The answer is scripted before the click because the question is asked and answered inside the
// click itself.
TEST(GuiFiles, NewAsksOnlyAboutUnsavedChanges) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        // The unchanged row types an empty string, which must not count as a change to the sheet.
        gui.Type(Fields::RealPart(1), row.changed ? QStringLiteral("230") : QString());
        if (row.answer) {
            gui.services.saveChangesAnswers.push_back(*row.answer);
        }
        gui.Click(QStringLiteral("SpeedButtonNOU2"));
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
        // The field ends empty if New cleared it or if nothing was typed. In the cancel row both
        // are false, so "230" must still stand there.
        EXPECT_EQ(gui.Shown(Fields::RealPart(1)).isEmpty(), row.goesOn || !row.changed);
    }
}

// A case's sheet: "draft" typed into `field` where it is changed, and the answer it gives to
// the unsaved-changes question.
template <typename Case> void Prepare(Gui& gui, const Case& row, Field field) {
    // A template, so that it serves both DiscardCase and the session-end test's local Case: it
    // needs just their `changed` and `answer` members.
    if (row.changed) {
        gui.Type(field, QStringLiteral("draft"));
    }
    if (row.answer) {
        gui.services.saveChangesAnswers.push_back(*row.answer);
    }
}

TEST(GuiFiles, OpenAsksOnlyAboutUnsavedChanges) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        Prepare(gui, row, Fields::EditZ);
        if (row.goesOn) {
            // An empty optional stands for a file dialog the user cancels. It is scripted just for
            // the rows that get past the question.
            gui.services.openAnswers.push_back(std::nullopt); // then cancels the dialog
        }
        gui.Action("Deschide")->trigger();
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
        // In the rows that go on, the scripted answer must have been used up, which proves that
        // the file dialog was reached.
        EXPECT_TRUE(gui.services.openAnswers.empty());
    }
}

TEST(GuiFiles, CloseAsksOnlyAboutUnsavedChanges) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        Prepare(gui, row, Fields::Comment(1));
        // close() returns whether the window accepted the closing, so the cancel row expects false
        // and a window still visible.
        EXPECT_EQ(gui.window->close(), row.goesOn);
        EXPECT_EQ(gui.window->isVisible(), !row.goesOn);
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
    }
}

// File > Quit and Ctrl+Q close the window as its close button does, asking the same question.
TEST(GuiFiles, QuitAsksAboutUnsavedChangesAsCloseDoes) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        Prepare(gui, row, Fields::Comment(1));
        // The key goes to the comment field, not to the window, so the shortcut has to work while
        // the user is typing there.
        QTest::keyClick(gui.Edit(Fields::Comment(1)), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(gui.window->isVisible(), !row.goesOn);
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
    }
    // The rows above went through the key. The menu action is tried once, on an untouched sheet
    // that needs no question and so no scripted answer.
    Gui gui;
    gui.Action("Quit")->trigger();
    EXPECT_FALSE(gui.window->isVisible());
}

// The session manager of a desktop whose session is ending, as the window meets it.
struct ScriptedSessionEnd : SessionEnd {
    // The tests here leave this true, so the window may put its question. The two flags below
    // record what the window told the session.
    bool mayAsk = true;
    bool doneAsking = false;
    bool cancelled = false;
    bool MayAsk() override { return mayAsk; }
    void DoneAsking() override { doneAsking = true; }
    void Cancel() override { cancelled = true; }
};

// The session's end asks as Close does; the Close that follows asks no second time, unless
// the sheet changed since.
TEST(GuiFiles, SessionEndAsksAsCloseDoesAndIsCancelledWithTheUser) {
    // The rows of DiscardCases and one for Save, which also has to leave a file behind.
    struct Case {
        const char* name;
        bool changed;
        std::optional<DesktopServices::SaveChoice> answer; // none: no question expected
        bool ends;
    };
    const Case cases[] = {
        {"unchanged sheet: no question", false, std::nullopt, true},
        {"changed, save", true, DesktopServices::SaveChoice::Save, true},
        {"changed, discard", true, DesktopServices::SaveChoice::Discard, true},
        {"changed, cancel", true, DesktopServices::SaveChoice::Cancel, false},
    };
    // One folder serves all the rows. Each row's file takes the row's name, so a file saved by one
    // row cannot satisfy the check of another.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        Prepare(gui, row, Fields::Comment(1));
        const QString path = folder.filePath(QString::fromLatin1(row.name));
        // Scripted in every row, though just the Save row should use it. The path has no
        // extension: saving adds ".mc", which the check below looks for.
        gui.services.saveAnswers.push_back(path);
        ScriptedSessionEnd session;
        gui.window->AnswerSessionEnd(session);
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
        EXPECT_EQ(session.cancelled, !row.ends);
        // Expected in every row, with or without a question and even after a cancel: the window
        // must report that it has finished asking.
        EXPECT_TRUE(session.doneAsking);
        EXPECT_TRUE(gui.window->isVisible()); // the session closes it, if it ends
        EXPECT_EQ(QFile::exists(path + QStringLiteral(".mc")),
                  row.answer == DesktopServices::SaveChoice::Save);
        gui.services.unscriptedFails = row.ends; // a second question fails the test
        // Where the session may end, Close goes through on the answer already given. After a
        // cancel it asks again, and that question, left without a scripted answer, must keep the
        // window open.
        EXPECT_EQ(gui.window->close(), row.ends);
        // The cancel row counts 1 question from the session's end and 1 from Close, so 2. The save
        // and discard rows stay at 1, the unchanged row at 0.
        EXPECT_EQ(gui.services.questions.size(), (row.answer ? 1 : 0) + (row.ends ? 0 : 1));
    }
}

TEST(GuiFiles, AChangeAfterTheSessionEndsAnswerIsAskedAboutAgain) {
    Gui gui;
    gui.Type(Fields::Comment(1), QStringLiteral("draft"));
    // Discard settles the sheet as it stands now, and that answer must not cover the text typed
    // later.
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
    ScriptedSessionEnd session;
    gui.window->AnswerSessionEnd(session);
    // Another program cancelled the end: the user goes on working, then closes.
    gui.Type(Fields::Comment(1), QStringLiteral("more"));
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Cancel);
    // A refused close shows that the second answer, Cancel, was the one used. Had the earlier
    // Discard still held, the window would have closed.
    EXPECT_FALSE(gui.window->close());
    EXPECT_EQ(gui.services.questions.size(), 2);
}

TEST(GuiFiles, SaveNewOpenRoundTripThroughTheToolbar) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("circuit"));
    Gui gui;
    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*2"));
    gui.services.saveAnswers.push_back(path);
    gui.Click(QStringLiteral("SpeedButtonSalvare"));
    // Stops the test here if nothing was saved, since the Open below needs the file.
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".mc")));

    gui.Click(QStringLiteral("SpeedButtonNOU2"));
    EXPECT_EQ(gui.Shown(Fields::Relationship(2)), QString());
    EXPECT_TRUE(gui.services.questions.isEmpty()); // saved just before

    // Open is given the full name, extension included, where Save was given the bare one.
    gui.services.openAnswers.push_back(path + QStringLiteral(".mc"));
    gui.Click(QStringLiteral("SpeedButtonDeschide"));
    // New emptied the sheet in between, so these values can come only from the file.
    EXPECT_EQ(gui.Shown(Fields::RealPart(1)), QStringLiteral("230"));
    EXPECT_EQ(gui.Shown(Fields::Relationship(2)), QStringLiteral("A*2"));
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

// A field is one line of the file: a pasted line break becomes a blank in the field, so that
// the saved file keeps every later field on its line and RUN reads it again.
TEST(GuiFiles, APastedLineBreakBecomesABlankAndTheSavedSheetRunsAgain) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Gui gui;
    SetUpRunSheet(gui);
    // Each kind of line break gives one blank: "\r\n" counts as a single break, and a break at the
    // end leaves a blank at the end.
    const struct {
        Field field;
        const char* pasted;
        const char* shown;
    } rows[] = {
        {Fields::Comment(1), "first line\nsecond line", "first line second line"},
        {Fields::Comment(3), "one\r\ntwo\rthree\n", "one two three "},
        {Fields::EditRE, "12\n34", "12 34"},
    };
    for (const auto& row : rows) {
        QLineEdit* edit = gui.Edit(row.field);
        edit->setFocus();
        // With everything selected the paste replaces the field's old text, so the expected text
        // is just what was pasted.
        edit->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(row.pasted));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(gui.Shown(row.field), QString::fromLatin1(row.shown)) << row.pasted;
        // The model must hold the same text as the field, because a break kept in either of them
        // could reach the file.
        EXPECT_EQ(gui.model.Text(row.field), QString::fromLatin1(row.shown)) << row.pasted;
    }
    // Pasted into the middle: the cursor stays after what was pasted.
    QLineEdit* comment = gui.Edit(Fields::Comment(2));
    comment->setText(QStringLiteral("ab"));
    // The cursor stands between "a" and "b". Three characters, "x y", go in at position 1, which
    // puts the cursor at 4.
    comment->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
    QTest::keyClick(comment, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(comment->text(), QStringLiteral("ax yb"));
    EXPECT_EQ(comment->cursorPosition(), 4);

    const QString path = folder.filePath(QStringLiteral("pasted.mc"));
    gui.services.saveAnswers.push_back(path);
    gui.Click(QStringLiteral("SpeedButtonSalvare"));
    const SheetImage saved = ReadSheetImage(path);
    // A break that got through to the file would add a line and raise this count.
    EXPECT_EQ(saved.lines.size(), SheetImage::StartLines);
    EXPECT_EQ(saved.Line(13), QStringLiteral("first line second line"));
    EXPECT_EQ(saved.Line(20), QStringLiteral("A*2"));

    // Clears the sheet first, so that the run below works from what the file gave back.
    gui.Click(QStringLiteral("SpeedButtonNOU2"));
    gui.services.openAnswers.push_back(path);
    gui.Click(QStringLiteral("SpeedButtonDeschide"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join('|').toStdString();
    // The result of "A*2" with 230 for A: the relationship and its input both came back on their
    // own lines.
    EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("460.0000"));
}

TEST(GuiFiles, UnreadableFileShowsTheErrorBox) {
    Gui gui;
    // Calls the window directly, with no file dialog to script, on a path whose folder does not
    // exist.
    gui.window->OpenSheet(QStringLiteral("/nonexistent/folder/sheet.mc"));
    // An ASSERT, because the next line reads the first error and must not run on an empty list.
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_FALSE(gui.services.errors[0].isEmpty());
}

TEST(GuiPrint, BothDoorsPrintAndAMissingPrinterShowsTheErrorBox) {
    Gui gui;
    // The toolbar button and the menu action must both reach the printer, hence the count of 2.
    gui.Click(QStringLiteral("SpeedButton1"));
    gui.Action("Tipar")->trigger();
    EXPECT_EQ(gui.services.printed, 2);
    EXPECT_TRUE(gui.services.errors.isEmpty());

    gui.services.printerMissing = true;
    gui.Action("Tipar")->trigger();
    // Compares the whole list, so a second box for the same failed print would fail the test too.
    EXPECT_EQ(gui.services.errors, QStringList{QStringLiteral("No printer is available.")});
}

TEST(GuiPrint, WindowImageRendersOntoAPage) {
    Gui gui;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the data is read, since a QPdfWriter
        // completes its document when it is destroyed.
        QPdfWriter writer(&pdf);
        RenderWindowImage(*gui.window, writer);
    }
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
    // The header alone would be a few bytes. This size shows that page content follows it.
    EXPECT_GT(pdf.data().size(), 1000);
}

TEST(GuiExport, ExportPdfWritesThePrintedImageAndAsksBeforeReplacing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("sheet"));
    const QString written = chosen + QStringLiteral(".pdf");
    // Reads the file afresh at each call. A missing file gives an empty array, so the checks fail
    // plainly.
    const auto contents = [&written] {
        QFile file(written);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    Gui gui;
    gui.services.saveAnswers.push_back(chosen);
    gui.Action("ExportPdf")->trigger();
    EXPECT_TRUE(contents().startsWith("%PDF"));
    EXPECT_TRUE(gui.services.questions.isEmpty());

    QFile old(written);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A marker that no export would write, so the file tells whether it was replaced.
    old.write("old");
    old.close();
    gui.services.saveAnswers.push_back(chosen);
    gui.services.yesNoAnswers.push_back(false);
    gui.Action("ExportPdf")->trigger();
    // The user chose "sheet", but the question names "sheet.pdf": existence is checked after the
    // extension is added.
    EXPECT_EQ(gui.services.questions,
              QStringList{QStringLiteral("sheet.pdf already exists. Replace it?")});
    EXPECT_EQ(contents(), QByteArray("old"));

    gui.services.saveAnswers.push_back(chosen);
    gui.services.yesNoAnswers.push_back(true);
    gui.Action("ExportPdf")->trigger();
    EXPECT_TRUE(contents().startsWith("%PDF"));

    // The folder "missing" is never created, so the export has to fail. No file of that name
    // exists, so no question about replacing is scripted.
    const QString unwritable = folder.filePath(QStringLiteral("missing/sheet.pdf"));
    gui.services.saveAnswers.push_back(unwritable);
    gui.Action("ExportPdf")->trigger();
    ASSERT_EQ(gui.services.errors.size(), 1);
    // The message must name the path in the platform's own notation, hence the conversion before
    // comparing.
    EXPECT_TRUE(gui.services.errors[0].contains(QDir::toNativeSeparators(unwritable)))
        << gui.services.errors[0].toStdString();
}

} // namespace
