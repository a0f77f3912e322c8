// The desktop window driven as a user drives it: clicks, keys and typing, with every dialog
// answered by a script. Runs on the offscreen platform; no real dialog ever opens.

#include "app/mainwindow.h"
#include "app/webaddresssettings.h"
#include "app/windowimage.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "window/desktopservices.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Answers the dialogs from queues and records what the program asked for. A dialog with no
// answer queued fails the test instead of blocking it.
class ScriptedServices : public DesktopServices {
public:
    QStringList messages;
    QStringList errors;
    QStringList questions;
    QStringList urls;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<SaveChoice> saveChangesAnswers;
    bool printerMissing = false;
    int printed = 0;

    void ShowMessage(const QString& text) override { messages << text; }
    void ShowError(const QString& text) override { errors << text; }
    std::optional<QString> GetOpenFileName(const QString&, const QString&,
                                           const QString&) override {
        return Next(openAnswers, "open dialog");
    }
    std::optional<QString> GetSaveFileName(const QString&, const QString&,
                                           const QString&) override {
        return Next(saveAnswers, "save dialog");
    }
    bool AskYesNo(const QString& question) override {
        questions << question;
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return false;
    }
    SaveChoice AskSaveChanges(const QString& question) override {
        questions << question;
        return Next(saveChangesAnswers, "save-changes question").value_or(SaveChoice::Cancel);
    }
    void OpenUrl(const QString& address) override { urls << address; }
    void PrintWindow() override {
        if (printerMissing) {
            throw QuenvarError(QStringLiteral("No printer is available."));
        }
        ++printed;
    }

private:
    template <class T> static std::optional<T> Next(std::deque<T>& answers, const char* what) {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
    static std::optional<QString> Next(std::deque<std::optional<QString>>& answers,
                                       const char* what) {
        return Next<std::optional<QString>>(answers, what).value_or(std::nullopt);
    }
};

const WebAddresses Links{
    QStringLiteral("https://example.org/help.html"), QStringLiteral("https://example.org/"),
    QStringLiteral("https://doi.org/10.1000/182"),   QStringLiteral("10.1000/182"),
    QStringLiteral("https://example.org/maker"),     QStringLiteral("https://example.org/donate"),
};

// One program: model, scripted desktop and the shown, active window.
struct Gui {
    explicit Gui(const WebAddresses& addresses = Links) : model(NumberLocale::English()) {
        ResetLetterStore();
        model.SetWebAddresses(addresses);
        window = std::make_unique<MainWindow>(model, services);
        window->show();
        window->activateWindow(); // shortcuts need the active window
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <class T> T* Find(const QString& name) const {
        auto* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QLineEdit* Edit(Field field) const { return Find<QLineEdit>(FieldName(field)); }
    QString Shown(Field field) const { return Edit(field)->text(); }
    // Replaces the field's text by typing, as the user does.
    void Type(Field field, const QString& text) const {
        QLineEdit* edit = Edit(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Near the left edge: a radio button takes clicks on its circle and caption only.
    void Click(const QString& name) const {
        QAbstractButton* button = Find<QAbstractButton>(name);
        const QPoint point(std::min(8, button->width() / 2), button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, point);
    }
    QAction* Action(const char* name) const { return Find<QAction>(QString::fromLatin1(name)); }
    QWidget* Panel(const char* name) const { return Find<QWidget>(QString::fromLatin1(name)); }

    ScriptedServices services;
    TFBazaXE model;
    std::unique_ptr<MainWindow> window;
};

// Every way the user can start one command.
struct Door {
    const char* name;
    void (*open)(Gui& gui);
};

void SetUpRunSheet(Gui& gui) {
    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*2"));
}

TEST(GuiRun, EveryDoorGivesTheSameSheet) {
    const Door doors[] = {
        {"RUN button", [](Gui& gui) { gui.Click(QStringLiteral("Button4")); }},
        {"Operation > Run", [](Gui& gui) { gui.Action("MeniuRun")->trigger(); }},
        {"F5", [](Gui& gui) { QTest::keyClick(gui.window.get(), Qt::Key_F5); }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        Gui gui;
        SetUpRunSheet(gui);
        door.open(gui);
        EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("460.0000"));
        EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(2)), QStringLiteral("0.0000"));
        EXPECT_EQ(gui.Shown(Fields::RealPart(1)), QStringLiteral("230"));
        EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(1)), QString());
        EXPECT_EQ(gui.Shown(Fields::EditRE), QString());
        EXPECT_TRUE(gui.services.errors.isEmpty());
    }
}

TEST(GuiRun, BadNumberShowsTheErrorBoxAndKeepsRowsAbove) {
    Gui gui;
    SetUpRunSheet(gui);
    gui.Type(Fields::Relationship(3), QStringLiteral("A"));
    gui.Type(Fields::Relationship(4), QStringLiteral("A+B*2"));
    gui.Click(QStringLiteral("Button4"));

    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].contains(QStringLiteral("B*2")))
        << gui.services.errors[0].toStdString();
    EXPECT_EQ(gui.Shown(Fields::RealPart(2)), QStringLiteral("460.0000"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("230.0000"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(4)), QString());
    // The window goes on working.
    gui.Type(Fields::Relationship(4), QStringLiteral("B"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(4)), QStringLiteral("460.0000"));
    EXPECT_EQ(gui.services.errors.size(), 1);
}

TEST(GuiWorkingValue, ChoicesConvertOnlyWhenTheSelectionChanges) {
    Gui gui;
    auto* polar = gui.Find<QRadioButton>(QStringLiteral("RadioButtonMU"));
    auto* rectangular = gui.Find<QRadioButton>(QStringLiteral("RadioButtonAB"));
    EXPECT_TRUE(rectangular->isChecked());
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));

    gui.Click(QStringLiteral("RadioButtonMU"));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5.0000"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("53.1301"));
    EXPECT_TRUE(polar->isChecked());
    EXPECT_EQ(gui.model.SelectedChoice(), Choice::MU);

    gui.Click(QStringLiteral("RadioButtonMU"));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5.0000"));

    // Conjugate selects "(a, b)" first, and the radio buttons follow the model.
    gui.Click(QStringLiteral("Button3"));
    EXPECT_TRUE(rectangular->isChecked());
    EXPECT_FALSE(polar->isChecked());
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("3.0000"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("-4.0000"));
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

TEST(GuiWorkingValue, LCPanelOpensWithItsChoiceAndClosesAfterItsButton) {
    Gui gui;
    QWidget* panel = gui.Panel("PanelLC");
    EXPECT_FALSE(panel->isVisible());
    gui.Click(QStringLiteral("RadioButtonLC"));
    ASSERT_TRUE(panel->isVisible());
    gui.Type(Fields::EditLC, QStringLiteral("1"));
    gui.Click(QStringLiteral("Button1"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("314.159271240234"));
    EXPECT_FALSE(panel->isVisible());

    // A failure leaves the panel up and shows the error box.
    gui.Click(QStringLiteral("RadioButtonAB"));
    gui.Click(QStringLiteral("RadioButtonLC"));
    gui.Type(Fields::EditLC, QString());
    gui.Click(QStringLiteral("Button2"));
    EXPECT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(panel->isVisible());
}

TEST(GuiTransfer, StoreAndLoadButtonsMoveTexts) {
    Gui gui;
    const TFBazaXE::RowButtons& rowC = TFBazaXE::TransferButtons[2];
    const TFBazaXE::RowButtons& rowA = TFBazaXE::TransferButtons[0];
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));
    gui.Click(QString::fromLatin1(rowC.store));
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("3"));
    EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(3)), QStringLiteral("4"));
    EXPECT_EQ(gui.model.GridCell(0, 3), QStringLiteral("3"));

    gui.Type(Fields::RealPart(1), QStringLiteral("7"));
    gui.Type(Fields::ImaginaryPart(1), QStringLiteral("x"));
    gui.Click(QString::fromLatin1(rowA.load));
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("7"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("x"));
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

TEST(GuiBinding, TypingWritesTheModelAndCommandsWriteTheWidgets) {
    Gui gui;
    gui.Type(Fields::Comment(5), QStringLiteral("feeder"));
    EXPECT_EQ(gui.model.Text(Fields::Comment(5)), QStringLiteral("feeder"));
    gui.model.SetText(Fields::EditZ, QStringLiteral("note"));
    EXPECT_EQ(gui.Shown(Fields::EditZ), QStringLiteral("note"));
}

TEST(GuiHelp, F1OpensTheHelpAddressAndF2ShowsAbout) {
    Gui gui;
    QTest::keyClick(gui.window.get(), Qt::Key_F1);
    EXPECT_EQ(gui.services.urls, QStringList{Links.help});

    QWidget* about = gui.Panel("PanelDespre");
    EXPECT_FALSE(about->isVisible());
    QTest::keyClick(gui.Edit(Fields::RealPart(7)), Qt::Key_F2);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->geometry(), gui.window->centralWidget()->rect());
}

TEST(GuiAbout, LinksOpenTheirPagesAndOnlyCloseHidesThePanel) {
    Gui gui;
    gui.Action("DespreMeniu")->trigger();
    QWidget* about = gui.Panel("PanelDespre");
    ASSERT_TRUE(about->isVisible());

    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(4, 4)); // the background
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(gui.services.urls.isEmpty());

    const struct {
        const char* link;
        QString address;
    } links[] = {
        {"MakerLogo", Links.maker},        {"ProductLogo", Links.product},
        {"ProductAddress", Links.product}, {"PublicationAddress", Links.publication},
        {"Donate", Links.donation},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.link);
        auto* label = gui.Find<QLabel>(QString::fromLatin1(link.link));
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        gui.services.urls.clear();
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(gui.services.urls, QStringList{link.address});
        EXPECT_TRUE(about->isVisible());
    }
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("PublicationAddress"))->text(),
              QStringLiteral("10.1000/182"));
    EXPECT_EQ(gui.Find<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(),
              QStringLiteral("Quenvar program is fully for free.\nAlso, any support is welcome. "));

    gui.Click(QStringLiteral("Button5"));
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(gui.model.PanelVisible(Panel::Despre));
}

TEST(GuiAbout, EmptyAddressesShowNoLinks) {
    Gui gui{WebAddresses{}};
    gui.Action("DespreMeniu")->trigger();
    for (const char* link : {"MakerLogo", "ProductAddress", "PublicationAddress", "Donate"}) {
        EXPECT_FALSE(gui.Find<QLabel>(QString::fromLatin1(link))->isVisible()) << link;
    }
    EXPECT_NE(gui.Find<QLabel>(QStringLiteral("ProductLogo"))->cursor().shape(),
              Qt::PointingHandCursor);
}

// New, Open and closing the window ask about unsaved changes, and only then.
struct DiscardCase {
    const char* name;
    bool changed;
    std::optional<DesktopServices::SaveChoice> answer; // none: no question expected
    bool goesOn;
};

const DiscardCase DiscardCases[] = {
    {"unchanged sheet: no question", false, std::nullopt, true},
    {"changed, discard", true, DesktopServices::SaveChoice::Discard, true},
    {"changed, cancel", true, DesktopServices::SaveChoice::Cancel, false},
};

TEST(GuiFiles, NewAsksOnlyAboutUnsavedChanges) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        gui.Type(Fields::RealPart(1), row.changed ? QStringLiteral("230") : QString());
        if (row.answer) {
            gui.services.saveChangesAnswers.push_back(*row.answer);
        }
        gui.Click(QStringLiteral("SpeedButtonNOU2"));
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
        EXPECT_EQ(gui.Shown(Fields::RealPart(1)).isEmpty(), row.goesOn || !row.changed);
    }
}

TEST(GuiFiles, OpenAsksOnlyAboutUnsavedChanges) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        if (row.changed) {
            gui.Type(Fields::EditZ, QStringLiteral("draft"));
        }
        if (row.answer) {
            gui.services.saveChangesAnswers.push_back(*row.answer);
        }
        if (row.goesOn) {
            gui.services.openAnswers.push_back(std::nullopt); // then cancels the dialog
        }
        gui.Action("Deschide")->trigger();
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
        EXPECT_TRUE(gui.services.openAnswers.empty());
    }
}

TEST(GuiFiles, CloseAsksOnlyAboutUnsavedChanges) {
    for (const DiscardCase& row : DiscardCases) {
        SCOPED_TRACE(row.name);
        Gui gui;
        if (row.changed) {
            gui.Type(Fields::Comment(1), QStringLiteral("draft"));
        }
        if (row.answer) {
            gui.services.saveChangesAnswers.push_back(*row.answer);
        }
        EXPECT_EQ(gui.window->close(), row.goesOn);
        EXPECT_EQ(gui.window->isVisible(), !row.goesOn);
        EXPECT_EQ(gui.services.questions.size(), row.answer ? 1 : 0);
    }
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
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".mc")));

    gui.Click(QStringLiteral("SpeedButtonNOU2"));
    EXPECT_EQ(gui.Shown(Fields::Relationship(2)), QString());
    EXPECT_TRUE(gui.services.questions.isEmpty()); // saved just before

    gui.services.openAnswers.push_back(path + QStringLiteral(".mc"));
    gui.Click(QStringLiteral("SpeedButtonDeschide"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(1)), QStringLiteral("230"));
    EXPECT_EQ(gui.Shown(Fields::Relationship(2)), QStringLiteral("A*2"));
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

TEST(GuiFiles, UnreadableFileShowsTheErrorBox) {
    Gui gui;
    gui.window->OpenSheet(QStringLiteral("/nonexistent/folder/sheet.mc"));
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_FALSE(gui.services.errors[0].isEmpty());
}

TEST(GuiPrint, BothDoorsPrintAndAMissingPrinterShowsTheErrorBox) {
    Gui gui;
    gui.Click(QStringLiteral("SpeedButton1"));
    gui.Action("Tipar")->trigger();
    EXPECT_EQ(gui.services.printed, 2);
    EXPECT_TRUE(gui.services.errors.isEmpty());

    gui.services.printerMissing = true;
    gui.Action("Tipar")->trigger();
    EXPECT_EQ(gui.services.errors, QStringList{QStringLiteral("No printer is available.")});
}

TEST(GuiPrint, WindowImageRendersOntoAPage) {
    Gui gui;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        RenderWindowImage(*gui.window, writer);
    }
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
    EXPECT_GT(pdf.data().size(), 1000);
}

TEST(GuiLayout, EveryShownFieldHasItsWidgetAndHiddenRowsHaveNone) {
    Gui gui;
    for (int i = 0; i < Fields::Count; ++i) {
        const Field field{i};
        const int index = Fields::Index(field);
        const bool hiddenRow = (index >= Fields::Index(Fields::Relationship(13)) &&
                                index <= Fields::Index(Fields::Relationship(15))) ||
                               index >= Fields::Index(Fields::Inert(0));
        auto* edit = gui.window->findChild<QLineEdit*>(FieldName(field));
        EXPECT_EQ(edit != nullptr, !hiddenRow) << FieldName(field).toStdString();
        if (edit != nullptr) {
            EXPECT_EQ(edit->text(), QString()) << FieldName(field).toStdString();
        }
    }
    QStringList buttons = {"SpeedButtonNOU2",
                           "SpeedButtonDeschide",
                           "SpeedButtonSalvare",
                           "SpeedButton1",
                           "Button1",
                           "Button2",
                           "Button3",
                           "Button4",
                           "Button5",
                           "RadioButtonAB",
                           "RadioButtonMU",
                           "RadioButtonMcosFi",
                           "RadioButtonLC"};
    for (const TFBazaXE::RowButtons& row : TFBazaXE::TransferButtons) {
        buttons << QString::fromLatin1(row.store) << QString::fromLatin1(row.load);
    }
    for (const QString& name : buttons) {
        EXPECT_NE(gui.window->findChild<QAbstractButton*>(name), nullptr) << name.toStdString();
    }
    EXPECT_NE(gui.window->findChild<QWidget*>(QStringLiteral("RadioGroup1")), nullptr);
    EXPECT_EQ(gui.window->windowTitle(),
              QStringLiteral("Quenvar - Calculator for Electrical Engineering"));
    EXPECT_FALSE(gui.window->windowIcon().isNull());
}

TEST(GuiLayout, ToolbarHoldsItsButtonsInOrderWithTheirHints) {
    Gui gui;
    auto* toolBar = gui.window->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    QStringList order;
    for (QAction* action : toolBar->actions()) {
        order << (action->isSeparator() ? QStringLiteral("|")
                                        : toolBar->widgetForAction(action)->objectName());
    }
    EXPECT_EQ(order, (QStringList{"SpeedButtonNOU2", "SpeedButtonDeschide", "SpeedButtonSalvare",
                                  "SpeedButton1", "|", "Button4", "Button3", "|", "EditZ"}));
    EXPECT_EQ(gui.Find<QAbstractButton>(QStringLiteral("Button4"))->text(), QStringLiteral("RUN"));
    EXPECT_EQ(gui.Find<QAbstractButton>(QStringLiteral("Button3"))->text(),
              QStringLiteral("Conjugate"));

    const struct {
        const char* button;
        const char* hint; // nullptr: none
    } hints[] = {
        {"SpeedButton1", nullptr}, // first: a tooltip shown before fades out slowly
        {"SpeedButtonNOU2", "NEW"},
        {"SpeedButtonDeschide", "OPEN..."},
        {"SpeedButtonSalvare", "SALVARE..."},
    };
    for (const auto& row : hints) {
        SCOPED_TRACE(row.button);
        auto* button = gui.Find<QAbstractButton>(QString::fromLatin1(row.button));
        EXPECT_FALSE(button->icon().isNull());
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &event);
        if (row.hint != nullptr) {
            EXPECT_EQ(QToolTip::text(), QString::fromLatin1(row.hint));
        } else {
            EXPECT_FALSE(QToolTip::isVisible());
        }
    }
    QToolTip::hideText();
}

TEST(GuiLayout, MenusHoldTheirItemsWithCaptionsAndShortcuts) {
    Gui gui;
    const struct {
        const char* menu;
        const char* title;
        QStringList items;
    } menus[] = {
        {"Fisier", "&File", {"Nou", "Deschide", "SalvareCa", "N1", "Tipar"}},
        {"Operare", "&Operation", {"MeniuRun", "MeniuConjugate"}},
        {"Ajuror", "&Help", {"AsistentMeniu", "DespreMeniu"}},
    };
    for (const auto& menu : menus) {
        auto* widget = gui.Find<QMenu>(QString::fromLatin1(menu.menu));
        EXPECT_EQ(widget->title(), QString::fromLatin1(menu.title));
        QStringList items;
        for (QAction* action : widget->actions()) {
            items << action->objectName();
        }
        EXPECT_EQ(items, menu.items) << menu.menu;
    }
    const struct {
        const char* action;
        const char* text;
        QString shortcuts;
        bool icon;
    } actions[] = {
        {"Nou", "&New", QStringLiteral("Ctrl+N"), true},
        {"Deschide", "Open ...", QStringLiteral("Ctrl+O"), true},
        {"SalvareCa", "Save as...", QStringLiteral("Ctrl+S"), true},
        {"Tipar", "Print", QStringLiteral("Ctrl+P"), true},
        {"MeniuRun", "Run", QStringLiteral("F5"), false},
        {"MeniuConjugate", "Conjugate", QString(), false},
        {"AsistentMeniu", "Help...", QStringLiteral("F1"), true},
        {"DespreMeniu", "About...", QStringLiteral("F2"), false},
    };
    for (const auto& row : actions) {
        SCOPED_TRACE(row.action);
        QAction* action = gui.Action(row.action);
        EXPECT_EQ(action->text(), QString::fromLatin1(row.text));
        EXPECT_EQ(action->shortcut().toString(), row.shortcuts);
        EXPECT_EQ(!action->icon().isNull(), row.icon);
    }
}

TEST(GuiStartUp, PanelsHiddenAndFirstChoiceSelected) {
    Gui gui;
    EXPECT_FALSE(gui.Panel("PanelLC")->isVisible());
    EXPECT_FALSE(gui.Panel("PanelDespre")->isVisible());
    EXPECT_TRUE(gui.Find<QRadioButton>(QStringLiteral("RadioButtonAB"))->isChecked());
    EXPECT_EQ(gui.model.Text(Fields::Inert(0)), QStringLiteral("O*1.79"));
}

TEST(GuiHelpAddress, BundledGuidePrefersTheInstalledCopy) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    const QString bin = root.filePath(QStringLiteral("bin"));
    // Nothing installed: the source tree's guide.
    const QString fromSource = BundledGuideAddress(bin);
    EXPECT_TRUE(fromSource.startsWith(QStringLiteral("file:///")));
    EXPECT_TRUE(fromSource.endsWith(QStringLiteral("/docs/guide.html")));

    ASSERT_TRUE(root.mkpath(QStringLiteral("share/doc/quenvar")));
    QFile guide(root.filePath(QStringLiteral("share/doc/quenvar/guide.html")));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.close();
    EXPECT_EQ(BundledGuideAddress(bin),
              QUrl::fromLocalFile(QFileInfo(guide).canonicalFilePath()).toString());
}

} // namespace

int main(int argc, char** argv) {
    // Test discovery runs this without the test's environment: no display needed either way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
