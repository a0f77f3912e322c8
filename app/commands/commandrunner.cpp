#include "app/commands/commandrunner.h"

#include "sheet/errors.h"
#include "sheet/phasorline.h"
#include "window/desktopservices.h"
#include "window/fielderror.h"
#include "window/sheethistory.h"

#include <QScopeGuard>

bool CommandRunner::Run(const std::function<void()>& command) {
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
    } catch (const std::exception&) {
        services_.ShowError(QString());
    }
    return false;
}

bool CommandRunner::RunStep(const QString& name, const std::function<void()>& command) {
    return Run([this, &name, &command] { history_.Run(name, command); });
}
