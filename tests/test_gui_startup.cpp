// The window as it starts: layout, menus, toolbar, hints, Help and About.

#include "app/platform/uitranslations.h"
#include "app/platform/webaddresssettings.h"
#include "app/widgets/phasordiagram.h"
#include "app/widgets/screenfit.h"
#include "guifixture.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(GuiHelp, F1OpensTheHelpAddressAndF2ShowsAbout) {
    // The fixture's services record each address in a list instead of opening it, so the test can
    // compare what F1 asked for.
    Gui gui;
    QTest::keyClick(gui.window.get(), Qt::Key_F1);
    EXPECT_EQ(gui.services.urls, QStringList{Links.help});

    QWidget* about = gui.Panel("PanelDespre");
    EXPECT_FALSE(about->isVisible());
    // The key goes to a field of the sheet, not to the window, so this also shows that the
    // shortcut works while a field is being edited.
    QTest::keyClick(gui.Edit(Fields::RealPart(7)), Qt::Key_F2);
    EXPECT_TRUE(about->isVisible());
    // Equal rectangles mean that the panel starts at its parent's top left corner and has the full
    // size of the central widget.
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

    // Each clickable label with the address it must open. The product's logo and its written
    // address lead to the same page.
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
        // Cleared in each round, so that the comparison below proves one click opens exactly one
        // address and not a leftover from the label before.
        gui.services.urls.clear();
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(gui.services.urls, QStringList{link.address});
        // Following a link leaves the panel open; only the button clicked at the end closes it.
        EXPECT_TRUE(about->isVisible());
    }
    EXPECT_EQ(gui.Find<QLabel>(QStringLiteral("PublicationAddress"))->text(),
              QStringLiteral("10.1000/182"));
    EXPECT_TRUE(gui.Find<QLabel>(QStringLiteral("PublicationSentence"))->isVisible());
    EXPECT_EQ(gui.Find<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(),
              QStringLiteral("Quenvar program is fully for free.\nAlso, any support is welcome. "));

    gui.Click(QStringLiteral("Button5"));
    EXPECT_FALSE(about->isVisible());
    // The model keeps its own record of which panels are open, and it must agree with the widget
    // after the close.
    EXPECT_FALSE(gui.model.PanelVisible(Panel::Despre));
}

TEST(GuiAbout, EmptyAddressesShowNoLinks) {
    // Default-constructed addresses stand for a program set up without any links.
    Gui gui{WebAddresses{}};
    gui.Action("DespreMeniu")->trigger();
    // The sentence about the publication goes together with its address, since it would otherwise
    // introduce a link that is not there.
    for (const char* link :
         {"MakerLogo", "ProductAddress", "PublicationAddress", "PublicationSentence", "Donate"}) {
        EXPECT_FALSE(gui.Find<QLabel>(QString::fromLatin1(link))->isVisible()) << link;
    }
    // The product's logo is not among the hidden labels above: without an address it only loses
    // the hand cursor that marks a link.
    EXPECT_NE(gui.Find<QLabel>(QStringLiteral("ProductLogo"))->cursor().shape(),
              Qt::PointingHandCursor);
}

// Walks the whole field order by index and checks both directions: a shown field without a widget
// fails, and so does a hidden one that has a widget.
TEST(GuiLayout, EveryShownFieldHasItsWidgetAndHiddenRowsHaveNone) {
    Gui gui;
    for (int i = 0; i < Fields::Count; ++i) {
        const Field field{i};
        const int index = Fields::Index(field);
        // Two stretches of the field order have no widget: from the relationship of row 13 to that
        // of row 15, both included, and everything from the first inert field to the end. The
        // comparison is on positions, so a change in the order of the fields changes what this
        // covers.
        const bool hiddenRow = (index >= Fields::Index(Fields::Relationship(13)) &&
                                index <= Fields::Index(Fields::Relationship(15))) ||
                               index >= Fields::Index(Fields::Inert(0));
        // findChild returns null when no such widget exists, which is a valid outcome here for the
        // hidden fields.
        auto* edit = gui.window->findChild<QLineEdit*>(FieldName(field));
        EXPECT_EQ(edit != nullptr, !hiddenRow) << FieldName(field).toStdString();
        if (edit != nullptr) {
            EXPECT_EQ(edit->text(), QString()) << FieldName(field).toStdString();
        }
    }
    // The buttons with fixed names; the pairs that store and load a row are added from the
    // window's own table, so a new row there is checked without a change here.
    QStringList buttons = {"SpeedButtonNOU2",
                           "SpeedButtonDeschide",
                           "SpeedButtonSalvareFisier",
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
        // A missing button is reported by name and the loop goes on, so one run lists them all.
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
        // Separators are written as a bar, and every other entry by the name of the widget that
        // the toolbar shows for the action. This lets one list comparison check the order, the
        // grouping and the names at once.
        order << (action->isSeparator() ? QStringLiteral("|")
                                        : toolBar->widgetForAction(action)->objectName());
    }
    // The last entry is a text field, not a button: the free text EditZ sits in the toolbar too.
    EXPECT_EQ(order, (QStringList{"SpeedButtonNOU2", "SpeedButtonDeschide",
                                  "SpeedButtonSalvareFisier", "SpeedButtonSalvare", "SpeedButton1",
                                  "|", "Button4", "Button3", "|", "EditZ"}));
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
        {"SpeedButtonSalvareFisier", "SAVE"},
        {"SpeedButtonSalvare", "SALVARE..."},
    };
    for (const auto& row : hints) {
        SCOPED_TRACE(row.button);
        auto* button = gui.Find<QAbstractButton>(QString::fromLatin1(row.button));
        EXPECT_FALSE(button->icon().isNull());
        // The help event is sent straight to the button, so the tooltip comes without hovering and
        // without the usual delay.
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &event);
        if (row.hint != nullptr) {
            EXPECT_EQ(QToolTip::text(), QString::fromLatin1(row.hint));
        } else {
            // With no hint expected, the visibility is checked rather than the text. This is why
            // the row without a hint has to come before the others.
            EXPECT_FALSE(QToolTip::isVisible());
        }
    }
    // Tooltips belong to the application and not to this window, so the last one is taken down
    // before the next test starts.
    QToolTip::hideText();
}

TEST(GuiLayout, MenusHoldTheirItemsWithCaptionsAndShortcuts) {
    Gui gui;
    // The items are the object names of the actions in menu order; an empty string is an entry
    // without a name, such as a plain separator.
    const struct {
        const char* menu;
        const char* title;
        QStringList items;
    } menus[] = {
        {"Fisier",
         "&File",
         {"Nou", "Deschide", "", "ImportMeasurement", "Salvare", "SalvareCa", "N1", "Tipar",
          "PrintReport", "PrintPreview", "ExportPdf", "ExportReport", "", "Quit"}},
        {"Operare",
         "&Operation",
         {"MeniuRun", "MeniuConjugate", "", "StoreIntoRow", "LoadFromRow"}},
        {"Ajuror", "&Help", {"AsistentMeniu", "DespreMeniu"}},
    };
    for (const auto& menu : menus) {
        auto* widget = gui.Find<QMenu>(QString::fromLatin1(menu.menu));
        EXPECT_EQ(widget->title(), QString::fromLatin1(menu.title));
        QStringList items;
        for (QAction* action : widget->actions()) {
            items << action->objectName();
        }
        // Comparing whole lists catches an item that is missing, added or moved, not only one that
        // was renamed.
        EXPECT_EQ(items, menu.items) << menu.menu;
    }
    // The captions are compared with their ampersands, which mark the access key. CopySheet is in
    // none of the three menus above, yet it is an action with a caption to check.
    const struct {
        const char* action;
        const char* text;
        QString shortcuts;
        bool icon;
    } actions[] = {
        {"Nou", "&New", QStringLiteral("Ctrl+N"), true},
        {"Deschide", "Open ...", QStringLiteral("Ctrl+O"), true},
        {"ImportMeasurement", "Import &Measurement...", QStringLiteral("Ctrl+I"), false},
        {"Salvare", "&Save", QStringLiteral("Ctrl+S"), true},
        {"SalvareCa", "Save as...", QStringLiteral("Ctrl+Shift+S"), true},
        {"Tipar", "Print", QStringLiteral("Ctrl+P"), true},
        {"ExportPdf", "Export PDF...", QString(), false},
        {"PrintReport", "Print Report...", QString(), false},
        {"PrintPreview", "Print Preview...", QString(), false},
        {"ExportReport", "Export Report...", QString(), false},
        {"CopySheet", "Copy sheet", QString(), false},
        {"Quit", "&Quit", QStringLiteral("Ctrl+Q"), false},
        {"MeniuRun", "Run", QStringLiteral("F5"), false},
        {"MeniuConjugate", "Conjugate", QStringLiteral("F6"), false},
        {"StoreIntoRow", "Store into the row (<<)", QStringLiteral("Alt+Left"), false},
        {"LoadFromRow", "Load from the row (>>)", QStringLiteral("Alt+Right"), false},
        {"AsistentMeniu", "Help...", QStringLiteral("F1"), true},
        {"DespreMeniu", "About...", QStringLiteral("F2"), false},
    };
    for (const auto& row : actions) {
        SCOPED_TRACE(row.action);
        QAction* action = gui.Action(row.action);
        EXPECT_EQ(action->text(), QString::fromLatin1(row.text));
        // toString gives the portable form by default, so the expected texts do not depend on the
        // platform's key names. An action without a shortcut gives an empty string.
        EXPECT_EQ(action->shortcut().toString(), row.shortcuts);
        // The flag says whether the action has an icon, so an icon added by accident fails just as
        // a missing one does.
        EXPECT_EQ(!action->icon().isNull(), row.icon);
    }
}

TEST(GuiStartUp, PanelsHiddenAndFirstChoiceSelected) {
    Gui gui;
    EXPECT_FALSE(gui.Panel("PanelLC")->isVisible());
    EXPECT_FALSE(gui.Panel("PanelDespre")->isVisible());
    EXPECT_TRUE(gui.Find<QRadioButton>(QStringLiteral("RadioButtonAB"))->isChecked());
    // Inert fields have no widget, so this starting text can only be read from the model.
    EXPECT_EQ(gui.model.Text(Fields::Inert(0)), QStringLiteral("O*1.79"));
}

TEST(GuiHelp, WithoutABrowserHelpSaysWhereTheGuideIs) {
    // A copy of the usual addresses in which only help differs: it is a local file, so there is a
    // path to tell the user.
    WebAddresses addresses = Links;
    addresses.help = QStringLiteral("file:///usr/share/doc/quenvar/guide.html");
    Gui gui{addresses};
    // Makes the services act as if no browser could be started, which leads F1 to a message
    // instead of a page.
    gui.services.browserMissing = true;
    QTest::keyClick(gui.window.get(), Qt::Key_F1);
    // An ASSERT, because the next check reads the first message and needs it to exist.
    ASSERT_EQ(gui.services.messages.size(), 1);
    EXPECT_TRUE(
        gui.services.messages[0].contains(QStringLiteral("/usr/share/doc/quenvar/guide.html")))
        << gui.services.messages[0].toStdString();
    // The missing browser is told as a message and must not appear as an error too.
    EXPECT_TRUE(gui.services.errors.isEmpty());
}

TEST(GuiLayout, TheWindowWithBothDocksFitsA1024By640Screen) {
    Gui gui;
    // The window can shrink no further than the larger of its layout's hint and its set minimum,
    // taken for width and height apart. A hint of 900x650 with a minimum of 1000x600 would give
    // 1000x650, too tall for this screen.
    const QSize least = gui.window->minimumSizeHint().expandedTo(gui.window->minimumSize());
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 640);

    // Also with the docks' notes shown and the L,C panel open.
    gui.Type(Fields::Relationship(1), QStringLiteral("B"));
    gui.Click(QStringLiteral("RadioButtonLC"));
    // Measured again, since the notes and the open panel can both raise the least size after the
    // first check.
    const QSize stale = gui.window->minimumSizeHint().expandedTo(gui.window->minimumSize());
    EXPECT_LE(stale.width(), 1024);
    EXPECT_LE(stale.height(), 640);

    gui.Resize(1024, 640);
    for (const char* dock : {"HarmonicsDock", "PhasorDock"}) {
        EXPECT_TRUE(gui.Find<QWidget>(QString::fromLatin1(dock))->isVisible()) << dock;
    }
    // Every sheet row in view, none under the L,C panel.
    QWidget* panel = gui.Panel("PanelLC");
    ASSERT_TRUE(panel->isVisible());
    // The panel and the fields have different parents, so their rectangles are all mapped to the
    // window's coordinates before they are compared.
    const QRect panelRect(panel->mapTo(gui.window.get(), QPoint(0, 0)), panel->size());
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        for (const Field field : {Fields::Relationship(row), Fields::Comment(row)}) {
            QLineEdit* edit = gui.Edit(field);
            const QRect rect(edit->mapTo(gui.window.get(), QPoint(0, 0)), edit->size());
            // Wholly inside the window, not merely touching it: a row cut off at the lower edge
            // fails.
            EXPECT_TRUE(gui.window->rect().contains(rect)) << FieldName(field).toStdString();
            EXPECT_FALSE(rect.intersects(panelRect)) << FieldName(field).toStdString();
        }
    }
}

// Every dock tab's title whole at the least screen, as a user reads it to pick the tab: none
// cut to "Po..." by a tab bar too narrow for them all.
TEST(GuiLayout, EveryDockTabShowsItsWholeTitleAt1024By640) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        // Installed before the window is made, so that its titles are created in the language
        // under test. Being declared first, the translations also outlive the window.
        UiTranslations translations;
        translations.Install({QString::fromLatin1(language)});
        Gui gui;
        gui.Resize(1024, 640);
        QStringList titles;
        for (const QDockWidget* dock : gui.window->findChildren<QDockWidget*>()) {
            // The titles come from the docks themselves, already translated, so the test needs no
            // list of its own per language.
            titles << dock->windowTitle();
        }
        QStringList shown;
        // The dock tab bars are the window's own; a panel's tabs are inside its dock.
        for (const QTabBar* bar : gui.window->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
            // A hidden tab bar shows nothing to the user, so its tabs are neither checked nor
            // counted.
            if (!bar->isVisible()) {
                continue;
            }
            EXPECT_EQ(bar->elideMode(), Qt::ElideNone);
            for (int tab = 0; tab < bar->count(); ++tab) {
                const QString text = bar->tabText(tab);
                SCOPED_TRACE(text.toStdString());
                // A tab's text has to be the full title of some dock; a shortened one would match
                // none.
                EXPECT_TRUE(titles.contains(text));
                // Room for the text within the tab's own margins, else the style elides it.
                EXPECT_GE(bar->tabRect(tab).width(),
                          bar->fontMetrics().horizontalAdvance(text) +
                              bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar));
                shown << text;
            }
        }
        EXPECT_GE(shown.size(), 4); // the short screen's tabs beside the phasor diagram
        // Titles that are never cut take room, so the least size is checked again in each
        // language: they must not push the window beyond the screen.
        const QSize least = gui.window->minimumSizeHint().expandedTo(gui.window->minimumSize());
        EXPECT_LE(least.width(), 1024);
        EXPECT_LE(least.height(), 640);
    }
}

// The window makes new tab bars as docks are moved and tabbed anew: those show whole titles too.
TEST(GuiLayout, DockTabBarsMadeAfterALayoutChangeShowWholeTitles) {
    Gui gui;
    gui.Resize(1024, 640);
    auto* harmonics = gui.Find<QDockWidget>(QStringLiteral("HarmonicsDock"));
    auto* power = gui.Find<QDockWidget>(QStringLiteral("PowerDock"));
    auto* compliance = gui.Find<QDockWidget>(QStringLiteral("ComplianceDock"));
    // Power moves to the left with Compliance tabbed onto it, and Waveform is tabbed onto
    // Harmonics. This makes two groups of tabs in separate places.
    gui.window->addDockWidget(Qt::LeftDockWidgetArea, power);
    gui.window->tabifyDockWidget(power, compliance);
    gui.window->tabifyDockWidget(harmonics, gui.Find<QDockWidget>(QStringLiteral("WaveformDock")));
    // Restoring the state just saved keeps the arrangement but makes the window lay out its docks
    // anew, as at a later start.
    gui.window->restoreState(gui.window->saveState());
    // Lets the pending layout events run, so that the loop below sees the tab bars as they end up.
    QCoreApplication::processEvents();
    int bars = 0;
    for (const QTabBar* bar : gui.window->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isVisible()) {
            ++bars;
            EXPECT_EQ(bar->elideMode(), Qt::ElideNone) << bar->tabText(0).toStdString();
            // With titles kept whole, a bar that is too narrow has to scroll its tabs instead of
            // cutting their text.
            EXPECT_TRUE(bar->usesScrollButtons());
        }
    }
    // Without this count the loop could find no visible bar, check nothing and still pass.
    EXPECT_GE(bars, 2); // beside Harmonics and on the left
}

TEST(GuiLayout, ButtonsAndChoicesExplainThemselves) {
    Gui gui;
    // The table of transfer buttons counts from 0, so entry 0 is row A, 2 is row C and 11 is row
    // L.
    const struct {
        QString widget;
        QString hint; // the start of it
    } hints[] = {
        {QString::fromLatin1(TFBazaXE::TransferButtons[2].store),
         QStringLiteral("Store the working value into row C")},
        {QString::fromLatin1(TFBazaXE::TransferButtons[2].load),
         QStringLiteral("Load row C into the working value")},
        {QString::fromLatin1(TFBazaXE::TransferButtons[11].store),
         QStringLiteral("Store the working value into row L")},
        {QString::fromLatin1(TFBazaXE::TransferButtons[0].load),
         QStringLiteral("Load row A into the working value")},
        {QStringLiteral("Button4"), QStringLiteral("Evaluate the sheet, rows A to O (F5)")},
        {QStringLiteral("Button3"),
         QStringLiteral("Replace the working value by its complex conjugate")},
        {QStringLiteral("RadioButtonAB"),
         QStringLiteral("After (module, angle), read a as modulus and b as angle")},
        {QStringLiteral("RadioButtonMU"),
         QStringLiteral("Read a and b as real and imaginary parts")},
        {QStringLiteral("RadioButtonMcosFi"),
         QStringLiteral("Read a as modulus and b as power factor")},
        {QStringLiteral("RadioButtonLC"),
         QStringLiteral("Open the panel that turns an inductance")},
        {QStringLiteral("Button1"), QStringLiteral("Write the reactance of the inductance L")},
        {QStringLiteral("Button2"), QStringLiteral("Write the reactance of the capacitance C")},
    };
    for (const auto& row : hints) {
        SCOPED_TRACE(row.widget.toStdString());
        const QString hint = gui.Find<QWidget>(row.widget)->toolTip();
        // Only the start is compared, as a hint may go on with more explanation or a shortcut.
        EXPECT_TRUE(hint.startsWith(row.hint)) << hint.toStdString();
    }
    // One hint in full: the row's store button names the shortcut of the menu command that does
    // the same.
    EXPECT_EQ(gui.Find<QWidget>(QString::fromLatin1(TFBazaXE::TransferButtons[2].store))->toolTip(),
              QStringLiteral("Store the working value into row C (Alt+Left)"));

    // Fields count their rows from 1, unlike the button table above: row C is 3 here and 2 there,
    // row L is 12 here and 11 there.
    const struct {
        Field field;
        const char* name;
    } names[] = {
        {Fields::Relationship(3), "Row C relationship"},
        {Fields::RealPart(3), "Row C real part"},
        {Fields::ImaginaryPart(3), "Row C imaginary part"},
        {Fields::Comment(3), "Row C comment"},
        {Fields::Relationship(12), "Row L relationship"},
        {Fields::EditRE, "Working value a"},
        {Fields::EditIM, "Working value b"},
        {Fields::EditLC, "L,C value"},
        {Fields::EditZ, "Free text"},
    };
    for (const auto& row : names) {
        EXPECT_EQ(gui.Edit(row.field)->accessibleName(), QString::fromLatin1(row.name));
    }
    // Every field a user can reach has a name of its own.
    QStringList seen;
    for (QLineEdit* edit : gui.window->findChildren<QLineEdit*>()) {
        // Line edits whose name is not a field's are passed over, such as the one Qt puts inside a
        // spin box.
        if (FieldFromName(edit->objectName())) {
            EXPECT_FALSE(edit->accessibleName().isEmpty()) << edit->objectName().toStdString();
            // Two fields with the same name could not be told apart by a screen reader, so each
            // name may occur once.
            EXPECT_FALSE(seen.contains(edit->accessibleName())) << edit->objectName().toStdString();
            seen << edit->accessibleName();
        }
    }
    // Four fields stand alone (a, b, the L,C value and the free text), and each visible row adds
    // its relationship, real part, imaginary part and comment. With twelve visible rows that makes
    // 4 + 4 * 12 = 52.
    EXPECT_EQ(seen.size(), 4 + 4 * Fields::VisibleRows);
}

TEST(GuiHelpAddress, BundledGuidePrefersTheInstalledCopy) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    // The guide is looked up from the folder of the program, so a bin folder is made in an
    // otherwise empty prefix.
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    const QString bin = root.filePath(QStringLiteral("bin"));
    // Nothing installed: the source tree's guide.
    const QString fromSource = BundledGuideAddress(bin);
    EXPECT_TRUE(fromSource.startsWith(QStringLiteral("file:///")));
    EXPECT_TRUE(fromSource.endsWith(QStringLiteral("/docs/guide.html")));

    ASSERT_TRUE(root.mkpath(QStringLiteral("share/doc/quenvar")));
    // An empty file is enough, because the choice depends on the guide being there and not on what
    // it holds.
    QFile guide(root.filePath(QStringLiteral("share/doc/quenvar/guide.html")));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.close();
    // The same folder as before now gives the installed guide. The canonical path is expected
    // since the temporary folder may itself be reached through a symbolic link; it can be asked
    // for only now that the file exists, as Qt returns an empty path for a missing one.
    EXPECT_EQ(BundledGuideAddress(bin),
              QUrl::fromLocalFile(QFileInfo(guide).canonicalFilePath()).toString());
}

} // namespace

namespace {

// Under a window manager the frame (openbox: 1, 20, 1, 5) lies around the client: the whole of
// it fits the screen's available area, whatever size the window asks or kept.
TEST(GuiScreenFit, TheFrameFitsTheAvailableArea) {
    // Left, top, right and bottom. On a 1920x1080 screen this leaves the client at most 1918x1055,
    // with its corner no nearer to the screen's than (1, 20).
    const QMargins openbox(1, 20, 1, 5);
    // The client is never made smaller than this, even where the screen has less room.
    const QSize least(986, 593);
    // In the first case the height 1073 is cut to 1055. The frame is then 1077 wide, so centring
    // puts it at (1920 - 1077) / 2 = 421, and the client one further at 422. In the fourth case
    // the size fits but the place does not: the frame is 1102x725, its corner goes to (409, 177)
    // and the client to (410, 197).
    const struct {
        const char* name;
        QRect available;
        QRect client;
        QMargins frame;
        // The expected client area, without the frame. In the last case the width stays at the
        // least 986 although the screen has 800, and the left edge stays at 0 so that the window's
        // start remains in view.
        QRect fitted;
    } cases[] = {
        {"asked taller than a 1920x1080 screen",
         {0, 0, 1920, 1080},
         {423, 23, 1075, 1073},
         openbox,
         {422, 20, 1075, 1055}},
        {"a small screen: the least size, frame included",
         {0, 0, 1024, 640},
         {0, 0, 1024, 640},
         openbox,
         {1, 20, 1022, 615}},
        {"kept inside: left where it is",
         {0, 0, 1920, 1080},
         {300, 200, 1100, 700},
         openbox,
         {300, 200, 1100, 700}},
        {"kept off the screen's edge: brought back and centred",
         {0, 0, 1920, 1080},
         {1500, 900, 1100, 700},
         openbox,
         {410, 197, 1100, 700}},
        {"a panel at the top", {0, 30, 1366, 738}, {0, 0, 1366, 768}, openbox, {1, 50, 1364, 713}},
        {"smaller than the least size: the least size",
         {0, 0, 800, 600},
         {0, 0, 800, 600},
         QMargins(),
         {0, 0, 986, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect fitted = FittedGeometry(c.available, c.client, c.frame, least);
        // Position and size are compared together, and a failure prints the rectangle that came
        // out.
        EXPECT_EQ(fitted, c.fitted)
            << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x" << fitted.height();
    }
}

// A first window takes three quarters of a large screen's width at least; on a screen where
// its contents need more, what they need (the fit to the screen comes after).
TEST(GuiLayout, AFirstWindowTakesASensiblePartOfTheScreensWidth) {
    // The width is the larger of three quarters of the room and the contents' hint, and the height
    // is the hint's. For 1912 the share is 1434, more than 1048; for 1272 it is 954, so 1048
    // stays. In the last row 1100x700 is larger than the room of 1016x602 and is returned uncut.
    const struct {
        const char* name;
        QSize room;
        QSize hint;
        QSize size;
    } cases[] = {
        {"1920x1080: three quarters of the width", {1912, 1042}, {1048, 1010}, {1434, 1010}},
        {"1280x1024: the contents' width", {1272, 986}, {1048, 980}, {1048, 980}},
        {"1024x640: the contents' width", {1016, 602}, {1100, 700}, {1100, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstWindowSize(c.room, c.hint), c.size);
    }
}

} // namespace
