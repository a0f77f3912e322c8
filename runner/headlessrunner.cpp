#include "runner/headlessrunner.h"

#include "arith/harmonicmeasures.h"
#include "persistence/nativefile.h"
#include "persistence/sheetfile.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "sheet/numbertext.h"
#include "sheet/phasorline.h"
#include "sheet/relationshipreading.h"
#include "sheet/valuetext.h"
#include "window/fielderror.h"
#include "window/powerreport.h"
#include "window/tfbazaxe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <iostream>
#include <new>
#include <optional>
#include <tuple>

namespace {

enum ExitStatus { Done = 0, ConversionFailed = 1, FileFailed = 2, UsageError = 64 };

// The texts the user reads are in the user's language; what the runner prints as results
// (letters, kinds, numbers, JSON) stays as it is, for the programs that read it.
class HeadlessRunner {
    Q_DECLARE_TR_FUNCTIONS(HeadlessRunner)
};

const char* const UsageText = QT_TRANSLATE_NOOP(
    "HeadlessRunner",
    "Usage: quenvar --run FILE.mc... [--json] [--save OUT.mc] [--report OUT.pdf]\n"
    "                    [--locale NAME] [--orders N]\n"
    "       quenvar --eval EXPR [FILE.mc] [--json] [--locale NAME] [--orders N]\n"
    "       quenvar FILE.mc\n"
    "       quenvar --help\n"
    "       quenvar --version\n"
    "\n"
    "quenvar FILE.mc opens the window with the sheet FILE.mc; quenvar alone opens it empty.\n"
    "\n"
    "With --run, evaluates each sheet FILE.mc as RUN does and prints one line for each row A to "
    "O:\n"
    "its letter, its kind (value or relationship) and the real and imaginary parts of\n"
    "its fundamental. With several sheets, a line \"file FILE.mc\" comes before each one's rows.\n"
    "\n"
    "  --run FILE.mc...  the sheets to evaluate, one after the other\n"
    "  --json            print one JSON object per sheet, each on one line: its \"file\",\n"
    "                    and for each row its texts, its harmonic components (five:\n"
    "                    orders 0 to 4, unless --orders says more) and its measures\n"
    "  --save OUT.mc     write the evaluated sheet to OUT.mc (one sheet only)\n"
    "  --report OUT.pdf  write the evaluated sheet's report to OUT.pdf (one sheet only;\n"
    "                    never a file the run reads or --save writes)\n"
    "  --eval EXPR       evaluate one line of the phasor line and print the real and\n"
    "                    imaginary parts of its fundamental; with FILE.mc the sheet is RUN\n"
    "                    first and the letters A to O hold its values, without it every\n"
    "                    letter is zero. With --json: one line with its components and\n"
    "                    its measures, named as --run --json names them\n"
    "  --locale NAME     read and write the sheets' numbers in the conventions of the locale\n"
    "                    NAME (C or en_US: decimal point; de_DE: decimal comma); default the\n"
    "                    user's locale\n"
    "  --orders N        compute harmonic orders 0 to N, N from 4 to 50 (default: the\n"
    "                    window's View > Highest harmonic order, 4 when it was never set).\n"
    "                    Every RMS and THD is then over orders 1 to N; with --json the\n"
    "                    components run from order 0 to N and the object says \"orders\": N\n"
    "                    (at 4 too). A six-pulse rectifier's current (100 A, with 20 A\n"
    "                    at the 5th, 14.3 A at the 7th, 9.1 A at the 11th and 7.7 A at the\n"
    "                    13th) needs --orders 13: at 4 its THD is 0, at 13 it is 27.32 %.\n"
    "                    The default is 4, the five components every sheet has always had,\n"
    "                    so that every result stays as it was\n"
    "  --help            show this text\n"
    "  --version         print the program's version\n"
    "\n"
    "The phasor line has ordinary precedence: + - * / ^ (right-associative), || for\n"
    "impedances in parallel, weaker than * and / and stronger than + and - (10||10 is 5,\n"
    "2*3||6 is 3), parentheses, polar values M∠T° or M@T (degrees), j or i before or after a\n"
    "number, SI prefixes p n u µ m k right after a number (no units: 47mH is refused), 2pi\n"
    "for 2π, the letters A to O, a (the rotation operator 1∠120° exactly; the sheet's own a\n"
    "is -0.5+j0.866), n (the harmonic orders), h(k) (1 at order k, 0 at every other), pi,\n"
    "the functions %1, %2 of a voltage and a\n"
    "current (p(V, I); with a decimal comma p(V; I)), and X[k], component k of X; at most 100\n"
    "levels deep. A value without a letter, n, a or h is a phasor at the fundamental only as\n"
    "a result and as the argument of %3 X[k] %2 (rms(230) is 230); with a\n"
    "vector it stands at every order (A+10). Examples:\n"
    "  quenvar --eval '230*conj(8∠-36.87°)'         S = V·I* of 230 V and 8 A at -36.87°\n"
    "  quenvar --eval '4.7k + 10k||-j3.3k'          4.7 kΩ in series with 10 kΩ || -j3.3 kΩ\n"
    "  quenvar --eval '(A + a*B + a^2*C)/3' net.mc  the positive-sequence component\n"
    "  quenvar --eval 'thd(G)' net.mc               the THD of G in % of its fundamental\n"
    "  quenvar --eval 'p(230, 10∠-30*h(1) + 3*h(3))'  the active power of a distorted load\n"
    "\n"
    "%4"
    "\n"
    "A relationship that starts with \"=\" is an expression of the phasor line, which RUN\n"
    "evaluates over whole harmonic vectors (=230*h(1) is a supply of 230 V at the fundamental\n"
    "only). A reader that knows only the sheet's own relationships would see such rows as\n"
    "errors.\n"
    "\n"
    "A sheet that fails does not stop the others; its error goes to standard error. So does\n"
    "a warning for each value text that RUN reads otherwise than it is written, as the\n"
    "window marks it (12.5E-3 is read as 0.012); the results stay those of RUN.\n"
    "Exit status, the worst of all sheets: 0 done, 1 a sheet (or --eval's expression) could not\n"
    "be evaluated, 2 a file or the results could not be read or written, or memory ran out,\n"
    "64 wrong usage.\n");

const char* const PowerUsageText = QT_TRANSLATE_NOOP(
    "HeadlessRunner",
    "\n"
    "       quenvar --power V I FILE.mc [--json] [--orders N] [--locale NAME]\n"
    "\n"
    "RUNs the sheet FILE.mc and prints the power quantities of IEEE Std 1459 for the voltage\n"
    "letter V and the current letter I (A to O), one line each: its symbol, its value and its\n"
    "unit; \"—\" where it has none (PF when S is 0, PF1 or a THD when a fundamental is 0).\n"
    "With --json: one line, {\"file\", \"voltage\", \"current\"} and each symbol, null where it\n"
    "has none. Components are RMS phasors; component 0 takes no part; every sum runs over\n"
    "orders 1 to N, the highest order:\n"
    "  P = Σ Re(Vh·conj(Ih)), P1 = Re(V1·conj(I1)), PH = P − P1, Q1 = Im(V1·conj(I1)),\n"
    "  S = V·I (RMS values), S1 = |V1|·|I1|, SN = √(S² − S1²), DI = |V1|·IH, DV = VH·|I1|,\n"
    "  SH = VH·IH, PF = P / S, PF1 = P1 / S1, VH = √(V² − |V1|²), IH = √(I² − |I1|²),\n"
    "  THDV = VH / |V1| and THDI = IH / |I1| in %.\n"
    "Example, a rectifier load: 230 V at the fundamental only, a current of 9 A at −36.87°\n"
    "with a third harmonic of 3 A: P = 1656 W, S1 = 2070 VA, S = 2181.97 VA, SN = DI = 690,\n"
    "PF1 = 0.8 (displacement) but PF = 0.758947 (true): PF = PF1 · |I1| / I on a sine supply.\n");

// The whole usage: the sheets, the line, then the power of a pair of letters.
QString UsageTexts() {
    // The functions are named as the line's table of functions lists them.
    const QString usage = HeadlessRunner::tr(UsageText).arg(
        PhasorLineFunctionNames(1), PhasorLineFunctionNames(2), PhasorLineFunctionNames(1, true),
        PhasorLineFunctionHelp());
    return usage + HeadlessRunner::tr(PowerUsageText);
}

const QStringList RunnerOptions = {
    QStringLiteral("--power"),   QStringLiteral("--run"),    QStringLiteral("--json"),
    QStringLiteral("--save"),    QStringLiteral("--report"), QStringLiteral("--locale"),
    QStringLiteral("--eval"),    QStringLiteral("--help"),   QStringLiteral("-h"),
    QStringLiteral("--version"), QStringLiteral("--orders")};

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

// The printed values: every digit the grid keeps, written as every value text is.
ValueTextOptions PrintedValues() {
    ValueTextOptions options;
    options.digits = 15;
    return options;
}

// A value's components (orders 0 to N) and its measures (over orders 1 to N), named alike
// wherever the runner prints a value.
QJsonObject ValueJson(const MAC& value) {
    QJsonArray components;
    for (const MC& h : value.Components()) {
        components.append(QJsonArray{Number(h.Re()), Number(h.Im())});
    }
    return {
        {QStringLiteral("components"), components},
        {QStringLiteral("rms"), Number(HarmonicRms(value))},
        {QStringLiteral("distortionRms"), Number(HarmonicDistortionRms(value))},
        {QStringLiteral("thdFundamental"), Number(HarmonicThdFundamental(value))},
        {QStringLiteral("thdRms"), Number(HarmonicThdRms(value))},
    };
}

// One object on one line (JSON Lines), so that many results read one by one.
void PrintJsonLine(const QJsonObject& object, QTextStream& out) {
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}

void PrintText(const TFBazaXE& window, QTextStream& out) {
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const MC h = window.LetterValue(row).Harmonic(1);
        out << QLatin1Char(Fields::RowLetter(row)) << ' '
            << (IsRelationshipRow(window, row) ? "relationship" : "value") << ' '
            << NumberText(h.Re(), window.Locale(), PrintedValues()) << ' '
            << NumberText(h.Im(), window.Locale(), PrintedValues()) << '\n';
    }
}

// Says N, at the default too: every RMS and THD beside it is over orders 1 to N, and a reader
// must not have to know what the default was.
void InsertOrders(QJsonObject& object, int highestOrder) {
    object.insert(QStringLiteral("orders"), highestOrder);
}

void PrintJson(const TFBazaXE& window, const QString& file, QTextStream& out) {
    QJsonObject sheet{{QStringLiteral("file"), ShownPath(file)}};
    InsertOrders(sheet, window.HighestOrder());
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        QJsonObject letter = ValueJson(window.LetterValue(row));
        letter.insert(QStringLiteral("kind"), IsRelationshipRow(window, row)
                                                  ? QStringLiteral("relationship")
                                                  : QStringLiteral("value"));
        letter.insert(QStringLiteral("relationship"), window.Text(Fields::Relationship(row)));
        letter.insert(QStringLiteral("real"), window.ValueTexts(row)[0]);
        letter.insert(QStringLiteral("imaginary"), window.ValueTexts(row)[1]);
        sheet.insert(QString(QLatin1Char(Fields::RowLetter(row))), letter);
    }
    PrintJsonLine(sheet, out);
}

void PrintEvaluation(const MAC& value, const NumberLocale& locale, bool json, QTextStream& out) {
    if (json) {
        QJsonObject object = ValueJson(value);
        InsertOrders(object, value.HighestOrder());
        PrintJsonLine(object, out);
        return;
    }
    const MC h = value.Harmonic(1);
    out << NumberText(h.Re(), locale, PrintedValues()) << ' '
        << NumberText(h.Im(), locale, PrintedValues()) << '\n';
}

// What the window marks amber in a value row: a text that RUN reads otherwise than it is
// written, with the window's own words, one line each ("Row A, real part: ...").
QStringList ValueTextWarnings(const TFBazaXE& window) {
    QStringList warnings;
    const ActiveLetterStore letters(window.Letters());
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (IsRelationshipRow(window, row)) {
            continue; // its value texts are RUN's output, never read
        }
        const auto texts = window.ValueTexts(row);
        for (const RowPart part : {RowPart::RealPart, RowPart::ImaginaryPart}) {
            const QString& text = texts[part == RowPart::RealPart ? 0 : 1];
            if (text.isEmpty()) {
                continue;
            }
            const RelationshipReading reading = ReadOrderFormula(text, window.Locale());
            if (reading.State() == Diagnostic::Warning) {
                // On one line, as the window's status bar shows it.
                warnings << PlaceName(row, part) + QStringLiteral(": ") +
                                reading.Text().replace(QLatin1Char('\n'),
                                                       QStringLiteral(" \u00B7 "));
            }
        }
    }
    return warnings;
}

} // namespace

namespace {

int PrintUsageError(QTextStream& err, const QString& reason) {
    err << "quenvar: " << reason << "\n\n" << UsageTexts();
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
                    err,
                    HeadlessRunner::tr("Give at most one sheet to open; \"%1\" is a second one.")
                        .arg(ShownPath(argument)));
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
            return PrintUsageError(
                err, HeadlessRunner::tr("Unknown option \"%1\".").arg(ShownPath(argument)));
        }
        if (i + 1 >= arguments.size()) {
            return PrintUsageError(err,
                                   HeadlessRunner::tr("Missing value after \"%1\".").arg(argument));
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

bool AsksForReport(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--report") ||
            arguments[i].startsWith(QLatin1String("--report="))) {
            return true;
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
    err << "quenvar: "
        << HeadlessRunner::tr("Cannot write the results: %1")
               .arg(device ? device->errorString() : HeadlessRunner::tr("Write failed"))
        << '\n';
    err.flush();
    return FileFailed;
}

struct Failure {
    QString message;
    int status;
};

// What reading and running a sheet gave: what went wrong, if anything, and the warnings on
// the texts it read.
struct SheetRun {
    std::optional<Failure> failure;
    QStringList warnings;
};

// Reads the sheet `file` into `window` and runs it.
SheetRun ReadAndRun(TFBazaXE& window, const QString& file) {
    try {
        window.MemoSalvare() = ReadSheetImage(file);
    } catch (const QuenvarError& error) {
        return {Failure{error.Message(), FileFailed}, {}};
    }
    if (!IsTextSheet(window.MemoSalvare())) {
        return {Failure{HeadlessRunner::tr("Cannot open \"%1\": It is not a text sheet.")
                            .arg(ShownPath(file)),
                        FileFailed},
                {}};
    }
    FillSheetFromMemo(window);
    SheetRun run{std::nullopt, ValueTextWarnings(window)};
    try {
        const ConsoleToStandardError console;
        window.RunSheet();
    } catch (const QuenvarError& error) {
        run.failure = Failure{error.Message(), ConversionFailed};
    }
    return run;
}

struct Options {
    bool json = false;
    QString save;
    QString report;
    bool several = false; // more than one sheet: each result and error names its file
    QLocale locale;       // the numbers' conventions: the user's unless --locale names others
    int highestOrder = DefaultHighestOrder; // N: orders 0 to N
};

// Writes what --save and --report ask for; the error of the first that fails.
std::optional<QString> WriteOutputs(TFBazaXE& window, const QString& file, const Options& options,
                                    const ReportWriter& writeReport) {
    try {
        if (!options.save.isEmpty()) {
            EnsureStartLines(window.MemoSalvare());
            FillMemoFromSheet(window);
            WriteSheetImage(window.MemoSalvare(), options.save);
        }
        if (!options.report.isEmpty()) {
            writeReport(window, file, options.report);
        }
    } catch (const QuenvarError& error) {
        return error.Message();
    }
    return std::nullopt;
}

// Evaluates one sheet and prints its results; returns its exit status. Errors and warnings go
// to `err`.
int RunOneSheet(const QString& file, const Options& options, const ReportWriter& writeReport,
                QTextStream& out, QTextStream& err) {
    const auto tell = [&](const QString& message) {
        err << "quenvar: ";
        if (options.several) {
            err << ShownPath(file) << ": ";
        }
        err << message << '\n';
        err.flush();
    };
    try {
        TFBazaXE window(NumberLocale::FromQLocale(options.locale));
        window.SetFormatAdvice(QStringLiteral("--locale C"), QStringLiteral("--locale de_DE"));
        window.SetHighestOrder(options.highestOrder);
        const SheetRun run = ReadAndRun(window, file);
        for (const QString& warning : run.warnings) {
            tell(HeadlessRunner::tr("warning: %1").arg(warning));
        }
        if (run.failure) {
            tell(run.failure->message);
            return run.failure->status;
        }
        // Written before anything is printed: standard output then holds results only on
        // success.
        if (const std::optional<QString> error = WriteOutputs(window, file, options, writeReport)) {
            tell(*error);
            return FileFailed;
        }
        if (options.several && !options.json) {
            out << "file " << ShownPath(file) << '\n';
        }
        if (options.json) {
            PrintJson(window, file, out);
        } else {
            PrintText(window, out);
        }
        out.flush();
        return Done;
    } catch (const std::bad_alloc&) {
        tell(HeadlessRunner::tr("There is not enough memory to evaluate the sheet."));
        return FileFailed;
    }
}

// --eval EXPR [FILE.mc]: the sheet, if given, is RUN first so that the letters hold its values.
int Evaluate(const QString& expression, const QStringList& files, bool json, int highestOrder,
             const NumberLocale& locale, QTextStream& out, QTextStream& err,
             const std::function<int(const QString&)>& usageError) {
    if (files.size() > 1) {
        return usageError(HeadlessRunner::tr("Give at most one sheet to --eval."));
    }
    const auto tell = [&err](const QString& message) {
        err << "quenvar: " << message << '\n';
        err.flush();
    };
    TFBazaXE window(locale);
    window.SetFormatAdvice(QStringLiteral("--locale C"), QStringLiteral("--locale de_DE"));
    window.SetHighestOrder(highestOrder);
    if (!files.isEmpty()) {
        const SheetRun run = ReadAndRun(window, files.constFirst());
        for (const QString& warning : run.warnings) {
            tell(HeadlessRunner::tr("warning: %1").arg(warning));
        }
        if (run.failure) {
            tell(run.failure->message);
            return run.failure->status;
        }
    }
    MAC value;
    try {
        // The model's own evaluation: over its letters, at its N.
        value = window.EvaluateExpression(expression);
    } catch (const PhasorLineError& error) {
        tell(error.Message());
        return ConversionFailed;
    }
    PrintEvaluation(value, locale, json, out);
    return FinishOutput(out, err);
}

// The options and what they say, once parsed; a usage error stops before anything runs.
struct Parsed {
    QCommandLineParser parser;
    QCommandLineOption run{QStringLiteral("run"), QString(), QStringLiteral("FILE")};
    QCommandLineOption json{QStringLiteral("json")};
    QCommandLineOption save{QStringLiteral("save"), QString(), QStringLiteral("OUT")};
    QCommandLineOption report{QStringLiteral("report"), QString(), QStringLiteral("OUT")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};
    QCommandLineOption locale{QStringLiteral("locale"), QString(), QStringLiteral("NAME")};
    QCommandLineOption eval{QStringLiteral("eval"), QString(), QStringLiteral("EXPR")};
    QCommandLineOption orders{QStringLiteral("orders"), QString(), QStringLiteral("N")};
    QCommandLineOption power{QStringLiteral("power"), QString(), QStringLiteral("V")};

    Parsed() {
        parser.addOptions({run, json, save, report, locale, eval, orders, power, help, version});
    }
};

// N from --orders, or the caller's default; the usage error when the option is wrong.
std::optional<QString> ChosenOrders(const Parsed& p, int& highestOrder) {
    const QStringList values = p.parser.values(p.orders);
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

// The locale --locale names, or the user's; the usage error when the option is wrong.
std::optional<QString> ChosenLocale(const Parsed& p, QLocale& locale) {
    const QStringList locales = p.parser.values(p.locale);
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
        locale = *named;
    }
    return std::nullopt;
}

// --save and --report, each at most once with a name, and for one sheet only.
std::optional<QString> ChosenOutputs(const Parsed& p, const QStringList& files, Options& options) {
    for (const auto& [option, target, name] :
         {std::tuple{&p.save, &options.save, "--save"},
          std::tuple{&p.report, &options.report, "--report"}}) {
        const QStringList values = p.parser.values(*option);
        if (values.size() > 1 || (values.size() == 1 && values.constFirst().isEmpty())) {
            return HeadlessRunner::tr("Give %1 at most once, with a file name.")
                .arg(QLatin1String(name));
        }
        if (!values.isEmpty() && options.several) {
            return HeadlessRunner::tr("%1 takes one sheet only; %2 were given.")
                .arg(QLatin1String(name))
                .arg(files.size());
        }
        *target = values.value(0);
    }
    // A report written over a sheet the run reads, or over the one --save writes, would
    // replace a sheet with a PDF. Told by the file, not the name: ./net.mc, a link or another
    // name of it are net.mc too. --save over its own sheet is RUN and save, and stays.
    if (options.report.isEmpty()) {
        return std::nullopt;
    }
    for (const QString& file : files) {
        if (SameFile(options.report, file)) {
            return HeadlessRunner::tr(
                       "--report %1 is the sheet %2 itself; give the report a name of its own.")
                .arg(ShownPath(options.report), ShownPath(file));
        }
    }
    if (!options.save.isEmpty() && SameFile(options.report, options.save)) {
        return HeadlessRunner::tr(
                   "--report %1 is the file --save %2 writes; give each a name of its own.")
            .arg(ShownPath(options.report), ShownPath(options.save));
    }
    return std::nullopt;
}

// --run FILE.mc... with its options.
int RunSheets(const Parsed& p, const QLocale& locale, int highestOrder,
              const ReportWriter& writeReport, QTextStream& out, QTextStream& err,
              const std::function<int(const QString&)>& usageError) {
    const QStringList runs = p.parser.values(p.run);
    if (runs.size() != 1 || runs.constFirst().isEmpty()) {
        return usageError(HeadlessRunner::tr("Give --run once, followed by the sheets to evaluate: "
                                             "--run FILE.mc..."));
    }
    // The sheets after the first are the arguments that follow it.
    const QStringList files = runs + p.parser.positionalArguments();
    if (files.contains(QString())) {
        return usageError(HeadlessRunner::tr("A sheet's file name is empty."));
    }
    Options options;
    options.json = p.parser.isSet(p.json);
    options.several = files.size() > 1;
    options.locale = locale;
    options.highestOrder = highestOrder;
    if (const std::optional<QString> error = ChosenOutputs(p, files, options)) {
        return usageError(*error);
    }
    if (!options.report.isEmpty() && !writeReport) {
        return usageError(HeadlessRunner::tr("This program cannot write reports."));
    }
    // Every sheet runs, whatever the ones before it did; the worst status is the answer.
    int status = Done;
    for (const QString& file : files) {
        status = std::max(status, RunOneSheet(file, options, writeReport, out, err));
        if (out.status() != QTextStream::Ok) {
            break; // the results cannot go anywhere: stopping is all that is left
        }
    }
    return std::max(status, FinishOutput(out, err));
}

// --power V I FILE.mc [--json]: two letters of a sheet and the sheet.
struct PowerRequest {
    int voltageRow = 0;
    int currentRow = 0;
    QString file;
    bool json = false;
    int highestOrder = DefaultHighestOrder;
    QString error; // the usage error; empty when the request stands
};

// The row of a letter A to O, as the sheet names its rows; 0 for anything else.
int LetterRow(const QString& text) {
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (text == QLatin1Char(Fields::RowLetter(row))) {
            return row;
        }
    }
    return 0;
}

PowerRequest ParsePowerRequest(const Parsed& p) {
    PowerRequest request;
    const QStringList voltages = p.parser.values(p.power);
    const QStringList rest = p.parser.positionalArguments();
    if (voltages.size() != 1 || rest.size() != 2) {
        request.error = HeadlessRunner::tr(
            "Give --power once, with a voltage letter, a current letter and one sheet: "
            "--power V I FILE.mc.");
    } else if (p.parser.isSet(p.run) || p.parser.isSet(p.eval) || p.parser.isSet(p.save) ||
               p.parser.isSet(p.report)) {
        request.error = HeadlessRunner::tr(
            "--power takes its sheet as FILE.mc, without --run, --eval, --save or --report.");
    } else {
        request.voltageRow = LetterRow(voltages.constFirst());
        request.currentRow = LetterRow(rest[0]);
        for (const QString& letter : {voltages.constFirst(), rest[0]}) {
            if (LetterRow(letter) == 0 && request.error.isEmpty()) {
                request.error =
                    HeadlessRunner::tr("\"%1\" is no letter of the sheet; give one of A to O.")
                        .arg(letter);
            }
        }
        request.file = rest[1];
        request.json = p.parser.isSet(p.json);
        if (request.file.isEmpty() && request.error.isEmpty()) {
            request.error = HeadlessRunner::tr("A sheet's file name is empty.");
        }
    }
    return request;
}

// RUNs the sheet and prints the pair's power quantities: every digit the grid keeps, over
// the letter values themselves (no noise floor), as the runner prints every value.
int PrintPower(const PowerRequest& request, const NumberLocale& locale, QTextStream& out,
               QTextStream& err) {
    TFBazaXE window(locale);
    window.SetFormatAdvice(QStringLiteral("--locale C"), QStringLiteral("--locale de_DE"));
    window.SetHighestOrder(request.highestOrder);
    const SheetRun run = ReadAndRun(window, request.file);
    for (const QString& warning : run.warnings) {
        err << "quenvar: " << HeadlessRunner::tr("warning: %1").arg(warning) << '\n';
    }
    if (run.failure) {
        err << "quenvar: " << run.failure->message << '\n';
        err.flush();
        return run.failure->status;
    }
    const std::vector<PowerFigure> figures =
        MakePowerReport(window.LetterValue(request.voltageRow),
                        window.LetterValue(request.currentRow), locale, PrintedValues());
    if (request.json) {
        QJsonObject object{{QStringLiteral("file"), ShownPath(request.file)},
                           {QStringLiteral("voltage"),
                            QString(QLatin1Char(Fields::RowLetter(request.voltageRow)))},
                           {QStringLiteral("current"),
                            QString(QLatin1Char(Fields::RowLetter(request.currentRow)))}};
        InsertOrders(object, request.highestOrder);
        for (const PowerFigure& figure : figures) {
            object.insert(figure.symbol, Number(figure.value));
        }
        PrintJsonLine(object, out);
    } else {
        for (const PowerFigure& figure : figures) {
            out << QStringList{figure.symbol, figure.text, figure.unit}
                       .join(QLatin1Char(' '))
                       .trimmed()
                << '\n';
        }
    }
    return FinishOutput(out, err);
}

// What is wrong with how --eval was given, if anything: one expression, and its sheet as a file.
std::optional<QString> EvalUsageError(const Parsed& p) {
    if (p.parser.values(p.eval).size() != 1) {
        return HeadlessRunner::tr("Give the expression to evaluate once, with --eval EXPR.");
    }
    if (p.parser.isSet(p.run) || p.parser.isSet(p.save) || p.parser.isSet(p.report)) {
        return HeadlessRunner::tr(
            "--eval takes its sheet as FILE.mc, without --run, --save or --report.");
    }
    return std::nullopt;
}

int Run(const QStringList& arguments, const ReportWriter& writeReport, int preferredOrder,
        QTextStream& out, QTextStream& err) {
    Parsed p;
    const auto usageError = [&err](const QString& reason) { return PrintUsageError(err, reason); };
    if (!p.parser.parse(arguments)) {
        return usageError(p.parser.errorText());
    }
    if (p.parser.isSet(p.help)) {
        out << UsageTexts();
        return FinishOutput(out, err);
    }
    if (p.parser.isSet(p.version)) {
        out << "quenvar " QUENVAR_VERSION "\n";
        return FinishOutput(out, err);
    }
    QLocale locale;
    if (const std::optional<QString> error = ChosenLocale(p, locale)) {
        return usageError(*error);
    }
    int highestOrder = std::clamp(preferredOrder, DefaultHighestOrder, MaxHighestOrder);
    if (const std::optional<QString> error = ChosenOrders(p, highestOrder)) {
        return usageError(*error);
    }
    if (p.parser.isSet(p.power)) {
        PowerRequest request = ParsePowerRequest(p);
        if (!request.error.isEmpty()) {
            return usageError(request.error);
        }
        request.highestOrder = highestOrder;
        return PrintPower(request, NumberLocale::FromQLocale(locale), out, err);
    }
    if (!p.parser.isSet(p.eval)) {
        return RunSheets(p, locale, highestOrder, writeReport, out, err, usageError);
    }
    if (const std::optional<QString> error = EvalUsageError(p)) {
        return usageError(*error);
    }
    return Evaluate(p.parser.value(p.eval), p.parser.positionalArguments(), p.parser.isSet(p.json),
                    highestOrder, NumberLocale::FromQLocale(locale), out, err, usageError);
}

} // namespace

int RunHeadless(const QStringList& arguments, QTextStream& out, QTextStream& err,
                const ReportWriter& writeReport, int preferredOrder) {
    try {
        return Run(arguments, writeReport, preferredOrder, out, err);
    } catch (const std::bad_alloc&) {
        err << "quenvar: "
            << HeadlessRunner::tr("There is not enough memory to evaluate the sheet.") << '\n';
        err.flush();
        return FileFailed;
    }
}

int RunHeadlessOnConsole(const QStringList& arguments, const ReportWriter& writeReport,
                         int preferredOrder) {
#ifdef SIGPIPE
    // A reader that went away, or a file size limit, is a write error to report, not a
    // reason to die silently.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunHeadless(arguments, out, err, writeReport, preferredOrder);
}
