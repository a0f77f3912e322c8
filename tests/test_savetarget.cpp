// What Save replaces: the very file of the sheet, by any name a file may have, with its owner,
// group and permissions; and a question first where a save would lose what another name or
// another program put there.

#include "childprocess.h"
#include "filebytes.h"
#include "persistence/filecommands.h"
#include "persistence/nativefile.h"
#include "persistence/recoverysheet.h"
#include "persistence/sheetfile.h"
#include "scripteddesktop.h"
#include "window/sheethistory.h"
#include "window/tfbazaxe.h"

#include <QDir>
#include <QTemporaryDir>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

// The names in a folder, as bytes: QDir reads them as UTF-8 and misses what is not.
int EntryCount(const QByteArray& folder) {
    int count = 0;
    DIR* dir = ::opendir(folder.constData());
    while (const dirent* entry = dir != nullptr ? ::readdir(dir) : nullptr) {
        const QByteArray name(entry->d_name);
        count += name != "." && name != ".." ? 1 : 0;
    }
    if (dir != nullptr) {
        ::closedir(dir);
    }
    return count;
}

struct stat StatOf(const QByteArray& native) {
    struct stat status {};
    EXPECT_EQ(::lstat(native.constData(), &status), 0) << native.toStdString();
    return status;
}

// The bytes at a path of any bytes.
QByteArray BytesAt(const QByteArray& native) {
    const std::optional<QByteArray> bytes = ReadRegularFile(PathFromNative(native), 1 << 20);
    return bytes.value_or(QByteArray("(none)"));
}

void PutBytes(const QByteArray& native, const QByteArray& bytes) {
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << native.toStdString();
    ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
    ::close(fd);
}

const QByteArray SheetBytes = QByteArray("\r\n").repeated(11) + "230\r\n";

class SaveTargetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QByteArray At(const QByteArray& name) const {
        return QFile::encodeName(dir.path()) + '/' + name;
    }

    // Opens the sheet at `native` and changes row A's comment, ready for Save.
    void OpenAndChange(const QByteArray& native) {
        commands.OpenFile(PathFromNative(native));
        window.SetText(Fields::Comment(1), QStringLiteral("changed"));
    }

    QTemporaryDir dir;
    TFBazaXE window{NumberLocale::English()};
    ScriptedServices services;
    SheetHistory history{window};
    FileCommands commands{window, services, history};
};

// Paths hold bytes: what is no UTF-8 survives as its bytes, and messages show it visibly.
TEST(NativePathTest, EveryByteComesBackAndShowsVisibly) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"UTF-8", "/tmp/\xC3\xBC.mc", QStringLiteral("/tmp/\u00FC.mc")},
        {"Latin-1 byte", "/tmp/caf\xE9.mc", QStringLiteral("/tmp/caf\\xE9.mc")},
        {"bytes of no character", "/\xFF\xFE\x80", QStringLiteral("/\\xFF\\xFE\\x80")},
        {"cut sequence", "/a\xE2\x82", QStringLiteral("/a\\xE2\\x82")},
        {"overlong slash", "/\xC0\xAF", QStringLiteral("/\\xC0\\xAF")},
        {"encoded surrogate", "/\xED\xB2\x80", QStringLiteral("/\\xED\\xB2\\x80")},
        {"a character past the BMP, then a stray byte", "/\xF0\x9F\x94\x8C\x80",
         QStringLiteral("/\U0001F50C\\x80")},
        {"trailing blank", "/tmp/trail.mc ", QStringLiteral("/tmp/trail.mc ")},
        {"line break", "/tmp/a\nb.mc", QStringLiteral("/tmp/a\\nb.mc")},
        {"control and turning characters", "/x\x01y\xE2\x80\xAE",
         QStringLiteral("/x\\x01y\\u202E")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathFromNative(c.bytes);
        EXPECT_EQ(NativePath(path), c.bytes);
        EXPECT_EQ(ShownPath(path), c.shown);
    }
}

// Open and Save reach the file by its bytes, whatever they are; the open dialog, which reads
// names as UTF-8, hands over a name with U+FFFD that is the file's too.
TEST_F(SaveTargetTest, ASheetOfAnyNameOpensAndSavesToItself) {
    for (const QByteArray& name : {QByteArray("caf\xE9.mc"), QByteArray("\xFF.mc"),
                                   QByteArray("trail.mc "), QByteArray("two\nlines.mc")}) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QByteArray native = At(name);
        PutBytes(native, SheetBytes);
        // As the dialog gives it: the name read as UTF-8.
        services.openAnswers.push_back(QString::fromUtf8(native));
        commands.Open();
        ASSERT_EQ(window.Text(Fields::RealPart(1)), QStringLiteral("230"));
        EXPECT_EQ(NativePath(commands.CurrentPath()), native);
        window.SetText(Fields::Comment(1), QStringLiteral("saved"));
        ASSERT_TRUE(commands.Save());
        EXPECT_TRUE(BytesAt(native).contains("saved"));
        // Nothing was written under another name.
        EXPECT_EQ(EntryCount(QFile::encodeName(dir.path())), 1);
        ::unlink(native.constData());
    }
}

// A dialog's name that one file of the folder reads as is that file; one that more than one
// file reads as stays as it is: the program does not pick one.
TEST_F(SaveTargetTest, ADialogNameIsResolvedOnlyWhenItNamesOneFile) {
    PutBytes(At("\xE9.mc"), SheetBytes);
    const QString shown = QString::fromUtf8(At("\xE9.mc")); // "\uFFFD.mc" in its folder
    EXPECT_EQ(NativePath(ChosenPath(shown)), At("\xE9.mc"));
    PutBytes(At("\xE8.mc"), SheetBytes);
    EXPECT_EQ(ChosenPath(shown), shown);
    ::unlink(At("\xE9.mc").constData());
    ::unlink(At("\xE8.mc").constData());
}

// A file with other names (hard links) keeps them only without a save: the save asks, and on
// "no" writes nothing. Yes gives this name a file of its own; the other keeps the old bytes.
TEST_F(SaveTargetTest, AHardLinkedFileAsksBeforeItIsReplaced) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        const QByteArray native = At("linked.mc");
        const QByteArray other = At("other-name.mc");
        PutBytes(native, SheetBytes);
        ASSERT_EQ(::link(native.constData(), other.constData()), 0);
        OpenAndChange(native);
        services.questions.clear();
        services.yesNoAnswers.push_back(replace);
        EXPECT_EQ(commands.Save(), replace);
        EXPECT_EQ(services.questions,
                  QStringList{QStringLiteral(
                                  "\"%1\" has other names (hard links), which would keep the old "
                                  "content: saving gives this name a file of its own. Save anyway?")
                                  .arg(dir.filePath(QStringLiteral("linked.mc")))});
        EXPECT_EQ(BytesAt(other), SheetBytes);
        EXPECT_EQ(BytesAt(native).contains("changed"), replace);
        EXPECT_EQ(StatOf(other).st_nlink, replace ? 1u : 2u);
        ::unlink(native.constData());
        ::unlink(other.constData());
    }
}

// The sheet's file, since it was opened, replaced by a link or another file: Save asks before it
// overwrites that. Still the file opened (untouched, touched, written in place) or gone: it
// asks nothing.
TEST_F(SaveTargetTest, AFileReplacedOrChangedSinceOpenAsksBeforeSave) {
    const QByteArray native = At("sheet.mc");
    const QByteArray elsewhere = At("elsewhere.mc");
    const QByteArray theirs = QByteArray("\r\n").repeated(13) + "their work\r\n";
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        bool asks;
        const QByteArray* untouched; // the file that "no" keeps as it is
    } cases[] = {
        {"replaced by a symbolic link",
         [&] {
             PutBytes(elsewhere, theirs);
             ::unlink(native.constData());
             ASSERT_EQ(::symlink("elsewhere.mc", native.constData()), 0);
         },
         true, &elsewhere},
        {"replaced by another file",
         [&] {
             PutBytes(elsewhere, theirs);
             ASSERT_EQ(::rename(elsewhere.constData(), native.constData()), 0);
         },
         true, &native},
        {"written in place", [&] { PutBytes(native, theirs); }, false, nullptr},
        {"untouched", [] {}, false, nullptr},
        {"only touched",
         [&] { ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), nullptr, 0), 0); }, false,
         nullptr},
        {"removed", [&] { ::unlink(native.constData()); }, false, nullptr},
    };
    for (const auto& c : cases) {
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (replace ? ", replace" : ", keep"));
            PutBytes(native, SheetBytes);
            OpenAndChange(native);
            c.meanwhile();
            const QByteArray before = c.untouched ? BytesAt(*c.untouched) : QByteArray();
            services.questions.clear();
            if (c.asks) {
                services.yesNoAnswers.push_back(replace);
            }
            EXPECT_EQ(commands.Save(), !c.asks || replace);
            if (!c.asks) {
                EXPECT_TRUE(services.questions.isEmpty());
                EXPECT_TRUE(BytesAt(native).contains("changed"));
            } else {
                EXPECT_EQ(services.questions,
                          QStringList{QStringLiteral("\"%1\" has been replaced or changed since "
                                                     "the sheet was opened or saved. Replace it "
                                                     "with this sheet?")
                                          .arg(dir.filePath(QStringLiteral("sheet.mc")))});
                EXPECT_EQ(BytesAt(*c.untouched).contains("changed"), replace);
                if (!replace) {
                    EXPECT_EQ(BytesAt(*c.untouched), before);
                }
            }
            // Saved once, the file is the sheet's own again: the next save asks nothing.
            if (!c.asks || replace) {
                services.questions.clear();
                EXPECT_TRUE(commands.Save());
                EXPECT_TRUE(services.questions.isEmpty());
            }
            ::unlink(native.constData());
            ::unlink(elsewhere.constData());
        }
    }
}

// Root saving another user's file leaves it that user's, with its group and permissions.
TEST_F(SaveTargetTest, RootKeepsTheOwnerGroupAndPermissions) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    const QByteArray native = At("theirs.mc");
    PutBytes(native, SheetBytes);
    ASSERT_EQ(::chown(native.constData(), Nobody, Nobody), 0);
    ASSERT_EQ(::chmod(native.constData(), 0640), 0);
    OpenAndChange(native);
    ASSERT_TRUE(commands.Save());
    const struct stat after = StatOf(native);
    EXPECT_TRUE(BytesAt(native).contains("changed"));
    EXPECT_EQ(after.st_uid, Nobody);
    EXPECT_EQ(after.st_gid, Nobody);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
}

// Another user saves in a shared folder: a group it belongs to stays the file's group; an owner
// it may not give (root's file) becomes its own, and the save still succeeds.
TEST_F(SaveTargetTest, AnotherUserKeepsWhatItMayGive) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "runs a child as another user, which needs root";
    }
    constexpr gid_t Shared = 4242; // a group of the child's, not its own
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
        uid_t ownerAfter;
        gid_t groupAfter;
    } cases[] = {
        {"its own file in a group of its", Nobody, Shared, Nobody, Shared},
        {"root's file in a folder open to all", 0, 0, Nobody, Nobody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray native = At("shared.mc");
        PutBytes(native, SheetBytes);
        ASSERT_EQ(::chown(native.constData(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(native.constData(), 0664), 0);
        const ChildResult child = RunInChild([&] {
            const gid_t groups[] = {Shared};
            if (::setgroups(1, groups) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) {
                return 77;
            }
            TFBazaXE model(NumberLocale::English());
            ScriptedServices desktop;
            SheetHistory history(model);
            FileCommands files(model, desktop, history);
            try {
                files.OpenFile(PathFromNative(native));
                model.SetText(Fields::Comment(1), QStringLiteral("changed"));
                return files.Save() ? 0 : 1;
            } catch (const QuenvarError& error) {
                Report(error.Message().toStdString());
                return 2;
            }
        });
        ASSERT_NE(child.status, 77) << "cannot become another user";
        ASSERT_EQ(child.status, 0) << child.report;
        const struct stat after = StatOf(native);
        EXPECT_TRUE(BytesAt(native).contains("changed"));
        EXPECT_EQ(after.st_uid, c.ownerAfter);
        EXPECT_EQ(after.st_gid, c.groupAfter);
        EXPECT_EQ(after.st_mode & 07777, 0664u);
        ::unlink(native.constData());
    }
}

// A pipe where recovery reads (the name file beside a sheet, or a lock) must not stop the
// start: every such file is opened without waiting and only when it is a regular file.
TEST(LeftSheetsTest, APipeInTheRecoveryFolderDoesNotStopTheStart) {
    QTemporaryDir home(InMemoryTempPattern());
    ASSERT_TRUE(home.isValid());
    const QString folder = home.path();
    const QByteArray native = QFile::encodeName(folder);
    PutBytes(native + "/named.mc", SheetBytes);
    ASSERT_EQ(::mkfifo((native + "/named.mc.origin").constData(), 0600), 0);
    PutBytes(native + "/locked.mc", SheetBytes);
    ASSERT_EQ(::mkfifo((native + "/locked.mc.lock").constData(), 0600), 0);
    ASSERT_EQ(::mkfifo((native + "/gone.mc.lock").constData(), 0600), 0);
    // In a child with an alarm: a read that waited for a writer would never come back.
    const ChildResult child = RunInChild([&] {
        ::alarm(20);
        ScriptedServices services;
        services.restoreAnswers.push_back(DesktopServices::RestoreChoice::Discard);
        OfferLeftSheets(folder, services, [](const auto&...) { return true; });
        Report(services.questions.join(QLatin1Char('|')).toStdString());
        return 0;
    });
    EXPECT_EQ(child.signal, 0) << "the start waited on a pipe";
    EXPECT_EQ(child.status, 0);
    // The sheet with no readable name is offered as unnamed; the one whose lock is a pipe is
    // not judged left.
    EXPECT_NE(child.report.find("Restore the unsaved changes to an unnamed sheet from"),
              std::string::npos)
        << child.report;
    EXPECT_EQ(child.report.find('|'), std::string::npos) << child.report;
}

} // namespace
