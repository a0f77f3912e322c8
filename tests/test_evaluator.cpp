/*
 * Checks how relationship texts over letters, and order formulas over the current order, are
 * evaluated: what they yield, which texts raise a conversion error, and what evaluation leaves
 * behind. Evaluation works on shared state, namely the active letters, constants, power tables and
 * current order. An ActiveLetterStore therefore has to be alive before a letter is read or a text
 * evaluated, and it puts the previous state back when its scope ends. Tables of cases drive
 * parameterized tests over one fixture, while expected values are built from MAC and MC arithmetic
 * or written as literals.
 */
#include "casenames.h"
#include "sheet/errors.h"
#include "sheet/evaluator.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/tonarrow.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The decimal separator comes first and the grouping separator second, so 1,234.5000 in English
// and 1.234,5000 in Comma are the same number.
const NumberLocale English{".", ","};
const NumberLocale Comma{",", "."};

// The imaginary part must stay this rounded literal, because the powers of it are compared exactly
// with those the evaluator computes.
const MC RotationA(-0.5, 0.866);

// Taking the array by reference lets callers pass a braced list, and a list longer than MAC::Size
// does not compile.
MAC Vector(const MC (&h)[MAC::Size]) {
    return MAC(h);
}

// Every letter gets its own vector with nonzero parts everywhere, component 0 included, so that
// each operation leaves a trace in every component.
LetterStore FilledLetters() {
    LetterStore store;
    for (int k = 0; k < LetterCount; ++k) {
        MC h[MAC::Size];
        for (int j = 0; j < MAC::Size; ++j) {
            // For B (k = 1) at component 2 this gives 1.5 + 1 + 0.5 = 3 and 0.75 - 0.5 + 2 = 2.25.
            // The imaginary part cannot reach zero for whole k and j, as that would need k = 1.5 +
            // 2j.
            h[j] = MC(1.5 + k + 0.25 * j, 0.75 - 0.5 * k + j);
        }
        store.LetterValues[k] = MAC(h);
    }
    return store;
}

// Reads the active letters rather than a particular store, so the result depends on which store is
// active at the time of the call.
MAC Letter(char c) {
    return LetterValues[c - 'A'];
}

// The two constants built independently of the store.
MAC Orders() {
    return Vector({MC(0, 0), MC(1, 0), MC(2, 0), MC(3, 0), MC(4, 0)});
}
// Each power is the previous one times RotationA. Another grouping, such as a2 times a2 for the
// fourth, could round differently and break the exact comparisons.
MAC Rotation() {
    const MC a2 = RotationA.Multiply(RotationA);
    const MC a3 = a2.Multiply(RotationA);
    return Vector({MC(), RotationA, a2, a3, a3.Multiply(RotationA)});
}

MAC Relationship(const std::string& text, const NumberLocale& locale = English) {
    return EvaluateRelationship(ToNarrow(QString::fromStdString(text)), locale);
}

// The order has to be set before the evaluation, since n in the formula takes its value from
// CurrentOrder. The fixture's activation undoes the change after the test.
double OrderFormula(const std::string& text, int order, const NumberLocale& locale = English) {
    CurrentOrder = order;
    return EvaluateOrderFormula(ToNarrow(QString::fromStdString(text)), locale);
}

// Compares without tolerance, so an expected vector must be built by the same operations in the
// same order as the evaluation.
void ExpectSameVector(const MAC& actual, const MAC& expected) {
    for (int k = 0; k < MAC::Size; ++k) {
        EXPECT_EQ(actual.Harmonic(k).Re(), expected.Harmonic(k).Re()) << "component " << k;
        EXPECT_EQ(actual.Harmonic(k).Im(), expected.Harmonic(k).Im()) << "component " << k;
    }
}

class EvaluatorTest : public ::testing::Test {
protected:
    // Each test evaluates over letters of its own; the active store comes back after it.
    LetterStore store_ = FilledLetters();
    // Must stay declared after store_: members are built in order and destroyed in reverse, so the
    // store still exists when the activation hands its state back.
    const ActiveLetterStore letters_{store_};
};

// --- Relationships that evaluate -----------------------------------------------------------

struct RelationshipCase {
    std::string text;
    // A function rather than a value, because the table is initialized before any test runs.
    // Letter may only be called once the fixture has activated the filled letters.
    MAC (*expected)();
    const NumberLocale* locale = &English;
};

// GoogleTest finds this overload through the namespace of the parameter type, so it has to stay
// beside the struct; failures then show the text instead of raw bytes.
void PrintTo(const RelationshipCase& c, std::ostream* os) {
    *os << Quoted(c.text);
}

class RelationshipRule : public EvaluatorTest,
                         public ::testing::WithParamInterface<RelationshipCase> {};

TEST_P(RelationshipRule, Evaluates) {
    const RelationshipCase& c = GetParam();
    // C++ leaves open which argument is computed first. Either order works because evaluating a
    // relationship leaves the letters unchanged.
    ExpectSameVector(Relationship(c.text, *c.locale), c.expected());
}

// Operators apply strictly from left to right without precedence: A+B*C is (A+B)*C. An unknown
// operator or a blank ends the evaluation with the value so far, so M^2 gives M. A text that does
// not start with a usable letter or constant gives the zero vector, as 2*A and -A do. Division by
// zero keeps the dividend, and an operator left over after a pair of letters is ignored.
const RelationshipCase RelationshipCases[] = {
    {"A", [] { return Letter('A'); }},
    {"O", [] { return Letter('O'); }},
    {"a", [] { return Rotation(); }},
    {"n", [] { return Orders(); }},
    {"A+B*C", [] { return Letter('A').Add(Letter('B')).Multiply(Letter('C')); }},
    {"A-B-C", [] { return Letter('A').Subtract(Letter('B')).Subtract(Letter('C')); }},
    {"A/B*C", [] { return Letter('A').Divide(Letter('B')).Multiply(Letter('C')); }},
    {"O*1.79", [] { return Letter('O').MultiplyReal(1.79); }},
    {"A/2", [] { return Letter('A').DivideReal(2); }},
    {"A-0.5", [] { return Letter('A').SubtractReal(0.5); }},
    {"A+1e3", [] { return Letter('A').AddReal(1000); }},
    {"A+5", [] { return Letter('A').AddReal(5); }},
    {"A*-2", [] { return Letter('A').MultiplyReal(-2); }},
    {"A*1.2e+3", [] { return Letter('A').MultiplyReal(1200); }},
    {"A+B*C/D-E",
     [] {
         // The chain follows the text from left to right: (((A+B)*C)/D)-E.
         return Letter('A')
             .Add(Letter('B'))
             .Multiply(Letter('C'))
             .Divide(Letter('D'))
             .Subtract(Letter('E'));
     }},
    {"M^2", [] { return Letter('M'); }},
    {"A + B", [] { return Letter('A'); }},
    {"2*A", [] { return MAC(); }},
    {"-A", [] { return MAC(); }},
    {"P*2", [] { return MAC(); }},
    {"", [] { return MAC(); }},
    {"A*n", [] { return Letter('A').Multiply(Orders()); }},
    {"A*a", [] { return Letter('A').Multiply(Rotation()); }},
    {"A/n", [] { return Letter('A').Divide(Orders()); }},
    {"a*a", [] { return Rotation().Multiply(Rotation()); }},
    {"n*a-B", [] { return Orders().Multiply(Rotation()).Subtract(Letter('B')); }},
    {"A/0", [] { return Letter('A'); }},
    {"A*B*", [] { return Letter('A').Multiply(Letter('B')); }},
    {"A*B ", [] { return Letter('A').Multiply(Letter('B')); }},
    {"A*1,5", [] { return Letter('A').MultiplyReal(1.5); }, &Comma},
    {"A-2,5e-1", [] { return Letter('A').SubtractReal(0.25); }, &Comma},
};

INSTANTIATE_TEST_SUITE_P(Table, RelationshipRule, ::testing::ValuesIn(RelationshipCases),
                         [](const auto& info) {
                             // GoogleTest needs unique names within a suite, so the locale becomes
                             // part of the name. The comparison is by address, so a case pointing
                             // to a copy of Comma would get no suffix.
                             return NameOf(info.param.text) +
                                    (info.param.locale == &Comma ? "_commaLocale" : "");
                         });

// --- Texts whose number cannot be converted ----------------------------------------------

struct ErrorCase {
    std::string text;
    std::string handedOver; // the text the conversion error names
    // Chooses the evaluator: true runs the text as an order formula at order 3, false as a
    // relationship.
    bool orderFormula = false;
    const NumberLocale* locale = &English;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << Quoted(c.text);
}

class ConversionFailure : public EvaluatorTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ConversionFailure, NamesTheTextHandedOver) {
    const ErrorCase& c = GetParam();
    try {
        if (c.orderFormula) {
            OrderFormula(c.text, 3, *c.locale);
        } else {
            Relationship(c.text, *c.locale);
        }
        // Reached only when the evaluation returned normally, so a text that unexpectedly converts
        // fails here instead of passing unnoticed.
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Text(), c.handedOver);
        EXPECT_EQ(std::string(e.what()), "'" + c.handedOver + "' is not a valid number");
    }
}

// The error names everything from the failing operand to the end of the text, not just one token:
// A+B*C/D-1.5 reports B*C/D-1.5. A number is thus accepted after the first letter, as in A*2, but
// not further along, as in A*B*2. With nothing after the first operator, as in A*, the reported
// text is empty.
const ErrorCase ErrorCases[] = {
    {"A+B*2", "B*2"},
    {"A*B*2", "B*2"},
    {"A*12e+3", "e+3"},
    {"A+B*C/D-1.5", "B*C/D-1.5"},
    {"A*", ""},
    {"A+P", "P"},
    {"A+b", "b"},
    // Only the grouped shape that the display writes is read; other groupings are errors.
    {"A*1,234", "1,234"},
    {"A*1.500", "1.500", false, &Comma},
    {"A*1.5", "1.5", false, &Comma},
    {"2*n", "2*n", true},
    {"100/n", "100/n", true},
    {"n*n*2", "n*2", true},
    {"-2e-3", "e-3", true},
    {"", "", true},
    {"n-1.5", "1.5", true, &Comma},
};

INSTANTIATE_TEST_SUITE_P(Table, ConversionFailure, ::testing::ValuesIn(ErrorCases),
                         [](const auto& info) {
                             return std::string(info.param.orderFormula ? "order_" : "") +
                                    NameOf(info.param.text) +
                                    (info.param.locale == &Comma ? "_commaLocale" : "");
                         });

// --- Order formulas ----------------------------------------------------------------------

struct OrderCase {
    std::string text;
    int order;
    double expected;
    const NumberLocale* locale = &English;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << Quoted(c.text);
}

class OrderFormulaRule : public EvaluatorTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderFormulaRule, Evaluates) {
    const OrderCase& c = GetParam();
    // Allows a few units in the last place, unlike the vector comparison, because the expected
    // values are decimal literals rather than results of the same operations.
    EXPECT_DOUBLE_EQ(OrderFormula(c.text, c.order, *c.locale), c.expected);
}

// Here too operators run from left to right: n*n-n at order 3 is 9 - 3 = 6. A plain number ignores
// the order, so 230 is listed at 3 and at 50. A minus right after an operator belongs to the
// number, which makes n*-2 equal -6, while n/0 and n^2 both keep 3.
const OrderCase OrderCases[] = {
    {"230", 3, 230},
    {"230", 50, 230},
    {"7", 3, 7},
    {"n", 3, 3},
    {"n", 50, 50},
    {"n*n", 3, 9},
    {"n*n*n", 3, 27},
    {"n*50", 3, 150},
    {"n*2", 3, 6},
    {"n-1", 3, 2},
    {"n-2.5", 3, 0.5},
    {"n/n", 3, 1},
    {"n+n", 3, 6},
    {"n-n", 3, 0},
    {"n*n-n", 3, 6},
    {"n*n/n", 3, 3},
    {"2e-3", 3, 0.002},
    // The exponent's minus stands at an operator place and starts one more number.
    {"-1.5e-7", 3, -2e-7},
    {"-0.002", 3, -0.002},
    {"n+1", 3, 4},
    {"n/2", 3, 1.5},
    {"n/0", 3, 3},
    {"n*-2", 3, -6},
    {"n^2", 3, 3},
    {"n-2,5", 3, 0.5, &Comma},
    {"2,5", 3, 2.5, &Comma},
    // What the display writes into a row's fields reads back when the row becomes a value row.
    {"1,234.5000", 3, 1234.5},
    {"-1,234.5000", 3, -1234.5},
    {"1.234,5000", 3, 1234.5, &Comma},
};

INSTANTIATE_TEST_SUITE_P(Table, OrderFormulaRule, ::testing::ValuesIn(OrderCases),
                         [](const auto& info) {
                             // The order has to be in the name, since texts such as 230 and n
                             // occur at two orders and would otherwise collide.
                             return NameOf(info.param.text) + "_at_" +
                                    std::to_string(info.param.order) +
                                    (info.param.locale == &Comma ? "_commaLocale" : "");
                         });

// --- The constants and component 0 -------------------------------------------------------

TEST_F(EvaluatorTest, ConstantsAreRebuiltByEveryRelationship) {
    // The fixture fills only the letters, so the constants are still zero here. Evaluating A,
    // which uses neither constant, is enough to build them.
    ExpectSameVector(RotationOperator, MAC());
    Relationship("A");
    const MC a1 = RotationOperator.Harmonic(1);
    EXPECT_EQ(a1.Re(), -0.5);
    EXPECT_EQ(a1.Im(), 0.866);
    EXPECT_EQ(RotationOperator.Harmonic(0).Re(), 0);
    EXPECT_EQ(RotationOperator.Harmonic(0).Im(), 0);
    ExpectSameVector(HarmonicOrders, Orders());

    // 0.866 is taken as it stands, so the powers drift from the unit circle.
    const MC a2 = RotationOperator.Harmonic(2);
    // Written out as the complex product, re*re - im*im, so that it rounds like the evaluator's
    // own value: 0.25 - 0.749956 = -0.499956.
    EXPECT_EQ(a2.Re(), (-0.5) * (-0.5) - 0.866 * 0.866);
    EXPECT_EQ(a2.Im(), (-0.5) * 0.866 + 0.866 * (-0.5));
    EXPECT_NEAR(a2.Re(), -0.499956, 5e-7);
    // The third power would be exactly 1 for a true 120 degree rotation. Here it is 0.249978 +
    // 0.749956 = 0.999934, with an imaginary rest of -0.432962 + 0.433.
    EXPECT_NEAR(RotationOperator.Harmonic(3).Re(), 0.999934, 5e-7);
    EXPECT_NEAR(RotationOperator.Harmonic(3).Im(), 0.0000381, 5e-8);
    EXPECT_NEAR(RotationOperator.Harmonic(4).Re(), -0.5, 5e-7);
    EXPECT_NEAR(RotationOperator.Harmonic(4).Im(), 0.865924, 5e-7);

    // The tables hold the running powers up to order 50, entry 0 being 0.
    EXPECT_EQ(PowerTableRe[0], 0);
    EXPECT_EQ(PowerTableIm[0], 0);
    MC p = RotationA;
    for (int j = 2; j < OrderCount; ++j) {
        // Multiplying before comparing keeps exponent and index equal: p enters the loop as the
        // first power and is the second when j is 2.
        p = p.Multiply(RotationA);
        EXPECT_EQ(PowerTableRe[j], p.Re()) << "power " << j;
        EXPECT_EQ(PowerTableIm[j], p.Im()) << "power " << j;
    }

    // Overwritten constants come back at the next evaluation.
    RotationOperator = MAC();
    HarmonicOrders = MAC();
    // Component 1 must be 1 + (-0.5 + 0.866i) = 0.5 + 0.866i; had the zeroed constants been used,
    // the whole result would be zero.
    ExpectSameVector(Relationship("n+a"), Orders().Add(Rotation()));
}

TEST_F(EvaluatorTest, ComponentZeroFollowsTheElementwiseRules) {
    const MC a0 = Letter('A').Harmonic(0);
    const MC o0 = Letter('O').Harmonic(0);
    const MC scaled = Relationship("O*1.79").Harmonic(0);
    EXPECT_EQ(scaled.Re(), o0.Re() * 1.79);
    EXPECT_EQ(scaled.Im(), o0.Im() * 1.79);
    // Adding a real number moves only the real part: component 0 of A goes from (1.5, 0.75) to
    // (6.5, 0.75).
    const MC added = Relationship("A+5").Harmonic(0);
    EXPECT_EQ(added.Re(), a0.Re() + 5);
    EXPECT_EQ(added.Im(), a0.Im());
    // Both constants are zero at component 0, so multiplying by either clears it. Dividing by n
    // below meets the same zero but keeps the dividend.
    for (const char* zeroing : {"A*n", "A*a"}) {
        EXPECT_EQ(Relationship(zeroing).Harmonic(0).Re(), 0) << zeroing;
        EXPECT_EQ(Relationship(zeroing).Harmonic(0).Im(), 0) << zeroing;
    }
    const MC kept = Relationship("A/n").Harmonic(0);
    EXPECT_EQ(kept.Re(), a0.Re());
    EXPECT_EQ(kept.Im(), a0.Im());
}

TEST_F(EvaluatorTest, EvaluationChangesNoLetterValue) {
    // A copy taken before evaluating, so a change to the active letter would show up against it.
    const MAC before = Letter('A');
    ExpectSameVector(Relationship("A*2"), before.MultiplyReal(2));
    ExpectSameVector(Letter('A'), before);
    OrderFormula("n*n", 7);
    ExpectSameVector(Letter('A'), before);
    EXPECT_EQ(OrderValues[1].Re(), 0);
}

TEST_F(EvaluatorTest, NumberPairsShiftTheTextInPlace) {
    char* s = ToNarrow("A*1.5");
    EvaluateRelationship(s, English);
    // The letter and its operator are gone from the caller's buffer afterwards. Whoever needs the
    // text again must keep a copy, and the buffer must be writable.
    EXPECT_STREQ(s, "1.5");
}

// Uses no fixture, because the test opens and closes its own nested activations and checks the
// stores after each has ended.
TEST(LetterStore, StartsAtZeroAndActivationHandsBackWhatTheEvaluationLeft) {
    const LetterStore fresh;
    for (int k = 0; k < LetterCount; ++k) {
        ExpectSameVector(fresh.LetterValues[k], MAC());
    }
    ExpectSameVector(fresh.RotationOperator, MAC());
    ExpectSameVector(fresh.HarmonicOrders, MAC());
    for (int i = 0; i < OrderCount; ++i) {
        EXPECT_EQ(fresh.PowerTableRe[i], 0);
        EXPECT_EQ(fresh.PowerTableIm[i], 0);
        EXPECT_EQ(fresh.OrderValues[i].Re(), 0);
        EXPECT_EQ(fresh.OrderValues[i].Im(), 0);
    }
    EXPECT_EQ(fresh.CurrentOrder, 0);

    // Both stores are declared outside the activation scopes, since an ending activation writes
    // back into its store.
    LetterStore outer;
    outer.LetterValues[0] = MAC().AddReal(3);
    LetterStore inner;
    {
        const ActiveLetterStore activeOuter(outer);
        {
            const ActiveLetterStore activeInner(inner);
            EXPECT_EQ(LetterValues[0].Harmonic(1).Re(), 0); // the inner store's, not the outer's
            // The result goes into the active letters and reaches inner only when activeInner
            // ends. The same evaluation also builds the constants that are checked in inner
            // further down.
            LetterValues[1] = EvaluateRelationship(ToNarrow("a"), English);
            CurrentOrder = 4;
        }
        EXPECT_EQ(LetterValues[0].Harmonic(1).Re(), 3); // the outer store is back
        EXPECT_EQ(LetterValues[1].Rms(), 0);
        EXPECT_EQ(CurrentOrder, 0);
        {
            // The const reference is what selects the read-only activation; inner itself is not
            // const and would otherwise receive the change to letter 2.
            const LetterStore& readOnly = inner;
            const ActiveLetterStore reading(readOnly);
            LetterValues[2] = MAC().AddReal(9); // a read-only activation hands nothing back
        }
    }
    EXPECT_EQ(inner.LetterValues[1].Harmonic(1).Re(), -0.5);
    EXPECT_EQ(inner.RotationOperator.Harmonic(1).Im(), 0.866);
    EXPECT_EQ(inner.CurrentOrder, 4);
    EXPECT_EQ(inner.LetterValues[2].Rms(), 0);
    // What was written while inner was active must not leak into the enclosing store, even after
    // that store's own activation has handed its state back.
    EXPECT_EQ(outer.LetterValues[1].Rms(), 0);
}

} // namespace
