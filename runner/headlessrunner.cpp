#include "runner/headlessrunner.h"

#include "arith/harmonicmeasures.h"
#include "persistence/sheetfile.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "sheet/numbertext.h"
#include "window/tfbazaxe.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <iostream>
#include <new>
#include <optional>

namespace {

enum ExitStatus { Done = 0, ConversionFailed = 1, FileFailed = 2, UsageError = 64 };

const QString Usage = QStringLiteral(
    "Usage: quenvar --run FILE.mc [--json] [--save OUT.mc]\n"
    "       quenvar FILE.mc\n"
    "       quenvar --help\n"
    "       quenvar --version\n"
    "\n"
    "quenvar FILE.mc opens the window with the sheet FILE.mc; quenvar alone opens it empty.\n"
    "\n"
    "With --run, evaluates the sheet FILE.mc as RUN does and prints one line for each row A to O:\n"
    "its letter, its kind (value or relationship) and the real and imaginary parts of\n"
    "its fundamental.\n"
    "\n"
    "  --run FILE.mc   the sheet to evaluate\n"
    "  --json          print one JSON object instead: each row's texts, its five harmonic\n"
    "                  components and its measures\n"
    "  --save OUT.mc   write the evaluated sheet to OUT.mc\n"
    "  --help          show this text\n"
    "  --version       print the program's version\n"
    "\n"
    "Exit status: 0 done, 1 the sheet could not be evaluated, 2 a file or the results could\n"
    "not be read or written, or memory ran out, 64 wrong usage.\n");

const QStringList RunnerOptions = {QStringLiteral("--run"),  QStringLiteral("--json"),
                                   QStringLiteral("--save"), QStringLiteral("--help"),
                                   QStringLiteral("-h"),     QStringLiteral("--version")};

// The arithmetic reports a division by zero on standard output; while the sheet runs it goes
// to standard error instead, so that standard output carries the results alone.
class ConsoleToStandardError {
public:
    ConsoleToStandardError() : old_(std::cout.rdbuf(std::cerr.rdbuf())) {}
    ~ConsoleToStandardError() { std::cout.rdbuf(old_); }
    ConsoleToStandardError(const ConsoleToStandardError&) = delete;
    ConsoleToStandardError& operator=(const ConsoleToStandardError&) = delete;

private:
    std::streambuf* old_;
};

// NUL bytes belong to UTF-16 text only; elsewhere they mark a program, an image or an archive,
// whose bytes would run as a sheet of nonsense.
bool IsTextSheet(const SheetImage& image) {
    if (image.encoding == TextEncoding::Utf16LE || image.encoding == TextEncoding::Utf16BE) {
        return true;
    }
    return std::none_of(image.lines.cbegin(), image.lines.cend(),
                        [](const QString& line) { return line.contains(QChar(u'\0')); });
}

bool IsRelationshipRow(const TFBazaXE& window, int row) {
    return !window.Text(Fields::Relationship(row)).isEmpty();
}

QJsonValue Number(double x) {
    return std::isfinite(x) ? QJsonValue(x) : QJsonValue();
}

// A measure that has no value (a percentage of zero) is null, as the panel shows it "—".
QJsonValue Number(std::optional<double> x) {
    return x ? Number(*x) : QJsonValue();
}

void PrintText(const TFBazaXE& window, QTextStream& out) {
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const MC h = window.LetterValue(row).Harmonic(1);
        out << QLatin1Char(Fields::RowLetter(row)) << ' '
            << (IsRelationshipRow(window, row) ? "relationship" : "value") << ' '
            << FullPrecisionFormat(h.Re(), window.Locale()) << ' '
            << FullPrecisionFormat(h.Im(), window.Locale()) << '\n';
    }
}

void PrintJson(const TFBazaXE& window, QTextStream& out) {
    QJsonObject sheet;
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const MAC& value = window.LetterValue(row);
        QJsonArray components;
        for (int k = 0; k < MAC::Size; ++k) {
            const MC h = value.Harmonic(k);
            components.append(QJsonArray{Number(h.Re()), Number(h.Im())});
        }
        const QJsonObject letter{
            {QStringLiteral("kind"), IsRelationshipRow(window, row) ? QStringLiteral("relationship")
                                                                    : QStringLiteral("value")},
            {QStringLiteral("relationship"), window.Text(Fields::Relationship(row))},
            {QStringLiteral("real"), window.ValueTexts(row)[0]},
            {QStringLiteral("imaginary"), window.ValueTexts(row)[1]},
            {QStringLiteral("components"), components},
            {QStringLiteral("rms"), Number(HarmonicRms(value))},
            {QStringLiteral("distortionRms"), Number(HarmonicDistortionRms(value))},
            {QStringLiteral("thdFundamental"), Number(HarmonicThdFundamental(value))},
            {QStringLiteral("thdRms"), Number(HarmonicThdRms(value))},
        };
        sheet.insert(QString(QLatin1Char(Fields::RowLetter(row))), letter);
    }
    out << QString::fromUtf8(QJsonDocument(sheet).toJson(QJsonDocument::Indented));
}

} // namespace

namespace {

int PrintUsageError(QTextStream& err, const QString& reason) {
    err << "quenvar: " << reason << "\n\n" << Usage;
    err.flush();
    return UsageError;
}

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
        const bool option =
            !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        if (option && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!option) {
            if (++sheets > 1) {
                return PrintUsageError(
                    err, QStringLiteral("Give at most one sheet to open; \"%1\" is a second one.")
                             .arg(argument));
            }
            continue;
        }
        const QString name = OptionName(argument);
        if (QtFlags.contains(name) ||
            (name.contains(QLatin1Char('=')) &&
             QtOptionsWithValue.contains(name.section(QLatin1Char('='), 0, 0)))) {
            continue;
        }
        if (!QtOptionsWithValue.contains(name)) {
            return PrintUsageError(err, QStringLiteral("Unknown option \"%1\".").arg(argument));
        }
        if (i + 1 >= arguments.size()) {
            return PrintUsageError(err,
                                   QStringLiteral("Missing value after \"%1\".").arg(argument));
        }
        ++i;
    }
    return Done;
}

bool IsHeadlessInvocation(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        for (const QString& option : RunnerOptions) {
            if (argument == option || argument.startsWith(option + QLatin1Char('='))) {
                return true;
            }
        }
    }
    return false;
}

namespace {

// Flushes the results; a device that did not take them all (full, a closed pipe) fails.
int FinishOutput(QTextStream& out, QTextStream& err) {
    out.flush();
    if (out.status() == QTextStream::Ok) {
        return Done;
    }
    const auto* device = qobject_cast<const QFileDevice*>(out.device());
    err << "quenvar: Cannot write the results: "
        << (device ? device->errorString() : QStringLiteral("Write failed")) << '\n';
    err.flush();
    return FileFailed;
}

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption runOption(QStringLiteral("run"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption saveOption(QStringLiteral("save"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOptions({runOption, jsonOption, saveOption, helpOption, versionOption});

    const auto usageError = [&err](const QString& reason) { return PrintUsageError(err, reason); };
    if (!parser.parse(arguments)) {
        return usageError(parser.errorText());
    }
    if (parser.isSet(helpOption)) {
        out << Usage;
        return FinishOutput(out, err);
    }
    if (parser.isSet(versionOption)) {
        out << "quenvar " QUENVAR_VERSION "\n";
        out.flush();
        return Done;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usageError(QStringLiteral("Unexpected argument \"%1\".")
                              .arg(parser.positionalArguments().constFirst()));
    }
    const QStringList runs = parser.values(runOption);
    const QStringList saves = parser.values(saveOption);
    if (runs.size() != 1 || runs.constFirst().isEmpty()) {
        return usageError(QStringLiteral("Give the sheet to evaluate once, with --run FILE.mc."));
    }
    if (saves.size() > 1 || (saves.size() == 1 && saves.constFirst().isEmpty())) {
        return usageError(QStringLiteral("Give --save at most once, with a file name."));
    }

    const auto fail = [&err](const QuenvarError& error, int status) {
        err << "quenvar: " << error.Message() << '\n';
        err.flush();
        return status;
    };
    ResetLetterStore();
    TFBazaXE window(NumberLocale::FromQLocale(QLocale()));
    try {
        window.MemoSalvare() = ReadSheetImage(runs.constFirst());
    } catch (const QuenvarError& error) {
        return fail(error, FileFailed);
    }
    if (!IsTextSheet(window.MemoSalvare())) {
        return fail(QuenvarError(QStringLiteral("Cannot open \"%1\": It is not a text sheet.")
                                     .arg(QDir::toNativeSeparators(runs.constFirst()))),
                    FileFailed);
    }
    FillSheetFromMemo(window);
    try {
        const ConsoleToStandardError console;
        window.RunSheet();
    } catch (const QuenvarError& error) {
        return fail(error, ConversionFailed);
    }
    // Saved before anything is printed: standard output then holds results only on success.
    if (!saves.isEmpty()) {
        EnsureStartLines(window.MemoSalvare());
        FillMemoFromSheet(window);
        try {
            WriteSheetImage(window.MemoSalvare(), saves.constFirst());
        } catch (const QuenvarError& error) {
            return fail(error, FileFailed);
        }
    }
    if (parser.isSet(jsonOption)) {
        PrintJson(window, out);
    } else {
        PrintText(window, out);
    }
    return FinishOutput(out, err);
}

} // namespace

int RunHeadless(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    try {
        return Run(arguments, out, err);
    } catch (const std::bad_alloc&) {
        err << "quenvar: There is not enough memory to evaluate the sheet.\n";
        err.flush();
        return FileFailed;
    }
}

int RunHeadlessOnConsole(const QStringList& arguments) {
#ifdef SIGPIPE
    // A reader that went away, or a file size limit, is a write error to report, not a
    // reason to die silently.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunHeadless(arguments, out, err);
}
