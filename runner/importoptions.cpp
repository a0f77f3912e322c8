/*
 * Turns the parsed command line into the settings of an import, or into the reason why it is
 * refused. The combination of options is checked first, then the numbers, then the channel
 * choices, and the first problem found is the one returned. No record is opened here, so a channel
 * name is checked only for its form; ChooseChannels compares it with the record later.
 */
#include "runner/importoptions.h"

#include "runner/runnerio.h"
#include "window/fields.h"

#include <cmath>

namespace {

// The one value of `option`, or none when it is not given; a usage error when it is given
// more than once.
std::optional<QString> Single(const RunnerRequest& request, const char* option, QString& error) {
    // A repeated option sets `error` but still yields its first value, so a caller must look at
    // `error` once it has read its options.
    const QStringList values = request.Values(QString::fromLatin1(option));
    if (values.size() > 1) {
        error = HeadlessRunner::tr("Give --%1 at most once.").arg(QString::fromLatin1(option));
    }
    return values.isEmpty() ? std::nullopt : std::optional(values.constFirst().trimmed());
}

std::optional<QString> ReadNumbers(const RunnerRequest& request, ImportOptions& options) {
    QString error;
    bool ok = true;
    if (const auto start = Single(request, "start", error)) {
        options.analysis.start = start->toDouble(&ok);
        // The negated comparison also refuses NaN, for which every ordering test is false;
        // infinity passes it and needs the test of its own.
        if (!ok || !(options.analysis.start >= 0) || !std::isfinite(options.analysis.start)) {
            return HeadlessRunner::tr(
                       "--start takes the seconds from the record's first sample, not \"%1\".")
                .arg(*start);
        }
    }
    if (const auto cycles = Single(request, "cycles", error)) {
        options.analysis.cycles = cycles->toInt(&ok);
        if (!ok || options.analysis.cycles < 1 || options.analysis.cycles > 100000) {
            return HeadlessRunner::tr(
                       "--cycles takes a whole number of cycles from 1 on, not \"%1\".")
                .arg(*cycles);
        }
    }
    if (const auto frequency = Single(request, "frequency", error)) {
        options.analysis.nominal = frequency->toDouble(&ok);
        // Infinity needs no separate test here, since it exceeds the upper bound.
        if (!ok || !(options.analysis.nominal > 0) || options.analysis.nominal > 10000) {
            return HeadlessRunner::tr(
                       "--frequency takes the nominal line frequency in Hz, not \"%1\".")
                .arg(*frequency);
        }
    }
    if (const auto jobs = Single(request, "jobs", error)) {
        options.jobs = jobs->toInt(&ok);
        if (!ok || options.jobs < 1 || options.jobs > 1024) {
            return HeadlessRunner::tr("--jobs takes a whole number from 1 to 1024, not \"%1\".")
                .arg(*jobs);
        }
    }
    // Repeated options are reported only now, so a malformed value among them is named first.
    if (!error.isEmpty()) {
        return error;
    }
    return std::nullopt;
}

std::optional<QString> ReadChannels(const RunnerRequest& request, ImportOptions& options) {
    for (const QString& given : request.Values(QStringLiteral("channel"))) {
        // The last equals sign separates the letter, so a channel name may contain one itself:
        // "U=L1=A" is channel "U=L1" on letter A.
        const qsizetype equals = given.lastIndexOf(QLatin1Char('='));
        const QString letter = equals < 0 ? QString() : given.mid(equals + 1).trimmed().toUpper();
        // Rows count from 1: "c" becomes 'C', 67 - 65 + 1 = 3. Text that is not exactly one
        // character gives row 0, which the range test below refuses.
        const int row = letter.size() == 1 ? letter[0].unicode() - 'A' + 1 : 0;
        if (equals <= 0 || row < 1 || row > Fields::SheetRows ||
            given.left(equals).trimmed().isEmpty()) {
            return HeadlessRunner::tr("--channel takes NAME=LETTER, a channel of the record and a "
                                      "letter A to O, not \"%1\".")
                .arg(given);
        }
        // A letter can hold one channel only. The reverse is allowed: one channel may go to
        // several letters.
        for (const auto& chosen : options.channels) {
            if (chosen.second == row) {
                return HeadlessRunner::tr("Letter %1 is given to two channels.").arg(letter);
            }
        }
        options.channels.emplace_back(given.left(equals).trimmed(), row);
    }
    return std::nullopt;
}

} // namespace

std::variant<ImportOptions, QString> ReadImportOptions(const RunnerRequest& request) {
    ImportOptions options;
    // The option takes one value, so in "--import a.cfg b.cfg" the second record arrives as a
    // positional argument. Operands come first: "--import a b --import c" is read as a, c, b.
    options.records = request.operands + request.positional;
    if (options.records.isEmpty() || options.records.contains(QString())) {
        return HeadlessRunner::tr("Give --import followed by the records: --import RECORD...");
    }
    for (const char* other : {"run", "report", "eval", "power", "check"}) {
        if (request.IsSet(QString::fromLatin1(other))) {
            return HeadlessRunner::tr("--import takes no --%1.").arg(QString::fromLatin1(other));
        }
    }
    const QStringList saves = request.Values(QStringLiteral("save"));
    // True when both are given or neither is, so exactly one kind of output is left after this.
    if (request.json == !saves.isEmpty()) {
        return HeadlessRunner::tr(
            "--import writes either --json or --save OUT.mc; give one of them.");
    }
    if (saves.size() > 1 || (!saves.isEmpty() && options.records.size() > 1)) {
        return HeadlessRunner::tr(
            "--save writes the sheet of one record; give it once, with one record.");
    }
    // With --json the list is empty, and value(0) then gives an empty string, where indexing would
    // not be allowed.
    options.save = saves.value(0);
    if (const std::optional<QString> error = ReadNumbers(request, options)) {
        return *error;
    }
    if (const std::optional<QString> error = ReadChannels(request, options)) {
        return *error;
    }
    // Kept apart from the number itself because a table chooses its own N unless --orders was
    // given, while a sampled record falls back to newSheetOrder.
    options.ordersGiven = request.highestOrder > 0;
    options.analysis.orders = options.ordersGiven ? request.highestOrder : request.newSheetOrder;
    options.secondary = request.IsSet(QStringLiteral("secondary"));
    return options;
}
