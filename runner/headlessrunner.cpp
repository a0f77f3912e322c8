#include "runner/headlessrunner.h"

#include "arith/harmonicmeasures.h"
#include "persistence/sheetfile.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "sheet/numbertext.h"
#include "sheet/phasorline.h"
#include "window/tfbazaxe.h"

#include <QCommandLineParser>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>
#include <csignal>
#include <iostream>
#include <new>
#include <optional>

namespace {

enum ExitStatus { Done = 0, ConversionFailed = 1, FileFailed = 2, UsageError = 64 };

const QString Usage = QStringLiteral(
    "Usage: quenvar --run FILE.mc [--json] [--save OUT.mc]\n"
    "       quenvar --eval EXPR [FILE.mc] [--json] [--locale NAME]\n"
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
    "  --eval EXPR     evaluate one line of the phasor line and print the real and imaginary\n"
    "                  parts of its fundamental; with FILE.mc the sheet is RUN first and the\n"
    "                  letters A to O hold its values, without it every letter is zero.\n"
    "                  With --json: its five components, its RMS value and its THD\n"
    "  --locale NAME   read and write numbers as the locale NAME does (de_DE: decimal\n"
    "                  comma) instead of the user's own\n"
    "  --help          show this text\n"
    "  --version       print the program's version\n"
    "\n"
    "The phasor line has ordinary precedence: + - * / ^ (right-associative), || for\n"
    "impedances in parallel (10||10 is 5), parentheses, polar values M∠T° or M@T (degrees),\n"
    "j or i before or after a number, SI prefixes p n u µ m k, the letters A to O, a (the\n"
    "rotation operator), n (the harmonic orders), pi, the functions conj re im abs arg sqrt\n"
    "rms thd, and X[k], component k of X. Examples:\n"
    "  quenvar --eval '230*conj(8∠-36.87°)'         S = V·I* of 230 V and 8 A at -36.87°\n"
    "  quenvar --eval '4.7k + 10k||-j3.3k'          4.7 kΩ in series with 10 kΩ || -j3.3 kΩ\n"
    "  quenvar --eval '(A + a*B + a^2*C)/3' net.mc  the positive-sequence component\n"
    "  quenvar --eval 'thd(G)' net.mc               the THD of G in % of its fundamental\n"
    "\n"
    "Exit status: 0 done, 1 the sheet or the expression could not be evaluated, 2 a file or\n"
    "the results could not be read or written, or memory ran out, 64 wrong usage.\n");

const QStringList RunnerOptions = {QStringLiteral("--run"),  QStringLiteral("--json"),
                                   QStringLiteral("--save"), QStringLiteral("--help"),
                                   QStringLiteral("-h"),     QStringLiteral("--version"),
                                   QStringLiteral("--eval"), QStringLiteral("--locale")};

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

void PrintEvaluation(const MAC& value, const NumberLocale& locale, bool json, QTextStream& out) {
    if (!json) {
        const MC h = value.Harmonic(1);
        out << FullPrecisionFormat(h.Re(), locale) << ' ' << FullPrecisionFormat(h.Im(), locale)
            << '\n';
        return;
    }
    QJsonArray components;
    for (int k = 0; k < MAC::Size; ++k) {
        const MC h = value.Harmonic(k);
        components.append(QJsonArray{Number(h.Re()), Number(h.Im())});
    }
    const std::optional<double> thd = HarmonicThdFundamental(value);
    const QJsonObject result{
        {QStringLiteral("components"), components},
        {QStringLiteral("rms"), Number(HarmonicRms(value))},
        {QStringLiteral("thd"),
         thd ? Number(*thd) : QJsonValue()},
    };
    out << QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented));
}

// The number conventions: the user's, or those of --locale NAME. An unknown name is no locale.
std::optional<NumberLocale> RunnerLocale(const QStringList& names) {
    if (names.isEmpty()) {
        return NumberLocale::FromQLocale(QLocale());
    }
    const QLocale locale(names.constLast());
    const bool isC =
        names.constLast() == QLatin1String("C") || names.constLast() == QLatin1String("POSIX");
    if (names.size() > 1 || (locale.language() == QLocale::C && !isC)) {
        return std::nullopt;
    }
    return NumberLocale::FromQLocale(locale);
}

} // namespace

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

// --eval EXPR [FILE.mc]: the sheet, if given, is RUN first so that the letters hold its values.
template <typename UsageError>
int Evaluate(const QCommandLineParser& parser, const QCommandLineOption& evalOption,
             const QCommandLineOption& jsonOption, const NumberLocale& locale, QTextStream& out,
             QTextStream& err, const UsageError& usageError) {
    const QStringList expressions = parser.values(evalOption);
    const QStringList files = parser.positionalArguments();
    if (expressions.size() != 1) {
        return usageError(
            QStringLiteral("Give the expression to evaluate once, with --eval EXPR."));
    }
    if (files.size() > 1) {
        return usageError(QStringLiteral("Give at most one sheet to --eval."));
    }
    if (parser.isSet(QStringLiteral("run")) || parser.isSet(QStringLiteral("save"))) {
        return usageError(QStringLiteral("--eval takes its sheet as FILE.mc, without --run or "
                                         "--save."));
    }
    const auto fail = [&err](const QuenvarError& error, int status) {
        err << "quenvar: " << error.Message() << '\n';
        err.flush();
        return status;
    };
    ResetLetterStore();
    TFBazaXE window(locale);
    if (!files.isEmpty()) {
        try {
            window.MemoSalvare() = ReadSheetImage(files.constFirst());
        } catch (const QuenvarError& error) {
            return fail(error, FileFailed);
        }
        FillSheetFromMemo(window);
        try {
            const ConsoleToStandardError console;
            window.RunSheet();
        } catch (const QuenvarError& error) {
            return fail(error, ConversionFailed);
        }
    }
    std::array<MAC, LetterCount> letters;
    for (int row = 1; row <= LetterCount; ++row) {
        letters[row - 1] = window.LetterValue(row);
    }
    MAC value;
    try {
        value = EvaluatePhasorLine(expressions.constFirst(), locale, letters);
    } catch (const PhasorLineError& error) {
        return fail(error, ConversionFailed);
    }
    PrintEvaluation(value, locale, parser.isSet(jsonOption), out);
    return FinishOutput(out, err);
}

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption runOption(QStringLiteral("run"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption saveOption(QStringLiteral("save"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption evalOption(QStringLiteral("eval"), QString(), QStringLiteral("EXPR"));
    const QCommandLineOption localeOption(QStringLiteral("locale"), QString(),
                                          QStringLiteral("NAME"));
    parser.addOptions(
        {runOption, jsonOption, saveOption, helpOption, versionOption, evalOption, localeOption});

    const auto usageError = [&err](const QString& reason) {
        err << "quenvar: " << reason << "\n\n" << Usage;
        err.flush();
        return UsageError;
    };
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
    const std::optional<NumberLocale> locale = RunnerLocale(parser.values(localeOption));
    if (!locale) {
        return usageError(QStringLiteral("Give --locale at most once, with a locale's name such as "
                                         "de_DE or en_US."));
    }
    if (parser.isSet(evalOption)) {
        return Evaluate(parser, evalOption, jsonOption, *locale, out, err, usageError);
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
    TFBazaXE window(*locale);
    try {
        window.MemoSalvare() = ReadSheetImage(runs.constFirst());
    } catch (const QuenvarError& error) {
        return fail(error, FileFailed);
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
