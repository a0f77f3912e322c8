// The desktop window driven as a user drives it: clicks, keys and typing, with every dialog
// answered by a script. Runs on the offscreen platform; no real dialog ever opens.

#include "app/fielddiagnostics.h"
#include "app/mainwindow.h"
#include "app/phasordiagram.h"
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
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <functional>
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
    std::deque<bool> yesNoAnswers;
    int chosenFilterIndex = 0; // the filter entry picked in a save dialog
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
    std::optional<QString> GetSaveFileNameAndFilter(const QString&, const QString& filter,
                                                    const QString&, QString& chosen) override {
        chosen = filter.section(QStringLiteral(";;"), chosenFilterIndex, chosenFilterIndex);
        return Next(saveAnswers, "save dialog");
    }
    bool AskYesNo(const QString& question) override {
        questions << question;
        return Next(yesNoAnswers, "question").value_or(false);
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

TEST(GuiBinding, LongTextsFromAFileShowWhole) {
    // A line edit cuts text at 32767 characters by default; editing such a field would then
    // lose the rest of what the file held.
    Gui gui;
    const QString longText(40000, QLatin1Char('x'));
    gui.model.SetText(Fields::Comment(2), longText);
    EXPECT_EQ(gui.Shown(Fields::Comment(2)), longText);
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
        {"Fisier", "&File", {"Nou", "Deschide", "SalvareCa", "N1", "Tipar", "ExportPdf"}},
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
        {"ExportPdf", "Export PDF...", QString(), false},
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

// A sheet whose row H comes out as fundamental 230 and third harmonic 23, nothing else:
// (n - 2)(n - 4) keeps orders 1 and 3 only, as 3 and -1; 13 of its square added to it gives
// 120 and 12, which scale to 230 and 23.
void SetUpDistortedSheet(Gui& gui) {
    const struct {
        Field field;
        const char* text;
    } texts[] = {
        {Fields::RealPart(1), "n-2"},      {Fields::RealPart(2), "n-4"},
        {Fields::Relationship(3), "A*B"},  {Fields::Relationship(4), "C*C"},
        {Fields::Relationship(5), "D*13"}, {Fields::Relationship(6), "E+C"},
        {Fields::Relationship(7), "F/12"}, {Fields::Relationship(8), "G*23"},
    };
    for (const auto& text : texts) {
        gui.model.SetText(text.field, QString::fromLatin1(text.text));
    }
}

TEST(GuiViews, DocksStartShownAtTheRightAndTheViewMenuTogglesThem) {
    Gui gui;
    auto* view = gui.Find<QMenu>(QStringLiteral("Vedere"));
    EXPECT_EQ(view->title(), QStringLiteral("&View"));
    const struct {
        const char* dock;
        const char* title;
    } docks[] = {{"HarmonicsDock", "Harmonics"}, {"PhasorDock", "Phasor diagram"}};
    ASSERT_EQ(view->actions().size(), 2);
    for (std::size_t i = 0; i < std::size(docks); ++i) {
        SCOPED_TRACE(docks[i].dock);
        auto* dock = gui.Find<QDockWidget>(QString::fromLatin1(docks[i].dock));
        EXPECT_EQ(dock->windowTitle(), QString::fromLatin1(docks[i].title));
        EXPECT_TRUE(dock->isVisible());
        EXPECT_EQ(gui.window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        EXPECT_EQ(view->actions()[static_cast<int>(i)], dock->toggleViewAction());
        dock->toggleViewAction()->trigger();
        EXPECT_FALSE(dock->isVisible());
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
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("230.0000"));
    EXPECT_EQ(table->item(3, 3)->text(), QStringLiteral("23.0000")); // modulus
    EXPECT_EQ(table->item(3, 4)->text(), QStringLiteral("0.0000"));  // angle
    EXPECT_EQ(measure("HarmonicsRms"), QStringLiteral("231.1471"));
    EXPECT_EQ(measure("HarmonicsDistortionRms"), QStringLiteral("23.0000"));
    EXPECT_EQ(measure("HarmonicsThdFundamental"), QStringLiteral("10.0000"));
    EXPECT_EQ(measure("HarmonicsThdRms"), QStringLiteral("9.9504"));

    // Another row's field takes the dock along; the chooser reaches the hidden rows.
    gui.Edit(Fields::RealPart(2))->setFocus();
    EXPECT_EQ(row->currentText(), QStringLiteral("B"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("-3.0000"));
    EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("180.0000"));
    row->setCurrentIndex(12);
    EXPECT_EQ(measure("HarmonicsRms"), QStringLiteral("0.0000"));

    // The next RUN refreshes the letter shown.
    row->setCurrentIndex(7);
    gui.model.SetText(Fields::Relationship(8), QStringLiteral("G*46"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(measure("HarmonicsRms"), QStringLiteral("462.2943"));
}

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
            const MC value = LetterValues[letter].Harmonic(k);
            EXPECT_NEAR(layout.arrows[letter].line.angle(), value.ArgumentDeg(), 1e-9);
            EXPECT_TRUE(diagram->rect().contains(layout.arrows[letter].line.p2().toPoint()));
        }
    }
}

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
    gui.services.saveAnswers.push_back(folder.filePath(QStringLiteral("picked")));
    gui.Click(QStringLiteral("SavePhasorImage"));
    QFile picked(folder.filePath(QStringLiteral("picked.svg")));
    ASSERT_TRUE(picked.open(QIODevice::ReadOnly));
    EXPECT_TRUE(picked.readAll().startsWith("<?xml"));
    gui.services.chosenFilterIndex = 0;

    const QString other = folder.filePath(QStringLiteral("drawing.jpg"));
    gui.services.saveAnswers.push_back(other);
    gui.Click(QStringLiteral("SavePhasorImage"));
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].contains(other)) << gui.services.errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(other));
}

// The live diagnosis comes a moment after typing; this waits for it.
bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 5 * FieldDiagnostics::PauseMs);
}

QString DiagnosticOf(const QLineEdit* edit) {
    return edit->property("diagnostic").toString();
}

TEST(GuiDiagnostics, FieldsShowWhatRunWillDoWithTheirText) {
    const struct {
        Field field;
        const char* text;
        const char* state;
        const char* reason; // in the tooltip and, with the focus, the status bar
    } cases[] = {
        {Fields::Relationship(4), "A+B*C", "", "Read as: (A + B) \u00D7 C"},
        {Fields::Relationship(2), "2*A", "warning", "'2' is no operand letter"},
        {Fields::Relationship(1), "B", "warning", "'B' is row B, further down"},
        {Fields::Relationship(4), "A+B*2", "error", "'B*2' is not a valid number"},
        {Fields::RealPart(3), "-1.5e-7", "warning", "'.5e-7' is read as one more number"},
        {Fields::ImaginaryPart(3), "2*n", "error", "'2*n' is not a valid number"},
        {Fields::RealPart(5), "n*50", "", "Read as: n \u00D7 50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Gui gui;
        QLineEdit* edit = gui.Edit(c.field);
        gui.Type(c.field, QString::fromUtf8(c.text));
        const QString reason = QString::fromUtf8(c.reason);
        EXPECT_TRUE(WaitFor([&] { return edit->toolTip().contains(reason); }))
            << edit->toolTip().toStdString();
        EXPECT_EQ(DiagnosticOf(edit), QString::fromUtf8(c.state));

        edit->setFocus();
        EXPECT_TRUE(gui.window->statusBar()->currentMessage().contains(reason));
        gui.Edit(Fields::Comment(1))->setFocus();
        EXPECT_EQ(gui.window->statusBar()->currentMessage(), QString());

        // Emptied, the field says nothing.
        gui.Type(c.field, QString());
        EXPECT_TRUE(WaitFor([&] { return edit->toolTip().isEmpty(); }));
        EXPECT_EQ(DiagnosticOf(edit), QString());
    }
}

TEST(GuiDiagnostics, ValueFieldsOfARelationshipRowAreNotRead) {
    Gui gui;
    QLineEdit* real = gui.Edit(Fields::RealPart(2));
    gui.Type(Fields::RealPart(2), QStringLiteral("2*n"));
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(real) == QStringLiteral("error"); }));
    gui.Type(Fields::Relationship(2), QStringLiteral("A"));
    EXPECT_TRUE(WaitFor([&] { return DiagnosticOf(real).isEmpty(); }));
    EXPECT_EQ(real->toolTip(), QString());
}

TEST(GuiDiagnostics, AFailedCommandFocusesItsFieldUntilItIsEdited) {
    const struct {
        const char* name;
        Field field;
        const char* text;
        const char* command; // the object clicked
        const char* error;
    } cases[] = {
        {"RUN", Fields::Relationship(4), "A+B*2", "Button4",
         "Row D, relationship: 'B*2' is not a valid number"},
        {"RUN on a value row", Fields::ImaginaryPart(2), "n*n*2", "Button4",
         "Row B, imaginary part: 'n*2' is not a valid number"},
        {"Conjugate", Fields::EditIM, "1e40", "Button3", "Working value b: '1e40' is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gui gui;
        QLineEdit* edit = gui.Edit(c.field);
        gui.Type(Fields::EditRE, QStringLiteral("1"));
        gui.Type(c.field, QString::fromUtf8(c.text));
        gui.Click(QString::fromLatin1(c.command));

        EXPECT_EQ(gui.services.errors, QStringList{QString::fromUtf8(c.error)});
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(DiagnosticOf(edit), QStringLiteral("error"));
        EXPECT_TRUE(edit->toolTip().contains(QString::fromUtf8(c.error)));
        EXPECT_TRUE(gui.window->statusBar()->currentMessage().contains(QString::fromUtf8(c.error)));

        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_NE(DiagnosticOf(edit), QStringLiteral("error"));
    }
}

TEST(GuiDiagnostics, AnErrorTheScanCannotSeeStaysUntilTheFieldIsEdited) {
    Gui gui;
    QLineEdit* edit = gui.Edit(Fields::Relationship(2));
    gui.Type(Fields::RealPart(1), QStringLiteral("1e308"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*10"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.services.errors, QStringList{QStringLiteral(
                                       "Row B, relationship: The result is not a finite number.")});
    EXPECT_TRUE(edit->hasFocus());
    // The pause passes; the failure stays, though the scan finds nothing in the text.
    QTest::qWait(2 * FieldDiagnostics::PauseMs);
    EXPECT_EQ(DiagnosticOf(edit), QStringLiteral("error"));

    gui.Type(Fields::Relationship(2), QStringLiteral("A*2"));
    EXPECT_EQ(DiagnosticOf(edit), QString());
    QTest::qWait(2 * FieldDiagnostics::PauseMs);
    EXPECT_EQ(DiagnosticOf(edit), QString());
    EXPECT_TRUE(edit->toolTip().startsWith(QStringLiteral("Read as: A \u00D7 2")));
}

TEST(GuiExport, ExportPdfWritesThePrintedImageAndAsksBeforeReplacing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("sheet"));
    const QString written = chosen + QStringLiteral(".pdf");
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
    old.write("old");
    old.close();
    gui.services.saveAnswers.push_back(chosen);
    gui.services.yesNoAnswers.push_back(false);
    gui.Action("ExportPdf")->trigger();
    EXPECT_EQ(gui.services.questions,
              QStringList{QStringLiteral("sheet.pdf already exists. Replace it?")});
    EXPECT_EQ(contents(), QByteArray("old"));

    gui.services.saveAnswers.push_back(chosen);
    gui.services.yesNoAnswers.push_back(true);
    gui.Action("ExportPdf")->trigger();
    EXPECT_TRUE(contents().startsWith("%PDF"));

    const QString unwritable = folder.filePath(QStringLiteral("missing/sheet.pdf"));
    gui.services.saveAnswers.push_back(unwritable);
    gui.Action("ExportPdf")->trigger();
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].contains(QDir::toNativeSeparators(unwritable)))
        << gui.services.errors[0].toStdString();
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
