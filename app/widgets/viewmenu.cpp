/*
 * Fills the View menu and carries each choice to the model and the preferences. The number format
 * and the notation follow one pattern: return if the model already has the value, otherwise set
 * the model, save the preference and emit a signal last, so that listeners find the new value in
 * the model. The highest order differs, as it changes the open sheet through an undo step.
 */
#include "app/widgets/viewmenu.h"

#include "app/commands/commandrunner.h"
#include "app/platform/preferences.h"
#include "app/widgets/highestorderchoice.h"
#include "window/tfbazaxe.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QMenu>

// The menu is the parent and deletes this object with itself. The model and the command runner are
// held by reference and must outlive it.
ViewMenu::ViewMenu(QMenu& menu, TFBazaXE& model, CommandRunner& commands,
                   const QList<QDockWidget*>& docks, bool rowsMToO)
    : QObject(&menu), menu_(menu), model_(model), commands_(commands) {
    for (QDockWidget* dock : docks) {
        menu.addAction(dock->toggleViewAction());
    }
    QAction* rows = menu.addAction(tr("&Rows M to O"));
    rows->setObjectName(QStringLiteral("RowsMToO"));
    rows->setCheckable(true);
    // Set before the connection below, so the state at start is neither saved again nor announced.
    // The engineering entry does the same.
    rows->setChecked(rowsMToO);
    rows->setStatusTip(tr("Shows rows M to O under row L: their relationships, and the values "
                          "their rows keep"));
    connect(rows, &QAction::toggled, this, [this](bool shown) {
        Preferences::SetRowsMToOShown(shown);
        emit RowsMToOChosen(shown);
    });
    menu.addSeparator();
    BuildNumberFormatMenu();
    QAction* engineering = menu.addAction(tr("&Engineering notation (SI prefixes)"));
    engineering->setObjectName(QStringLiteral("EngineeringNotation"));
    engineering->setCheckable(true);
    engineering->setChecked(model_.Notation() == ValueTextOptions::Notation::Engineering);
    engineering->setStatusTip(tr("Shows values in the Harmonics panel, the phasor line's "
                                 "history, the copies and the report as 2.27273m rather than "
                                 "0.00227273"));
    connect(engineering, &QAction::toggled, this, &ViewMenu::ChooseNotation);
    BuildHighestOrderChoice();
}

void ViewMenu::BuildNumberFormatMenu() {
    QMenu* menu = menu_.addMenu(tr("Number &format"));
    menu->setObjectName(QStringLiteral("NumberFormatMenu"));
    auto* group = new QActionGroup(menu);
    const struct {
        NumberFormat format;
        const char* name;
        QString text;
    } choices[] = {
        {NumberFormat::System, "NumberFormatSystem", tr("As the system")},
        {NumberFormat::DecimalPoint, "NumberFormatPoint", tr("Decimal point (1,234.5)")},
        {NumberFormat::DecimalComma, "NumberFormatComma", tr("Decimal comma (1.234,5)")},
    };
    for (const auto& choice : choices) {
        QAction* action = menu->addAction(choice.text);
        action->setObjectName(QString::fromLatin1(choice.name));
        action->setCheckable(true);
        action->setChecked(model_.ChosenNumberFormat() == choice.format);
        group->addAction(action);
        // `triggered` answers the user's pick alone. `toggled` would also fire for the entry that
        // the exclusive group unchecks.
        connect(action, &QAction::triggered, this,
                [this, format = choice.format] { ChooseNumberFormat(format); });
    }
}

void ViewMenu::ChooseNumberFormat(NumberFormat format) {
    if (format == model_.ChosenNumberFormat()) {
        return;
    }
    model_.SetNumberFormat(format);
    Preferences::SetNumberFormat(format);
    emit NumberFormatChosen();
}

void ViewMenu::ChooseNotation(bool engineering) {
    const auto notation =
        engineering ? ValueTextOptions::Notation::Engineering : ValueTextOptions::Notation::Plain;
    if (notation == model_.Notation()) {
        return;
    }
    model_.SetNotation(notation);
    Preferences::SetEngineeringNotation(engineering);
    emit NotationChosen();
}

void ViewMenu::BuildHighestOrderChoice() {
    // aboutToShow comes at every opening, so the search for an existing child keeps the entry from
    // being added twice.
    connect(&menu_, &QMenu::aboutToShow, this, [this] {
        if (menu_.findChild<HighestOrderChoice*>() == nullptr) {
            menu_.addAction(new HighestOrderChoice([this] { return model_.HighestOrder(); },
                                                   [this](int order) { ChooseHighestOrder(order); },
                                                   &menu_));
        }
    });
}

void ViewMenu::ChooseHighestOrder(int order) {
    // The open sheet's N, and the one new sheets start with.
    model_.SetNewSheetOrder(order);
    // Read back from the model, so that the preference holds what the model kept. This comes
    // before the test below: picking the order the open sheet already has still makes it the start
    // for new sheets, but adds no undo step and emits nothing.
    Preferences::SetHighestOrder(model_.NewSheetOrder());
    if (order == model_.HighestOrder()) {
        return;
    }
    commands_.RunStep(tr("highest harmonic order"),
                      [this, order] { model_.SetHighestOrder(order); });
    emit HighestOrderChosen();
}
