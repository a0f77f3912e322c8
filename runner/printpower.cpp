/*
 * Computes the power quantities of a voltage and a current letter, or of three of each, from a
 * sheet that it runs first. A comma in the option's value selects the three-phase path. Both paths
 * go the same way: check the arguments, read and run the sheet, put warnings on standard error,
 * then build one result and print it as text or JSON. Usage errors are all found before the sheet
 * is read.
 */
#include "runner/commands.h"
#include "runner/resultwriters.h"
#include "runner/sheetpreparation.h"
#include "window/powerreport.h"
#include "window/threephasereport.h"

#include <array>
#include <optional>

namespace {

// The row of a letter A to O, as the sheet names its rows; 0 for anything else.
int LetterRow(const QString& text) {
    // Compares the whole text, so "C" gives 3 while "c", "AB" and an empty text give 0. Callers
    // use that 0 as their sign of a wrong letter.
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (text == QLatin1Char(Fields::RowLetter(row))) {
            return row;
        }
    }
    return 0;
}

// Shared by both paths, so that a single pair and a three-phase set refuse the same options with
// the same message.
std::optional<QString> RefusedBesidePower(const RunnerRequest& request) {
    for (const char* other : {"run", "eval", "save", "report"}) {
        if (request.IsSet(QLatin1String(other))) {
            return HeadlessRunner::tr(
                "--power takes its sheet as FILE.mc, without --run, --eval, --save or --report.");
        }
    }
    return std::nullopt;
}

// Two letters of a sheet and the sheet.
struct PowerPair {
    // Row 0 means not chosen yet; ChosenPair fills both rows only after it has checked the
    // letters.
    int voltageRow = 0;
    int currentRow = 0;
    QString file;
};

// The pair and its sheet, or the usage error.
std::optional<QString> ChosenPair(const RunnerRequest& request, PowerPair& pair) {
    const QStringList& voltages = request.operands;
    const QStringList& rest = request.positional;
    // Only the voltage is the option's own value. In "--power A B net.mc" the operands are [A] and
    // the positional arguments [B, net.mc], hence one and two.
    if (voltages.size() != 1 || rest.size() != 2) {
        return HeadlessRunner::tr(
            "Give --power once, with a voltage letter, a current letter and one sheet: "
            "--power V I FILE.mc.");
    }
    if (const std::optional<QString> error = RefusedBesidePower(request)) {
        return error;
    }
    // Refused instead of ignored, because the wiring has no meaning for a single pair and the user
    // probably meant three letters a side.
    if (request.IsSet(QStringLiteral("three-wire"))) {
        return HeadlessRunner::tr("--three-wire goes with three voltage and three current "
                                  "letters: --power VA,VB,VC IA,IB,IC FILE.mc --three-wire.");
    }
    for (const QString& letter : {voltages.constFirst(), rest[0]}) {
        if (LetterRow(letter) == 0) {
            return HeadlessRunner::tr("\"%1\" is no letter of the sheet; give one of A to O.")
                .arg(letter);
        }
    }
    // Neither row can be 0 here, since the loop above has returned for any unknown letter.
    pair = {LetterRow(voltages.constFirst()), LetterRow(rest[0]), rest[1]};
    if (pair.file.isEmpty()) {
        return HeadlessRunner::tr("A sheet's file name is empty.");
    }
    return std::nullopt;
}

// Three voltage and three current letters of a sheet, the sheet and the wiring.
struct ThreePhaseLetters {
    // The place in the array is the phase: entry k of the voltages belongs with entry k of the
    // currents.
    std::array<int, 3> voltageRows{};
    std::array<int, 3> currentRows{};
    QString file;
    bool threeWire = false;
};

// "A,B,C" as three rows; the usage error when it is not three letters of the sheet.
std::optional<QString> ChosenRows(const QString& list, std::array<int, 3>& rows) {
    // Empty parts are kept, so "A,,C" passes the count of three and is refused below for its empty
    // letter, while "A,B" fails the count.
    const QStringList letters = list.split(QLatin1Char(','));
    if (letters.size() != 3) {
        return HeadlessRunner::tr("Give three voltage and three current letters for three-phase "
                                  "power: --power VA,VB,VC IA,IB,IC FILE.mc.");
    }
    for (int n = 0; n < 3; ++n) {
        // Blanks around a letter are allowed, as in a quoted "A, B, C". The error message shows
        // the part as it was typed.
        rows[n] = LetterRow(letters[n].trimmed());
        if (rows[n] == 0) {
            return HeadlessRunner::tr("\"%1\" is no letter of the sheet; give one of A to O.")
                .arg(letters[n]);
        }
    }
    return std::nullopt;
}

// Fills `set` step by step, so after an error it may be half filled and must not be used.
std::optional<QString> ChosenSet(const RunnerRequest& request, ThreePhaseLetters& set) {
    const QStringList& rest = request.positional;
    if (request.operands.size() != 1 || rest.size() != 2) {
        return HeadlessRunner::tr("Give --power once, with three voltage letters, three current "
                                  "letters and one sheet: --power VA,VB,VC IA,IB,IC FILE.mc.");
    }
    // Checked before the letters, so a forbidden option is reported even when a letter is wrong
    // too.
    if (const std::optional<QString> error = RefusedBesidePower(request)) {
        return error;
    }
    if (const std::optional<QString> error =
            ChosenRows(request.operands.constFirst(), set.voltageRows)) {
        return error;
    }
    if (const std::optional<QString> error = ChosenRows(rest[0], set.currentRows)) {
        return error;
    }
    set.file = rest[1];
    set.threeWire = request.IsSet(QStringLiteral("three-wire"));
    if (set.file.isEmpty()) {
        return HeadlessRunner::tr("A sheet's file name is empty.");
    }
    return std::nullopt;
}

// Turns rows back into the names the user knows, for the printed result.
QStringList LettersOf(const std::array<int, 3>& rows) {
    QStringList letters;
    for (int row : rows) {
        letters << QString(QLatin1Char(Fields::RowLetter(row)));
    }
    return letters;
}

// Keeps the order of the rows, which is what pairs each voltage with the current of its phase.
// Meaningful only after the sheet has run, when the letters hold its results.
std::array<MAC, 3> ValuesOf(const TFBazaXE& model, const std::array<int, 3>& rows) {
    return {model.LetterValue(rows[0]), model.LetterValue(rows[1]), model.LetterValue(rows[2])};
}

// --power VA,VB,VC IA,IB,IC FILE.mc [--three-wire]: the effective quantities of the set.
int PrintThreePhasePower(const RunnerRequest& request, RunnerIo& io) {
    ThreePhaseLetters set;
    if (const std::optional<QString> error = ChosenSet(request, set)) {
        return PrintUsageError(io.err, *error);
    }
    // Owns the model that is used by reference below, so it has to stay alive until the result is
    // built.
    RunnerSheet sheet(request);
    const Tell tell = [&io](const QString& message) { TellOnce(io.err, message); };
    // On failure the status is passed on unchanged and nothing goes to standard output, so no
    // figures come from a sheet that did not run.
    if (const int status = sheet.ReadAndRun(set.file, tell); status != Done) {
        return status;
    }
    const TFBazaXE& model = sheet.Model();
    // Each phase's letters as single-phase --power notes them, on standard error, each once.
    QStringList notes;
    // Pairs the voltage and current of the same phase only: with A,B,C and D,E,F these are A with
    // D, B with E and C with F.
    for (std::size_t k = 0; k < 3; ++k) {
        for (const QString& note :
             ConstantSourceNotes(QLatin1Char(Fields::RowLetter(set.voltageRows[k])),
                                 model.LetterValue(set.voltageRows[k]),
                                 QLatin1Char(Fields::RowLetter(set.currentRows[k])),
                                 model.LetterValue(set.currentRows[k]))) {
            // A letter used in more than one phase can bring up the same note again, so the notes
            // already told are remembered.
            if (!notes.contains(note)) {
                notes << note;
                tell(HeadlessRunner::tr("warning: %1").arg(note));
            }
        }
    }
    const ThreePhasePowerResult result{
        set.file,
        LettersOf(set.voltageRows),
        LettersOf(set.currentRows),
        set.threeWire,
        request.highestOrder,
        MakeThreePhasePowerReport(
            ValuesOf(model, set.voltageRows), ValuesOf(model, set.currentRows),
            set.threeWire ? Wiring::ThreeWire : Wiring::FourWire, request.locale, PrintedValues())};
    if (request.json) {
        PrintThreePhasePowerJson(result, io.out);
    } else {
        PrintThreePhasePowerText(result, io.out);
    }
    // The figures count as delivered only once the output is finished, so the exit status comes
    // from there.
    return FinishOutput(io.out, io.err);
}

} // namespace

// RUNs the sheet and prints the pair's power quantities: every digit the grid keeps, over
// the letter values themselves (rounding noise as computed), as the runner prints every value.
int PrintPower(const RunnerRequest& request, RunnerIo& io) {
    // Three letters a side, "A,B,C", ask for the three-phase quantities.
    if (request.operands.size() == 1 && request.operands.constFirst().contains(QLatin1Char(','))) {
        // Any comma leads here, even in "A,B", so that the user reads the message about three
        // letters instead of one saying that "A,B" is no letter. A repeated --power falls through
        // to ChosenPair, which refuses it.
        return PrintThreePhasePower(request, io);
    }
    PowerPair pair;
    if (const std::optional<QString> error = ChosenPair(request, pair)) {
        return PrintUsageError(io.err, *error);
    }
    RunnerSheet sheet(request);
    const Tell tell = [&io](const QString& message) { TellOnce(io.err, message); };
    // The letters get their values from this run, so it must come before any LetterValue() below.
    if (const int status = sheet.ReadAndRun(pair.file, tell); status != Done) {
        return status;
    }
    const TFBazaXE& model = sheet.Model();
    // Beside the figures, on standard error as every warning, so that JSON stays JSON.
    for (const QString& note : ConstantSourceNotes(
             QLatin1Char(Fields::RowLetter(pair.voltageRow)), model.LetterValue(pair.voltageRow),
             QLatin1Char(Fields::RowLetter(pair.currentRow)), model.LetterValue(pair.currentRow))) {
        tell(HeadlessRunner::tr("warning: %1").arg(note));
    }
    // The report is built once, in the user's number conventions, and both output forms print this
    // same result.
    const PowerResult result{pair.file, QLatin1Char(Fields::RowLetter(pair.voltageRow)),
                             QLatin1Char(Fields::RowLetter(pair.currentRow)), model.HighestOrder(),
                             MakePowerReport(model.LetterValue(pair.voltageRow),
                                             model.LetterValue(pair.currentRow), request.locale,
                                             PrintedValues())};
    if (request.json) {
        PrintPowerJson(result, io.out);
    } else {
        PrintPowerText(result, io.out);
    }
    return FinishOutput(io.out, io.err);
}
