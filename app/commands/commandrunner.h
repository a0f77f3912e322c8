#pragma once

#include <QString>
#include <exception>
#include <functional>

class DesktopServices;
class FieldError;
class SheetHistory;

// The one place where the window's commands run and their failures are shown, each once: a
// field's error in a box, with its field marked; the phasor line's in the line and the status
// bar, without a box for every slip of the keyboard; any other in a box with its reason, an
// unexpected one too (UnexpectedFailureText). A failure stops the command where it is: what it
// wrote stays written.
// The words for a failure no command expected: never an empty box. Memory that ran out says
// so; any other says what the library said.
QString UnexpectedFailureText(const std::exception& error);

class CommandRunner {
public:
    struct Views {
        std::function<void(const FieldError&)> markField;
        std::function<void(const QString&)> showLineError;
        // After every command, finished or not.
        std::function<void()> afterEach;
    };

    CommandRunner(DesktopServices& services, SheetHistory& history)
        : services_(services), history_(history) {}
    void SetViews(Views views) { views_ = std::move(views); }

    // Returns whether the command finished.
    bool Run(const std::function<void()>& command);
    // Runs a command that may write fields as one undo step named `name`.
    bool RunStep(const QString& name, const std::function<void()>& command);

private:
    DesktopServices& services_;
    SheetHistory& history_;
    Views views_;
};
