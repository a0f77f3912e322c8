#pragma once

#include <QLocale>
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
};
