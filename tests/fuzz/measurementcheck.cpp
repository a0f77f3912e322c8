/*
 * Runs arbitrary bytes through the readers of COMTRADE records and spectrum tables and returns the
 * first rule they break, or nothing. A refusal by MeasurementError is a good outcome if it carries
 * a message; any other standard exception is a fault. A record with analog channels goes on to the
 * analysis, and one given as configuration and data is also read in part, to compare the two
 * spectra.
 */
#include "measurementcheck.h"

#include "measurements/comtrade.h"
#include "measurements/harmonicanalysis.h"
#include "measurements/spectrumtable.h"
#include "sheet/numberlocale.h"

#include <cmath>
#include <exception>
#include <variant>

namespace {

std::optional<std::string> Refused(const MeasurementError& error) {
    if (error.Message().isEmpty()) {
        return std::string("refused without a message");
    }
    return std::nullopt;
}

bool Finite(std::complex<double> z) {
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

// Shared by CheckAnalysis and CheckPart, so both look at a record in the same way.
SpectrumRequest Request(const ComtradeRecord& record) {
    SpectrumRequest request;
    request.orders = 4;
    // Written as a negation so that NaN takes the fallback along with zero and negative
    // frequencies.
    if (!(record.config.lineFrequency > 0)) {
        request.nominal = 50;
    }
    return request;
}

std::optional<std::string> CheckAnalysis(const ComtradeRecord& record) {
    const SpectrumRequest request = Request(record);
    RecordSpectrum spectrum;
    // Other exceptions are left to pass up to CheckComtradeInput, which reports them as faults.
    try {
        spectrum = AnalyseRecord(record, request);
    } catch (const MeasurementError& error) {
        return Refused(error);
    }
    if (spectrum.channels.size() != record.samples.channels.size()) {
        return std::string("a spectrum for each channel");
    }
    for (const auto& channel : spectrum.channels) {
        // Five phasors are orders 0 to 4, so this number must follow the orders set in Request.
        if (channel.size() != 5 || !std::all_of(channel.begin(), channel.end(), Finite)) {
            return std::string("phasors that are not finite, or not orders 0 to 4");
        }
    }
    if (!(spectrum.frequency > 0) || spectrum.cycles < 1) {
        return std::string("a spectrum without its frequency or cycles");
    }
    return std::nullopt;
}

using Outcome = std::variant<RecordSpectrum, QString>;

// Makes a refusal a value, so that two runs can be compared whichever way each ends.
// MoreSamplesNeeded has to pass through here to reach its handler in CheckPart.
Outcome Analysed(const ComtradeRecord& record, const SpectrumRequest& request) {
    try {
        return AnalyseRecord(record, request);
    } catch (const MeasurementError& error) {
        return error.Message();
    }
}

// Only the part of the data the analysis looks at, read: the same spectrum or the same refusal
// as the whole record's, unless the analysis asks for the whole.
std::optional<std::string> CheckPart(const ComtradeRecord& whole, const QByteArray& dat) {
    const SpectrumRequest request = Request(whole);
    const std::optional<SampleRange> range = SamplesAnalysed(whole.config, request);
    if (!range) {
        return std::nullopt;
    }
    // The copy keeps the configuration and warnings of the whole record; only the samples are
    // replaced, so a difference in outcome comes from them.
    ComtradeRecord part = whole;
    ReadWarnings warnings;
    part.samples = ParseComtradeData(whole.config, dat.constData(), dat.size(),
                                     whole.samples.channels, false, QStringLiteral("fuzz.dat"),
                                     warnings, 1, 0, nullptr, range);
    // Stands outside the try below: asking for more samples is an allowed answer for the part, not
    // for the whole record.
    const Outcome expected = Analysed(whole, request);
    Outcome got;
    try {
        got = Analysed(part, request);
    } catch (const MoreSamplesNeeded&) {
        return std::nullopt;
    }
    // Once the kinds agree, the std::get calls below cannot throw.
    if (expected.index() != got.index()) {
        return std::string("a part analysed where the whole is refused, or the other way");
    }
    if (const QString* message = std::get_if<QString>(&expected)) {
        return *message == std::get<QString>(got)
                   ? std::nullopt
                   : std::optional<std::string>("a part refused otherwise than the whole");
    }
    const RecordSpectrum& a = std::get<RecordSpectrum>(expected);
    const RecordSpectrum& b = std::get<RecordSpectrum>(got);
    // Compared exactly, with no tolerance: reading less must not change even the last digit.
    if (a.frequency != b.frequency || a.cycles != b.cycles || a.channels != b.channels ||
        a.warnings != b.warnings) {
        return std::string("a part's spectrum differs from the whole record's");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckComtradeInput(const QByteArray& input) {
    try {
        ComtradeRecord record;
        if (input.startsWith("---")) {
            record = ParseComtradeSingleFile(input, QStringLiteral("fuzz.cff"));
        } else {
            // The marker is six bytes long. In "a\n#DAT\nb" it is found at 1, so the configuration
            // is "a\n", with its line end kept, and the data starts at 7 with "b". Without a
            // marker the whole input is configuration and the data is empty.
            const qsizetype mark = input.indexOf("\n#DAT\n");
            const QByteArray cfg = mark < 0 ? input : input.left(mark + 1);
            const QByteArray dat = mark < 0 ? QByteArray() : input.mid(mark + 6);
            record.fileName = QStringLiteral("fuzz.cfg");
            record.config = ParseComtradeConfig(cfg, record.fileName, record.warnings);
            std::vector<int> all(record.config.analog.size());
            for (size_t i = 0; i < all.size(); ++i) {
                all[i] = static_cast<int>(i);
            }
            record.samples = ParseComtradeData(record.config, dat.constData(), dat.size(), all,
                                               false, QStringLiteral("fuzz.dat"), record.warnings);
            if (!record.samples.channels.empty()) {
                if (const auto fault = CheckPart(record, dat)) {
                    return fault;
                }
            }
        }
        // Without analog channels there is nothing to analyse, and reading the input was the whole
        // test.
        if (record.samples.channels.empty()) {
            return std::nullopt;
        }
        return CheckAnalysis(record);
    } catch (const MeasurementError& error) {
        return Refused(error);
    } catch (const std::exception& error) {
        return std::string("threw ") + error.what();
    }
}

// The same bytes go to both readers, first as a table and then as pasted text. A table that is
// refused ends the check there.
std::optional<std::string> CheckSpectrumTableInput(const QByteArray& input) {
    try {
        ReadWarnings warnings;
        const SpectrumTable table = ParseSpectrumTable(input, QStringLiteral("fuzz.csv"), warnings);
        for (const TableQuantity& quantity : table.quantities) {
            // Order 0 counts too: a highest order of 7 needs 8 components.
            if (quantity.components.size() != size_t(table.highestOrder) + 1 ||
                !std::all_of(quantity.components.begin(), quantity.components.end(), Finite)) {
                return std::string("a quantity without finite phasors of orders 0 to its highest");
            }
        }
        const auto pasted =
            ParsePastedSpectrum(QString::fromUtf8(input), NumberLocale::DecimalComma());
        if (!std::all_of(pasted.begin(), pasted.end(), Finite)) {
            return std::string("pasted phasors that are not finite");
        }
    } catch (const MeasurementError& error) {
        return Refused(error);
    } catch (const std::exception& error) {
        return std::string("threw ") + error.what();
    }
    return std::nullopt;
}
