/*
 * Checks one letter of a sheet against a harmonics standard and reports the verdict as text, as
 * JSON and in the exit status. The request passes through a chain of readers that fill one
 * CheckRequest; each returns the text of a usage error, or nothing when it is content, and the
 * first error ends the run. CheckCompliance is then called twice with the same inputs: on a
 * made-up spectrum, to judge the inputs alone, and on the letter's own components once the sheet
 * has run. That order decides how a refusal is told: from the first call it is a usage error, from
 * the second a failure of the sheet's data.
 */
#include "persistence/nativefile.h"
#include "runner/commands.h"
#include "runner/resultwriters.h"
#include "runner/sheetpreparation.h"
#include "standards/compliance.h"
#include "window/compliancetext.h"

#include <QJsonArray>
#include <optional>

namespace {

// An input given as text, by its option.
struct NumberInput {
    // Written without the leading dashes, as RunnerRequest::Values looks it up; messages add them.
    const char* option;
    std::optional<double> ComplianceInputs::*member;
};
// The options that share one way of reading: at most once, a number, stored through the member
// pointer. The class is a letter and has its own reader, ChosenClass.
const NumberInput NumberInputs[] = {
    {"il", &ComplianceInputs::il},        {"isc", &ComplianceInputs::isc},
    {"bus-kv", &ComplianceInputs::busKv}, {"lambda", &ComplianceInputs::lambda},
    {"watts", &ComplianceInputs::watts},
};

// The enumerator's value is the index here, so the names must stand in the order in which
// ComplianceInput declares its inputs, with one name for each. A new input needs its name at the
// matching place.
const char* OptionOf(ComplianceInput input) {
    static const char* const Options[] = {"il", "isc", "bus-kv", "class", "lambda", "watts"};
    return Options[static_cast<int>(input)];
}

// What --check is asked: the standard, the letter and its quantity, the inputs, the sheet.
struct CheckRequest {
    ComplianceInputs inputs;
    // 0 until ChosenLetter has found the letter; from 1 to Fields::SheetRows afterwards.
    int row = 0;
    QString file;
};

// A number as the user writes one on a command line: the C form, or the request's decimal
// comma.
std::optional<double> ReadNumber(const QString& text, const NumberLocale& locale) {
    bool ok = false;
    double x = QLocale::c().toDouble(text.trimmed(), &ok);
    // The C form goes first whatever the locale, so 0.95 is read under a decimal comma too. Only
    // text it does not take is tried again with its commas turned into points: 0,95 becomes 0.95.
    // No range is judged here; that is left to CheckCompliance.
    if (!ok && locale.decimal == ",") {
        x = QLocale::c().toDouble(QString(text.trimmed()).replace(u',', u'.'), &ok);
    }
    return ok ? std::optional<double>(x) : std::nullopt;
}

// The returned text is the error, so an empty optional means that all is well, the reverse of
// ReadNumber, where empty means failure.
std::optional<QString> OnceAtMost(const RunnerRequest& request, const char* option) {
    if (request.Values(QLatin1String(option)).size() > 1) {
        return HeadlessRunner::tr("Give --%1 at most once.").arg(QLatin1String(option));
    }
    return std::nullopt;
}

// --current X or --voltage X, once; the letter's row.
std::optional<QString> ChosenLetter(const RunnerRequest& request, CheckRequest& check) {
    const QStringList currents = request.Values(QStringLiteral("current"));
    const QStringList voltages = request.Values(QStringLiteral("voltage"));
    // The two counts are added, so neither option, both together, or one of them given twice is
    // refused alike. The lines below rely on this: when there is no --current, there is exactly
    // one --voltage.
    if (currents.size() + voltages.size() != 1) {
        return HeadlessRunner::tr("Give --check STANDARD FILE.mc with one of --current X or "
                                  "--voltage X, X the letter to check.");
    }
    check.inputs.quantity =
        currents.isEmpty() ? CheckedQuantity::Voltage : CheckedQuantity::Current;
    const QString letter = currents.isEmpty() ? voltages.constFirst() : currents.constFirst();
    // The whole text must equal the row's letter, with no trimming or change of case, unlike
    // --class.
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (letter == QLatin1Char(Fields::RowLetter(row))) {
            check.row = row;
            return std::nullopt;
        }
    }
    // The range A to O is written out in the message while the loop follows Fields::SheetRows, so
    // a change in the number of rows has to be made here too.
    return HeadlessRunner::tr("\"%1\" is no letter of the sheet; give one of A to O.").arg(letter);
}

// Reads each number of the table into its own input. An option not given leaves its input
// untouched, and it is CheckCompliance that tells whether the chosen standard needs it.
std::optional<QString> ChosenNumbers(const RunnerRequest& request, CheckRequest& check) {
    for (const NumberInput& input : NumberInputs) {
        if (auto error = OnceAtMost(request, input.option)) {
            return error;
        }
        const QStringList values = request.Values(QLatin1String(input.option));
        if (values.isEmpty()) {
            continue;
        }
        const std::optional<double> x = ReadNumber(values.constFirst(), request.locale);
        if (!x) {
            return HeadlessRunner::tr("--%1 takes a number, not \"%2\".")
                .arg(QLatin1String(input.option), values.constFirst());
        }
        // The member access binds first: this is check.inputs.*(input.member).
        check.inputs.*input.member = x;
    }
    return std::nullopt;
}

std::optional<QString> ChosenClass(const RunnerRequest& request, CheckRequest& check) {
    if (auto error = OnceAtMost(request, "class")) {
        return error;
    }
    const QStringList values = request.Values(QStringLiteral("class"));
    if (values.isEmpty()) {
        return std::nullopt;
    }
    const QString name = values.constFirst().trimmed().toUpper();
    if (name.size() != 1 || name.at(0) < u'A' || name.at(0) > u'D') {
        return HeadlessRunner::tr("--class takes A, B, C or D, not \"%1\".")
            .arg(values.constFirst());
    }
    // Counts from A, so "c" becomes C and then 2. It relies on IecClass declaring A to D in order
    // from 0, and on the test above having let nothing else through.
    check.inputs.iecClass = static_cast<IecClass>(name.at(0).unicode() - u'A');
    return std::nullopt;
}

// Fills the whole request or returns the first error met. The operands are the values of --check
// itself, so giving --check twice fails the first test, as does any number of files other than
// one.
std::optional<QString> ChosenCheck(const RunnerRequest& request, CheckRequest& check) {
    if (request.operands.size() != 1 || request.positional.size() != 1) {
        return HeadlessRunner::tr("Give --check once, with a standard and one sheet: --check "
                                  "STANDARD FILE.mc --current X (or --voltage X).");
    }
    // Several commands can stand on one command line, and the parser settles on one of them.
    // Refusing these by name keeps the user from thinking that both were carried out.
    for (const char* other : {"run", "eval", "save", "report", "power"}) {
        if (request.IsSet(QLatin1String(other))) {
            return HeadlessRunner::tr("--check takes its sheet as FILE.mc, without --run, "
                                      "--eval, --power, --save or --report.");
        }
    }
    const std::optional<ComplianceStandard> standard =
        ComplianceStandardOfKey(request.operands.constFirst());
    if (!standard) {
        return HeadlessRunner::tr("Unknown standard \"%1\"; give one of %2.")
            .arg(request.operands.constFirst(),
                 ComplianceStandardKeys().join(QStringLiteral(", ")));
    }
    check.inputs.standard = *standard;
    check.inputs.generation = request.IsSet(QStringLiteral("generation"));
    check.file = request.positional.constFirst();
    if (check.file.isEmpty()) {
        return HeadlessRunner::tr("A sheet's file name is empty.");
    }
    // The three readers share one signature, so they run in turn from a list; the order decides
    // which of several mistakes is told.
    for (auto chosen : {&ChosenLetter, &ChosenNumbers, &ChosenClass}) {
        if (auto error = chosen(request, check)) {
            return error;
        }
    }
    return std::nullopt;
}

// What an input is needed for, as the message names it.
QString NeededFor(ComplianceInput input) {
    switch (input) {
    case ComplianceInput::IL:
    case ComplianceInput::Isc:
        return HeadlessRunner::tr("IEEE 519 current limits");
    case ComplianceInput::BusKv:
        return HeadlessRunner::tr("IEEE 519 limits");
    case ComplianceInput::Class:
        return HeadlessRunner::tr("IEC 61000-3-2 limits");
    case ComplianceInput::Lambda:
        return HeadlessRunner::tr("IEC 61000-3-2 class C limits");
    // Leaves the switch for the return below, which also gives the function a value on every path.
    case ComplianceInput::Watts:
        break;
    }
    return HeadlessRunner::tr("IEC 61000-3-2 class D limits");
}

// A refusal of the caller's inputs: the usage error's reason.
QString InputRefusalText(const ComplianceRefusal& refusal, const RunnerRequest& request) {
    const QString option = QStringLiteral("--") + QLatin1String(OptionOf(refusal.input));
    switch (refusal.kind) {
    case ComplianceRefusal::Kind::Missing:
        return HeadlessRunner::tr("%1 is needed for %2").arg(option, NeededFor(refusal.input));
    case ComplianceRefusal::Kind::OutOfRange:
        // The power factor has an upper bound as well, so it gets a message of its own; the other
        // inputs need only be above 0.
        return refusal.input == ComplianceInput::Lambda
                   ? HeadlessRunner::tr("--lambda takes a power factor above 0 and at most 1, "
                                        "not \"%1\".")
                         .arg(request.Values(QStringLiteral("lambda")).value(0))
                   : HeadlessRunner::tr("%1 takes a number above 0, not \"%2\".")
                         .arg(option, request.Values(option.mid(2)).value(0));
    default:
        break;
    }
    // Any other kind of refusal is read as a quantity the standard does not limit. ChosenLetter
    // let exactly one of --current and --voltage through, so the one given tells which standard
    // refused it.
    return request.IsSet(QStringLiteral("current"))
               ? HeadlessRunner::tr("EN 50160 limits a supply voltage: give --voltage, not "
                                    "--current.")
               : HeadlessRunner::tr("IEC 61000-3-2 limits a current: give --current, not "
                                    "--voltage.");
}

// A refusal of the spectrum: why the sheet's letter could not be judged.
QString SpectrumRefusalText(const ComplianceRefusal& refusal, QChar letter) {
    // Any kind but NotFinite is told as a missing fundamental. That holds because refusals of the
    // inputs have already ended the run at the probe.
    if (refusal.kind == ComplianceRefusal::Kind::NotFinite) {
        return HeadlessRunner::tr("%1 has a component that is no finite number: it cannot be "
                                  "judged.")
            .arg(letter);
    }
    return HeadlessRunner::tr("%1 has no fundamental: its orders cannot be taken in % of it.")
        .arg(letter);
}

// Prints a line an order, as order, value, limit, unit and verdict, then the total if there is
// one, the overall verdict with its table, and the notes. The total is always marked %, whatever
// unit the orders are in.
void PrintCheckText(const ComplianceResult& result, const NumberLocale& locale, QTextStream& out) {
    const ValueTextOptions shown;
    const QString unit = QString::fromLatin1(UnitSymbol(result.unit));
    for (const OrderVerdict& order : result.harmonics) {
        out << order.order << ' ' << NumberText(order.value, locale, shown) << ' '
            << NumberText(order.limit, locale, shown) << ' ' << unit << ' '
            << ComplianceVerdictText(order.pass, false) << '\n';
    }
    if (result.total) {
        out << result.total->name << ' ' << NumberText(result.total->value, locale, shown) << ' '
            << NumberText(result.total->limit, locale, shown) << " % "
            << ComplianceVerdictText(result.total->pass, false) << '\n';
    }
    out << "verdict " << ComplianceVerdictText(result.pass, false) << ' '
        << QString::fromStdString(result.table) << '\n';
    for (const ComplianceNote& note : result.notes) {
        out << "note " << ComplianceNoteText(note, locale, false) << '\n';
    }
}

// A result without a total gives JSON null, so the "total" key is there in every object.
QJsonValue TotalJson(const ComplianceResult& result) {
    if (!result.total) {
        return QJsonValue();
    }
    return QJsonObject{{QStringLiteral("name"), QLatin1String(result.total->name)},
                       {QStringLiteral("value"), JsonNumber(result.total->value)},
                       {QStringLiteral("limit"), result.total->limit},
                       {QStringLiteral("pass"), result.total->pass},
                       {QStringLiteral("orders"), result.total->highestOrder}};
}

void PrintCheckJson(const ComplianceResult& result, const CheckRequest& check, QTextStream& out) {
    QJsonArray harmonics;
    for (const OrderVerdict& order : result.harmonics) {
        harmonics.append(
            QJsonObject{{QStringLiteral("order"), order.order},
                        {QStringLiteral("value"), JsonNumber(order.value)},
                        {QStringLiteral("limit"), order.limit},
                        {QStringLiteral("unit"), QLatin1String(UnitSymbol(result.unit))},
                        {QStringLiteral("pass"), order.pass}});
    }
    QJsonArray notes;
    for (const ComplianceNote& note : result.notes) {
        // The notes take the English conventions here, not the request's, so that --locale does
        // not alter the JSON.
        notes.append(ComplianceNoteText(note, NumberLocale::English(), false));
    }
    QJsonObject object{
        {QStringLiteral("file"), ShownPath(check.file)},
        {QStringLiteral("standard"), ComplianceStandardKey(check.inputs.standard)},
        {QStringLiteral("table"), QString::fromStdString(result.table)},
        {QStringLiteral("letter"), QString(QLatin1Char(Fields::RowLetter(check.row)))},
        {QStringLiteral("quantity"), check.inputs.quantity == CheckedQuantity::Current
                                         ? QStringLiteral("current")
                                         : QStringLiteral("voltage")},
        {QStringLiteral("verdict"), result.pass ? QStringLiteral("pass") : QStringLiteral("fail")},
        {QStringLiteral("total"), TotalJson(result)},
        {QStringLiteral("harmonics"), harmonics},
        {QStringLiteral("notes"), notes}};
    InsertOrders(object, result.highestOrder);
    PrintJsonLine(object, out);
}

} // namespace

// RUNs the sheet and judges one letter's spectrum, order by order, against the standard.
int PrintCompliance(const RunnerRequest& request, RunnerIo& io) {
    CheckRequest check;
    if (const std::optional<QString> error = ChosenCheck(request, check)) {
        return PrintUsageError(io.err, *error);
    }
    // The inputs are judged before the sheet is read, so that a wrong usage is told as one
    // whatever the sheet holds.
    const MC probe[] = {MC(), MC(1, 0)};
    const ComplianceCheck probed = CheckCompliance(probe, check.inputs);
    if (const auto* refusal = std::get_if<ComplianceRefusal>(&probed)) {
        return PrintUsageError(io.err, InputRefusalText(*refusal, request));
    }
    RunnerSheet sheet(request);
    const Tell tell = [&io](const QString& message) { TellOnce(io.err, message); };
    if (const int status = sheet.ReadAndRun(check.file, tell); status != Done) {
        return status;
    }
    const MAC value = sheet.Model().LetterValue(check.row);
    const ComplianceCheck judged = CheckCompliance(value.Components(), check.inputs);
    if (const auto* refusal = std::get_if<ComplianceRefusal>(&judged)) {
        tell(SpectrumRefusalText(*refusal, QLatin1Char(Fields::RowLetter(check.row))));
        return ConversionFailed;
    }
    // The refusal has been dealt with above, so the variant holds a result and std::get cannot
    // throw.
    const ComplianceResult& result = std::get<ComplianceResult>(judged);
    if (request.json) {
        PrintCheckJson(result, check, io.out);
    } else {
        PrintCheckText(result, request.locale, io.out);
    }
    const int status = FinishOutput(io.out, io.err);
    // A failure to write the output outranks the verdict: CheckFailed is returned only when
    // everything was written and the letter did not pass.
    return status != Done || result.pass ? status : CheckFailed;
}
