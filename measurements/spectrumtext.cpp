/*
 * Writes measured values as text in the given locale: SpectrumLineText a whole spectrum as a sum
 * of h terms, FigureText a single number.
 */
#include "measurements/spectrumtext.h"

#include "sheet/numbertext.h"

#include <QLocale>

QString SpectrumLineText(std::span<const std::complex<double>> components,
                         const NumberLocale& locale) {
    QString text = QStringLiteral("=");
    for (size_t k = 0; k < components.size(); ++k) {
        const std::complex<double> z = components[k];
        if (z.real() == 0 && z.imag() == 0) {
            continue;
        }
        const QString im = RoundTripFormat(z.imag(), locale);
        if (text.size() > 1) {
            text += QStringLiteral(" + ");
        }
        // A negative imaginary part brings its own sign, so only the others get a "+".
        text += QStringLiteral("(%1%2%3j)*h(%4)")
                    .arg(RoundTripFormat(z.real(), locale), im.startsWith('-') ? "" : "+", im)
                    .arg(k);
    }
    return text.size() > 1 ? text : QStringLiteral("=0*h(1)");
}

QString FigureText(double value, const NumberLocale& locale) {
    QString text = QString::number(value, 'g', 10);
    // 1e10 first comes out as "1e+10" and is then written again as "10000000000.000000".
    if (text.contains('e')) {
        text = QString::number(value, 'f', 6);
    }
    if (locale.decimal != ".") {
        text.replace('.', QString::fromStdString(locale.decimal));
    }
    return text;
}
