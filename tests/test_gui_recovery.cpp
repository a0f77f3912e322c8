// Recovery sheets, with another window in a process of its own to kill.

#include "app/platform/uitranslations.h"
#include "app/widgets/besidewindow.h"
#include "guifixture.h"
#include "persistence/nativefile.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QSessionManager>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Recovery sheets: a window keeps one while it has unsaved changes; a start offers those of
// windows that no longer run.
QStringList RecoverySheets(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.mc")}, QDir::Files, QDir::Name);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits, with the event loop running, until the folder holds `count` sheets.
bool WaitForSheets(const QString& folder, int count) {
    return QTest::qWaitFor([&] { return RecoverySheets(folder).size() == count; }, 10000);
}

// Another window, in a process of its own, with `text` typed and its recovery sheet written.
// `more` is typed once that sheet is there; `modify` runs in the child before it starts.
struct OtherWindow {
    // With `sheet`, the window has that sheet file open.
    OtherWindow(const QString& folder, const QString& text, const QString& more = {},
                const std::function<void()>& modify = {}, bool waitForSheet = true,
                const QString& sheet = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        if (modify) {
            process.setChildProcessModifier(modify);
        }
        QStringList arguments{folder, text};
        if (!more.isEmpty() || !sheet.isEmpty()) {
            arguments << more;
        }
        if (!sheet.isEmpty()) {
            arguments << sheet;
        }
        process.start(QStringLiteral(QUENVAR_RECOVERY_HELPER), arguments);
        if (!waitForSheet) {
            written = process.waitForStarted();
            return;
        }
        written = process.waitForStarted() &&
                  QTest::qWaitFor(
                      [&] {
                          const QStringList sheets = RecoverySheets(folder);
                          return sheets.size() == 1 &&
                                 Contents(QDir(folder).filePath(sheets[0])).contains(text.toUtf8());
                      },
                      10000);
    }
    ~OtherWindow() { Kill(); }
    // Waits for a warning line that holds `part`; returns that line's text.
    QString WaitForWarning(const QString& part) {
        QString found;
        // Not found in time: the empty text tells the caller.
        (void)QTest::qWaitFor(
            [&] {
                output += QString::fromLocal8Bit(process.readAllStandardOutput());
                for (const QString& line : output.split(QLatin1Char('\n'))) {
                    if (line.startsWith(QStringLiteral("warning: ")) && line.contains(part)) {
                        found = line.mid(9);
                        return true;
                    }
                }
                return false;
            },
            10000);
        return found;
    }
    void Kill() {
        process.kill(); // SIGKILL: no chance to clean up
        process.waitForFinished();
    }

    QProcess process;
    bool written = false;
    QString output;
};

constexpr uid_t Nobody = 65534;

TEST(GuiRecovery, SheetIsKeptWhileUnsavedAndGoesWhenSavedUndoneOrClosed) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("recovery"));
    Gui gui;
    gui.window->KeepRecoverySheetIn(folder, 20);
    gui.Type(Fields::Comment(1), QStringLiteral("draft"));
    ASSERT_TRUE(WaitForSheets(folder, 1));
    const QByteArray recovered = Contents(QDir(folder).filePath(RecoverySheets(folder)[0]));

    // The sheet holds what Save as writes, byte for byte.
    gui.services.saveAnswers.push_back(home.filePath(QStringLiteral("saved")));
    gui.Click(QStringLiteral("SpeedButtonSalvare"));
    EXPECT_EQ(Contents(home.filePath(QStringLiteral("saved.mc"))), recovered);
    EXPECT_EQ(RecoverySheets(folder), QStringList());

    gui.Type(Fields::Comment(2), QStringLiteral("more"));
    ASSERT_TRUE(WaitForSheets(folder, 1));
    gui.Action("Undo")->trigger(); // back to the saved sheet
    EXPECT_EQ(RecoverySheets(folder), QStringList());

    gui.Type(Fields::Comment(2), QStringLiteral("again"));
    ASSERT_TRUE(WaitForSheets(folder, 1));
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
    EXPECT_TRUE(gui.window->close());
    QTest::qWait(60); // past the write delay: nothing comes back
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The session manager's own request, as the desktop sends it when the session ends. The
// offscreen platform's manager lets no program ask: the changes must wait in the recovery
// sheet, written at once, long before its usual delay, and kept when the session closes the
// window.
TEST(GuiRecovery, SessionEndWithNoOneToAskKeepsTheChangesForTheNextStart) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("recovery"));
    Gui gui;
    gui.window->KeepRecoverySheetIn(folder, 600000);
    gui.Type(Fields::Comment(1), QStringLiteral("draft"));
    auto* manager = qApp->findChild<QSessionManager*>();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->allowsInteraction());

    emit qApp->commitDataRequest(*manager);
    ASSERT_EQ(RecoverySheets(folder).size(), 1);
    EXPECT_TRUE(Contents(QDir(folder).filePath(RecoverySheets(folder)[0])).contains("draft"));
    EXPECT_TRUE(gui.window->close());
    EXPECT_TRUE(gui.services.questions.isEmpty());
    gui.window.reset();
    EXPECT_EQ(RecoverySheets(folder).size(), 1);
}

TEST(GuiRecovery, SheetOfAKilledWindowIsOfferedAtTheNextStart) {
    const struct {
        const char* name;
        DesktopServices::RestoreChoice answer;
    } cases[] = {
        {"restore", DesktopServices::RestoreChoice::Restore},
        {"discard", DesktopServices::RestoreChoice::Discard},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath(QStringLiteral("recovery"));
        OtherWindow other(folder, QStringLiteral("lost work"));
        ASSERT_TRUE(other.written);
        other.Kill();
        const QString left = QDir(folder).filePath(RecoverySheets(folder)[0]);
        const QString date =
            QLocale().toString(QFileInfo(left).lastModified(), QLocale::ShortFormat);

        Gui gui;
        gui.window->KeepRecoverySheetIn(folder, 20);
        gui.services.restoreAnswers.push_back(row.answer);
        gui.window->OfferRecoveredSheets(folder);
        EXPECT_EQ(gui.services.questions,
                  QStringList{QStringLiteral("Restore the unsaved changes to an unnamed sheet "
                                             "from %1?")
                                  .arg(date)});
        EXPECT_FALSE(QFile::exists(left));
        gui.services.questions.clear();
        gui.window->OfferRecoveredSheets(folder); // nothing is offered twice
        EXPECT_TRUE(gui.services.questions.isEmpty());

        if (row.answer == DesktopServices::RestoreChoice::Discard) {
            EXPECT_EQ(gui.Shown(Fields::Comment(1)), QString());
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
            continue;
        }
        EXPECT_EQ(gui.Shown(Fields::Comment(1)), QStringLiteral("lost work"));
        // The window keeps it in a sheet of its own, and counts it as unsaved.
        const QStringList own = RecoverySheets(folder);
        ASSERT_EQ(own.size(), 1);
        EXPECT_TRUE(Contents(QDir(folder).filePath(own[0])).contains("lost work"));
        gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Cancel);
        EXPECT_FALSE(gui.window->close());
        EXPECT_EQ(gui.services.questions,
                  QStringList{QStringLiteral("Save changes to the sheet?")});
    }
}

// The changes of a sheet with a file come back as unsaved changes to that file: the question
// names it by its full path with the date in the user's language and format, the title shows it,
// and Save writes them there.
TEST(GuiRecovery, ChangesToANamedSheetAreOfferedByItsNameAndSaveGoesThere) {
    const struct {
        const char* name;
        QStringList uiLanguages;
        QLocale locale;
        QString question;
    } cases[] = {
        {"English",
         {QStringLiteral("en-US")},
         QLocale(QLocale::English, QLocale::UnitedStates),
         QStringLiteral("Restore the unsaved changes to \"%1\" from %2?")},
        {"German",
         {QStringLiteral("de-DE")},
         QLocale(QLocale::German, QLocale::Germany),
         QStringLiteral("Die ungespeicherten \u00C4nderungen an \u201E%1\u201C vom %2 "
                        "wiederherstellen?")},
    };
    const QLocale previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath(QStringLiteral("recovery"));
        const QString sheet = home.filePath(QStringLiteral("power.mc"));
        QFile empty(sheet);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        OtherWindow other(folder, QStringLiteral("lost work"), {}, {}, true, sheet);
        ASSERT_TRUE(other.written);
        other.Kill();
        const QString left = QDir(folder).filePath(RecoverySheets(folder)[0]);
        const QDateTime written = QFileInfo(left).lastModified();

        UiTranslations translations;
        translations.Install(c.uiLanguages);
        QLocale::setDefault(c.locale);
        const auto restoreLocale = qScopeGuard([&previous] { QLocale::setDefault(previous); });
        Gui gui;
        gui.services.restoreAnswers.push_back(DesktopServices::RestoreChoice::Restore);
        gui.window->OfferRecoveredSheets(folder);
        const QString date = c.locale.toString(written, QLocale::ShortFormat);
        EXPECT_FALSE(date.contains(written.toString(QStringLiteral("yyyy-MM-dd"))));
        EXPECT_EQ(gui.services.questions, QStringList{c.question.arg(sheet, date)});
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(gui.window->windowHandle()->title(), QStringLiteral("power.mc* \u2013 Quenvar"));
        QTest::keySequence(gui.window.get(), QKeySequence::Save);
        EXPECT_TRUE(gui.services.saveDialogs.empty());
        EXPECT_TRUE(Contents(sheet).contains("lost work"));
        EXPECT_FALSE(gui.window->isWindowModified());
    }
}

// `quenvar mine.mc` with the changes to other.mc left behind: they never take the place of
// mine.mc. With a window beside to open them in, the question names both; without one they
// wait. The changes to mine.mc itself are mine.mc's, offered for its window as ever.
TEST(GuiRecovery, ChangesToAnotherSheetNeverTakeThePlaceOfTheSheetOpened) {
    const struct {
        const char* name;
        bool beside;    // the window can open a sheet beside it
        bool sameSheet; // the changes are to the sheet the window holds
    } cases[] = {
        {"opened beside", true, false},
        {"waiting without a window beside", false, false},
        {"the opened sheet's own changes", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath(QStringLiteral("recovery"));
        const QString mine = home.filePath(QStringLiteral("mine.mc"));
        const QString other = c.sameSheet ? mine : home.filePath(QStringLiteral("other.mc"));
        for (const QString& path : {mine, other}) {
            QFile empty(path);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        OtherWindow left(folder, QStringLiteral("lost work"), {}, {}, true, other);
        ASSERT_TRUE(left.written);
        left.Kill();
        const QString leftPath = QDir(folder).filePath(RecoverySheets(folder)[0]);
        const QString date =
            QLocale().toString(QFileInfo(leftPath).lastModified(), QLocale::ShortFormat);

        Gui gui;
        gui.window->OpenSheet(mine);
        std::vector<LeftSheet> openedBeside;
        const std::function<bool(const LeftSheet&)> beside =
            [&openedBeside](const LeftSheet& sheet) {
                openedBeside.push_back(sheet);
                return true;
            };
        gui.services.restoreAnswers.push_back(DesktopServices::RestoreChoice::Restore);
        gui.window->OfferRecoveredSheets(
            folder, c.beside ? beside : std::function<bool(const LeftSheet&)>());

        if (c.sameSheet) {
            EXPECT_EQ(gui.services.questions,
                      QStringList{QStringLiteral("Restore the unsaved changes to \"%1\" from %2?")
                                      .arg(mine, date)});
            EXPECT_TRUE(openedBeside.empty());
            EXPECT_EQ(gui.Shown(Fields::Comment(1)), QStringLiteral("lost work"));
            EXPECT_FALSE(QFile::exists(leftPath));
            continue;
        }
        if (c.beside) {
            EXPECT_EQ(gui.services.questions,
                      QStringList{QStringLiteral("Restore the unsaved changes to \"%1\" from %2 "
                                                 "in a new window? \"%3\", which you opened, "
                                                 "stays in this window as it is.")
                                      .arg(other, date, mine)});
            ASSERT_EQ(openedBeside.size(), 1u);
            EXPECT_EQ(openedBeside[0].origin, other);
            EXPECT_EQ(openedBeside[0].path, leftPath);
            EXPECT_FALSE(QFile::exists(leftPath));
        } else {
            EXPECT_TRUE(gui.services.questions.isEmpty());
            EXPECT_TRUE(QFile::exists(leftPath)); // for the next start
        }
        // The window holds mine.mc as it was opened.
        EXPECT_EQ(gui.window->windowHandle()->title(), QStringLiteral("mine.mc \u2013 Quenvar"));
        EXPECT_FALSE(gui.window->isWindowModified());
        EXPECT_EQ(gui.Shown(Fields::Comment(1)), QString());
    }
}

// The window beside: a window of its own, with the restored sheet unsaved under its name and
// its own recovery sheet, while the first window keeps what it holds.
TEST(GuiRecovery, AWindowBesideTakesTheRestoredSheet) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("recovery"));
    const QString other = home.filePath(QStringLiteral("other.mc"));
    {
        QFile empty(other);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    OtherWindow left(folder, QStringLiteral("lost work"), {}, {}, true, other);
    ASSERT_TRUE(left.written);
    left.Kill();
    const QString leftPath = QDir(folder).filePath(RecoverySheets(folder)[0]);

    Gui gui;
    ASSERT_TRUE(RestoreInWindowBeside({leftPath, other, std::nullopt}, folder, Links,
                                      Preferences::ReadSnapshot()));
    MainWindow* beside = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget);
            window != nullptr && window != gui.window.get() && window->isVisible()) {
            beside = window;
        }
    }
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->windowHandle()->title(), QStringLiteral("other.mc* \u2013 Quenvar"));
    auto* comment = beside->findChild<QLineEdit*>(FieldName(Fields::Comment(1)));
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->text(), QStringLiteral("lost work"));
    // Its own copy is there before the left one goes (the offer removes that one).
    EXPECT_EQ(RecoverySheets(folder).size(), 2);
    EXPECT_EQ(gui.Shown(Fields::Comment(1)), QString());
    delete beside;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(GuiRecovery, SheetOfARunningWindowIsNeitherOfferedNorTouched) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("recovery"));
    OtherWindow other(folder, QStringLiteral("still working"));
    ASSERT_TRUE(other.written);
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    Gui gui;
    gui.window->KeepRecoverySheetIn(folder, 20);
    gui.window->OfferRecoveredSheets(folder);
    EXPECT_TRUE(gui.services.questions.isEmpty());
    gui.Type(Fields::Comment(1), QStringLiteral("mine"));
    ASSERT_TRUE(WaitForSheets(folder, 2));
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
    EXPECT_TRUE(gui.window->close());
    // Only this window's own sheet and lock went.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_EQ(other.process.state(), QProcess::Running);
}

// A folder that takes no copy: the status bar says so at once, with the folder and the reason,
// and stops saying so once a copy can be written again.
TEST(GuiRecovery, AFolderThatTakesNoCopyIsShownInTheStatusBarWhileItLasts) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString blocker = home.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker); // a file where a folder must be made
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString folder = blocker + QStringLiteral("/recovery");
    Gui gui;
    gui.window->KeepRecoverySheetIn(folder, 20);
    auto* warning = gui.Find<QLabel>(QStringLiteral("RecoveryWarning"));
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isVisible()) << "not told at once";
    EXPECT_EQ(warning->text(),
              QStringLiteral("Unsaved changes are not protected against a crash. The folder "
                             "\"%1\" cannot be created: Not a directory")
                  .arg(folder));
    gui.Type(Fields::Comment(1), QStringLiteral("draft"));
    QTest::qWait(100);
    EXPECT_TRUE(warning->isVisible());
    // A passing message does not cover it.
    gui.window->statusBar()->showMessage(QStringLiteral("passing"));
    EXPECT_TRUE(warning->isVisible());

    ASSERT_TRUE(QFile::remove(blocker));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("blocker")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !warning->isVisible(); }, 10000));
    EXPECT_TRUE(WaitForSheets(folder, 1));
    gui.services.saveChangesAnswers.push_back(DesktopServices::SaveChoice::Discard);
    EXPECT_TRUE(gui.window->close());
}

// As an ordinary user, a recovery folder that cannot be written, or made inside a read-only
// home, is told at once.
TEST(GuiRecovery, AReadOnlyFolderIsToldAtOnce) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "runs the other window as another user";
    }
    // That user must reach the program, which a build under root's home does not let it.
    const pid_t probe = ::fork();
    if (probe == 0) {
        const bool runs = ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 &&
                          ::access(QUENVAR_RECOVERY_HELPER, X_OK) == 0;
        ::_exit(runs ? 0 : 1);
    }
    int probed = 0;
    ASSERT_EQ(::waitpid(probe, &probed, 0), probe);
    if (!WIFEXITED(probed) || WEXITSTATUS(probed) != 0) {
        GTEST_SKIP() << "another user cannot run " << QUENVAR_RECOVERY_HELPER;
    }
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(::chmod(home.path().toLocal8Bit().constData(), 0755), 0);
    const QString readOnly = home.filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("readonly")));
    ASSERT_EQ(::chmod(readOnly.toLocal8Bit().constData(), 0555), 0);
    const struct {
        QString folder;
        QString reason;
    } cases[] = {
        {readOnly, QStringLiteral("Nothing can be written in the folder \"%1\"").arg(readOnly)},
        {readOnly + QStringLiteral("/.local/share/Quenvar/recovery"),
         QStringLiteral("The folder \"%1/.local/share/Quenvar/recovery\" cannot be created: "
                        "Permission denied")
             .arg(readOnly)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        OtherWindow other(
            c.folder, QStringLiteral("work"), {},
            [] { (void)(::setgid(Nobody) + ::setuid(Nobody)); }, false);
        ASSERT_TRUE(other.written);
        const QString shown = other.WaitForWarning(c.reason);
        EXPECT_TRUE(
            shown.startsWith(QStringLiteral("Unsaved changes are not protected against a crash. ")))
            << shown.toStdString() << " | " << other.output.toStdString();
        EXPECT_EQ(QDir(readOnly).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

// The disk fills after the first copy: the user is told, and the copy that no longer holds
// the last changes is not offered later as if it did.
TEST(GuiRecovery, ACopyThatCannotBeBroughtUpToDateIsNeverOfferedAsCurrent) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("recovery"));
    // Room for the first copy (214 lines and a word), not for the text typed after it.
    OtherWindow other(folder, QStringLiteral("first"), QString(5000, QLatin1Char('m')), [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(other.written);
    const QString shown = other.WaitForWarning(QStringLiteral("File too large"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Unsaved changes are not protected against a "
                                                "crash. Cannot save \"%1/")
                                     .arg(folder)))
        << other.output.toStdString();
    other.Kill();

    Gui gui;
    gui.window->OfferRecoveredSheets(folder);
    EXPECT_TRUE(gui.services.questions.isEmpty()) << gui.services.questions.join('|').toStdString();
    EXPECT_EQ(RecoverySheets(folder), QStringList());
}

// The sheet file of a window that was killed, named exactly as it was opened: a blank or a line
// break at the end of its name, or bytes that are no UTF-8, are part of the name. The question
// shows the whole path, and Save writes to that file, never to a neighbour whose name is the
// same but for those characters. (The name was read back trimmed, and only the name was shown.)
TEST(GuiRecovery, ChangesGoBackToExactlyTheFileTheyCameFrom) {
    const struct {
        const char* name;
        QByteArray file;
        QByteArray neighbour; // a file the trimmed name would be
        QString shown;        // the file's name in the question
    } cases[] = {
        {"a blank at the end", "trail.mc ", "trail.mc", QStringLiteral("trail.mc ")},
        {"a line break at the end", "power.mc\n", "power.mc", QStringLiteral("power.mc\\n")},
        {"bytes that are no UTF-8", "caf\xE9.mc", "caf\xEF\xBF\xBD.mc",
         QStringLiteral("caf\\xE9.mc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath(QStringLiteral("recovery"));
        const QByteArray sheet = QFile::encodeName(home.path()) + '/' + c.file;
        const QByteArray neighbour = QFile::encodeName(home.path()) + '/' + c.neighbour;
        for (const QByteArray& path : {sheet, neighbour}) {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, path.constData(), path.size()), path.size());
            ::close(fd);
        }
        OtherWindow other(folder, QStringLiteral("lost work"), {}, {}, true,
                          QStringLiteral("hex:") + QString::fromLatin1(sheet.toHex()));
        ASSERT_TRUE(other.written);
        other.Kill();
        const QString left = QDir(folder).filePath(RecoverySheets(folder)[0]);
        const QString date =
            QLocale().toString(QFileInfo(left).lastModified(), QLocale::ShortFormat);

        Gui gui;
        gui.services.restoreAnswers.push_back(DesktopServices::RestoreChoice::Restore);
        gui.window->OfferRecoveredSheets(folder);
        EXPECT_EQ(gui.services.questions,
                  QStringList{QStringLiteral("Restore the unsaved changes to \"%1/%2\" from %3?")
                                  .arg(home.path(), c.shown, date)});
        QTest::keySequence(gui.window.get(), QKeySequence::Save);
        EXPECT_TRUE(gui.services.saveDialogs.empty());
        const auto bytesAt = [](const QByteArray& path) {
            return ReadRegularFile(PathFromNative(path), 1 << 20).value_or(QByteArray());
        };
        EXPECT_TRUE(bytesAt(sheet).contains("lost work"));
        EXPECT_EQ(bytesAt(neighbour), neighbour);
        ::unlink(sheet.constData()); // a name the temporary folder may not read to remove it
    }
}

// A restored sheet's file may have changed since the changes were made (another program, or
// another window, saved it): Save asks before it replaces that, and "no" leaves it.
TEST(GuiRecovery, SaveAsksBeforeItReplacesWhatTheFileHoldsNow) {
    const QByteArray theirs = "their work";
    const struct {
        const char* name;
        bool changeFile;   // the file gets other bytes after the kill
        bool olderRelease; // the name file holds the path alone, as an older release wrote it
        bool asks;
    } cases[] = {
        {"the file as it was", false, false, false},
        {"the file changed since", true, false, true},
        {"no record of what the file held", false, true, true},
    };
    for (const auto& c : cases) {
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (replace ? ", replace" : ", keep"));
            QTemporaryDir home;
            ASSERT_TRUE(home.isValid());
            const QString folder = home.filePath(QStringLiteral("recovery"));
            const QString sheet = home.filePath(QStringLiteral("power.mc"));
            QFile empty(sheet);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
            empty.close();
            OtherWindow other(folder, QStringLiteral("lost work"), {}, {}, true, sheet);
            ASSERT_TRUE(other.written);
            other.Kill();
            if (c.changeFile) {
                QFile file(sheet);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(theirs);
            }
            if (c.olderRelease) {
                QFile origin(QDir(folder).filePath(RecoverySheets(folder)[0]) +
                             QStringLiteral(".origin"));
                ASSERT_TRUE(origin.open(QIODevice::WriteOnly | QIODevice::Truncate));
                origin.write(sheet.toUtf8());
            }
            const QByteArray before = Contents(sheet);

            Gui gui;
            gui.services.restoreAnswers.push_back(DesktopServices::RestoreChoice::Restore);
            gui.window->OfferRecoveredSheets(folder);
            gui.services.questions.clear();
            if (c.asks) {
                gui.services.yesNoAnswers.push_back(replace);
            }
            QTest::keySequence(gui.window.get(), QKeySequence::Save);
            if (!c.asks) {
                EXPECT_TRUE(gui.services.questions.isEmpty());
                EXPECT_TRUE(Contents(sheet).contains("lost work"));
                break; // nothing to answer
            }
            EXPECT_EQ(gui.services.questions,
                      QStringList{QStringLiteral("\"%1\" has been replaced or changed since the "
                                                 "sheet was opened or saved. Replace it with this "
                                                 "sheet?")
                                      .arg(sheet)});
            EXPECT_EQ(Contents(sheet).contains("lost work"), replace);
            if (!replace) {
                EXPECT_EQ(Contents(sheet), before);
            }
            EXPECT_EQ(gui.window->isWindowModified(), !replace);
        }
    }
}

} // namespace
