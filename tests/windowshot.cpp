// The window as it first shows on the screen, saved as a picture of the whole screen: for
// looking at the layout under a virtual display of a given size (README's screenshot too).
//   windowshot OUT.png [--maximised] [--de] [--orders N] [--run SHEET.mc] [--hide LETTERS]
//                      [--view-menu] [--order-dialog] [--restore FOLDER] [--about] [--raise DOCK] [--power VI]
//                      [--waveform LETTERS] [--spectrum] [--import RECORD] [--sequences]
//                      [--import-progress RECORD]
//                      [--three-phase]
//                      [--spectrum-axis 0..3]
// --orders sets View > Highest harmonic order (and so the preference: run it with a
// XDG_CONFIG_HOME of its own).
// --raise brings a tabbed dock (PowerDock, WaveformDock) to the front; --power pairs the Power
// panel's letters (AC: voltage A, current C); --three-phase turns the Power panel to
// three-phase; --waveform draws those letters, --spectrum
// shows the spectrum's tab.
// With --import, the picture is of File > Import Measurement...'s dialog over the window, on
// RECORD (a .cfg or .cff); with --import-progress, of the progress bar while RECORD is read
// (a record whose .dat is a pipe that nobody writes stays there).
// With --restore, the picture is of the question that offers the sheets left in the recovery
// FOLDER, as the start asks it.

#include "app/platform/qtdesktopservices.h"
#include "app/platform/uitranslations.h"
#include "app/widgets/importmeasurementdialog.h"
#include "app/widgets/mainwindow.h"
#include "persistence/recoverysheet.h"
#include "scripteddesktop.h"
#include "sheet/letterstore.h"
#include "window/tfbazaxe.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

QString ArgumentAfter(const QStringList& arguments, const QString& option) {
    const qsizetype at = arguments.indexOf(option);
    return at > 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

int RowOf(QChar letter) {
    return letter.isNull() ? 0 : letter.toUpper().unicode() - u'A' + 1;
}

void ChooseViews(MainWindow& window, const QStringList& arguments) {
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--raise")) {
            if (auto* widget = window.findChild<QDockWidget*>(arguments[i + 1])) {
                widget->raise();
            }
        }
    }
    if (const QString pair = ArgumentAfter(arguments, QStringLiteral("--power"));
        pair.size() == 2) {
        window.findChild<QComboBox*>(QStringLiteral("PowerVoltageLetter"))
            ->setCurrentIndex(RowOf(pair[0]));
        window.findChild<QComboBox*>(QStringLiteral("PowerCurrentLetter"))
            ->setCurrentIndex(RowOf(pair[1]));
    }
    if (const QString letters = ArgumentAfter(arguments, QStringLiteral("--waveform"));
        !letters.isEmpty()) {
        for (char letter = 'A'; letter <= 'O'; ++letter) {
            window.findChild<QAction*>(QStringLiteral("WaveformLetter") + QLatin1Char(letter))
                ->setChecked(letters.contains(QLatin1Char(letter)));
        }
    }
    if (arguments.contains(QStringLiteral("--spectrum"))) {
        window.findChild<QTabWidget*>(QStringLiteral("WaveformTabs"))->setCurrentIndex(1);
    }
    // The spectrum's axis: 0 percent, 1 percent log, 2 the letter's units, 3 units log.
    if (const QString axis = ArgumentAfter(arguments, QStringLiteral("--spectrum-axis"));
        !axis.isEmpty()) {
        window.findChild<QComboBox*>(QStringLiteral("SpectrumAxis"))->setCurrentIndex(axis.toInt());
    }
    if (arguments.contains(QStringLiteral("--three-phase"))) {
        window.findChild<QComboBox*>(QStringLiteral("PowerPhases"))->setCurrentIndex(1);
    }
    // The phasor diagram with the three-phase set's sequence components, and the Power panel's
    // Sequences tab.
    if (arguments.contains(QStringLiteral("--sequences"))) {
        window.findChild<QAction*>(QStringLiteral("PhasorSequences"))->setChecked(true);
        window.findChild<QTabWidget*>(QStringLiteral("ThreePhaseTabs"))->setCurrentIndex(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        return 64;
    }
    UiTranslations translations;
    if (arguments.contains(QStringLiteral("--de"))) {
        translations.Install({QStringLiteral("de-DE")});
    }
    ScriptedServices services;
    services.unscriptedFails = false;
    TFBazaXE model(NumberLocale::English());
    MainWindow window(model, services, Preferences::ReadSnapshot());
    const qsizetype orders = arguments.indexOf(QStringLiteral("--orders"));
    if (orders > 0 && orders + 1 < arguments.size()) {
        // The choice is made when the View menu first shows it; its dialog applies on OK.
        auto* view = window.findChild<QMenu*>(QStringLiteral("Vedere"));
        view->popup(QPoint(0, 0));
        view->hide();
        window.findChild<QAction*>(QStringLiteral("HighestOrderChoice"))->trigger();
        window.findChild<QSpinBox*>(QStringLiteral("HighestOrder"))
            ->setValue(arguments[orders + 1].toInt());
        window.findChild<QDialog*>(QStringLiteral("HighestOrderDialog"))->accept();
    }
    const qsizetype sheet = arguments.indexOf(QStringLiteral("--run"));
    if (sheet > 0 && sheet + 1 < arguments.size()) {
        window.OpenSheet(arguments[sheet + 1]);
        window.findChild<QAction*>(QStringLiteral("MeniuRun"))->trigger();
    }
    // Letters the phasor diagram leaves out, as its context menu does.
    const qsizetype hide = arguments.indexOf(QStringLiteral("--hide"));
    if (hide > 0 && hide + 1 < arguments.size()) {
        for (const QChar letter : arguments[hide + 1]) {
            if (auto* action =
                    window.findChild<QAction*>(QStringLiteral("PhasorLetter") + letter)) {
                action->setChecked(false);
            }
        }
    }
    if (arguments.contains(QStringLiteral("--maximised"))) {
        window.showMaximized();
        // A virtual display has no window manager to maximise it.
        window.setGeometry(window.screen()->availableGeometry());
    } else {
        window.show();
    }
    // Chosen in the shown window, as a user does: a tab's panel is made when it first shows.
    QTest::qWait(200);
    ChooseViews(window, arguments);
    if (arguments.contains(QStringLiteral("--about"))) {
        window.findChild<QAction*>(QStringLiteral("DespreMeniu"))->trigger();
    }
    QTest::qWait(1300);
    // The View menu open, as a user looks at its choices.
    if (arguments.contains(QStringLiteral("--order-dialog"))) {
        auto* view = window.findChild<QMenu*>(QStringLiteral("Vedere"));
        view->popup(QPoint(0, 0));
        view->hide();
        window.findChild<QAction*>(QStringLiteral("HighestOrderChoice"))->trigger();
        QTest::qWait(500);
    }
    if (arguments.contains(QStringLiteral("--view-menu"))) {
        auto* view = window.findChild<QMenu*>(QStringLiteral("Vedere"));
        view->popup(window.mapToGlobal(QPoint(160, 20)));
        QTest::qWait(500);
    }
    if (const QString record = ArgumentAfter(arguments, QStringLiteral("--import"));
        !record.isEmpty()) {
        ImportMeasurementDialog dialog(ReadComtradeRecord(record), 13, model.Locale(), &window);
        dialog.show();
        QTest::qWait(1000);
        std::printf("dialog: minimum %dx%d, now %dx%d\n", dialog.minimumSizeHint().width(),
                    dialog.minimumSizeHint().height(), dialog.width(), dialog.height());
        return window.screen()->grabWindow(0).save(arguments[1]) ? 0 : 1;
    }
    // The progress bar of a record that takes long to read: its data file a pipe nobody feeds.
    if (const QString record = ArgumentAfter(arguments, QStringLiteral("--import-progress"));
        !record.isEmpty()) {
        services.openAnswers.push_back(record);
        bool saved = false;
        QTimer::singleShot(1500, [&] {
            saved = window.screen()->grabWindow(0).save(arguments[1]);
            if (auto* progress = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                progress->reject();
            }
        });
        window.findChild<QAction*>(QStringLiteral("ImportMeasurement"))->trigger();
        return saved ? 0 : 1;
    }
    const qsizetype restore = arguments.indexOf(QStringLiteral("--restore"));
    if (restore > 0 && restore + 1 < arguments.size()) {
        QtDesktopServices desktop;
        desktop.SetWindow(&window);
        bool saved = false;
        // The question is modal: the picture is taken while it shows, then it is closed.
        QTimer::singleShot(1500, [&] {
            saved = window.screen()->grabWindow(0).save(arguments[1]);
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                box->done(0);
            }
        });
        OfferLeftSheets(arguments[restore + 1], desktop, [](const LeftSheet&) { return false; });
        return saved ? 0 : 1;
    }
    // What takes the width and the height, for whoever looks at the picture.
    for (QWidget* part : window.findChildren<QWidget*>()) {
        if (part->minimumSizeHint().width() < 150) {
            continue;
        }
        std::printf("%s: minimum %dx%d, now %dx%d\n", qPrintable(part->objectName()),
                    part->minimumSizeHint().width(), part->minimumSizeHint().height(),
                    part->width(), part->height());
    }
    std::printf("window: minimum %dx%d, now %dx%d\n", window.minimumSizeHint().width(),
                window.minimumSizeHint().height(), window.width(), window.height());
    const bool saved = window.screen()->grabWindow(0).save(arguments[1]);
    return saved ? 0 : 1;
}
