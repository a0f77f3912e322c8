#pragma once

#include <QString>
#include <functional>
#include <vector>

class CommandRunner;
class FileCommands;
class NamedChildren;
class QObject;
class TFBazaXE;

// What a control's handler acts on.
struct ControlTargets {
    TFBazaXE& model;
    FileCommands& files;
};

// Every command control of the window, by its objectName, with the handler it calls: "what
// does Button1 do?" is answered here and nowhere else. A menu item is a QAction; every other
// control is a button. The toolbar's image buttons are their menu item's own buttons and run
// its entry.
struct Control {
    enum class After { Nothing, MarkCurrent }; // MarkCurrent: the letters now match the sheet

    QString name;
    // The undo step the command makes, untranslated; nullptr when it writes no field.
    const char* step;
    std::function<void(const ControlTargets&)> handler;
    After after = After::Nothing;
    // A transfer button's step names its direction and row ("<< row C").
    const char* direction = nullptr;
    int row = 0;
};

const std::vector<Control>& Controls();

// The control's undo step in the user's language; empty when it makes none.
QString TranslatedStep(const Control& control);

// How the controls run: on what, through which runner, and who hears of it. `finished` hears
// of a handler that finished, inside its undo step; `after` of every control that ran,
// finished or not.
struct ControlBinding {
    ControlTargets targets;
    CommandRunner& commands;
    std::function<void(const Control&)> finished;
    std::function<void()> after;
};

// Binds every control of the table, found among `named`, to its handler: an action when
// triggered, a choice button however it gets checked, any other button when clicked; each
// through the runner, as its undo step when it has one. `context` ends the bindings.
void BindControls(const NamedChildren& named, const ControlBinding& binding, QObject* context);
