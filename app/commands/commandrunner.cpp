/*
 * Runs the window's commands and turns what they throw into messages for the user. Run calls the
 * command inside a try block and picks the display by the type of the exception. RunStep wraps the
 * command in a step of the history and hands it to that same Run, so both kinds of command report
 * failures along one path.
 */
#include "app/commands/commandrunner.h"

#include "sheet/errors.h"
#include "sheet/phasorline.h"
#include "window/desktopservices.h"
#include "window/fielderror.h"
#include "window/sheethistory.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <new>

namespace {

class CommandRunnerTexts {
    Q_DECLARE_TR_FUNCTIONS(CommandRunner)
};

} // namespace

QString UnexpectedFailureText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return CommandRunnerTexts::tr("There is not enough memory to finish this.");
    }
    // A reason made of blanks alone is trimmed to empty and gets the fixed sentence instead.
    const QString reason = QString::fromLocal8Bit(error.what()).trimmed();
    return reason.isEmpty()
               ? CommandRunnerTexts::tr("An unexpected error stopped this, without a reason.")
               : CommandRunnerTexts::tr("An unexpected error stopped this: %1").arg(reason);
}

bool CommandRunner::Run(const std::function<void()>& command) {
    // Declared before the try block, so it fires after the catch clauses: ShowError has returned
    // by the time afterEach runs.
    const auto after = qScopeGuard([this] {
        if (views_.afterEach) {
            views_.afterEach();
        }
    });
    try {
        command();
        return true;
    } catch (const FieldError& error) {
        services_.ShowError(error.Message());
        if (views_.markField) {
            views_.markField(error);
        }
    } catch (const PhasorLineError& error) {
        if (views_.showLineError) {
            views_.showLineError(error.Message());
        }
    } catch (const QuenvarError& error) {
        services_.ShowError(error.Message());
    } catch (const std::exception& error) {
        services_.ShowError(UnexpectedFailureText(error));
    }
    return false;
}

bool CommandRunner::RunStep(const QString& name, const std::function<void()>& command) {
    return Run([this, &name, &command] { history_.Run(name, command); });
}
