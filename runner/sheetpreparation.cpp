#include "runner/sheetpreparation.h"

#include "persistence/nativefile.h"
#include "persistence/sheetfile.h"
#include "runner/commandline.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "sheet/relationshipreading.h"
#include "window/fielderror.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace {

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

// One warning line, as the window's status bar shows the reading ("Row A, real part: ...").
QString WarningLine(int row, RowPart part, const RelationshipReading& reading) {
    return PlaceName(row, part) + QStringLiteral(": ") +
           reading.Text().replace(QLatin1Char('\n'), QStringLiteral(" \u00B7 "));
}

// What the window marks amber: a text that RUN reads otherwise than it is written, in a
// relationship or in a value row's part, with the window's own words, one line each.
QStringList TextWarnings(const TFBazaXE& window) {
    QStringList warnings;
    const ActiveLetterStore letters(window.Letters());
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (IsRelationshipRow(window, row)) {
            // Its value texts are RUN's output, never read.
            const RelationshipReading reading =
                ReadRelationship(window.Text(Fields::Relationship(row)), window.Locale(), row,
                                 window.HighestOrder());
            if (reading.State() == Diagnostic::Warning) {
                warnings << WarningLine(row, RowPart::Relationship, reading);
            }
            continue;
        }
        const auto texts = window.ValueTexts(row);
        for (const RowPart part : {RowPart::RealPart, RowPart::ImaginaryPart}) {
            const QString& text = texts[part == RowPart::RealPart ? 0 : 1];
            if (text.isEmpty()) {
                continue;
            }
            const RelationshipReading reading = ReadOrderFormula(text, window.Locale());
            if (reading.State() == Diagnostic::Warning) {
                warnings << WarningLine(row, part, reading);
            }
        }
    }
    return warnings;
}

} // namespace

bool IsRelationshipRow(const TFBazaXE& model, int row) {
    return !model.Text(Fields::Relationship(row)).isEmpty();
}

RunnerSheet::RunnerSheet(const RunnerRequest& request) : model_(request.locale) {
    model_.SetFormatAdvice(QStringLiteral("--locale C"), QStringLiteral("--locale de_DE"));
    // A new sheet's N until a file gives the sheet's own; --orders over either for the run.
    model_.SetNewSheetOrder(request.newSheetOrder);
    model_.StartNewSheetSettings();
    if (request.highestOrder != 0) {
        model_.SetRunOrder(request.highestOrder);
    }
}

int RunnerSheet::ReadAndRun(const QString& file, const Tell& tell) {
    try {
        model_.MemoSalvare() = ReadSheetImage(file);
    } catch (const QuenvarError& error) {
        tell(error.Message());
        return FileFailed;
    }
    if (!IsTextSheet(model_.MemoSalvare())) {
        tell(
            HeadlessRunner::tr("Cannot open \"%1\": It is not a text sheet.").arg(ShownPath(file)));
        return FileFailed;
    }
    FillSheetFromMemo(model_);
    // Read before RUN writes the value texts of its rows, told after what RUN itself says.
    const QStringList warnings = TextWarnings(model_);
    std::optional<QString> failure;
    try {
        const ConsoleToStandardError console;
        model_.RunSheet();
    } catch (const QuenvarError& error) {
        failure = error.Message();
    }
    for (const QString& warning : warnings) {
        tell(HeadlessRunner::tr("warning: %1").arg(warning));
    }
    if (failure) {
        tell(*failure);
        return ConversionFailed;
    }
    // What an "=" row's values gave it to note, as the window marks the row.
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        for (const QString& note : model_.RowNotes(row)) {
            tell(HeadlessRunner::tr("warning: %1")
                     .arg(PlaceName(row, RowPart::Relationship) + QStringLiteral(": ") + note));
        }
    }
    return Done;
}
