/*
 * Walks the arguments once, left to right, and stops at the first one the window cannot take. Each
 * is sorted as an option or a sheet; an option must be in one of the two lists of Qt's names, and
 * one that needs a value takes the next argument with it. The result is 0 or what PrintUsageError
 * returns.
 */
#include "app/windowarguments.h"

#include "persistence/nativefile.h"
#include "runner/commandline.h"

#include <QCoreApplication>

namespace {

// Exists for its tr(), which gives the messages of the free function below their translation
// context.
class WindowArguments {
    Q_DECLARE_TR_FUNCTIONS(WindowArguments)
};

// The options QGuiApplication and QApplication take themselves, with one dash or two.
const QStringList QtOptionsWithValue = {QStringLiteral("platform"),
                                        QStringLiteral("platformpluginpath"),
                                        QStringLiteral("platformtheme"),
                                        QStringLiteral("plugin"),
                                        QStringLiteral("qwindowgeometry"),
                                        QStringLiteral("qwindowicon"),
                                        QStringLiteral("qwindowtitle"),
                                        QStringLiteral("display"),
                                        QStringLiteral("geometry"),
                                        QStringLiteral("session"),
                                        QStringLiteral("style"),
                                        QStringLiteral("stylesheet"),
                                        QStringLiteral("name"),
                                        QStringLiteral("title"),
                                        QStringLiteral("visual")};
const QStringList QtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                             QStringLiteral("nograb"), QStringLiteral("dograb"),
                             QStringLiteral("sync")};

QString OptionName(const QString& argument) {
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

} // namespace

int CheckWindowArguments(const QStringList& arguments, QTextStream& err) {
    int sheets = 0;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" and an empty argument count as sheets, and so does whatever follows the first
        // "--", even with a leading dash.
        const bool option =
            !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        if (option && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!option) {
            if (++sheets > 1) {
                return PrintUsageError(
                    err,
                    WindowArguments::tr("Give at most one sheet to open; \"%1\" is a second one.")
                        .arg(ShownPath(argument)));
            }
            continue;
        }
        const QString name = OptionName(argument);
        // A value may be joined to its name: "--style=fusion" passes because "style" is in the
        // list of options with a value. A flag takes none, so "--sync=1" matches neither list and
        // is reported below as unknown.
        if (QtFlags.contains(name) ||
            (name.contains(QLatin1Char('=')) &&
             QtOptionsWithValue.contains(name.section(QLatin1Char('='), 0, 0)))) {
            continue;
        }
        if (!QtOptionsWithValue.contains(name)) {
            return PrintUsageError(
                err, WindowArguments::tr("Unknown option \"%1\".").arg(ShownPath(argument)));
        }
        if (i + 1 >= arguments.size()) {
            return PrintUsageError(
                err, WindowArguments::tr("Missing value after \"%1\".").arg(argument));
        }
        // Steps over the value, so that "-style fusion a.mc" counts one sheet and not two. The
        // value is not looked at, so one that begins with a dash is accepted too.
        ++i;
    }
    return 0;
}
