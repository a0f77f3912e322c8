/*
 * Renders complex values and whole sheets as plain text for pasting into other programs. Numbers
 * go through FullPrecisionFormat in the locale handed in, which for a table is the sheet's own.
 * The functions keep no state between calls and only read the sheet.
 */
#include "report/sheettext.h"

#include "arith/harmonicmeasures.h"
#include "sheet/numbertext.h"
#include "window/fields.h"
#include "window/harmonicsreport.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

// Tabs and line ends inside a text would break the table's cells apart.
QString Cell(QString text) {
    // Characters are replaced one for one, so a "\r\n" becomes two spaces.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString ComplexText(const MC& z, const NumberLocale& locale) {
    const double im = z.Im();
    // The sign is written apart from the number: an imaginary part of -4 gives "-" and 4, hence "-
    // j4" and not "+ j-4". Negative zero and NaN can carry a sign bit too, but they take the "+".
    const bool negative = std::signbit(im) && !std::isnan(im) && im != 0;
    return QStringLiteral("%1 %2 j%3")
        .arg(FullPrecisionFormat(z.Re(), locale),
             negative ? QStringLiteral("-") : QStringLiteral("+"),
             FullPrecisionFormat(negative ? -im : im, locale));
}

QString PolarText(const MC& z, const NumberLocale& locale) {
    // Rounding can reach the full circle: 359.99996 becomes 360, which is written as 0 below.
    const double angle = std::round(HarmonicAngleDeg(z) * 1e4) / 1e4;
    return FullPrecisionFormat(HarmonicModulus(z), locale) + QChar(0x2220) +
           FullPrecisionFormat(angle == 360 ? 0.0 : angle, locale) + QChar(0x00B0);
}

QString SheetAsTable(const TFBazaXE& sheet) {
    const NumberLocale& locale = sheet.Locale();
    const auto number = [&locale](double x) { return FullPrecisionFormat(x, locale); };
    QStringList lines;
    lines << QStringList{QCoreApplication::translate("SheetAsTable", "Letter"),
                         QCoreApplication::translate("SheetAsTable", "Relationship"),
                         QStringLiteral("Re"),
                         QStringLiteral("Im"),
                         QCoreApplication::translate("SheetAsTable", "Modulus"),
                         QCoreApplication::translate("SheetAsTable", "Angle (°)"),
                         QCoreApplication::translate("SheetAsTable", "RMS"),
                         QCoreApplication::translate("SheetAsTable", "THD (% of fundamental)"),
                         QCoreApplication::translate("SheetAsTable", "Comment")}
                 .join(QLatin1Char('\t'));
    // Every row gets its line, even an empty one, so a letter is found at the same line in any
    // sheet.
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const MAC& value = sheet.LetterValue(row);
        const MC h = value.Harmonic(1);
        const std::optional<double> thd = HarmonicThdFundamental(value);
        // An infinite or NaN part leaves the angle cell empty; the cell itself stays, so the later
        // columns do not shift.
        const bool finite = std::isfinite(h.Re()) && std::isfinite(h.Im());
        lines << QStringList{QString(QLatin1Char(Fields::RowLetter(row))),
                             Cell(sheet.Text(Fields::Relationship(row))),
                             number(h.Re()),
                             number(h.Im()),
                             number(HarmonicModulus(h)),
                             finite ? number(HarmonicAngleDeg(h)) : QString(),
                             number(HarmonicRms(value)),
                             thd ? number(*thd) : QString(),
                             row <= Fields::VisibleRows ? Cell(sheet.Text(Fields::Comment(row)))
                                                        : QString()}
                     .join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
