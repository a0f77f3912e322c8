#include "phasorlinecheck.h"

#include "sheet/phasorline.h"

#include <QString>
#include <array>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// Letters of every kind a RUN can leave: plain, distorted, zero, huge, tiny and infinite.
std::array<MAC, LetterCount> Letters() {
    std::array<MAC, LetterCount> letters{};
    const auto vector = [](double re, double im, double scale) {
        MC h[MAC::Size];
        for (int k = 1; k < MAC::Size; ++k) {
            h[k] = MC(re * scale / k, im * scale * k);
        }
        return MAC(h);
    };
    letters[0] = vector(230, 0, 1);
    letters[1] = vector(3, -4, 1);
    letters[2] = vector(1, 1, 1e300);
    letters[3] = vector(1, -1, 1e-300);
    letters[4] = vector(std::numeric_limits<double>::infinity(), 0, 1);
    letters[5] = vector(0, 4.9e-324, 1);
    return letters;
}

std::optional<std::string> CheckOnce(const QString& text, const NumberLocale& locale,
                                     const std::array<MAC, LetterCount>& letters) {
    const qsizetype characters = text.toUcs4().size();
    try {
        const MAC value = EvaluatePhasorLine(text, locale, letters);
        for (int k = 0; k < MAC::Size; ++k) {
            const MC z = value.Harmonic(k);
            if (!std::isfinite(z.Re()) || !std::isfinite(z.Im())) {
                return "a value that is not finite at order " + std::to_string(k);
            }
        }
        const MAC again = EvaluatePhasorLine(text, locale, letters);
        for (int k = 0; k < MAC::Size; ++k) {
            if (!again.Harmonic(k).Equals(value.Harmonic(k))) {
                return "a second evaluation differs at order " + std::to_string(k);
            }
        }
        // Read before RUN, a line that evaluates has no fault of its text.
        const PhasorLineReading reading = ReadPhasorLine(text, locale);
        if (!reading.failure.isEmpty() || reading.expression.isEmpty()) {
            return "a line that evaluates is read as " + (reading.failure.isEmpty()
                                                              ? std::string("nothing")
                                                              : reading.failure.toStdString());
        }
    } catch (const PhasorLineError& error) {
        if (error.Position() < 1 || error.Position() > characters + 1) {
            return "an error at " + std::to_string(error.Position()) + " of a line of " +
                   std::to_string(characters) + " characters";
        }
        if (error.Reason().isEmpty()) {
            return "an error without a reason";
        }
        const PhasorLineReading reading = ReadPhasorLine(text, locale);
        if (reading.failurePosition < 0 || reading.failurePosition > characters + 1) {
            return "a reading that fails at " + std::to_string(reading.failurePosition);
        }
    } catch (const std::exception& e) {
        return std::string("another exception: ") + e.what();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckPhasorLine(const QByteArray& input) {
    static const std::array<MAC, LetterCount> letters = Letters();
    const QString text = QString::fromUtf8(input);
    for (const NumberLocale& locale : {NumberLocale{".", ","}, NumberLocale{",", "."}}) {
        if (std::optional<std::string> failure = CheckOnce(text, locale, letters)) {
            return "with the decimal separator '" + locale.decimal + "': " + *failure;
        }
    }
    return std::nullopt;
}
