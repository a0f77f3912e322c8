// The window in German: the translation built from app/translations/quenvar_de.ts, with Qt's
// own, installed as the program does it at start-up for a German UI language.

#include "app/platform/uitranslations.h"
#include "app/platform/webaddresssettings.h"
#include "app/widgets/mainwindow.h"
#include "guifixture.h"
#include "scripteddesktop.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "window/desktopservices.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The shared program, without web addresses, cancelling every dialog and question.
struct TranslatedGui : Gui {
    // The flag is set in the body, once the Gui base is complete, so it governs the dialogs that
    // come up after construction.
    TranslatedGui() : Gui(WebAddresses{}) { services.unscriptedFails = false; }
    QString MenuTitle(const char* name) const { return Find<QMenu>(name)->title(); }
};

// The list is read in order of preference: a language without a translation is passed over, so
// fr-FR, de-CH gives "de", while an English entry stops the reading, so en-GB, de-DE gives the
// empty string. Empty means that the built-in English texts stay.
TEST(ProgramLanguage, FirstKnownLanguageWinsAndEnglishEndsTheSearch) {
    struct Case {
        const char* name;
        QStringList uiLanguages;
        QString expected;
    };
    const Case cases[] = {
        {"German", {QStringLiteral("de-DE")}, QStringLiteral("de")},
        {"Austrian German with underscore", {QStringLiteral("de_AT")}, QStringLiteral("de")},
        {"bare German", {QStringLiteral("de")}, QStringLiteral("de")},
        {"unknown language before German",
         {QStringLiteral("fr-FR"), QStringLiteral("de-CH")},
         QStringLiteral("de")},
        {"English before German", {QStringLiteral("en-GB"), QStringLiteral("de-DE")}, QString()},
        {"English", {QStringLiteral("en-US")}, QString()},
        {"unknown language only", {QStringLiteral("fr-FR")}, QString()},
        {"C locale", {QStringLiteral("C")}, QString()},
        {"none", {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProgramLanguage(c.uiLanguages), c.expected);
    }
}

TEST(GermanWindow, CaptionsMenusAndHintsAreGerman) {
    // Installed before the window is built. As it is declared first it is also destroyed last, so
    // the translation outlives the window that shows its texts.
    UiTranslations translations;
    ASSERT_EQ(translations.Install({QStringLiteral("de-DE")}), QStringLiteral("de"));
    TranslatedGui gui;

    EXPECT_EQ(gui.window->windowTitle(),
              QStringLiteral("Quenvar - Rechner für die Elektrotechnik"));
    EXPECT_EQ(gui.MenuTitle("Fisier"), QStringLiteral("&Datei"));
    EXPECT_EQ(gui.MenuTitle("Ajuror"), QStringLiteral("&Hilfe"));
    EXPECT_EQ(gui.Find<QAction>("SalvareCa")->text(), QStringLiteral("Speichern unter..."));
    EXPECT_EQ(gui.Find<QAbstractButton>("Button4")->text(), QStringLiteral("RECHNEN"));
    EXPECT_EQ(gui.Find<QAbstractButton>("RadioButtonMU")->text(),
              QStringLiteral("(Betrag, Winkel)"));
    EXPECT_EQ(gui.Find<QAbstractButton>("Button5")->text(), QStringLiteral("Schließen"));
    // The toolbar's hints.
    EXPECT_EQ(gui.Find<QAction>("Nou")->toolTip(), QStringLiteral("NEU"));
    EXPECT_EQ(gui.Find<QAction>("SalvareCa")->toolTip(), QStringLiteral("SPEICHERN..."));
    // The three-phase page's hint while its letters are not chosen.
    gui.ShowDock("PowerDock");
    gui.Find<QComboBox>("PowerPhases")->setCurrentIndex(1);
    EXPECT_EQ(gui.Find<QLabel>("ThreePhaseHint")->text(),
              QStringLiteral("Wählen Sie oben die drei Spannungs- und die drei Strombuchstaben, um "
                             "die dreiphasigen Größen zu sehen."));
}

TEST(GermanWindow, ErrorsQuestionsAndFileFiltersAreGerman) {
    UiTranslations translations;
    ASSERT_EQ(translations.Install({QStringLiteral("de-DE")}), QStringLiteral("de"));
    TranslatedGui gui;

    gui.Type(Fields::EditRE, QStringLiteral("10"));
    gui.Type(Fields::EditIM, QStringLiteral("2"));
    // Without a position QTest clicks the centre of the widget, and a radio button wider than its
    // caption can ignore a click there; the point (8, 8) aims at the indicator. The choice makes
    // the typed 2 a power factor, which is above 1 and so an error.
    QTest::mouseClick(gui.Find<QAbstractButton>("RadioButtonMcosFi"), Qt::LeftButton, {},
                      QPoint(8, 8));
    // An ASSERT, since reading errors[0] from an empty list could end the whole run rather than
    // fail this test.
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_EQ(gui.services.errors[0],
              QStringLiteral("Arbeitswert b: Der Leistungsfaktor muss zwischen -1 und 1 liegen."));

    gui.Find<QAction>("Nou")->trigger();
    ASSERT_EQ(gui.services.questions.size(), 1);
    EXPECT_EQ(gui.services.questions[0], QStringLiteral("Änderungen am Blatt speichern?"));

    gui.Find<QAction>("SalvareCa")->trigger();
    ASSERT_EQ(gui.services.saveDialogs.size(), 1u);
    EXPECT_EQ(gui.services.saveDialogs[0].filter, QStringLiteral("Komplexe Größen (*.mc)"));
}

TEST(GermanWindow, DiagnosticsAndTheUndoMenuAreGerman) {
    UiTranslations translations;
    ASSERT_EQ(translations.Install({QStringLiteral("de-DE")}), QStringLiteral("de"));
    TranslatedGui gui;
    QLineEdit* relationship =
        gui.Find<QLineEdit>(FieldName(Fields::Relationship(4)).toLatin1().constData());
    gui.Type(Fields::Relationship(4), QStringLiteral("A+B*2"));
    // The diagnostic may appear only after events have been processed, so the test waits for it;
    // on a timeout the failure prints the tooltip found instead.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return relationship->toolTip().contains(QStringLiteral("'B*2' ist keine gültige Zahl"));
    })) << relationship->toolTip().toStdString();
    EXPECT_TRUE(relationship->toolTip().contains(QStringLiteral("Gelesen als: ")));

    gui.Find<QAction>("MeniuRun")->trigger();
    // One error at this point also shows that typing the bad text raised none: it took the run to
    // report it, now with the row and column in front. Relationship 4 is row D.
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_EQ(gui.services.errors[0],
              QStringLiteral("Zeile D, Beziehung: 'B*2' ist keine gültige Zahl"));
    // The failed run has not become a step of its own: the last thing to undo is still the typing.
    EXPECT_EQ(gui.Find<QAction>("Undo")->text(),
              QStringLiteral("Rückgängig: Eingabe in Zeile D, Beziehung"));
    gui.Type(Fields::Relationship(4), QStringLiteral("A"));
    // With a valid text the run goes through and becomes the step to undo, under the same word as
    // its button.
    gui.Find<QAction>("MeniuRun")->trigger();
    EXPECT_EQ(gui.Find<QAction>("Undo")->text(), QStringLiteral("Rückgängig: RECHNEN"));
    gui.Type(Fields::EditRE, QStringLiteral("5"));
    gui.Click(QStringLiteral("BitBtn3"));
    EXPECT_EQ(gui.Find<QAction>("Undo")->text(), QStringLiteral("Rückgängig: << Zeile A"));
}

TEST(GermanWindow, LongerGermanTextsStillFitA1024By640Screen) {
    UiTranslations translations;
    ASSERT_EQ(translations.Install({QStringLiteral("de-DE")}), QStringLiteral("de"));
    TranslatedGui gui;
    // The window can shrink neither below its layout's hint nor below its set minimum, so the
    // larger of the two counts in each direction: 900x600 with 950x500 would give 950x600. A
    // lambda, because the figure is taken again once more is shown.
    const auto least = [&gui] {
        return gui.window->minimumSizeHint().expandedTo(gui.window->minimumSize());
    };
    EXPECT_LE(least().width(), 1024);
    EXPECT_LE(least().height(), 640);
    // With the docks' notes shown and the L,C panel open.
    gui.Type(Fields::Relationship(1), QStringLiteral("B"));
    QTest::mouseClick(gui.Find<QAbstractButton>("RadioButtonLC"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_LE(least().width(), 1024);
    EXPECT_LE(least().height(), 640);
}

TEST(GermanWindow, QtsOwnDialogTextsComeInGermanToo) {
    UiTranslations translations;
    ASSERT_EQ(translations.Install({QStringLiteral("de-DE")}), QStringLiteral("de"));
    // The buttons of Qt's message boxes, from qtbase_de.qm.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

TEST(GermanWindow, EnglishStaysTheDefaultAndComesBackWhenTheTranslationGoes) {
    {
        UiTranslations translations;
        EXPECT_EQ(translations.Install({QStringLiteral("en-US"), QStringLiteral("de-DE")}),
                  QString());
        TranslatedGui gui;
        EXPECT_EQ(gui.window->windowTitle(),
                  QStringLiteral("Quenvar - Calculator for Electrical Engineering"));
    }
    {
        // No window in this block: the translation is installed and goes again at the closing
        // brace, and the window built after it must be English.
        UiTranslations translations;
        translations.Install({QStringLiteral("de-DE")});
    }
    TranslatedGui gui;
    EXPECT_EQ(gui.Find<QAbstractButton>("Button4")->text(), QStringLiteral("RUN"));
    EXPECT_EQ(gui.Find<QAction>("Nou")->toolTip(), QStringLiteral("NEW"));
}

TEST(GermanHelp, TheGermanGuideOpensWhenThereIsOne) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    // The prefix gets the directories of an installation but no guide yet, so the first two checks
    // see the fallback. They must run before install() creates the files.
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("share/doc/quenvar")));
    const QString bin = root.filePath(QStringLiteral("bin"));

    // Not installed: the source tree's guides, German for German.
    EXPECT_TRUE(BundledGuideAddress(bin, QStringLiteral("de"))
                    .endsWith(QStringLiteral("/docs/guide.de.html")));
    EXPECT_TRUE(BundledGuideAddress(bin).endsWith(QStringLiteral("/docs/guide.html")));

    // Creates an empty guide and returns the address expected for it. The file has to exist before
    // canonicalFilePath() is asked, which gives an empty path otherwise; it also resolves links in
    // the temporary directory's path. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    const auto install = [&root](const char* name) {
        QFile file(root.filePath(QStringLiteral("share/doc/quenvar/") + QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        return QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath()).toString();
    };
    const QString english = install("guide.html");
    const QString german = install("guide.de.html");
    EXPECT_EQ(BundledGuideAddress(bin, QStringLiteral("de")), german);
    EXPECT_EQ(BundledGuideAddress(bin), english);
    // A language without a guide of its own gets the English one.
    EXPECT_EQ(BundledGuideAddress(bin, QStringLiteral("fr")), english);
}

} // namespace
