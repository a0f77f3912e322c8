#include "runner/commandline.h"

#include "sheet/letterstore.h"

#include <QCommandLineParser>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace {

struct OptionName {
    const char* name;
    const char* valueName; // empty for a flag
    bool checkOnly = false; // means something to --check alone, which the others refuse
};

// The options beside the commands. --save and --report belong to --run and --three-wire to
// --power, but the others refuse them by name, so every command line reads them.
const OptionName SheetOptions[] = {{"json", ""},
                                   {"save", "OUT"},
                                   {"report", "OUT"},
                                   {"locale", "NAME"},
                                   {"orders", "N"},
                                   {"three-wire", ""},
                                   // --check's letter and inputs
                                   {"current", "X", true},
                                   {"voltage", "X", true},
                                   {"il", "A", true},
                                   {"isc", "A", true},
                                   {"bus-kv", "KV", true},
                                   {"class", "A|B|C|D", true},
                                   {"lambda", "PF", true},
                                   {"watts", "W", true},
                                   {"generation", "", true},
                                   // --import's choices
                                   {"channel", "NAME=LETTER"},
                                   {"start", "SECONDS"},
                                   {"cycles", "N"},
                                   {"frequency", "HZ"},
                                   {"secondary", ""},
                                   {"jobs", "N"}};

// Every option the runner knows, commands first, each with all its names.
QList<QCommandLineOption> AllOptions() {
    QList<QCommandLineOption> options;
    for (const RunnerCommand& command : RunnerCommands()) {
        options << QCommandLineOption(command.names, QString(), command.valueName);
    }
    for (const OptionName& option : SheetOptions) {
        options << QCommandLineOption(QString::fromLatin1(option.name), QString(),
                                      QString::fromLatin1(option.valueName));
    }
    return options;
}

// The locale of `name` ("C", "en_US", "de_DE.UTF-8"); none for a name Qt does not know, which
// it would quietly take for C.
std::optional<QLocale> NamedLocale(const QString& name) {
    const QString bare = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (bare == QLatin1String("C") || bare == QLatin1String("POSIX")) {
        return QLocale::c();
    }
    const QLocale locale(bare);
    if (bare.isEmpty() || locale.language() == QLocale::C) {
        return std::nullopt;
    }
    return locale;
}

// The conventions --locale names, or the user's in the preferred format, as the window takes
// them; the usage error when the option is wrong.
std::optional<QString> ChosenLocale(const RunnerRequest& request, NumberFormat preferred,
                                    NumberLocale& locale) {
    const QStringList locales = request.Values(QStringLiteral("locale"));
    if (locales.size() > 1) {
        return HeadlessRunner::tr("Give --locale at most once.");
    }
    if (!locales.isEmpty()) {
        const std::optional<QLocale> named = NamedLocale(locales.constFirst());
        if (!named) {
            return HeadlessRunner::tr(
                       "Unknown locale \"%1\"; give a name such as C, en_US or de_DE.")
                .arg(locales.constFirst());
        }
        locale = NumberLocale::FromQLocale(*named);
        return std::nullopt;
    }
    locale = LocaleFor(preferred, NumberLocale::FromQLocale(QLocale()));
    return std::nullopt;
}

// N from --orders, or the caller's default; the usage error when the option is wrong.
std::optional<QString> ChosenOrders(const RunnerRequest& request, int& highestOrder) {
    const QStringList values = request.Values(QStringLiteral("orders"));
    if (values.size() > 1) {
        return HeadlessRunner::tr("Give --orders at most once.");
    }
    if (values.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const int n = values.constFirst().trimmed().toInt(&ok);
    if (!ok || n < DefaultHighestOrder || n > MaxHighestOrder) {
        return HeadlessRunner::tr("--orders takes a whole number from %1 to %2, not \"%3\".")
            .arg(DefaultHighestOrder)
            .arg(MaxHighestOrder)
            .arg(values.constFirst());
    }
    highestOrder = n;
    return std::nullopt;
}

// --check's letter and inputs given to another command: a mistake to tell, not to ignore.
std::optional<QString> ForeignCheckInput(const RunnerRequest& request) {
    if (request.command->names.constFirst() == QLatin1String("check")) {
        return std::nullopt;
    }
    for (const OptionName& option : SheetOptions) {
        if (option.checkOnly && request.IsSet(QLatin1String(option.name))) {
            return HeadlessRunner::tr("--%1 belongs to --check.").arg(QLatin1String(option.name));
        }
    }
    return std::nullopt;
}

// The first command given, in the table's order; --run, the last, when none is.
const RunnerCommand& ChosenCommand(const RunnerRequest& request) {
    const std::span<const RunnerCommand> commands = RunnerCommands();
    const auto given =
        std::find_if(commands.begin(), commands.end(), [&](const RunnerCommand& command) {
            return request.IsSet(command.names.constFirst());
        });
    return given != commands.end() ? *given : commands.back();
}

} // namespace

std::variant<RunnerRequest, QString> ParseRunnerCommandLine(const QStringList& arguments,
                                                            const RunnerPreferences& preferences) {
    QCommandLineParser parser;
    const QList<QCommandLineOption> options = AllOptions();
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        return parser.errorText();
    }
    RunnerRequest request;
    for (const QCommandLineOption& option : options) {
        const QString& name = option.names().constFirst();
        if (parser.isSet(name)) {
            // A flag has no values to ask for: Qt 6.8 warns on stderr when asked.
            request.given.insert(name, option.valueName().isEmpty() ? QStringList()
                                                                    : parser.values(name));
        }
    }
    request.positional = parser.positionalArguments();
    request.command = &ChosenCommand(request);
    request.operands = request.Values(request.command->names.constFirst());
    if (request.command->standsAlone) {
        return request;
    }
    if (const std::optional<QString> error = ForeignCheckInput(request)) {
        return *error;
    }
    if (request.IsSet(QStringLiteral("three-wire")) &&
        request.command->names.constFirst() != QLatin1String("power")) {
        return HeadlessRunner::tr("--three-wire belongs to --power.");
    }
    if (const std::optional<QString> error =
            ChosenLocale(request, preferences.numberFormat, request.locale)) {
        return *error;
    }
    request.newSheetOrder =
        std::clamp(preferences.highestOrder, DefaultHighestOrder, MaxHighestOrder);
    if (const std::optional<QString> error = ChosenOrders(request, request.highestOrder)) {
        return *error;
    }
    request.json = request.IsSet(QStringLiteral("json"));
    return request;
}

bool IsHeadlessInvocation(const QStringList& arguments) {
    QStringList written; // each option as it is written: -h, --help
    for (const QCommandLineOption& option : AllOptions()) {
        for (const QString& name : option.names()) {
            written << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        }
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        for (const QString& option : written) {
            if (argument == option || argument.startsWith(option + QLatin1Char('='))) {
                return true;
            }
        }
    }
    return false;
}

bool AsksForReport(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--report") ||
            arguments[i].startsWith(QLatin1String("--report="))) {
            return true;
        }
    }
    return false;
}
