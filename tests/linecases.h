#pragma once

#include "arith/mac.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"

#include <QString>
#include <array>
#include <complex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The phasor line's cases file (tests/data/phasorline.cases, which says its form), read.

using Complex = std::complex<double>;

// The letters as the file declares them: each its components, or one phasor at every order.
struct LineLetters {
    std::array<std::vector<Complex>, LetterCount> components;
    std::array<std::optional<Complex>, LetterCount> everyOrder;

    // The letters' values at highest order N.
    std::array<MAC, LetterCount> At(int highestOrder) const;
};

struct LineCase {
    int line = 0;
    std::string name;
    const NumberLocale* locale = nullptr;
    int highestOrder = 4;
    QString input;
    enum class Expect { Value, ExactValue, Error, Unreadable } expect = Expect::Value;
    std::vector<Complex> value;   // orders 0 to N
    double absoluteTolerance = 0; // "± T": within T either part, instead of 1e-13 relative
    std::string kind;
    long long position = 0;
    std::string unreadable; // why the line could not be read
    LineLetters letters;    // those declared above the case
};

// A case as a failing test names it.
void PrintTo(const LineCase& c, std::ostream* os);

const NumberLocale& EnglishLine();
const NumberLocale& GermanLine();

// Every case of the file, in its order; a line that cannot be read is a case that fails.
std::vector<LineCase> ReadLineCases();

// The letters the file declares before its first case.
LineLetters FirstLineLetters();
