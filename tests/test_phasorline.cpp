#include "sheet/letterstore.h"
#include "sheet/phasorline.h"
#include "window/tfbazaxe.h"

#include <array>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Complex = std::complex<double>;
using Components = std::array<Complex, MAC::Size>;

const NumberLocale English{".", ","};
const NumberLocale German{",", "."};

Components Same(Complex z) {
    return {z, z, z, z, z};
}

MAC ToMac(const Components& c) {
    MC h[MAC::Size];
    for (int k = 0; k < MAC::Size; ++k) {
        h[k] = MC(c[k].real(), c[k].imag());
    }
    return MAC(h);
}

// The letters the cases read: A a distorted voltage, B a divisor, C, D and E the three phase
// voltages of an unbalanced set (every order alike), F zero at order 3; the rest zero.
std::array<MAC, LetterCount> TestLetters() {
    std::array<MAC, LetterCount> letters{};
    letters[0] = ToMac({0, 230, Complex(0, 11.5), 0, 4.6});
    letters[1] = ToMac({0, 1, 2, 4, 4});
    // 230∠0, 200∠240, 230∠120, written out as FromPolarDeg gives them (Pi = 3.141592653589).
    const auto polar = [](double m, double deg) {
        return Complex(m * std::cos(deg * Pi / 180), m * std::sin(deg * Pi / 180));
    };
    letters[2] = ToMac({0, polar(230, 0), polar(230, 0), polar(230, 0), polar(230, 0)});
    letters[3] = ToMac({0, polar(200, 240), polar(200, 240), polar(200, 240), polar(200, 240)});
    letters[4] = ToMac({0, polar(230, 120), polar(230, 120), polar(230, 120), polar(230, 120)});
    letters[5] = ToMac({0, 1, 1, 0, 1});
    return letters;
}

// The rotation operator as the sheet defines it: (0, a, a², a³, a⁴), a = -0.5 + j0.866.
// Worked out with python3 (its complex product is the same formula as the sheet's).
const Components Rotation = {Complex(0, 0), Complex(-0.5, 0.866),
                             Complex(-0.49995599999999996, -0.866),
                             Complex(0.9999339999999999, 3.8104000000038774e-05),
                             Complex(-0.499999998064, 0.8659237919999998)};

struct ValueCase {
    const char* name;
    QString text;
    Components expected;
    const NumberLocale* locale = &English;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.text.toStdString();
}

// Expected values by hand where they are plain, else by python3 (math, cmath, with the
// program's Pi = 3.141592653589 for degrees and the true pi for `pi`), as noted.
const ValueCase ValueCases[] = {
    // Precedence and associativity, by hand.
    {"ProductBeforeSum", QStringLiteral("2+3*4"), Same(14)},
    {"Parentheses", QStringLiteral("(2+3)*4"), Same(20)},
    {"PowerBeforeProduct", QStringLiteral("2*3^2"), Same(18)},
    {"SubtractionFromTheLeft", QStringLiteral("10-4-3"), Same(3)},
    {"DivisionFromTheLeft", QStringLiteral("100/10/5"), Same(2)},
    {"PowerFromTheRight", QStringLiteral("2^3^2"), Same(512)},
    {"UnaryMinusWeakerThanPower", QStringLiteral("-2^2"), Same(-4)},
    {"NegativeExponent", QStringLiteral("2^-1"), Same(0.5)},
    {"DoubleMinus", QStringLiteral("--3"), Same(3)},
    {"BlanksIgnored", QStringLiteral(" 2 *\t( 1 + 2 ) "), Same(6)},
    // python3: 2 ** 0.5
    {"RealExponent", QStringLiteral("2^0.5"), Same(1.4142135623730951)},
    // python3: (1+1j) ** 0.5
    {"ComplexBaseRealExponent", QStringLiteral("(1+j)^0.5"),
     Same({1.0986841134678098, 0.45508986056222733})},
    {"WholePowerExact", QStringLiteral("(1+j)^2"), Same({0, 2})},

    // Parallel impedances, by hand; 10||10||10 and 2*10||10 by python3.
    {"ParallelOfEqual", QStringLiteral("10||10"), Same(5)},
    {"ParallelFromTheLeft", QStringLiteral("10||10||10"), Same(3.3333333333333335)},
    {"ParallelAtProductLevel", QStringLiteral("2*10||10"), Same(6.666666666666667)},
    {"ProductAfterParallel", QStringLiteral("10||10*2"), Same(10)},
    {"ParallelBeforeSum", QStringLiteral("1+10||10"), Same(6)},
    {"ParallelOfShorts", QStringLiteral("0||0"), Same(0)},
    // python3: (3+4j)*(3-4j)/((3+4j)+(3-4j))
    {"ParallelOfComplex", QStringLiteral("(3+4j)||(3-4j)"), Same(4.166666666666667)},

    // Polar entry; python3: m*cos(t*Pi/180), m*sin(t*Pi/180) with Pi = 3.141592653589.
    {"PolarWithDegreeSign", QStringLiteral("10∠30°"), Same({8.660254037845048, 4.999999999998855})},
    {"PolarWithoutDegreeSign", QStringLiteral("10∠30"),
     Same({8.660254037845048, 4.999999999998855})},
    {"PolarWithAt", QStringLiteral("10@30"), Same({8.660254037845048, 4.999999999998855})},
    {"PolarNegativeAngle", QStringLiteral("8∠-36.87°"),
     Same({6.399991425188849, -4.80001143306026})},
    {"PolarBindsBeforeProduct", QStringLiteral("2*10∠90"), Same({7.932657934721266e-12, 20})},
    // python3: 230 * conj(8∠-36.87°)
    {"ComplexPower", QStringLiteral("230*conj(8∠-36.87°)"),
     Same({1471.998027793435, 1104.0026296038598})},

    // The imaginary unit on both sides, by hand.
    {"JAfter", QStringLiteral("3+4j"), Same({3, 4})},
    {"JBefore", QStringLiteral("3+j4"), Same({3, 4})},
    {"IAfter", QStringLiteral("3-4i"), Same({3, -4})},
    {"JAlone", QStringLiteral("j"), Same({0, 1})},
    {"JSquared", QStringLiteral("j*j"), Same(-1)},
    {"MinusJBefore", QStringLiteral("-j2.5"), Same({0, -2.5})},

    // SI prefixes, by hand; each folded into the decimal exponent, so 100µ is 1e-4 exactly.
    {"Kilo", QStringLiteral("4.7k"), Same(4700)},
    {"MicroSign", QStringLiteral("100µ"), Same(1e-4)},
    {"MicroU", QStringLiteral("100u"), Same(1e-4)},
    {"Milli", QStringLiteral("10m"), Same(0.01)},
    {"Nano", QStringLiteral("47n"), Same(4.7e-8)},
    {"Pico", QStringLiteral("3p"), Same(3e-12)},
    {"ExponentAndPrefix", QStringLiteral("1.5e3k"), Same(1.5e6)},
    {"PrefixBeforeJ", QStringLiteral("2.2kj"), Same({0, 2200})},
    {"NumberWithExponent", QStringLiteral("1.2E-3"), Same(0.0012)},

    // The functions, by hand; arg by python3: atan2(y, x) * 180 / Pi, plus 360 when negative.
    {"Conj", QStringLiteral("conj(3+4j)"), Same({3, -4})},
    {"Re", QStringLiteral("re(3+4j)"), Same(3)},
    {"Im", QStringLiteral("im(3+4j)"), Same(4)},
    {"Abs", QStringLiteral("abs(3+4j)"), Same(5)},
    {"ArgThirdQuadrant", QStringLiteral("arg(-1-j)"), Same(224.99999999996592)},
    {"ArgOfJ", QStringLiteral("arg(j)"), Same(90.00000000002272)},
    {"SqrtOfNegative", QStringLiteral("sqrt(-4)"), Same({0, 2})},
    // conj(-4) has a negative zero imaginary part; the root is still on the upper side.
    {"SqrtOfConjugatedNegative", QStringLiteral("sqrt(conj(-4))"), Same({0, 2})},
    {"SqrtOfComplex", QStringLiteral("sqrt(3+4j)"), Same({2, 1})},
    // python3: sqrt(230² + 11.5² + 4.6²); sqrt(11.5² + 4.6²) / 230 * 100
    {"RmsOfLetter", QStringLiteral("rms(A)"), Same(230.33325856245773)},
    {"ThdOfLetter", QStringLiteral("thd(A)"), Same(5.385164807134505)},
    // A number is the same at orders 1 to 4: RMS 2 × 5, THD √3 × 100 (python3).
    {"RmsOfNumber", QStringLiteral("rms(5)"), Same(10)},
    {"ThdOfNumber", QStringLiteral("thd(5)"), Same(173.20508075688775)},
    {"Pi", QStringLiteral("pi"), Same(3.141592653589793)},

    // Components and letters, by hand.
    {"ComponentOfLetter", QStringLiteral("A[2]"), Same({0, 11.5})},
    {"ComponentZero", QStringLiteral("(3+4j)[0]"), Same({3, 4})},
    {"ComponentByExpression", QStringLiteral("A[2*2]"), Same(4.6)},
    {"Letter", QStringLiteral("A"), {0, 230, Complex(0, 11.5), 0, 4.6}},
    {"LetterTimesNumber", QStringLiteral("2*A"), {0, 460, Complex(0, 23), 0, 9.2}},
    // A number stands at every order, component 0 included (as the sheet's AddReal).
    {"LetterPlusNumber", QStringLiteral("A+1"), {1, 231, Complex(1, 11.5), 1, 5.6}},
    {"LetterDividedByLetter", QStringLiteral("A/B"), {0, 230, Complex(0, 5.75), 0, 1.15}},
    {"HarmonicOrders", QStringLiteral("n"), {0, 1, 2, 3, 4}},
    {"HarmonicOrdersSquared", QStringLiteral("n^2"), {0, 1, 4, 9, 16}},
    {"LetterTimesOrders", QStringLiteral("A*n"), {0, 230, Complex(0, 23), 0, 18.4}},
    {"RotationOperator", QStringLiteral("a"), Rotation},
    {"RotationSquared",
     QStringLiteral("a^2"),
     {Rotation[0] * Rotation[0], Rotation[1] * Rotation[1], Rotation[2] * Rotation[2],
      Rotation[3] * Rotation[3], Rotation[4] * Rotation[4]}},
    // The positive-sequence voltage (C + a D + a² E) / 3 at the fundamental; python3 with
    // a = -0.5+0.866j and the phases 230∠0, 200∠240, 230∠120.
    {"PositiveSequence", QStringLiteral("((C + a*D + a^2*E)/3)[1]"),
     Same({219.99515995374975, 0.002794373328886953})},

    // The user's decimal separator.
    {"GermanDecimalComma", QStringLiteral("1,5*2"), Same(3), &German},
    {"GermanPolar", QStringLiteral("8∠-36,87°"), Same({6.399991425188849, -4.80001143306026}),
     &German},
};

class PhasorLineValue : public testing::TestWithParam<ValueCase> {};

TEST_P(PhasorLineValue, ComesOutAsWorkedOut) {
    const ValueCase& c = GetParam();
    const auto letters = TestLetters();
    const MAC value = EvaluatePhasorLine(c.text, *c.locale, letters);
    for (int k = 0; k < MAC::Size; ++k) {
        const MC z = value.Harmonic(k);
        const Complex expected = c.expected[k];
        // Within rounding: the python3 figures are printed to 17 digits.
        const double tolerance = 1e-13 * std::max(1.0, std::abs(expected));
        EXPECT_NEAR(z.Re(), expected.real(), tolerance) << "component " << k;
        EXPECT_NEAR(z.Im(), expected.imag(), tolerance) << "component " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhasorLineValue, testing::ValuesIn(ValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    QString text;
    QString message;
    const NumberLocale* locale = &English;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.text.toStdString();
}

// One case per rule, each with the place (1 = the first character) counted by hand.
const ErrorCase ErrorCases[] = {
    {"UnopenedParenthesis", QStringLiteral("(1+2))*3"),
     QStringLiteral("At 6: ')' has no '(' before it")},
    {"UnopenedParenthesisFirst", QStringLiteral(")"),
     QStringLiteral("At 1: ')' has no '(' before it")},
    {"NotALetterOfTheSheet", QStringLiteral("A+Q"),
     QStringLiteral("At 3: 'Q' is not a letter of the sheet")},
    {"LowerCaseLetter", QStringLiteral("2*b"),
     QStringLiteral("At 3: 'b' is not a letter of the sheet")},
    {"UnclosedParenthesis", QStringLiteral("2*(3+4"),
     QStringLiteral("At 3: '(' has no ')' after it")},
    {"UnclosedFunction", QStringLiteral("abs(3"), QStringLiteral("At 4: '(' has no ')' after it")},
    {"OperandMissingAtEnd", QStringLiteral("2*"),
     QStringLiteral("At 3: a number, a letter or '(' is missing")},
    {"EmptyLine", QString(), QStringLiteral("At 1: a number, a letter or '(' is missing")},
    {"TwoOperators", QStringLiteral("2*/3"),
     QStringLiteral("At 3: a number, a letter or '(' is missing")},
    {"TwoNumbers", QStringLiteral("2 3"), QStringLiteral("At 3: '3' cannot stand here")},
    {"NoImplicitProduct", QStringLiteral("2A"), QStringLiteral("At 2: 'A' cannot stand here")},
    {"SingleBar", QStringLiteral("3|4"), QStringLiteral("At 2: '|' cannot stand here")},
    {"UnknownName", QStringLiteral("foo(1)"),
     QStringLiteral("At 1: 'foo' is not a name the line knows")},
    {"FunctionWithoutParentheses", QStringLiteral("abs 2"),
     QStringLiteral("At 1: 'abs' needs its argument in parentheses")},
    {"DivisionByZero", QStringLiteral("1/0"),
     QStringLiteral("At 2: division by zero at harmonic order 1")},
    // F is zero at order 3 only; component 0 of both letters is zero and does not fail.
    {"DivisionByZeroHarmonic", QStringLiteral("A/F"),
     QStringLiteral("At 2: division by zero at harmonic order 3")},
    {"ParallelResonance", QStringLiteral("1||-1"),
     QStringLiteral("At 2: division by zero at harmonic order 1")},
    {"ZeroToNegativePower", QStringLiteral("0^-1"),
     QStringLiteral("At 2: division by zero at harmonic order 1")},
    {"ComplexExponent", QStringLiteral("2^j"),
     QStringLiteral("At 3: an exponent is a real number")},
    {"ComplexAngle", QStringLiteral("1∠j"),
     QStringLiteral("At 3: an angle is a real number of degrees")},
    {"ComponentOutOfRange", QStringLiteral("A[5]"),
     QStringLiteral("At 3: a component is chosen by a whole number from 0 to 4")},
    {"ComponentNotWhole", QStringLiteral("A[1.5]"),
     QStringLiteral("At 3: a component is chosen by a whole number from 0 to 4")},
    {"ComponentByVector", QStringLiteral("A[n]"),
     QStringLiteral("At 3: a component is chosen by a whole number from 0 to 4")},
    {"UnclosedBracket", QStringLiteral("A[1"), QStringLiteral("At 2: '[' has no ']' after it")},
    {"ExponentWithoutDigits", QStringLiteral("1e+"),
     QStringLiteral("At 2: the exponent of the number has no digits")},
    {"NumberTooLarge", QStringLiteral("1+1e999"), QStringLiteral("At 3: the number is too large")},
    {"ResultTooLarge", QStringLiteral("1e200*1e200"),
     QStringLiteral("At 1: the result is too large to hold")},
    {"ThdOfZeroFundamental", QStringLiteral("2+thd(n-1)"),
     QStringLiteral("At 3: the fundamental is zero: THD has no value")},
    {"PointInGerman", QStringLiteral("1.5"), QStringLiteral("At 2: '.' cannot stand here"),
     &German},
    {"CommaInEnglish", QStringLiteral("1,5"), QStringLiteral("At 2: ',' cannot stand here")},
    {"UnknownCharacter", QStringLiteral("2#3"), QStringLiteral("At 2: '#' cannot stand here")},
};

class PhasorLineFailure : public testing::TestWithParam<ErrorCase> {};

TEST_P(PhasorLineFailure, NamesItsPlace) {
    const ErrorCase& c = GetParam();
    const auto letters = TestLetters();
    try {
        EvaluatePhasorLine(c.text, *c.locale, letters);
        FAIL() << "no error";
    } catch (const PhasorLineError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhasorLineFailure, testing::ValuesIn(ErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The letters are the values of the last RUN, read through the model as the window does.
TEST(PhasorLine, ReadsTheLettersOfARun) {
    ResetLetterStore();
    TFBazaXE window(English);
    // Row A a value row n*50 + j·2 (by hand: 50k + j2 at order k, component 0 zero); row B
    // the relationship A*2.
    window.SetText(Fields::RealPart(1), QStringLiteral("n*50"));
    window.SetText(Fields::ImaginaryPart(1), QStringLiteral("2"));
    window.SetText(Fields::Relationship(2), QStringLiteral("A*2"));
    window.RunSheet();
    std::array<MAC, LetterCount> letters;
    for (int row = 1; row <= LetterCount; ++row) {
        letters[row - 1] = window.LetterValue(row);
    }
    const MAC value = EvaluatePhasorLine(QStringLiteral("B - A"), English, letters);
    const Components expected = {0, Complex(50, 2), Complex(100, 2), Complex(150, 2),
                                 Complex(200, 2)};
    for (int k = 0; k < MAC::Size; ++k) {
        EXPECT_EQ(value.Harmonic(k).Re(), expected[k].real()) << k;
        EXPECT_EQ(value.Harmonic(k).Im(), expected[k].imag()) << k;
    }
    ResetLetterStore();
}

// The line has its own scanner: the sheet's reading of the same text is unchanged by it.
TEST(PhasorLine, LeavesTheLetterStoreAlone) {
    ResetLetterStore();
    const auto letters = TestLetters();
    EvaluatePhasorLine(QStringLiteral("a*n+A"), English, letters);
    for (int k = 0; k < LetterCount; ++k) {
        EXPECT_EQ(LetterValues[k].Harmonic(1).Re(), 0);
    }
    EXPECT_EQ(RotationOperator.Harmonic(1).Re(), 0); // not rebuilt: still the start-up zero
}

} // namespace
