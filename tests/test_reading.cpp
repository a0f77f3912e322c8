/*
 * Checks the textual reading of a relationship or order formula against the evaluator that
 * computes its value. Tables give the expected expression, notes and diagnostic state for fixed
 * texts. For the agreement checks, an observer records the steps of a scan, and these are compared
 * with the original text, replayed into a value and turned into the expected findings; seeded
 * random texts pass through the same helpers. The tests that evaluate hold a filled letter store
 * throughout, because the evaluator and the replay must see the same operands. The last tests
 * cover side effects and length limits.
 */
#include "casenames.h"
#include "sheet/errors.h"
#include "sheet/evaluator.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/relationshipreading.h"
#include "sheet/tonarrow.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

const NumberLocale English{".", ","};
const NumberLocale Comma{",", "."};

// Every letter gets its own vector, nonzero and different in every part, so that a step the
// replay gets wrong shows in the result.
LetterStore FilledLetters() {
    // Real parts start at 1.25 and grow with k and j. Imaginary parts are never zero, since that
    // would need j = 2k + 4/3. The values are multiples of 1/8, which binary floating point holds
    // exactly: k = 1, j = 2 gives 3.0 and -0.5.
    LetterStore store;
    for (int k = 0; k < LetterCount; ++k) {
        MC h[MAC::Size];
        for (int j = 0; j < MAC::Size; ++j) {
            h[j] = MC(1.25 + 1.5 * k + 0.125 * j, -0.5 - 0.75 * k + 0.375 * j);
        }
        store.LetterValues[k] = MAC(h);
    }
    return store;
}

// Compares exactly, without a tolerance. That works because both sides come from the same
// operations in the same order; a replay that grouped or ordered them differently could fail by
// rounding alone. A NaN would also fail, as it is unequal to itself.
void ExpectSameVector(const MAC& actual, const MAC& expected) {
    for (int k = 0; k < MAC::Size; ++k) {
        EXPECT_EQ(actual.Harmonic(k).Re(), expected.Harmonic(k).Re()) << "component " << k;
        EXPECT_EQ(actual.Harmonic(k).Im(), expected.Harmonic(k).Im()) << "component " << k;
    }
}

// --- The reading of each rule ------------------------------------------------------------

struct ReadingCase {
    std::string text;
    QString expression;
    // Compared as a whole list, so the order of the notes counts as well as their wording.
    QStringList notes;
    bool fails = false;
    // A pointer, not a copy: the test names tell the locales apart by address, so a case must
    // point at English or Comma itself.
    const NumberLocale* locale = &English;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadingCase. A failing case is then shown by its text.
void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << Quoted(c.text);
}

// Starts with a colon so that it can be appended straight to a message. Where another reason comes
// first, as for "A+B*P", mid(1) drops the colon and a semicolon takes its place.
const QString ThirdCharacter =
    QStringLiteral(": a number must stand alone from the third character on");
const QString OperandLetters = QStringLiteral("(operand letters are A to O, a and n)");

// Shared by three suites, so a new row is also replayed against the evaluator and has its findings
// checked for several rows. The strings it uses must be defined above it, as objects in one file
// are initialised in order. Operators are looked for at odd indices: in "A*1234e+5" the '+' stands
// at index 7, so after 1234e+5 the scan adds 34e+5, the text from index 4 on.
const ReadingCase ReadingCases[] = {
    // Letters combine strictly from left to right.
    {"A+B*C", "(A + B) \u00D7 C", {}},
    {"A-B-C", "(A - B) - C", {}},
    {"A/B*C", "(A \u00F7 B) \u00D7 C", {}},
    {"A+B*C/D-E", "(((A + B) \u00D7 C) \u00F7 D) - E", {}},
    {"A", "A", {}},
    {"O", "O", {}},
    {"a", "a", {}},
    {"n", "n", {}},
    {"A*n", "A \u00D7 n", {}},
    {"A*a", "A \u00D7 a", {}},
    {"A/n", "A \u00F7 n", {}},
    {"n*a-B", "(n \u00D7 a) - B", {}},
    // A number from the third character on, shown as written.
    {"O*1.79", "O \u00D7 1.79", {}},
    {"A/2", "A \u00F7 2", {}},
    {"A-0.5", "A - 0.5", {}},
    {"A+1e3", "A + 1e3", {}},
    {"A*2", "A \u00D7 2", {}},
    {"A/0", "A \u00F7 0", {}},
    {"A*-2", "A \u00D7 -2", {}},
    {"A*1.2e+3", "A \u00D7 1.2e+3", {}},
    {"A*1,5", "A \u00D7 1,5", {}, false, &Comma},
    // An exponent sign that falls in an operator place starts one more number.
    {"A*1234e+5",
     "(A \u00D7 1234e+5) + 34e+5",
     {"'+' in '1234e+5' stands in an operator place: '34e+5' is read as one more number"}},
    // Pairs with no operator are skipped and named.
    {"M^2", "M", {"'^2' skipped: ^ is no operator"}},
    {"A + B",
     "A",
     {"' +' skipped: a blank is no operator", "' B' skipped: a blank is no operator"}},
    {"A ", "A", {"' ' skipped: a blank is no operator"}},
    {"AB*C", "A", {"'B*' skipped: B is no operator", "'C' at the end is never read"}},
    {"A\u00B02", "A", {"'\u00B0' skipped: \u00B0 is no operator", "'2' at the end is never read"}},
    // An even length leaves the last character unvisited.
    {"A*B*", "A \u00D7 B", {"'*' at the end is never read"}},
    {"A*B ", "A \u00D7 B", {"' ' at the end is never read"}},
    // A first character that is no operand letter starts from zero.
    {"2*A", "0 \u00D7 A", {"'2' is no operand letter: the value starts from zero"}},
    {"-A",
     "0",
     {"'-' is no operand letter: the value starts from zero", "'A' skipped: A is no operator"}},
    {"P*2", "0 \u00D7 2", {"'P' is no operand letter: the value starts from zero"}},
    {"2+5", "0 + 5", {"'2' is no operand letter: the value starts from zero"}},
    {"", "0", {"Empty: the value is zero"}},
    // Conversions that fail, named as the conversion error names them.
    {"A+B*2", "(A + B) \u00D7 ?", {"'B*2' is not a valid number" + ThirdCharacter}, true},
    {"A*B*2", "(A \u00D7 B) \u00D7 ?", {"'B*2' is not a valid number" + ThirdCharacter}, true},
    {"A+B*C/D-1.5",
     "(((A + B) \u00D7 C) \u00F7 D) - ?",
     {"'B*C/D-1.5' is not a valid number" + ThirdCharacter},
     true},
    {"A*12e+3",
     "(A \u00D7 12e+3) + ?",
     {"'e+3' is not a valid number: '+' in '12e+3' stands in an operator place"},
     true},
    {"A+P", "A + ?", {"'P' is not a valid number: P is no operand letter " + OperandLetters}, true},
    {"A+b", "A + ?", {"'b' is not a valid number: b is no operand letter " + OperandLetters}, true},
    {"A+B*P",
     "(A + B) \u00D7 ?",
     {"'B*P' is not a valid number: P is no operand letter " + OperandLetters + ";" +
      ThirdCharacter.mid(1)},
     true},
    {"A*", "A \u00D7 ?", {"'*' at the end has no number after it"}, true},
    {"A*1,234",
     "A \u00D7 ?",
     {"'1,234' is not a valid number: a number is an optional sign, digits, at most one '.' and "
      "an optional exponent"},
     true},
    {"A*1.5",
     "A \u00D7 ?",
     {"'1.5' is not a valid number: a number is an optional sign, digits, at most one ',' and "
      "an optional exponent"},
     true,
     &Comma},
};

class Reading : public ::testing::TestWithParam<ReadingCase> {
protected:
    // A member rather than a local, so that it exists before the test body starts and outlives it.
    // GoogleTest builds a new fixture for each case, so no case sees letters left by another.
    const ActiveLetterStore letters_{FilledLetters()};
};

TEST_P(Reading, ShowsTheScan) {
    const ReadingCase& c = GetParam();
    const RelationshipReading r = ReadRelationship(QString::fromStdString(c.text), *c.locale);
    EXPECT_EQ(r.expression, c.expression);
    EXPECT_EQ(r.notes, c.notes);
    EXPECT_EQ(r.fails, c.fails);
    // Text() must be the expression line followed by the notes, one to a line. With no notes it is
    // the first line alone, without a trailing newline.
    QStringList lines{"Read as: " + c.expression};
    lines << c.notes;
    EXPECT_EQ(r.Text(), lines.join('\n'));
}

// GoogleTest needs a unique name for each case in a suite. The suffix keeps a text apart from the
// same text under the other locale.
INSTANTIATE_TEST_SUITE_P(Table, Reading, ::testing::ValuesIn(ReadingCases), [](const auto& info) {
    return NameOf(info.param.text) + (info.param.locale == &Comma ? "_commaLocale" : "");
});

// --- The reading and the value agree ------------------------------------------------------

enum class Kind { Start, Letter, Number, Skip, Failure };

// One recorded event of the scan. The position is an index into the original text and names the
// operand's place, so the operator stands one before it: in "A+B*C", B has position 2 with '+' and
// C has position 4 with '*'. Fields that a kind does not use hold NUL, false, empty or 0; in
// particular c is NUL for Number and Failure, and value counts for Number alone.
struct Step {
    Kind kind;
    std::size_t position;
    char op;
    char c;
    bool operandLetter;
    std::string text;
    double value;
};

// Appends to the list and never clears it, so each evaluation needs a fresh log. Steps recorded
// before a conversion error stay in the list after the exception, which is what lets failing texts
// be checked too.
class StepLog final : public ScanObserver {
public:
    std::vector<Step> steps;

    void Start(char first, bool isOperandLetter) override {
        steps.push_back({Kind::Start, 0, '\0', first, isOperandLetter, {}, 0});
    }
    void Letter(std::size_t position, char op, char letter) override {
        steps.push_back({Kind::Letter, position, op, letter, true, {}, 0});
    }
    void Number(std::size_t position, char op, std::string_view text, double value) override {
        // The view is copied into a string because the log is read after the scan has ended, when
        // the characters behind the view may have changed.
        steps.push_back({Kind::Number, position, op, '\0', false, std::string(text), value});
    }
    void Skip(std::size_t position, char op, char c) override {
        steps.push_back({Kind::Skip, position, op, c, false, {}, 0});
    }
    void Failure(std::size_t position, char op, std::string_view text) override {
        steps.push_back({Kind::Failure, position, op, '\0', false, std::string(text), 0});
    }
};

// States the rule a second time, apart from the evaluator, so that the flag the scan reports in
// its Start step is checked against something other than itself.
bool IsOperandLetter(char c) {
    return (c >= 'A' && c <= 'O') || c == 'a' || c == 'n';
}

// The character must be an operand letter: 'C' gives index 2, while anything outside A to O, a and
// n would index outside LetterValues. The reference is to the current global value, so the store
// used for the evaluation must still be active during a replay.
const MAC& Operand(char c) {
    return c == 'a' ? RotationOperator : c == 'n' ? HarmonicOrders : LetterValues[c - 'A'];
}

MAC Apply(const MAC& v, char op, const MAC& operand) {
    switch (op) {
    case '*':
        return v.Multiply(operand);
    case '+':
        return v.Add(operand);
    case '-':
        return v.Subtract(operand);
    case '/':
        return v.Divide(operand);
    }
    // Reached when a step carries a character that is no operator. The test is marked as failed
    // and the value goes on unchanged, so the remaining checks still run.
    ADD_FAILURE() << "combined by '" << op << "'";
    return v;
}

// Kept apart from Apply because a plain number goes through the Real operations of MAC, and an
// exact comparison needs the same operations as the evaluator's.
MAC ApplyReal(const MAC& v, char op, double x) {
    switch (op) {
    case '*':
        return v.MultiplyReal(x);
    case '+':
        return v.AddReal(x);
    case '-':
        return v.SubtractReal(x);
    case '/':
        return v.DivideReal(x);
    }
    ADD_FAILURE() << "combined by '" << op << "'";
    return v;
}

// The text as handed in, with every place past its end reading NUL.
char At(const std::string& text, std::size_t i) {
    // Callers pass position - 1. Should a position be 0, the unsigned subtraction wraps to a huge
    // index, which also reads as NUL instead of touching memory outside the text.
    return i < text.size() ? text[i] : '\0';
}

// Checks that each step names the characters that stand at its position in the original text.
void ExpectStepsMatchText(const std::vector<Step>& steps, const std::string& text) {
    // ASSERT leaves this helper alone, not the calling test, so callers that go on to use the
    // steps must check for an empty list themselves.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().kind, Kind::Start);
    EXPECT_EQ(steps.front().c, At(text, 0));
    EXPECT_EQ(steps.front().operandLetter, IsOperandLetter(At(text, 0)));
    for (std::size_t k = 1; k < steps.size(); ++k) {
        const Step& s = steps[k];
        EXPECT_NE(s.kind, Kind::Start);
        // Operands stand at even indices and operators at odd ones, whatever the characters are.
        // This is why a sign inside a number may or may not be taken as an operator, depending on
        // where it falls.
        EXPECT_EQ(s.position % 2, 0u) << "step " << k;
        EXPECT_EQ(s.op, At(text, s.position - 1)) << "step " << k;
        if (s.kind == Kind::Letter || s.kind == Kind::Skip) {
            EXPECT_EQ(s.c, At(text, s.position)) << "step " << k;
        } else {
            // A number is all that remains once the text has shifted.
            EXPECT_TRUE(text.ends_with(s.text)) << "step " << k << " '" << s.text << "'";
        }
    }
}

// Folds the steps from left to right without precedence: "A+B*C" becomes (A + B) times C. The list
// must begin with a Start step, which sets the value the others build on. Skipped pairs leave it
// as it is, and Failure adds nothing, since the caller replays successful scans only.
MAC Replay(const std::vector<Step>& steps) {
    MAC v;
    for (const Step& s : steps) {
        switch (s.kind) {
        case Kind::Start:
            v = s.operandLetter ? Operand(s.c) : MAC();
            break;
        case Kind::Letter:
            v = Apply(v, s.op, Operand(s.c));
            break;
        case Kind::Number:
            v = ApplyReal(v, s.op, s.value);
            break;
        case Kind::Skip:
        case Kind::Failure:
            break;
        }
    }
    return v;
}

// Evaluates with and without an observer and checks both against the replay of the steps and
// the reading.
void ExpectReadingAgrees(const std::string& text, const NumberLocale& locale) {
    SCOPED_TRACE("'" + text + "'");
    const QString qtext = QString::fromStdString(text);
    // The reading is made before either evaluation. ToNarrow is then called anew for each
    // evaluation and for the comparison text, so that no check depends on what an earlier scan
    // left in the shared buffer.
    const RelationshipReading reading = ReadRelationship(qtext, locale);
    EXPECT_FALSE(reading.Text().isEmpty());

    StepLog log;
    MAC observed;
    std::string observedError;
    bool observedFails = false;
    try {
        observed = EvaluateRelationship(ToNarrow(qtext), locale, &log);
    } catch (const ConversionError& e) {
        observedFails = true;
        observedError = e.Text();
    }
    MAC plain;
    bool plainFails = false;
    try {
        // Runs without an observer to show that observing changes neither the value nor whether
        // the text fails.
        plain = EvaluateRelationship(ToNarrow(qtext), locale);
    } catch (const ConversionError&) {
        plainFails = true;
    }

    EXPECT_EQ(observedFails, plainFails);
    EXPECT_EQ(reading.fails, plainFails);
    ExpectStepsMatchText(log.steps, std::string(ToNarrow(qtext)));
    if (plainFails) {
        // Needed although the helper above has checked the same: its ASSERT returned from the
        // helper only, and back() on an empty vector is undefined.
        ASSERT_FALSE(log.steps.empty());
        EXPECT_EQ(log.steps.back().kind, Kind::Failure);
        // The step reported last must carry the very text that the exception names, so that the
        // reading's note and the error shown at evaluation speak of the same characters.
        EXPECT_EQ(log.steps.back().text, observedError);
    } else {
        ExpectSameVector(observed, plain);
        // With observed equal to plain as well, this ties three results together: the scan with an
        // observer, the scan without one, and the value rebuilt from the steps.
        ExpectSameVector(Replay(log.steps), plain);
        for (const Step& s : log.steps) {
            EXPECT_NE(s.kind, Kind::Failure);
        }
    }
}

class ReadingAgreesWithValue : public ::testing::TestWithParam<ReadingCase> {
protected:
    const ActiveLetterStore letters_{FilledLetters()};
};

// Uses the text and locale of a case and ignores its expected strings, so a wrong expectation in
// the table fails in the Reading suite and not here.
TEST_P(ReadingAgreesWithValue, StepByStep) {
    ExpectReadingAgrees(GetParam().text, *GetParam().locale);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingAgreesWithValue, ::testing::ValuesIn(ReadingCases),
                         [](const auto& info) {
                             return NameOf(info.param.text) +
                                    (info.param.locale == &Comma ? "_commaLocale" : "");
                         });

TEST(ReadingAgreesWithValueMore, LongerAndOddTexts) {
    const ActiveLetterStore letters(FilledLetters());
    // These texts have no expected reading; they are checked for agreement alone, whether they
    // evaluate or fail.
    for (const char* text : {"A*B/C+D-E*F/G+H-I*J/K+L-M*N/O", "a*a*a/n+n-a", "A/B/C/D",
                             "A*1,234.5000", "A*-1,234.5000", "A+0", "B-n*3", "A*1e-3+B", "A* 2",
                             "A*2 ", "A**B", "A*+B", "E*E", "A*12.5e+3"}) {
        ExpectReadingAgrees(text, English);
    }
    // The '-' of the exponent stands at index 6, an even place, so it is not taken for an operator
    // and 2,5e-1 stays one number, 0.25.
    ExpectReadingAgrees("A-2,5e-1", Comma);
}

// Random texts over the characters the scan tells apart: never a crash, and the steps always
// replay to the value.
TEST(ReadingAgreesWithValueMore, RandomTexts) {
    const ActiveLetterStore letters(FilledLetters());
    const std::string alphabet = "ABCOPabnz0123456789.,+-*/^ eE";
    // The fixed seed makes a failure repeatable. The sequence of mt19937 is set by the standard,
    // but that of uniform_int_distribution is not, so another standard library may produce other
    // texts.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int t = 0; t < 400; ++t) {
        std::string text;
        // The length is drawn once, in the initialiser, and may be 0, so the empty text is among
        // the possible inputs.
        for (std::size_t n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        ExpectReadingAgrees(text, t % 2 == 0 ? English : Comma);
        // Stops at the first text that fails, whose trace names it, instead of repeating the
        // report for the texts that follow.
        if (HasFailure()) {
            break;
        }
    }
}

// --- Diagnostics: what a field's text will do at RUN ----------------------------------------

enum class Language { Relationship, OrderFormula };

struct DiagnosisCase {
    QString text;
    Language language;
    // Order formulas use 0, which also turns off the check for letters at or below the row.
    int row; // the relationship's row, 1 = A
    Diagnostic state;
    QString reason; // one of the notes; none for Diagnostic::None
};

// Cut to 40 characters because one case holds NarrowBufferSize letters, which would flood the
// report.
void PrintTo(const DiagnosisCase& c, std::ostream* os) {
    *os << Quoted(c.text.left(40).toStdString());
}

// The row has no effect for an order formula.
RelationshipReading ReadAs(const QString& text, Language language, int row) {
    return language == Language::Relationship ? ReadRelationship(text, English, row)
                                              : ReadOrderFormula(text, English);
}

constexpr auto Rel = Language::Relationship;
constexpr auto Order = Language::OrderFormula;
constexpr auto None = Diagnostic::None;
constexpr auto Warning = Diagnostic::Warning;
constexpr auto Error = Diagnostic::Error;

// The reason needs to be one note among possibly several, while None demands no notes at all. Two
// rows differ only by value: in "A*1.55e-5" the '-' at index 7 subtracts a further 55e-5, a
// warning; in "A*0.00e-5" it subtracts 00e-5, which is zero, so nothing is reported.
const DiagnosisCase DiagnosisCases[] = {
    // The left-to-right reading itself is what the language is: no warning.
    {"A+B*C", Rel, 4, None, {}},
    {"O*1.79", Rel, 16, None, {}},
    {"A*-2", Rel, 2, None, {}},
    // A sign inside a number that starts a zero changes nothing.
    {"A*0.00e-5", Rel, 2, None, {}},
    {"2*A", Rel, 2, Warning, "'2' is no operand letter: the value starts from zero"},
    {" ", Rel, 1, Warning, "' ' is no operand letter: the value starts from zero"},
    {"A + B", Rel, 3, Warning, "' +' skipped: a blank is no operator"},
    {"M^2", Rel, 15, Warning, "'^2' skipped: ^ is no operator"},
    {"A*B*", Rel, 3, Warning, "'*' at the end is never read"},
    {"A*1.55e-5", Rel, 2, Warning,
     "'-' in '1.55e-5' stands in an operator place: '55e-5' is read as one more number"},
    {"B", Rel, 1, Warning, "'B' is row B, further down: its value is the one of the previous RUN"},
    {"A*2", Rel, 1, Warning, "'A' is this row: its value is the one of the previous RUN"},
    // Meant as a row written "=", read as a relationship from zero. Old: the scan's notes on
    // the blank and each pair after it, naming no "=".
    {" =230", Rel, 1, Warning, "' =230' is read as 0: a blank stands before '='"},
    {"\t=A+B", Rel, 3, Warning, "'\\t=A+B' is read as 0 + B: a blank stands before '='"},
    {"A+B*2", Rel, 4, Error, "'B*2' is not a valid number" + ThirdCharacter},
    {"A+", Rel, 7, Error, "'+' at the end has no number after it"},
    {"A*1e400", Rel, 2, Error, "'1e400' is too large"},
    {"A*12e+3", Rel, 2, Error,
     "'e+3' is not a valid number: '+' in '12e+3' stands in an operator place"},
    // The quote starts at a whole character and shows control characters.
    {"\u20AC+B*2", Rel, 3, Error, "'\u20AC+B*2' is not a valid number" + ThirdCharacter},
    {"A*\t", Rel, 2, Error,
     "'\\t' is not a valid number: a number is an optional sign, digits, "
     "at most one '.' and an optional exponent"},
    {QString(NarrowBufferSize, 'A'), Rel, 1, Error, "The text is too long to evaluate."},

    {"230", Order, 0, None, {}},
    {"n*50", Order, 0, None, {}},
    {"n+1", Order, 0, None, {}},
    {"1,234.5000", Order, 0, None, {}},
    {"-1.5e-7", Order, 0, Warning,
     "'-' in '-1.5e-7' stands in an operator place: '.5e-7' is read as one more number"},
    {"n^2", Order, 0, Warning, "'^2' skipped: ^ is no operator"},
    {"n*n ", Order, 0, Warning, "' ' at the end is never read"},
    {"2*n", Order, 0, Error,
     "'2*n' is not a valid number: a formula that does not start with n must be a plain number"},
    {"n*n*2", Order, 0, Error, "'n*2' is not a valid number" + ThirdCharacter},
    {"-2e-3", Order, 0, Error,
     "'e-3' is not a valid number: '-' in '-2e-3' stands in an operator place"},
    {"n*", Order, 0, Error, "'*' at the end has no number after it"},
    {"n*1e400", Order, 0, Error, "'1e400' is too large"},
    {"n*x", Order, 0, Error,
     "'x' is not a valid number: x is no operand letter (the only one here is n)"},
};

class Diagnosis : public ::testing::TestWithParam<DiagnosisCase> {
protected:
    const ActiveLetterStore letters_{FilledLetters()};
};

TEST_P(Diagnosis, StateAndReason) {
    const DiagnosisCase& c = GetParam();
    const RelationshipReading r = ReadAs(c.text, c.language, c.row);
    EXPECT_EQ(r.State(), c.state);
    if (c.state == Diagnostic::None) {
        EXPECT_EQ(r.notes, QStringList{});
    } else {
        EXPECT_TRUE(r.notes.contains(c.reason)) << r.notes.join('\n').toStdString();
    }
}

// Language and row are part of the name because the same text may be listed under several of them.
// The text is cut to 20 characters to keep the name of the overlong case short.
INSTANTIATE_TEST_SUITE_P(Table, Diagnosis, ::testing::ValuesIn(DiagnosisCases),
                         [](const auto& info) {
                             const DiagnosisCase& c = info.param;
                             return std::string(c.language == Rel ? "row" : "order") +
                                    std::to_string(c.row) + "_" +
                                    NameOf(c.text.left(20).toStdString());
                         });

// The findings the scan would give, worked out from its recorded steps alone.
std::vector<Finding> FindingsOfSteps(const std::vector<Step>& steps, const std::string& text,
                                     Language language, int row) {
    using Kind = Finding::Kind;
    std::vector<Finding> found;
    const auto earlier = [&](std::size_t position, char c) {
        // Rows count from 1, so 'B' is row 2. A letter of the current row or a later one still
        // holds the value of the previous RUN: in row 1 both "A*2" and "B" are found, while in row
        // 4 "A+B*C" gives nothing. The letters a and n belong to no row.
        if (row > 0 && c >= 'A' && c <= 'O' && c - 'A' + 1 >= row) {
            found.push_back({Kind::EarlierRun, position});
        }
    };
    bool numberRead = false;
    bool failed = false;
    // The number of leading characters accounted for so far. If it is still below the text's
    // length at the end, it is also the index of the first character never read.
    std::size_t covered = 0;
    for (const Step& s : steps) {
        switch (s.kind) {
        // Inside this function plain Kind means Finding::Kind, so the kinds of recorded steps need
        // the leading colons.
        case ::Kind::Start:
            // Gives 0 for an empty text, which therefore has no unread character to report.
            covered = std::min<std::size_t>(1, text.size());
            if (s.operandLetter) {
                earlier(0, s.c);
            } else if (language == Language::Relationship && !text.empty()) {
                found.push_back({Kind::StartsFromZero, 0});
            }
            break;
        case ::Kind::Letter:
            earlier(s.position, s.c);
            covered = std::max(covered, std::min(s.position + 1, text.size()));
            break;
        case ::Kind::Number:
            // The first number is what was typed; a later one comes from a sign inside it. It is
            // left out when it has no operator or is zero.
            if (numberRead && s.op != '\0' && s.value != 0) {
                found.push_back({Kind::NumberInNumber, s.position});
            }
            numberRead = true;
            // A number takes the text up to its end, so no unread character can remain after one.
            covered = text.size();
            break;
        case ::Kind::Skip:
            // Once a number has been read, later pairs lie inside its text and are not reported,
            // nor are places past the end.
            if (s.position - 1 < text.size() && !numberRead) {
                found.push_back({Kind::Skipped, s.position});
                // The pair covers its operator and, if there is one, the character after it. For
                // "A " the result is min(2, 1) + 1 = 2, the full length. For "AB*C" it is 3, so
                // the 'C' at index 3 is then found as never read.
                covered = std::max(covered, std::min(s.position, text.size() - 1) + 1);
            }
            break;
        case ::Kind::Failure:
            found.push_back({Kind::Failure, s.position});
            failed = true;
            break;
        }
    }
    // After a failure the scan has stopped, so the characters behind it are not reported as
    // unread.
    if (!failed && covered < text.size()) {
        found.push_back({Kind::NeverRead, covered});
    }
    return found;
}

// Each reason the diagnosis gives is one step of the scan, and each such step gives one.
void ExpectFindingsFromSteps(const QString& qtext, Language language, int row,
                             const NumberLocale& locale) {
    SCOPED_TRACE("'" + qtext.left(60).toStdString() + "' row " + std::to_string(row));
    const RelationshipReading reading = language == Language::Relationship
                                            ? ReadRelationship(qtext, locale, row)
                                            : ReadOrderFormula(qtext, locale);
    StepLog log;
    const std::string text(ToNarrow(qtext));
    // The exception is dropped on purpose: the Failure step in the log already records it, and the
    // steps before it are still needed.
    try {
        if (language == Language::Relationship) {
            EvaluateRelationship(ToNarrow(qtext), locale, &log);
        } else {
            EvaluateOrderFormula(ToNarrow(qtext), locale, &log);
        }
    } catch (const ConversionError&) {
    }
    // Both lists must match in order as well as content. Findings are compared rather than notes,
    // since a note may be worded for the whole text, as for " =230".
    EXPECT_EQ(reading.findings, FindingsOfSteps(log.steps, text, language, row));
    EXPECT_EQ(reading.State(), reading.fails              ? Diagnostic::Error
                               : reading.findings.empty() ? Diagnostic::None
                                                          : Diagnostic::Warning);
    // A text the scan reads as typed has nothing to say.
    if (reading.findings.empty() && !text.empty()) {
        // The empty text is left out because it has a note, "Empty: the value is zero", without
        // having a finding.
        EXPECT_EQ(reading.notes, QStringList{});
    }
}

TEST(FindingsFromSteps, RuleTables) {
    const ActiveLetterStore letters(FilledLetters());
    for (const ReadingCase& c : ReadingCases) {
        // Row 0 turns the row check off, 1 reports each of A to O, 8 reports H to O, and 15
        // reports O alone.
        for (int row : {0, 1, 8, 15}) {
            ExpectFindingsFromSteps(QString::fromStdString(c.text), Language::Relationship, row,
                                    *c.locale);
        }
    }
    for (const DiagnosisCase& c : DiagnosisCases) {
        // Leaves out the text of NarrowBufferSize characters, which the reading refuses for its
        // length, so there is no scan to compare it with.
        if (c.text.size() < 100) {
            ExpectFindingsFromSteps(c.text, c.language, c.row, English);
        }
    }
}

TEST(FindingsFromSteps, RandomTexts) {
    const ActiveLetterStore letters(FilledLetters());
    const std::string alphabet = "ABCOPabnz0123456789.,+-*/^ eE\t";
    std::mt19937 random(20241216);
    std::uniform_int_distribution<std::size_t> length(0, 14);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> row(1, 15);
    for (int t = 0; t < 600; ++t) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        const NumberLocale& locale = t % 2 == 0 ? English : Comma;
        // Each text is read in both languages, as the same characters can give different findings:
        // a first character that is no operand letter is a finding for a relationship but not for
        // an order formula.
        ExpectFindingsFromSteps(QString::fromStdString(text), Language::Relationship, row(random),
                                locale);
        ExpectFindingsFromSteps(QString::fromStdString(text), Language::OrderFormula, 0, locale);
        if (HasFailure()) {
            break;
        }
    }
}

// --- Side effects and limits --------------------------------------------------------------

TEST(ReadingEffects, ChangesNoLetterValue) {
    const ActiveLetterStore letters(FilledLetters());
    MAC before[LetterCount];
    std::copy(std::begin(LetterValues), std::end(LetterValues), before);
    // Sets the global order to a known value and keeps that value for the comparison at the end.
    const int order = CurrentOrder = 7;
    // Includes texts whose conversion fails, so that leaving the scan early is covered as well as
    // finishing it.
    for (const char* text : {"A*2", "A+B*C", "A+B*2", "A*", "n*a", "2*A"}) {
        ReadRelationship(text, English);
    }
    for (int k = 0; k < LetterCount; ++k) {
        ExpectSameVector(LetterValues[k], before[k]);
    }
    EXPECT_EQ(CurrentOrder, order);
}

// A reading may run while an evaluator scans the shared buffer (a message box inside a RUN runs
// the event loop): the text under scan stays as it was.
TEST(ReadingEffects, LeavesTheSharedBufferAlone) {
    // Points into the shared buffer. The two texts read next differ from this one, so a reading
    // that wrote to the buffer would show in the comparison of the contents.
    const char* scanned = ToNarrow(QStringLiteral("A+B*2"));
    ReadRelationship(QStringLiteral("C"), English);
    ReadOrderFormula(QStringLiteral("1.5"), English);
    EXPECT_STREQ(scanned, "A+B*2");
}

TEST(ReadingLimits, TooLongText) {
    const RelationshipReading r = ReadRelationship(QString(NarrowBufferSize, 'A'), English);
    EXPECT_TRUE(r.fails);
    // A refused text has no expression, and Text() is then the message alone, without the "Read
    // as: " line.
    EXPECT_TRUE(r.expression.isEmpty());
    EXPECT_EQ(r.notes, QStringList{"The text is too long to evaluate."});
    EXPECT_EQ(r.Text(), "The text is too long to evaluate.");
}

TEST(ReadingLimits, ManySkippedPairsAreSummed) {
    // 11999 bytes, the most that fits: 5999 pairs "AA" are skipped, and only the first are named.
    const RelationshipReading r = ReadRelationship(QString(NarrowBufferSize - 1, 'A'), English);
    EXPECT_FALSE(r.fails);
    EXPECT_EQ(r.expression, "A");
    // Eight pairs are named and one line sums up the rest: 5999 - 8 = 5991. The length is odd, so
    // no note on an unread last character is added.
    ASSERT_EQ(r.notes.size(), 9);
    EXPECT_EQ(r.notes.front(), "'AA' skipped: A is no operator");
    EXPECT_EQ(r.notes.back(), "\u2026 and 5991 more pairs skipped");
}

TEST(ReadingLimits, SummaryKeepsItsPlaceBeforeAFailure) {
    const RelationshipReading r = ReadRelationship("A^B^C^D^E^F^G^H^I^J+P", English);
    EXPECT_TRUE(r.fails);
    EXPECT_EQ(r.expression, "A + ?");
    // The nine pairs from '^B' to '^J' are skipped: eight are named, one is summed up in the
    // singular, and the failure comes last.
    ASSERT_EQ(r.notes.size(), 10);
    EXPECT_EQ(r.notes[7], "'^I' skipped: ^ is no operator");
    EXPECT_EQ(r.notes[8], "\u2026 and 1 more pair skipped");
    EXPECT_EQ(r.notes[9], "'B^C^D^E^F^G^H^I^J+P' is not a valid number: P is no operand letter " +
                              OperandLetters + ";" + ThirdCharacter.mid(1));
}

TEST(ReadingLimits, LongChainStaysBracketed) {
    std::string text = "A";
    for (int k = 0; k < 2000; ++k) {
        text += "+B";
    }
    const RelationshipReading r = ReadRelationship(QString::fromStdString(text), English);
    // The 2000 additions give 1999 pairs of brackets, since the outermost operation has none.
    EXPECT_TRUE(r.expression.startsWith(QString(1999, '(') + "A + B) + B)"));
    EXPECT_TRUE(r.expression.endsWith(") + B"));
    EXPECT_EQ(r.expression.count('('), 1999);
    EXPECT_EQ(r.expression.count(')'), 1999);
}

} // namespace
