/*
 * Words where a measured spectrum came from, and writes measured spectra into the sheet as
 * ordinary field texts. The two functions meet only through LetterSpectrum::comment, which is
 * written as it stands.
 */
#include "window/measurementimport.h"

#include "measurements/spectrumtext.h"
#include "sheet/errors.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>
#include <algorithm>

QString MeasurementComment(const QString& channel, const QString& unit, const QString& record,
                           const RecordSpectrum& spectrum, const NumberLocale& locale) {
    // The frequency to its hundredths, which is what the estimate is good for.
    QString frequency = QString::number(spectrum.frequency, 'f', 2);
    // Takes off trailing zeros, then the point: 59.90 becomes 59.9 and 60.00 becomes 60, where the
    // lost point ends the loop and saves the last zero. It looks for '.', so the locale's decimal
    // sign goes in afterwards.
    while (frequency.contains('.') && (frequency.endsWith('0') || frequency.endsWith('.'))) {
        frequency.chop(1);
    }
    frequency.replace('.', QString::fromStdString(locale.decimal));
    QStringList parts{channel.trimmed()};
    if (!unit.trimmed().isEmpty()) {
        parts << unit.trimmed();
    }
    // The cycles fill %1; the two-text call then fills %2 and %3 in one pass.
    parts << record
          << QCoreApplication::translate("MeasurementImport", "%1 cycles at %2 Hz from %3 s")
                 .arg(spectrum.cycles)
                 .arg(frequency, FigureText(spectrum.start, locale));
    return parts.join(QStringLiteral(", "));
}

void PutSpectraIntoSheet(TFBazaXE& sheet, const std::vector<LetterSpectrum>& spectra, int orders) {
    for (const LetterSpectrum& spectrum : spectra) {
        if (spectrum.row < 1 || spectrum.row > Fields::SheetRows) {
            throw QuenvarError(QCoreApplication::translate(
                "MeasurementImport", "A measured spectrum can go into rows A to O only"));
        }
    }
    sheet.SetHighestOrder(orders);
    for (const LetterSpectrum& spectrum : spectra) {
        sheet.SetText(Fields::Relationship(spectrum.row),
                      SpectrumLineText(spectrum.components, sheet.Locale()));
        if (spectrum.row <= Fields::VisibleRows) {
            sheet.SetText(Fields::Comment(spectrum.row), spectrum.comment);
        }
    }
}
