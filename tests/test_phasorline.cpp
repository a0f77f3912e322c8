#include "consolecapture.h"
#include "linecases.h"
#include "sheet/letterstore.h"
#include "sheet/phasorline.h"
#include "sheet/phasorlinefunctions.h"
#include "sheet/phasorlinetree.h"
#include "window/tfbazaxe.h"

#include <QFile>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

using Components = std::array<Complex, MAC::Size>;
using Kind = PhasorLineError::Kind;

const NumberLocale& English = EnglishLine();
const NumberLocale& German = GermanLine();

// The letters the cases file declares before its first case, at N = 4: A a distorted voltage,
// B a divisor, C, D and E the three phase voltages of an unbalanced set (every order alike), F
// zero at order 3, G infinite at order 2 (as a RUN can leave a letter); the rest zero.
std::array<MAC, LetterCount> TestLetters() {
    return FirstLineLetters().At(4);
}

const std::pair<const char*, Kind> KindNames[] = {
    {"MissingOperand", Kind::MissingOperand},
    {"UnexpectedToken", Kind::UnexpectedToken},
    {"UnopenedParenthesis", Kind::UnopenedParenthesis},
    {"UnclosedParenthesis", Kind::UnclosedParenthesis},
    {"UnclosedBracket", Kind::UnclosedBracket},
    {"DecimalPoint", Kind::DecimalPoint},
    {"GluedName", Kind::GluedName},
    {"AmbiguousPower", Kind::AmbiguousPower},
    {"UnknownLetter", Kind::UnknownLetter},
    {"UnknownName", Kind::UnknownName},
    {"ArgumentWithoutParentheses", Kind::ArgumentWithoutParentheses},
    {"ExponentWithoutDigits", Kind::ExponentWithoutDigits},
    {"NumberTooLarge", Kind::NumberTooLarge},
    {"NumberTooSmall", Kind::NumberTooSmall},
    {"NestingTooDeep", Kind::NestingTooDeep},
    {"LetterNotFinite", Kind::LetterNotFinite},
    {"DivisionByZero", Kind::DivisionByZero},
    {"Overflow", Kind::Overflow},
    {"ComplexExponent", Kind::ComplexExponent},
    {"ComplexAngle", Kind::ComplexAngle},
    {"ComponentIndex", Kind::ComponentIndex},
    {"ZeroFundamental", Kind::ZeroFundamental},
    {"ArgumentCount", Kind::ArgumentCount},
    {"OrderOutOfRange", Kind::OrderOutOfRange},
    {"NoValue", Kind::NoValue},
};

std::string KindName(Kind kind) {
    for (const auto& [name, k] : KindNames) {
        if (k == kind) {
            return name;
        }
    }
    return "?";
}

void ExpectValue(const LineCase& c, const MAC& value) {
    ASSERT_EQ(value.HighestOrder(), c.highestOrder);
    for (int k = 0; k <= c.highestOrder; ++k) {
        const MC z = value.Harmonic(k);
        const Complex expected = c.value[static_cast<std::size_t>(k)];
        if (c.expect == LineCase::Expect::ExactValue) {
            EXPECT_EQ(z.Re(), expected.real()) << "component " << k;
            EXPECT_EQ(z.Im(), expected.imag()) << "component " << k;
            continue;
        }
        // Within rounding: the python3 figures are printed to 17 digits.
        const double tolerance =
            c.absoluteTolerance > 0 ? c.absoluteTolerance : 1e-13 * std::abs(expected);
        EXPECT_NEAR(z.Re(), expected.real(), tolerance) << "component " << k;
        EXPECT_NEAR(z.Im(), expected.imag(), tolerance) << "component " << k;
    }
}

// One test per case of the file, named by its name.
class PhasorLineCase : public ::testing::TestWithParam<LineCase> {};

TEST_P(PhasorLineCase, GivesWhatTheFileSays) {
    const LineCase& c = GetParam();
    SCOPED_TRACE("line " + std::to_string(c.line) + " of the cases file");
    ASSERT_NE(c.expect, LineCase::Expect::Unreadable) << c.unreadable;
    const auto letters = c.letters.At(c.highestOrder);
    // Whatever a line computes, nothing reaches standard output.
    ConsoleCapture console;
    try {
        const MAC value =
            EvaluatePhasorLine(c.input, *c.locale, PhasorLineContext(letters, c.highestOrder));
        if (c.expect == LineCase::Expect::Error) {
            ADD_FAILURE() << "no error";
        } else {
            ExpectValue(c, value);
        }
    } catch (const PhasorLineError& error) {
        if (c.expect != LineCase::Expect::Error) {
            ADD_FAILURE() << error.Message().toStdString();
        } else {
            EXPECT_EQ(KindName(error.Why()), c.kind) << error.Message().toStdString();
            EXPECT_EQ(error.Position(), c.position) << error.Message().toStdString();
        }
    }
    EXPECT_EQ(console.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(File, PhasorLineCase, ::testing::ValuesIn(ReadLineCases()),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                             return info.param.name;
                         });

// The parser alone, before any value: each fault of the text at its place, and none for a text
// whose only faults are of its values. A line is parsed whole before it is evaluated, so a fault
// of the text is reported even where one of the values stands before it.
TEST(PhasorLineParse, FaultsOfTheTextAtTheirPlace) {
    const struct {
        QString text;
        std::optional<Kind> kind = std::nullopt;
        qsizetype position = 0;
        const NumberLocale* locale = &English;
    } cases[] = {
        {QStringLiteral("(1+)"), Kind::MissingOperand, 4},
        {QStringLiteral(""), Kind::MissingOperand, 1},
        {QStringLiteral("(2 3)"), Kind::UnexpectedToken, 4},
        {QStringLiteral("(1+2))*3"), Kind::UnopenedParenthesis, 6},
        {QStringLiteral("2*(3+4"), Kind::UnclosedParenthesis, 3},
        {QStringLiteral("A[1"), Kind::UnclosedBracket, 2},
        {QStringLiteral("(1.5)"), Kind::DecimalPoint, 3, &German},
        {QStringLiteral("47mH"), Kind::GluedName, 4},
        {QStringLiteral("2pi^2"), Kind::AmbiguousPower, 4},
        {QStringLiteral("A+Q"), Kind::UnknownLetter, 3},
        {QStringLiteral("foo(1)"), Kind::UnknownName, 1},
        {QStringLiteral("abs 2"), Kind::ArgumentWithoutParentheses, 1},
        {QStringLiteral("1e+"), Kind::ExponentWithoutDigits, 2},
        {QStringLiteral("1+1e999"), Kind::NumberTooLarge, 3},
        {QStringLiteral("1e-400"), Kind::NumberTooSmall, 1},
        {QString(101, u'(') + u'1' + QString(101, u')'), Kind::NestingTooDeep, 101},
        {QStringLiteral("p(230)"), Kind::ArgumentCount, 1},
        // Places count characters: the one outside the BMP is one.
        {QStringLiteral("\U0001D465+(1"), Kind::UnexpectedToken, 1},
        {QStringLiteral("1+\U0001D465"), Kind::UnexpectedToken, 3},
        // Faults of the values.
        {QStringLiteral("1/0")},
        {QStringLiteral("h(5)")},
        {QStringLiteral("h(A)")},
        {QStringLiteral("A[7]")},
        {QStringLiteral("2^j")},
        {QStringLiteral("1\u2220j")},
        {QStringLiteral("1+G")},
        {QStringLiteral("1e200*1e200")},
        {QStringLiteral("pf(0, 1)")},
        // The text's fault after one of the values.
        {QStringLiteral("1/0 + (2"), Kind::UnclosedParenthesis, 7},
        {QStringLiteral("h(5) 3"), Kind::UnexpectedToken, 6},
        {QStringLiteral("1e200*1e200 + 47mH"), Kind::GluedName, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            const LineTree tree = ParsePhasorLine(c.text, *c.locale, 0);
            EXPECT_FALSE(c.kind) << "parsed";
            EXPECT_FALSE(tree.nodes.empty());
        } catch (const PhasorLineError& error) {
            ASSERT_TRUE(c.kind) << error.Message().toStdString();
            EXPECT_EQ(KindName(error.Why()), KindName(*c.kind)) << error.Message().toStdString();
            EXPECT_EQ(error.Position(), c.position) << error.Message().toStdString();
        }
    }
}

// A reading computes nothing over letters that have no values yet (the line's fuzz target under
// UBSan found 2||2^(A+2000)||1 taking ilogb of NaN when letters were read as zero); a part that
// depends on no letter is computed, and an infinite result there is a fault at its place.
TEST(PhasorLineReading, ComputesNothingOverLettersWithoutValues) {
    const struct {
        const char* text;
        const char* expression;
        const char* failure;
    } cases[] = {
        {"2||2^(A+2000)||1", "2 || (2^(A + 2000)) || 1", ""},
        {"A*1e308*10", "A \u00D7 1e308 \u00D7 10", ""},
        {"2||2^(2000)||1", "", "At 5: the result of '^' is too large to hold"},
        {"A + 1/0", "", "At 6: division by zero at harmonic order 1"},
        {"h(A)", "", "At 1: h(k) takes a whole number k from 0 to 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PhasorLineReading reading = ReadPhasorLine(QString::fromUtf8(c.text), English);
        EXPECT_EQ(reading.expression, QString::fromUtf8(c.expression));
        EXPECT_EQ(reading.failure, QString::fromUtf8(c.failure));
    }
}

struct MessageCase {
    Kind kind;
    QString text;
    QString message;
    const NumberLocale* locale = &English;
};

// The English text of every kind, once; the places are those of the cases file.
const MessageCase MessageCases[] = {
    {Kind::MissingOperand, QStringLiteral("(1+)"),
     QStringLiteral("At 4: a number, a letter or '(' is missing")},
    {Kind::UnexpectedToken, QStringLiteral("(2 3)"), QStringLiteral("At 4: '3' cannot stand here")},
    {Kind::UnopenedParenthesis, QStringLiteral("(1+2))*3"),
     QStringLiteral("At 6: ')' has no '(' before it")},
    {Kind::UnclosedParenthesis, QStringLiteral("2*(3+4"),
     QStringLiteral("At 3: '(' has no ')' after it")},
    {Kind::UnclosedBracket, QStringLiteral("A[1"), QStringLiteral("At 2: '[' has no ']' after it")},
    {Kind::DecimalPoint, QStringLiteral("(1.5)"),
     QStringLiteral("At 3: '.' cannot stand here: numbers are written with a decimal comma, as "
                    "1,5"),
     &German},
    {Kind::GluedName, QStringLiteral("47mH"),
     QStringLiteral("At 4: '47mH' joins a number to a name: write 47m*H for a product, or 47m "
                    "alone (the line reads no units)")},
    {Kind::AmbiguousPower, QStringLiteral("2pi^2"),
     QStringLiteral("At 4: '2pi^' can be read two ways: write (2pi)^ or 2*pi^")},
    {Kind::UnknownLetter, QStringLiteral("A+Q"),
     QStringLiteral("At 3: 'Q' is not a letter of the sheet")},
    {Kind::UnknownName, QStringLiteral("foo(1)"),
     QStringLiteral("At 1: 'foo' is not a name the line knows")},
    {Kind::ArgumentWithoutParentheses, QStringLiteral("abs 2"),
     QStringLiteral("At 1: 'abs' needs its argument in parentheses")},
    {Kind::ExponentWithoutDigits, QStringLiteral("1e+"),
     QStringLiteral("At 2: the exponent of the number has no digits")},
    {Kind::NumberTooLarge, QStringLiteral("1+1e999"),
     QStringLiteral("At 3: the number is too large")},
    {Kind::NumberTooSmall, QStringLiteral("1e-400"),
     QStringLiteral("At 1: the number is too small to hold")},
    {Kind::NestingTooDeep, QString(101, u'(') + u'1' + QString(101, u')'),
     QStringLiteral("At 101: the line nests deeper than 100 levels")},
    {Kind::LetterNotFinite, QStringLiteral("1+G"),
     QStringLiteral("At 3: 'G' is not a finite number since the last RUN")},
    {Kind::DivisionByZero, QStringLiteral("B/F"),
     QStringLiteral("At 2: division by zero at harmonic order 3")},
    {Kind::DivisionByZero, QStringLiteral("H/I"),
     QStringLiteral("At 2: division by zero: the divisor is zero at every order")},
    {Kind::Overflow, QStringLiteral("1.5e308||-1e308"),
     QStringLiteral("At 8: the result of '||' is too large to hold")},
    {Kind::ComplexExponent, QStringLiteral("2^j"),
     QStringLiteral("At 3: an exponent is a real number")},
    {Kind::ComplexAngle, QStringLiteral("1∠j"),
     QStringLiteral("At 3: an angle is a real number of degrees")},
    {Kind::ComponentIndex, QStringLiteral("A[5]"),
     QStringLiteral("At 3: a component is chosen by a whole number from 0 to 4")},
    {Kind::ZeroFundamental, QStringLiteral("2+thd(n-1)"),
     QStringLiteral("At 3: the fundamental is zero: THD has no value")},
    {Kind::ArgumentCount, QStringLiteral("p(230)"),
     QStringLiteral("At 1: 'p' takes a voltage and a current: p(V, I)")},
    {Kind::ArgumentCount, QStringLiteral("pf1(230)"),
     QStringLiteral("At 1: 'pf1' takes a voltage and a current: pf1(V; I)"), &German},
    {Kind::OrderOutOfRange, QStringLiteral("h(5)"),
     QStringLiteral("At 1: h(5) is above the sheet's highest harmonic order, 4: raise it to 5 "
                    "with View > Highest harmonic order, or --orders 5")},
    {Kind::OrderOutOfRange, QStringLiteral("h(51)"),
     QStringLiteral("At 1: h(k) takes a whole number k from 0 to 4")},
    {Kind::NoValue, QStringLiteral("pf(0, 1)"),
     QStringLiteral("At 1: the apparent power is zero: pf has no value")},
    {Kind::NoValue, QStringLiteral("pf1(h(2), 1)"),
     QStringLiteral("At 1: a fundamental is zero: pf1 has no value")},
};

TEST(PhasorLine, EveryKindOfErrorInWords) {
    const auto letters = TestLetters();
    std::vector<Kind> said;
    for (const MessageCase& c : MessageCases) {
        SCOPED_TRACE(KindName(c.kind));
        said.push_back(c.kind);
        try {
            EvaluatePhasorLine(c.text, *c.locale, letters);
            ADD_FAILURE() << "no error";
        } catch (const PhasorLineError& error) {
            EXPECT_EQ(error.Why(), c.kind);
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    for (const auto& [name, kind] : KindNames) {
        EXPECT_NE(std::find(said.begin(), said.end(), kind), said.end()) << name;
    }
}

// Characters are named as they are: one outside the BMP whole, one that cannot be seen by its
// code point. Before, both showed as a lone surrogate or as nothing between the quotes.
TEST(PhasorLine, MessagesShowWhatStandsThere) {
    const auto letters = TestLetters();
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {QStringLiteral("1+\U0001D465"), QStringLiteral("At 3: '\U0001D465' cannot stand here")},
        {QStringLiteral("1\u200B+2"), QStringLiteral("At 2: U+200B cannot stand here")},
        {QStringLiteral("1\u00A0+2"), QStringLiteral("At 2: U+00A0 cannot stand here")},
        {QStringLiteral("1+\U000E0001"), QStringLiteral("At 3: U+E0001 cannot stand here")},
        {QStringLiteral("2 pi"), QStringLiteral("At 3: 'pi' cannot stand here")},
        // Places count characters: the one outside the BMP is one.
        {QStringLiteral("\U0001D465"), QStringLiteral("At 1: '\U0001D465' cannot stand here")},
        // A long name is cut: a pasted megabyte makes no megabyte of tooltip.
        {QString(100, u'x') + QStringLiteral("(1)"),
         QStringLiteral("At 1: '") + QString(60, u'x') +
             QStringLiteral("\u2026' is not a name the line knows")},
        {QString(100, u'1') + u'A',
         QStringLiteral("At 101: '") + QString(60, u'1') +
             QStringLiteral("\u2026A' joins a number "
                            "to a name: write ") +
             QString(60, u'1') + QStringLiteral("\u2026*A for a product, or ") + QString(60, u'1') +
             QStringLiteral("\u2026 alone (the line reads no units)")},
    };
    for (const auto& c : cases) {
        try {
            EvaluatePhasorLine(c.text, English, letters);
            ADD_FAILURE() << c.text.toStdString();
        } catch (const PhasorLineError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

// Each way of nesting, at the limit and one past it, on a thread whose stack is small: the
// limit bounds the depth of the parser's recursion whatever the line.
struct NestingCase {
    const char* name;
    QString open;            // one level's opening
    QString inner;           // the innermost operand
    QString close;           // one level's closing
    qsizetype openingOffset; // where, in a level's opening, the nesting token stands
};

QString Nested(const NestingCase& c, int depth) {
    return c.open.repeated(depth) + c.inner + c.close.repeated(depth);
}

const NestingCase NestingCases[] = {
    {"Parentheses", QStringLiteral("("), QStringLiteral("1"), QStringLiteral(")"), 0},
    {"UnaryMinus", QStringLiteral("-"), QStringLiteral("1"), QString(), 0},
    {"UnaryPlus", QStringLiteral("+"), QStringLiteral("1"), QString(), 0},
    {"Powers", QStringLiteral("1^"), QStringLiteral("1"), QString(), 1},
    {"Functions", QStringLiteral("abs("), QStringLiteral("1"), QStringLiteral(")"), 3},
    {"Brackets", QStringLiteral("n["), QStringLiteral("1"), QStringLiteral("]"), 1},
    {"Angles", QStringLiteral("0∠("), QStringLiteral("0"), QStringLiteral(")"), 2},
};

// Runs `work` on a thread with a stack of `bytes`.
void OnSmallStack(std::size_t bytes, void (*work)(void*), void* argument) {
    struct Call {
        void (*work)(void*);
        void* argument;
    } call{work, argument};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* p) -> void* {
                      auto* c = static_cast<Call*>(p);
                      c->work(c->argument);
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

struct NestingOutcome {
    const NestingCase* c;
    int depth;
    bool evaluated = false;
    std::optional<Kind> kind;
    qsizetype position = 0;
};

void EvaluateNested(void* p) {
    auto* outcome = static_cast<NestingOutcome*>(p);
    const auto letters = TestLetters();
    try {
        EvaluatePhasorLine(Nested(*outcome->c, outcome->depth), English, letters);
        outcome->evaluated = true;
    } catch (const PhasorLineError& error) {
        outcome->kind = error.Why();
        outcome->position = error.Position();
    }
}

// Half a megabyte, a sixteenth of the main thread's usual stack: the deepest line needs less
// than half of it. The sanitizers' frames are several times larger; under them, eight times that.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t SmallStack = 8 * 512 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t SmallStack = 8 * 512 * 1024;
#else
constexpr std::size_t SmallStack = 512 * 1024;
#endif
#else
constexpr std::size_t SmallStack = 512 * 1024;
#endif

TEST(PhasorLine, NestingStopsAtTheLimitWhereItGoesDeeper) {
    for (const NestingCase& c : NestingCases) {
        SCOPED_TRACE(c.name);
        NestingOutcome atLimit{&c, PhasorLineNestingLimit, false, std::nullopt, 0};
        OnSmallStack(SmallStack, &EvaluateNested, &atLimit);
        EXPECT_TRUE(atLimit.evaluated);
        // One past the limit, and the depths that overflowed the stack before (5,450
        // parentheses, 26,000 signs, 10,000 powers killed the window).
        for (const int depth : {PhasorLineNestingLimit + 1, 5450, 26000}) {
            NestingOutcome deeper{&c, depth, false, std::nullopt, 0};
            OnSmallStack(SmallStack, &EvaluateNested, &deeper);
            EXPECT_TRUE(deeper.kind == Kind::NestingTooDeep) << depth;
            EXPECT_EQ(deeper.position, c.open.size() * PhasorLineNestingLimit + c.openingOffset + 1)
                << depth;
        }
    }
}

// The letters are the values of the last RUN, read through the model as the window does.
// The power figures of a 230 V supply (fundamental only) and a current of 10∠-30° A with a
// 3rd harmonic of 3 A at 0°, to the digits they are known by (worked out with python3, as in
// the cases file): each agrees with its figure to within half its last digit.
TEST(PhasorLine, PowerFunctionsGiveTheKnownFigures) {
    const std::array<MAC, LetterCount> letters{};
    const struct {
        const char* line;
        double figure;
        int decimals;
    } cases[] = {
        {"p(230, 10∠-30*h(1) + 3*h(3))", 1991.858, 3},
        {"q1(230, 10∠-30*h(1) + 3*h(3))", 1150, 0},
        {"s(230, 10∠-30*h(1) + 3*h(3))", 2401.270, 3},
        {"pf(230, 10∠-30*h(1) + 3*h(3))", 0.829502, 6},
        {"pf1(230, 10∠-30*h(1) + 3*h(3))", 0.866025, 6},
        {"p(230, 10∠-30)", 1991.86, 2},
        {"peak(10*h(1))", 14.1421, 4},
        {"peak(10*h(1))/rms(10*h(1))", 1.41421, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const MAC value = EvaluatePhasorLine(QString::fromUtf8(c.line), English, letters);
        EXPECT_LE(std::fabs(value.Harmonic(1).Re() - c.figure), 0.5 * std::pow(10.0, -c.decimals));
        EXPECT_EQ(value.Harmonic(1).Im(), 0);
        // A measure is a plain number: nothing at the other orders.
        EXPECT_EQ(value.Harmonic(0).Re(), 0);
        EXPECT_EQ(value.Harmonic(3).Re(), 0);
    }
}

TEST(PhasorLine, ReadsTheLettersOfARun) {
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
}

// The line has its own scanner and its own a: the sheet's reading of the same text, and the
// sheet's a, are unchanged by it.
TEST(PhasorLine, LeavesTheLetterStoreAlone) {
    LetterStore store;
    const ActiveLetterStore active(store);
    const auto letters = TestLetters();
    EvaluatePhasorLine(QStringLiteral("a*n+A"), English, letters);
    for (int k = 0; k < LetterCount; ++k) {
        EXPECT_EQ(LetterValues[k].Harmonic(1).Re(), 0);
    }
    EXPECT_EQ(RotationOperator.Harmonic(1).Re(), 0); // not rebuilt: still the start-up zero

    TFBazaXE window(English);
    window.SetText(Fields::Relationship(1), QStringLiteral("a"));
    window.RunSheet();
    EXPECT_EQ(window.LetterValue(1).Harmonic(1).Re(), -0.5);
    EXPECT_EQ(window.LetterValue(1).Harmonic(1).Im(), 0.866);
}

// The part of a document from `start` to the next `end` after it.
QString Between(const QString& path, const QString& start, const QString& end) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype from = text.indexOf(start);
    EXPECT_GE(from, 0) << path.toStdString() << ": " << start.toStdString();
    const qsizetype to = text.indexOf(end, from + start.size());
    return text.mid(from, to < 0 ? -1 : to - from);
}

// The words of the <code> elements of a part of a guide: "p q1 s pf pf1", "h(k)".
QStringList CodeWords(const QString& html) {
    static const QRegularExpression code(QStringLiteral("<code>([^<]*)</code>"));
    QStringList words;
    for (const QRegularExpressionMatch& m : code.globalMatch(html)) {
        for (const QString& word : m.captured(1).split(u' ', Qt::SkipEmptyParts)) {
            words << word.section(u'(', 0, 0);
        }
    }
    return words;
}

// A function added to the line's table is also in both guides' list of what the line reads and
// in the manual page's section on the line.
TEST(PhasorLine, EveryFunctionIsInTheGuidesAndTheManualPage) {
    const QString docs = QStringLiteral(QUENVAR_DOCS_DIR);
    for (const char* guide : {"/guide.html", "/guide.de.html"}) {
        SCOPED_TRACE(guide);
        const QStringList words =
            CodeWords(Between(docs + QLatin1String(guide),
                              QStringLiteral("id=\"phasorline-language\""), QStringLiteral("<h3")));
        for (const LineFunction& f : PhasorLineFunctions()) {
            EXPECT_TRUE(words.contains(QString::fromUtf16(f.name)))
                << QString::fromUtf16(f.name).toStdString();
        }
    }
    const QString manual = Between(docs + QStringLiteral("/quenvar.1"),
                                   QStringLiteral(".SH THE PHASOR LINE"), QStringLiteral(".SH "));
    for (const LineFunction& f : PhasorLineFunctions()) {
        const QString name = QString::fromUtf16(f.name);
        const QRegularExpression word(QStringLiteral("(^|[\\s,;(])") +
                                          QRegularExpression::escape(name) +
                                          QStringLiteral("([\\s,;(]|$)"),
                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(word.match(manual).hasMatch()) << name.toStdString();
    }
}

} // namespace
