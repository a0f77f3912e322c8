// The desktop program as it starts (RunWindowProgram, as `quenvar` runs it), driven as a user
// would, for the settings tests: once the window shows, it prints the frequency it started
// with ("frequency: 50"); given a frequency and a size, it opens the L,C panel, types the
// frequency and resizes the window; then it closes the window, which ends the program. The
// options start with "--": the program takes any other argument for a sheet to open.
// With --docks it prints instead where each dock starts ("PowerDock: right, tabbed with
// HarmonicsDock"), for the layout a screen's size chooses; with --columns the first window's
// width and the Harmonics % column's width beside what a percentage of six digits needs
// ("window: 1434\npercent: 62 of 58\n").
// Usage: settingshelper [--frequency=HERTZ --size=WIDTHxHEIGHT | --docks | --columns]

#include "app/widgets/mainwindow.h"
#include "app/windowprogram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

MainWindow* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

void PrintDocks(MainWindow& window) {
    const auto area = [&window](QDockWidget* dock) {
        switch (window.dockWidgetArea(dock)) {
        case Qt::RightDockWidgetArea:
            return "right";
        case Qt::BottomDockWidgetArea:
            return "bottom";
        case Qt::LeftDockWidgetArea:
            return "left";
        default:
            return "elsewhere";
        }
    };
    for (QDockWidget* dock : window.findChildren<QDockWidget*>()) {
        QStringList tabs;
        for (QDockWidget* other : window.tabifiedDockWidgets(dock)) {
            tabs << other->objectName();
        }
        tabs.sort();
        std::printf("%s: %s%s%s\n", qPrintable(dock->objectName()), area(dock),
                    tabs.isEmpty() ? "" : ", tabbed with ", qPrintable(tabs.join(u' ')));
    }
    std::fflush(stdout);
}

void Drive(const QStringList& arguments) {
    MainWindow* window = ShownWindow();
    if (window != nullptr && arguments.value(1) == QLatin1String("--docks")) {
        PrintDocks(*window);
        window->close();
        return;
    }
    if (window != nullptr && arguments.value(1) == QLatin1String("--columns")) {
        if (auto* table = window->findChild<QTableWidget*>(QStringLiteral("HarmonicsTable"))) {
            const int percent = table->columnCount() - 1;
            std::printf("window: %d\npercent: %d of %d\n", window->width(),
                        table->columnWidth(percent),
                        table->fontMetrics().horizontalAdvance(QStringLiteral("33.3333")));
            std::fflush(stdout);
        }
        window->close();
        return;
    }
    auto* frequency =
        window ? window->findChild<QLineEdit*>(QStringLiteral("EditFrequency")) : nullptr;
    auto* lc =
        window ? window->findChild<QAbstractButton*>(QStringLiteral("RadioButtonLC")) : nullptr;
    if (frequency == nullptr || lc == nullptr) {
        QCoreApplication::exit(2);
        return;
    }
    std::printf("frequency: %s\n", qPrintable(frequency->text()));
    std::fflush(stdout);
    if (arguments.size() == 3) {
        const QString hertz = arguments[1].section(QLatin1Char('='), 1);
        const QStringList size = arguments[2].section(QLatin1Char('='), 1).split(QLatin1Char('x'));
        QTest::mouseClick(lc, Qt::LeftButton, {}, QPoint(8, lc->height() / 2));
        frequency->selectAll();
        QTest::keyClicks(frequency, hertz);
        window->resize(size.value(0).toInt(), size.value(1).toInt());
    }
    window->close();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 1 && arguments.size() != 3 &&
        !(arguments.size() == 2 && (arguments[1] == QLatin1String("--docks") ||
                                    arguments[1] == QLatin1String("--columns")))) {
        return 2;
    }
    // The first event the loop delivers: the window is shown by then.
    QTimer::singleShot(0, &app, [&arguments] { Drive(arguments); });
    return RunWindowProgram(QCoreApplication::arguments());
}
