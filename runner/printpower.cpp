#include "runner/commands.h"
#include "runner/resultwriters.h"
#include "runner/sheetpreparation.h"
#include "runner/usagetext.h"

#include <optional>

namespace {

// The row of a letter A to O, as the sheet names its rows; 0 for anything else.
int LetterRow(const QString& text) {
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (text == QLatin1Char(Fields::RowLetter(row))) {
            return row;
        }
    }
    return 0;
}

// Two letters of a sheet and the sheet.
struct PowerPair {
    int voltageRow = 0;
    int currentRow = 0;
    QString file;
};

// The pair and its sheet, or the usage error.
std::optional<QString> ChosenPair(const RunnerRequest& request, PowerPair& pair) {
    const QStringList& voltages = request.operands;
    const QStringList& rest = request.positional;
    if (voltages.size() != 1 || rest.size() != 2) {
        return HeadlessRunner::tr(
            "Give --power once, with a voltage letter, a current letter and one sheet: "
            "--power V I FILE.mc.");
    }
    for (const char* other : {"run", "eval", "save", "report"}) {
        if (request.IsSet(QLatin1String(other))) {
            return HeadlessRunner::tr(
                "--power takes its sheet as FILE.mc, without --run, --eval, --save or --report.");
        }
    }
    for (const QString& letter : {voltages.constFirst(), rest[0]}) {
        if (LetterRow(letter) == 0) {
            return HeadlessRunner::tr("\"%1\" is no letter of the sheet; give one of A to O.")
                .arg(letter);
        }
    }
    pair = {LetterRow(voltages.constFirst()), LetterRow(rest[0]), rest[1]};
    if (pair.file.isEmpty()) {
        return HeadlessRunner::tr("A sheet's file name is empty.");
    }
    return std::nullopt;
}

} // namespace

// RUNs the sheet and prints the pair's power quantities: every digit the grid keeps, over
// the letter values themselves (no noise floor), as the runner prints every value.
int PrintPower(const RunnerRequest& request, RunnerIo& io) {
    PowerPair pair;
    if (const std::optional<QString> error = ChosenPair(request, pair)) {
        return PrintUsageError(io.err, *error);
    }
    RunnerSheet sheet(request);
    const Tell tell = [&io](const QString& message) { TellOnce(io.err, message); };
    if (const int status = sheet.ReadAndRun(pair.file, tell); status != Done) {
        return status;
    }
    const TFBazaXE& model = sheet.Model();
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
