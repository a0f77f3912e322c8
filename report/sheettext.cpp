/*
 * Builds a tab-separated table of the sheet as one string. SheetAsTable takes the locale and
 * number options once, writes a header, then reads each row's letter and texts from the sheet and
 * joins its cells. The relationship and comment texts pass through Cell first, so that a tab or
 * line end inside them does not act as a separator.
 */
#include "report/sheettext.h"

#include "report/columntitles.h"

#include "arith/harmonicmeasures.h"
#include "sheet/letterstore.h"
#include "sheet/valuetext.h"
#include "window/fields.h"
#include "window/harmonicsreport.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

namespace {

// Tabs and line ends inside a text would break the table's cells apart.
QString Cell(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The measures' column titles, with the orders they are over where N is not the default four.
QString MeasureTitle(const QString& text, int highestOrder) {
    if (highestOrder == DefaultHighestOrder) {
        return text;
    }
    return QCoreApplication::translate("SheetAsTable", "%1, orders 1 to %2")
        .arg(text)
        .arg(highestOrder);
}

} // namespace

QString SheetAsTable(const TFBazaXE& sheet) {
    const NumberLocale& locale = sheet.Locale();
    const ValueTextOptions options = sheet.ShownValueOptions();
    const auto number = [&locale, &options](double x) { return NumberText(x, locale, options); };
    // Row 1 stands for the whole sheet here: its highest order goes into the RMS and THD column
    // titles, whatever the other rows hold.
    const int highest = sheet.LetterValue(1).HighestOrder();
    QStringList lines;
    lines << QStringList{ReportColumnTitle(ReportColumn::Letter),
                         ReportColumnTitle(ReportColumn::Relationship),
                         ComponentColumnTitle(ComponentColumn::Re),
                         ComponentColumnTitle(ComponentColumn::Im),
                         ComponentColumnTitle(ComponentColumn::Modulus),
                         ComponentColumnTitle(ComponentColumn::Angle),
                         MeasureTitle(MeasureCaption(HarmonicMeasure::Rms), highest),
                         MeasureTitle(MeasureCaption(HarmonicMeasure::ThdFundamental), highest),
                         ReportColumnTitle(ReportColumn::Comment)}
                 .join(QLatin1Char('\t'));
    // Rows count from 1. Each line has the same nine cells as the header, with an empty string
    // where there is nothing to show, so that the columns stay aligned. Rows past VisibleRows get
    // an empty comment cell, and no comment is asked of the sheet for them.
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const MAC value = sheet.ShownLetter(row);
        const MC h = value.Harmonic(1);
        const std::optional<double> thd = HarmonicThdFundamental(value);
        const QString angle = AngleText(h, locale, options);
        lines << QStringList{QString(QLatin1Char(Fields::RowLetter(row))),
                             Cell(sheet.Text(Fields::Relationship(row))),
                             number(h.Re()),
                             number(h.Im()),
                             number(HarmonicModulus(h)),
                             angle == NoValue ? QString() : angle,
                             number(HarmonicRms(value)),
                             thd ? NumberText(*thd, locale, RatioOptions(options)) : QString(),
                             row <= Fields::VisibleRows ? Cell(sheet.Text(Fields::Comment(row)))
                                                        : QString()}
                     .join(QLatin1Char('\t'));
    }
    // The join puts line ends between the lines; the one added here closes the last row.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
