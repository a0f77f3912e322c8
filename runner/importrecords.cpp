/*
 * Reads measurement records, turns their channels into harmonic components on sheet letters, and
 * writes them as JSON lines or as one saved sheet. Worker threads each fill a RecordOutcome and
 * touch neither the streams nor the sheet. When all have finished, the calling thread prints the
 * outcomes in the order given and saves if asked. A .csv file is taken as a table of ready
 * components; any other file is read as a COMTRADE record and analysed.
 */
#include "measurements/comtrade.h"
#include "measurements/spectrumtable.h"
#include "persistence/nativefile.h"
#include "persistence/sheetfile.h"
#include "runner/commands.h"
#include "runner/importoptions.h"
#include "runner/resultwriters.h"
#include "runner/sheetpreparation.h"
#include "window/measurementimport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

namespace {

// What one record gave: its exit status, its messages for standard error, its lines for
// standard output, and its letters for --save.
struct RecordOutcome {
    // An outcome that failed may still hold lines or letters from before the failure, so check
    // this before using them.
    int status = Done;
    // Collected here, not printed at once, so that messages from several threads neither mix nor
    // change order.
    QStringList messages;
    std::vector<QJsonObject> lines;
    std::vector<LetterSpectrum> letters;
    // The N that the letters were made for; SaveSheet hands it to the sheet together with them.
    int orders = DefaultHighestOrder;
};

// A channel's place in the record, counted from 0, and the sheet row it goes to, counted from 1.
struct ChosenChannel {
    int index;
    int row;
};

// Each component becomes a pair [real, imaginary], and its place in the outer array is its order,
// starting at 0.
QJsonArray ComponentsJson(const std::vector<std::complex<double>>& components) {
    QJsonArray array;
    for (const std::complex<double>& z : components) {
        array.append(QJsonArray{JsonNumber(z.real()), JsonNumber(z.imag())});
    }
    return array;
}

// `spectrum` is null for a table, which has no sampling data. The four fields taken from it are
// then written as JSON null, so that lines from both kinds of file have the same keys.
QJsonObject ChannelJson(const QString& record, const QString& name, const QString& unit, int row,
                        const RecordSpectrum* spectrum, int orders,
                        const std::vector<std::complex<double>>& components) {
    QJsonObject object{{QStringLiteral("record"), record},
                       {QStringLiteral("channel"), name},
                       {QStringLiteral("letter"), QString(QLatin1Char(Fields::RowLetter(row)))},
                       {QStringLiteral("unit"), unit}};
    object.insert(QStringLiteral("frequency"),
                  spectrum ? JsonNumber(spectrum->frequency) : QJsonValue());
    object.insert(QStringLiteral("start"), spectrum ? JsonNumber(spectrum->start) : QJsonValue());
    object.insert(QStringLiteral("cycles"), spectrum ? QJsonValue(spectrum->cycles) : QJsonValue());
    object.insert(QStringLiteral("samplesPerCycle"),
                  spectrum ? JsonNumber(spectrum->samplesPerCycle) : QJsonValue());
    InsertOrders(object, orders);
    object.insert(QStringLiteral("components"), ComponentsJson(components));
    return object;
}

// The channels --channel names, or the first fifteen; a name the record does not have is a
// usage error that names those it has.
std::optional<QString> ChooseChannels(const std::vector<QString>& names, const QString& record,
                                      const ImportOptions& options,
                                      std::vector<ChosenChannel>& chosen, QStringList& messages) {
    if (options.channels.empty()) {
        // With 20 channels this takes 15: index 0 goes to row 1 (A) and index 14 to row 15 (O).
        // The rest are dropped with a warning, not an error.
        const int count = static_cast<int>(std::min<size_t>(names.size(), Fields::SheetRows));
        for (int i = 0; i < count; ++i) {
            chosen.push_back({i, i + 1});
        }
        if (names.size() > size_t(Fields::SheetRows)) {
            messages << HeadlessRunner::tr(
                            "warning: %1 has %2 channels; the first 15 go into A to O "
                            "(choose others with --channel NAME=LETTER)")
                            .arg(record)
                            .arg(names.size());
        }
        return std::nullopt;
    }
    for (const auto& [name, row] : options.channels) {
        // Both sides are compared without surrounding blanks, since --channel trims its name too.
        // Case matters, and if the record repeats a name the first such channel is taken.
        const auto at = std::find_if(names.begin(), names.end(),
                                     [&](const QString& n) { return n.trimmed() == name; });
        if (at == names.end()) {
            QStringList known;
            for (const QString& n : names) {
                known << n.trimmed();
            }
            return HeadlessRunner::tr("%1 has no channel \"%2\"; its channels are %3.")
                .arg(record, name, known.join(QStringLiteral(", ")));
        }
        // The order is that of the --channel options, not of the record, and one index can occur
        // twice when a channel goes to two letters.
        chosen.push_back({static_cast<int>(at - names.begin()), row});
    }
    return std::nullopt;
}

void ImportRecord(const QString& path, const ImportOptions& options, const NumberLocale& locale,
                  RecordOutcome& outcome) {
    // The configuration is read on its own first, so that a wrong channel name is refused before
    // any samples are loaded and only the needed ones are read afterwards.
    const ComtradeRecord config = ReadComtradeConfig(path);
    std::vector<QString> names;
    for (const AnalogChannel& channel : config.config.analog) {
        names.push_back(channel.name);
    }
    std::vector<ChosenChannel> chosen;
    if (const auto error =
            ChooseChannels(names, config.fileName, options, chosen, outcome.messages)) {
        outcome.messages << *error;
        // This marks only the one record as failed; the others are still imported, and the usage
        // text is not printed.
        outcome.status = UsageError;
        return;
    }
    std::vector<int> indices;
    for (const ChosenChannel& c : chosen) {
        indices.push_back(c.index);
    }
    // Only the samples the analysis looks at, where the configuration tells which; the whole
    // record when the analysis finds it needs more.
    const std::vector<int> read = ChannelsToRead(config.config, indices);
    ComtradeRecord record = ReadComtradeRecord(path, read, options.secondary, nullptr,
                                               SamplesAnalysed(config.config, options.analysis));
    // Taken from the first read, before the analysis can ask for a second one, so each warning is
    // reported once.
    for (const QString& warning : record.warnings.lines) {
        outcome.messages << HeadlessRunner::tr("warning: %1").arg(warning);
    }
    RecordSpectrum spectrum;
    try {
        // Throws MoreSamplesNeeded when the limited read was too short. The record is then read
        // again without a limit and analysed afresh, so nothing of the first attempt is carried
        // over.
        spectrum = AnalyseRecord(record, options.analysis, indices);
    } catch (const MoreSamplesNeeded&) {
        record = ReadComtradeRecord(path, read, options.secondary); // warns alike: said already
        spectrum = AnalyseRecord(record, options.analysis, indices);
    }
    for (const QString& warning : spectrum.warnings) {
        outcome.messages << HeadlessRunner::tr("warning: %1: %2").arg(record.fileName, warning);
    }
    // The spectrum's own N is used from here on, so the JSON and the saved sheet agree with the
    // components actually present.
    outcome.orders = spectrum.orders;
    for (size_t i = 0; i < chosen.size(); ++i) {
        // Two numberings meet here: `analog` is indexed by the place in the configuration,
        // `spectrum.channels` by the place in `indices`. If --channel picks the channels at 4 and
        // then 2, i = 0 pairs analog[4] with spectrum.channels[0].
        const AnalogChannel& channel = record.config.analog[size_t(chosen[i].index)];
        outcome.lines.push_back(ChannelJson(ShownPath(path), channel.name.trimmed(), channel.unit,
                                            chosen[i].row, &spectrum, spectrum.orders,
                                            spectrum.channels[i]));
        outcome.letters.push_back(
            {chosen[i].row, spectrum.channels[i],
             MeasurementComment(channel.name, channel.unit, record.fileName, spectrum, locale)});
    }
}

void ImportTable(const QString& path, const ImportOptions& options, RecordOutcome& outcome) {
    ReadWarnings warnings;
    const SpectrumTable table = ReadSpectrumTable(path, warnings);
    const QString name = ShownPath(NativeFileName(path));
    for (const QString& warning : warnings.lines) {
        outcome.messages << HeadlessRunner::tr("warning: %1").arg(warning);
    }
    // Without --orders the table decides, but within limits: a short table still gets
    // DefaultHighestOrder, and a very long one is cut at MaxHighestOrder.
    outcome.orders = options.ordersGiven
                         ? options.analysis.orders
                         : std::clamp(table.highestOrder, DefaultHighestOrder, MaxHighestOrder);
    // For example, a table up to order 60 read with --orders 40 loses orders 41 to 60, and the
    // user is told so.
    if (table.highestOrder > outcome.orders) {
        outcome.messages << HeadlessRunner::tr(
                                "warning: %1 holds orders up to %2; those above %3 are left out")
                                .arg(name)
                                .arg(table.highestOrder)
                                .arg(outcome.orders);
    }
    std::vector<QString> names;
    for (const TableQuantity& quantity : table.quantities) {
        names.push_back(quantity.name);
    }
    std::vector<ChosenChannel> chosen;
    if (const auto error = ChooseChannels(names, name, options, chosen, outcome.messages)) {
        outcome.messages << *error;
        outcome.status = UsageError;
        return;
    }
    for (const ChosenChannel& c : chosen) {
        std::vector<std::complex<double>> components = table.quantities[size_t(c.index)].components;
        // One more than N, because order 0 has a place too. This cuts off higher orders or fills
        // missing ones with zero: for N = 50 a list of 41 entries gains ten zeros.
        components.resize(size_t(outcome.orders) + 1);
        outcome.lines.push_back(ChannelJson(ShownPath(path), names[size_t(c.index)], QString(),
                                            c.row, nullptr, outcome.orders, components));
        outcome.letters.push_back(
            {c.row, components, names[size_t(c.index)] + QStringLiteral(", ") + name});
    }
}

// Turns reading errors and exhausted memory into an outcome. This has to happen here: an exception
// that leaves a thread's function ends the whole program, and RunHeadless could not catch it.
RecordOutcome ImportOne(const QString& path, const ImportOptions& options,
                        const NumberLocale& locale) {
    RecordOutcome outcome;
    try {
        // Only the part after the last dot counts, in either case: "line.2.CSV" is a table.
        if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
            ImportTable(path, options, outcome);
        } else {
            ImportRecord(path, options, locale, outcome);
        }
    } catch (const MeasurementError& error) {
        outcome.messages << error.Message();
        // Content that was refused counts as a conversion error; every other kind counts as a file
        // that could not be read.
        outcome.status =
            error.Why() == MeasurementError::Kind::Refused ? ConversionFailed : FileFailed;
    } catch (const std::bad_alloc&) {
        outcome.messages
            << HeadlessRunner::tr("%1: there is not enough memory to read it").arg(ShownPath(path));
        outcome.status = FileFailed;
    }
    return outcome;
}

// Every record read and analysed on `jobs` threads; the outcomes in the order given.
std::vector<RecordOutcome> ImportAll(const ImportOptions& options, const NumberLocale& locale) {
    // Sized before any thread starts and never resized after, so each worker can write its own
    // element without a lock.
    std::vector<RecordOutcome> outcomes(size_t(options.records.size()));
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic increment gives each index to exactly one worker. Whoever is free takes the
        // next record, so a long one does not hold up the rest.
        for (size_t i; (i = next++) < outcomes.size();) {
            outcomes[i] = ImportOne(options.records[qsizetype(i)], options, locale);
        }
    };
    // hardware_concurrency() may return 0 when the number of cores is unknown.
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // Never more workers than records: 3 records with --jobs 8 use 3.
    const int jobs = std::min<int>(options.jobs > 0 ? options.jobs : cores, int(outcomes.size()));
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread is a worker as well; a single job starts no thread
    // at all.
    for (int j = 1; j < jobs; ++j) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        // All threads must be joined before the return, as they use `outcomes` and `next` by
        // reference, and destroying a thread that is still joinable would end the program.
        thread.join();
    }
    return outcomes;
}

int SaveSheet(const RunnerRequest& request, const ImportOptions& options,
              const RecordOutcome& outcome, RunnerIo& io) {
    try {
        RunnerSheet sheet(request);
        // The order matters: the letters enter the model first, and the memo is completed from it
        // before it is written. Writing earlier would save a memo without the later steps.
        PutSpectraIntoSheet(sheet.Model(), outcome.letters, outcome.orders);
        EnsureStartLines(sheet.Model().MemoSalvare());
        FillMemoFromSheet(sheet.Model());
        WriteSheetImage(sheet.Model().MemoSalvare(), options.save);
    } catch (const QuenvarError& error) {
        TellOnce(io.err, error.Message());
        return FileFailed;
    }
    return Done;
}

} // namespace

int ImportRecords(const RunnerRequest& request, RunnerIo& io) {
    const auto read = ReadImportOptions(request);
    if (const QString* error = std::get_if<QString>(&read)) {
        return PrintUsageError(io.err, *error);
    }
    const ImportOptions& options = std::get<ImportOptions>(read);
    const std::vector<RecordOutcome> outcomes = ImportAll(options, request.locale);
    int status = Done;
    // Runs in the order of the command line, whichever record finished first, so the output is the
    // same for any number of jobs.
    for (const RecordOutcome& outcome : outcomes) {
        for (const QString& message : outcome.messages) {
            TellOnce(io.err, message);
        }
        for (const QJsonObject& line : outcome.lines) {
            // A record that failed prints its messages but no lines; the good records beside it
            // still print theirs.
            if (request.json && outcome.status == Done) {
                PrintJsonLine(line, io.out);
            }
        }
        // The worst status wins: outcomes of 0, 2 and 1 give 2.
        status = std::max(status, outcome.status);
    }
    // ReadImportOptions allows --save with exactly one record, so front() exists and is the whole
    // result. A record that failed leaves no sheet behind.
    if (!options.save.isEmpty() && status == Done) {
        status = SaveSheet(request, options, outcomes.front(), io);
    }
    return std::max(status, FinishOutput(io.out, io.err));
}
