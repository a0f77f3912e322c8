#pragma once

#include <QLocale>
#include <optional>
#include <string>

// The user's number conventions, read once at the program's edge and handed down.
// Separators are UTF-8 so that the evaluators can compare them with narrow text directly.
struct NumberLocale {
    std::string decimal = ".";
    std::string group = ",";

    static NumberLocale FromQLocale(const QLocale& locale) {
        return NumberLocale{locale.decimalPoint().toStdString(),
                            locale.groupSeparator().toStdString()};
    }
    static NumberLocale English() { return NumberLocale{".", ","}; }
    static NumberLocale DecimalComma() { return NumberLocale{",", "."}; }

    bool operator==(const NumberLocale&) const = default;
};

// The number format the user chose for the sheet's texts: the system's conventions, or one of
// the two decimal conventions whatever the system says, so that a sheet written on another
// machine can be read as it was written.
enum class NumberFormat { System, DecimalPoint, DecimalComma };

inline NumberLocale LocaleFor(NumberFormat format, const NumberLocale& system) {
    switch (format) {
    case NumberFormat::DecimalPoint:
        return NumberLocale::English();
    case NumberFormat::DecimalComma:
        return NumberLocale::DecimalComma();
    case NumberFormat::System:
        break;
    }
    return system;
}

// The decimal convention that is not `locale`'s, for telling the user that a text would read
// there; none for a locale whose decimal separator is neither a point nor a comma.
inline std::optional<NumberLocale> OtherDecimalConvention(const NumberLocale& locale) {
    if (locale.decimal == ".") {
        return NumberLocale::DecimalComma();
    }
    if (locale.decimal == ",") {
        return NumberLocale::English();
    }
    return std::nullopt;
}
