#pragma once

// One program as the GUI suites drive it: the model, the scripted desktop and the shown, active
// window, with the helpers every area uses.

#include "app/platform/webaddresssettings.h"
#include "app/widgets/mainwindow.h"
#include "app/widgets/screenfit.h"
#include "scripteddesktop.h"
#include "sheet/letterstore.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

inline const WebAddresses Links{
    QStringLiteral("https://example.org/help.html"), QStringLiteral("https://example.org/"),
    QStringLiteral("https://doi.org/10.1000/182"),   QStringLiteral("10.1000/182"),
    QStringLiteral("https://example.org/maker"),     QStringLiteral("https://example.org/donate"),
};

// The program's preferences as at its first start: every test begins with none.
inline void ForgetPreferences() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quenvar"),
              QStringLiteral("Quenvar"))
        .clear();
}

// How long a test waits for the diagnosis that follows a pause in typing: long, as a busy
// machine delays the pause's timer; each wait ends as soon as the diagnosis is there.
constexpr int DiagnosisWaitMs = 10000;

// One program: model, scripted desktop and the shown, active window.
struct Gui {
    explicit Gui(const WebAddresses& addresses = Links) : model(NumberLocale::English()) {
        ForgetPreferences();
        model.SetWebAddresses(addresses);
        window = std::make_unique<MainWindow>(model, services, Preferences::ReadSnapshot());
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
    // Resizes the window as the user drags its corner, once the fits to the screen that follow
    // its first show are over: a late one would fit the new size back to the small offscreen
    // screen, sooner or later as the machine is busy.
    void Resize(int width, int height) const {
        const auto* fit = window->findChild<ScreenFit*>();
        EXPECT_TRUE(fit != nullptr && QTest::qWaitFor([fit] { return fit->Settled(); }));
        window->resize(width, height);
        QCoreApplication::processEvents();
    }
    // Brings a dock to the front, as a click on its tab does: a tab's panel is made when it
    // first comes into view.
    void ShowDock(const char* name) const { Find<QDockWidget>(QString::fromLatin1(name))->raise(); }
    QAction* Action(const char* name) const { return Find<QAction>(QString::fromLatin1(name)); }
    QWidget* Panel(const char* name) const { return Find<QWidget>(QString::fromLatin1(name)); }

    ScriptedServices services;
    TFBazaXE model;
    std::unique_ptr<MainWindow> window;
};

// View > Highest harmonic order..., typed as a user types it and applied with Enter.
inline void ChooseHighestOrder(Gui& gui, int order) {
    // The choice is added when the View menu first shows.
    auto* view = gui.Find<QMenu>(QStringLiteral("Vedere"));
    view->popup(gui.window->mapToGlobal(QPoint(0, 0)));
    view->hide();
    gui.Action("HighestOrderChoice")->trigger();
    auto* spin = gui.Find<QSpinBox>(QStringLiteral("HighestOrder"));
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(order));
    QTest::keyClick(spin, Qt::Key_Return);
    QCoreApplication::processEvents(); // the dialog goes when it is closed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every way the user can start one command.
struct Door {
    const char* name;
    void (*open)(Gui& gui);
};

inline void SetUpRunSheet(Gui& gui) {
    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Type(Fields::Relationship(2), QStringLiteral("A*2"));
}

// A sheet whose row H comes out as fundamental 230 and third harmonic 23, nothing else:
// (n - 2)(n - 4) keeps orders 1 and 3 only, as 3 and -1; 13 of its square added to it gives
// 120 and 12, which scale to 230 and 23.
inline void SetUpDistortedSheet(Gui& gui) {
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
