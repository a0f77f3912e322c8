#include "phasorlinecheck.h"

#include "sheet/phasorline.h"
#include "sheet/roundingscale.h"

#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <span>
#include <vector>

namespace {

// A part as the views show it: the part itself (a NaN as a NaN), or 0.
bool ShownAsItIsOrZero(double shown, double part) {
    return shown == 0 || shown == part || (std::isnan(shown) && std::isnan(part));
}

// Letters of every kind a RUN can leave: plain, distorted, zero, huge, tiny and infinite, each
// holding orders 0 to N.
std::array<MAC, LetterCount> Letters(int highestOrder) {
    std::array<MAC, LetterCount> letters{};
    const auto vector = [highestOrder](double re, double im, double scale) {
        std::vector<MC> h(static_cast<std::size_t>(highestOrder) + 1);
        for (int k = 1; k <= highestOrder; ++k) {
            h[static_cast<std::size_t>(k)] = MC(re * scale / k, im * scale * k);
        }
        return MAC(std::span<const MC>(h));
    };
    letters[0] = vector(230, 0, 1);
    letters[1] = vector(3, -4, 1);
    letters[2] = vector(1, 1, 1e300);
    letters[3] = vector(1, -1, 1e-300);
    letters[4] = vector(std::numeric_limits<double>::infinity(), 0, 1);
    letters[5] = vector(0, 4.9e-324, 1);
    return letters;
}

// The highest order an input is evaluated at, 4 to 50, the same for the same bytes (FNV-1a), so
// that a regression replays as it was found.
int HighestOrderOf(const QByteArray& input) {
    std::uint32_t hash = 2166136261u;
    for (const char byte : input) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
    }
    return 4 + static_cast<int>(hash % 47);
}

std::optional<std::string> CheckOnce(const QString& text, const NumberLocale& locale,
                                     const PhasorLineContext& context) {
    const qsizetype characters = text.toUcs4().size();
    try {
        const MAC value = EvaluatePhasorLine(text, locale, context);
        if (value.HighestOrder() != context.highestOrder) {
            return "a value of " + std::to_string(value.HighestOrder()) +
                   " orders at N = " + std::to_string(context.highestOrder);
        }
        for (int k = 0; k <= context.highestOrder; ++k) {
            const MC z = value.Harmonic(k);
            if (!std::isfinite(z.Re()) || !std::isfinite(z.Im())) {
                return "a value that is not finite at order " + std::to_string(k);
            }
        }
        // Evaluated again, and over the kept tree, it is the same to the last bit.
        const MAC again = EvaluatePhasorLine(text, locale, context);
        const MAC kept = CompiledPhasorLine(text, locale).Evaluate(context);
        for (int k = 0; k <= context.highestOrder; ++k) {
            if (!again.Harmonic(k).Equals(value.Harmonic(k))) {
                return "a second evaluation differs at order " + std::to_string(k);
            }
            if (!kept.Harmonic(k).Equals(value.Harmonic(k))) {
                return "the kept tree's evaluation differs at order " + std::to_string(k);
            }
        }
        // What the views show of it: scales that bound a rounding error (none negative; a bound
        // that overflowed to NaN bounds nothing, so its component shows as it is), and a value
        // that is the one computed or 0, component by component.
        const CompiledPhasorLine compiled(text, locale);
        std::array<ComponentScales, LetterCount> letterScales{};
        for (std::size_t i = 0; i < letterScales.size(); ++i) {
            letterScales[i] = OwnScales(context.letters[i]);
        }
        const ComponentScales scales = compiled.Scales(context, letterScales);
        const MAC shown = WithoutRoundingNoise(value, scales);
        for (int k = 0; k <= context.highestOrder; ++k) {
            const double scale = scales[static_cast<std::size_t>(k)];
            if (scale < 0) {
                return "a scale of " + std::to_string(scale) + " at order " + std::to_string(k);
            }
            const MC z = value.Harmonic(k);
            const MC s = shown.Harmonic(k);
            if (!ShownAsItIsOrZero(s.Re(), z.Re()) || !ShownAsItIsOrZero(s.Im(), z.Im())) {
                return "a shown value that is neither the value nor 0 at order " +
                       std::to_string(k);
            }
        }
        (void)compiled.Notes(context);
        // Read before RUN, a line that evaluates has no fault of its text.
        const PhasorLineReading reading = ReadPhasorLine(text, locale, 0, context.highestOrder);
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
        const PhasorLineReading reading = ReadPhasorLine(text, locale, 0, context.highestOrder);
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
    const int highestOrder = HighestOrderOf(input);
    const std::array<MAC, LetterCount> letters = Letters(highestOrder);
    const PhasorLineContext context(letters, highestOrder);
    const QString text = QString::fromUtf8(input);
    for (const NumberLocale& locale : {NumberLocale{".", ","}, NumberLocale{",", "."}}) {
        if (std::optional<std::string> failure = CheckOnce(text, locale, context)) {
            return "with the decimal separator '" + locale.decimal +
                   "' at N = " + std::to_string(highestOrder) + ": " + *failure;
        }
    }
    return std::nullopt;
}
