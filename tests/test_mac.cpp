/*
 * Checks a vector of five complex elements, numbered 0 to 4, against literal doubles and against
 * the scalar MC operations applied element by element. Element 0 stands apart: plain arithmetic
 * carries it along, while the harmonic measures ignore it and some conversions clear it. On x86
 * builds with GCC or Clang the tests also pin the order of the virtual functions of both classes.
 * Tests of printing or of silent operation open a console capture first and compare its whole
 * text.
 */
#include "arith/mac.h"
#include "consolecapture.h"
#include "macvector.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Both parts are compared within four units in the last place, so expected values need nearly all
// of a double's digits. The element number in the message is what locates a failure inside the
// loops of the callers.
void ExpectElement(const MAC& v, int k, double re, double im) {
    EXPECT_DOUBLE_EQ(v.Harmonic(k).Re(), re) << "element " << k;
    EXPECT_DOUBLE_EQ(v.Harmonic(k).Im(), im) << "element " << k;
}

void ExpectEqualVectors(const MAC& a, const MAC& b) {
    for (int k = 0; k < MAC::Size; ++k) {
        ExpectElement(a, k, b.Harmonic(k).Re(), b.Harmonic(k).Im());
    }
}

// 230 at order 1 and 23 at order 3, a distortion of exactly 10 % of the fundamental. Several tests
// share it, so it is const; a test that changes it works on a copy.
const MAC Distorted = Vector({MC(), MC(230, 0), MC(), MC(23, 0), MC()});

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
// Both classes keep their operations in a fixed vtable slot order, starting at slot 0. In the
// Itanium C++ ABI a pointer to a virtual member function holds one plus its slot's byte offset.
template <typename F> long VirtualSlot(F f) {
    // Mirrors the two words of a member function pointer in that ABI: the slot or address, then
    // the adjustment of this. The words are copied with memcpy, as reading them through a cast
    // pointer would break the aliasing rules.
    struct {
        std::ptrdiff_t ptr;
        std::ptrdiff_t adjustment;
    } rep;
    static_assert(sizeof f == sizeof rep);
    std::memcpy(&rep, &f, sizeof rep);
    // With 8-byte pointers the function in slot 2 is stored as 17, and (17 - 1) / 8 gives 2. For a
    // non-virtual function the word is an address and the result means nothing.
    return static_cast<long>((rep.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
}

// Each argument has its own type, so the signatures may differ, but an overloaded name could not
// be deduced. The braces keep the results in argument order.
template <typename... F> std::vector<long> VirtualSlots(F... f) {
    return {VirtualSlot(f)...};
}

// A function's place in this list is its expected slot. A virtual function inserted between these
// shifts the ones behind it and fails the test; one appended after the last goes unnoticed.
TEST(SlotOrder, MC) {
    const std::vector<long> slots =
        VirtualSlots(&MC::ReadConsole, &MC::PrintConsole, &MC::Add, &MC::AddReal, &MC::Subtract,
                     &MC::SubtractReal, &MC::Multiply, &MC::MultiplyReal, &MC::Divide,
                     &MC::DivideReal, &MC::Power, &MC::AddAssign, &MC::SubtractAssign,
                     &MC::MultiplyAssign, &MC::DivideAssign, &MC::Equals, &MC::NotEquals, &MC::Re,
                     &MC::Im, &MC::Modulus, &MC::ArgumentDeg, &MC::Conjugate, &MC::ToPolarDeg,
                     &MC::ToPolarRad, &MC::FromPolarDeg, &MC::FromModulusCosPhi);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i], static_cast<long>(i)) << "operation " << i;
    }
}

TEST(SlotOrder, MAC) {
    const std::vector<long> slots = VirtualSlots(
        &MAC::ReplaceHarmonic, &MAC::PrintPolarRows, &MAC::PrintPolarPairs,
        &MAC::PrintRectangularRows, &MAC::PrintRectangularPairs, &MAC::Add, &MAC::AddReal,
        &MAC::Subtract, &MAC::SubtractReal, &MAC::Multiply, &MAC::MultiplyReal, &MAC::Divide,
        &MAC::DivideReal, &MAC::Conjugate, &MAC::ToPolarDeg, &MAC::ToPolarRad, &MAC::FromPolarDeg,
        &MAC::PercentOfFundamental, &MAC::RmsScaledFromPolar, &MAC::RmsScaledFromPercent, &MAC::Rms,
        &MAC::StoreRms, &MAC::DistortionRms, &MAC::ThdFundamental, &MAC::ThdRms, &MAC::Harmonic);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i], static_cast<long>(i)) << "operation " << i;
    }
}
#endif

// The arrays are longer than the vector, and each entry carries its own index, so a shifted or
// swapped read shows up at once.
TEST(MAC, TwoArrayConstructorReadsFiveEntriesOnly) {
    double re[51];
    double im[51];
    for (int i = 0; i < 51; ++i) {
        re[i] = i;
        im[i] = -i;
    }
    const MAC v(re, im);
    for (int k = 0; k < MAC::Size; ++k) {
        ExpectElement(v, k, k, -k);
    }
    ExpectEqualVectors(MAC(), Vector({}));
}

TEST(MAC, HarmonicMeasures) {
    // sqrt(230² + 23²) = 231.147; the two distortion figures are 23 / 230 and 23 / 231.147, in
    // percent.
    EXPECT_DOUBLE_EQ(Distorted.Rms(), 231.14713928578047);
    EXPECT_EQ(Distorted.DistortionRms(), 23);
    EXPECT_DOUBLE_EQ(Distorted.ThdFundamental(), 10);
    EXPECT_DOUBLE_EQ(Distorted.ThdRms(), 9.950371902099892);

    const MAC flat = Vector({MC(7, 7)}); // only element 0, which never counts
    EXPECT_EQ(flat.Rms(), 0);
    EXPECT_EQ(flat.DistortionRms(), 0);
    // With no harmonics both ratios would be 0 / 0; the result must be 0, not NaN.
    EXPECT_EQ(flat.ThdFundamental(), 0);
    EXPECT_EQ(flat.ThdRms(), 0);
}

TEST(MAC, StoreRmsWritesElementZeroOnly) {
    MAC v = Distorted;
    v.StoreRms();
    ExpectElement(v, 0, 231.14713928578047, 0);
    for (int k = 1; k < MAC::Size; ++k) {
        ExpectElement(v, k, Distorted.Harmonic(k).Re(), Distorted.Harmonic(k).Im());
    }
    // The stored value sits in element 0, which Rms skips, so storing it does not change a later
    // Rms.
    EXPECT_DOUBLE_EQ(v.Rms(), 231.14713928578047);
}

TEST(MAC, DivideLetsZeroHarmonicsPassSilently) {
    ConsoleCapture console;
    const MAC a = Vector({MC(1, 1), MC(2, 0), MC(4, 4), MC(6, 0), MC(8, 0)});
    const MAC b = Vector({MC(0, 0), MC(2, 0), MC(0, 0), MC(3, 0), MC(0, 0)});
    // Where the divisor's element is zero the dividend's element comes back unchanged, as 4+4j at
    // order 2; the others divide normally, 6 / 3 = 2 at order 3.
    ExpectEqualVectors(a.Divide(b), Vector({MC(1, 1), MC(1, 0), MC(4, 4), MC(2, 0), MC(8, 0)}));
    ExpectEqualVectors(a.DivideReal(0), a);
    ExpectEqualVectors(a.DivideReal(2),
                       Vector({MC(0.5, 0.5), MC(1, 0), MC(2, 2), MC(3, 0), MC(4, 0)}));
    EXPECT_EQ(console.Text(), "");
}

// A divisor whose squared modulus underflows is no zero divisor: H/B with B = 1e-300 + j4.9e-324
// used to return H unchanged. python3: complex(1)/complex(1e-300, 5e-324).
TEST(MAC, DivideByATinyHarmonicDivides) {
    ConsoleCapture console;
    const MC tiny(1e-300, 4.9e-324);
    const MAC h = Vector({MC(), MC(1, 0), MC(1, 0), MC(), MC()});
    const MAC b = Vector({MC(), tiny, tiny, MC(), MC()});
    const MAC q = h.Divide(b);
    for (int k = 1; k <= 2; ++k) {
        // The real part is about 1 / 1e-300; the imaginary part is about -4.9e-324 / (1e-300)², or
        // -4.9e276.
        EXPECT_DOUBLE_EQ(q.Harmonic(k).Re(), 9.999999999999999e+299) << k;
        EXPECT_DOUBLE_EQ(q.Harmonic(k).Im(), -4.940656458412465e+276) << k;
    }
    EXPECT_EQ(console.Text(), "");
}

TEST(MAC, ElementwiseArithmeticCarriesElementZero) {
    ExpectEqualVectors(MAC().AddReal(1),
                       Vector({MC(1, 0), MC(1, 0), MC(1, 0), MC(1, 0), MC(1, 0)}));
    const MAC a = Vector({MC(1, 2), MC(3, 4), MC(0, 1), MC(-1, 0), MC(2, 2)});
    const MAC b = Vector({MC(2, 0), MC(1, 1), MC(0, 1), MC(5, 5), MC(1, -1)});
    // Expected values come from MC itself, so this proves agreement with the scalar operations,
    // not their correctness.
    for (int k = 0; k < MAC::Size; ++k) {
        const MC x = a.Harmonic(k);
        const MC y = b.Harmonic(k);
        ExpectElement(a.Add(b), k, x.Add(y).Re(), x.Add(y).Im());
        ExpectElement(a.Subtract(b), k, x.Subtract(y).Re(), x.Subtract(y).Im());
        ExpectElement(a.Multiply(b), k, x.Multiply(y).Re(), x.Multiply(y).Im());
        ExpectElement(a.SubtractReal(2), k, x.Re() - 2, x.Im());
        ExpectElement(a.MultiplyReal(1.79), k, x.Re() * 1.79, x.Im() * 1.79);
    }
}

// Unlike the arithmetic above, conjugation drops element 0: 5+5j becomes 0.
TEST(MAC, ConjugateZeroesElementZero) {
    const MAC v = Vector({MC(5, 5), MC(), MC(1, 2)});
    const MAC c = v.Conjugate();
    ExpectElement(c, 0, 0, 0);
    ExpectElement(c, 2, 1, -2);
}

TEST(MAC, ReplaceHarmonicAndHarmonicCopy) {
    const MAC v = Distorted;
    const MAC r = v.ReplaceHarmonic(3, 7.5);
    ExpectElement(r, 3, 7.5, 0);
    ExpectElement(v, 3, 23, 0);
    ExpectElement(r, 1, 230, 0);
}

TEST(MAC, PolarConversionsAreElementwise) {
    const MAC v = Vector({MC(), MC(3, 4), MC(0, -1)});
    const MAC p = v.ToPolarDeg();
    ExpectElement(p, 1, 5, 53.1301023541694);
    // Polar form keeps the modulus in Re and the angle in Im. The angle of -j is counted as 270,
    // not -90, and the tiny excess is part of the expected value: exactly 270 would fail here.
    ExpectElement(p, 2, 1, 270.0000000000227);
    ExpectElement(v.ToPolarRad(), 2, 1, MC(0, -1).ToPolarRad().Im());
    const MAC back = p.FromPolarDeg();
    EXPECT_NEAR(back.Harmonic(1).Re(), 3, 1e-12);
    EXPECT_NEAR(back.Harmonic(1).Im(), 4, 1e-12);
}

TEST(MAC, PercentOfFundamental) {
    // Harmonics are divided by the fundamental's modulus, 10, not by the complex 10j, so angles
    // stay: 3+4j becomes 30+40j.
    const MAC p = Vector({MC(9, 9), MC(0, 10), MC(3, 4)}).PercentOfFundamental();
    EXPECT_NEAR(p.Harmonic(1).Re(), 0, 1e-9);
    EXPECT_NEAR(p.Harmonic(1).Im(), 100, 1e-9);
    EXPECT_NEAR(p.Harmonic(2).Re(), 30, 1e-9);
    EXPECT_NEAR(p.Harmonic(2).Im(), 40, 1e-9);
    ExpectElement(p, 0, 0, 0);
    // No fundamental: the zero vector, never infinities.
    ExpectEqualVectors(Vector({MC(), MC(), MC(3, 4)}).PercentOfFundamental(), MAC());
}

TEST(MAC, RmsRescalingsGiveTheFundamentalTheScale) {
    // Polar input: modulus 3 at 0 degrees and modulus 4 at 90 degrees; Rms 5.
    const MAC polar = Vector({MC(), MC(3, 0), MC(4, 90)});
    // The factor is 10 / 5 = 2. The fundamental becomes that factor itself, whatever its own
    // modulus of 3, and order 2 becomes 4 * 2 = 8.
    const MAC scaled = polar.RmsScaledFromPolar(10);
    EXPECT_NEAR(scaled.Harmonic(1).Modulus(), 2, 1e-9);
    EXPECT_NEAR(scaled.Harmonic(2).Modulus(), 8, 1e-9);
    EXPECT_NEAR(scaled.Harmonic(2).ArgumentDeg(), 270, 1e-6); // the angle is mirrored

    // Percent input: 60 % and 80 %: Rms of the fractions is 1.
    const MAC percent = Vector({MC(), MC(60, 0), MC(0, 80)});
    const MAC fromPercent = percent.RmsScaledFromPercent(230);
    // The fundamental gets 230 / 1, not 60 % of it; order 2 gets 0.8 * 230 = 184 and, unlike the
    // polar case, keeps its angle.
    EXPECT_NEAR(fromPercent.Harmonic(1).Modulus(), 230, 1e-9);
    EXPECT_NEAR(fromPercent.Harmonic(2).Modulus(), 0.8 * 230, 1e-9);
    EXPECT_NEAR(fromPercent.Harmonic(2).ArgumentDeg(), 90, 1e-6);

    // A zero vector has Rms 0, so the scale cannot be divided by it; the result stays zero.
    ExpectEqualVectors(MAC().RmsScaledFromPolar(10), MAC());
    ExpectEqualVectors(MAC().RmsScaledFromPercent(10), MAC());
}

// The comparisons are exact, including the leading newline, the dashes and the trailing spaces.
// Element 0 is not printed.
TEST(MAC, ConsolePrinters) {
    const MAC u = Vector({MC(), MC(230, 0)});
    {
        ConsoleCapture console;
        u.PrintPolarPairs('U');
        EXPECT_EQ(console.Text(), "\n-------------------------------------------------------\n"
                                  "U1(230, 0)  U2(0, 0)  U3(0, 0)  U4(0, 0)  ");
    }
    {
        ConsoleCapture console;
        Distorted.PrintPolarRows();
        EXPECT_EQ(console.Text(), "\n--------------------------------\n230 0 23 0 \n0 0 0 0 ");
    }
    {
        ConsoleCapture console;
        // A fundamental of 0.1 makes the whole print zeros, even though order 2 holds 50.
        Vector({MC(), MC(0.1, 0), MC(50, 0)}).PrintPolarRows(); // the fundamental decides
        EXPECT_EQ(console.Text(), "\n--------------------------------\n0 0 0 0 \n0 0 0 0 ");
    }
    {
        ConsoleCapture console;
        // Real parts fill the first row and imaginary parts the second, so each column is one
        // order.
        Vector({MC(), MC(1.5, -2), MC(0, 1)}).PrintRectangularRows();
        EXPECT_EQ(console.Text(), "\n--------------------------------\n1.5 0 0 0 \n-2 1 0 0 ");
    }
    {
        ConsoleCapture console;
        Vector({MC(), MC(1.5, -2)}).PrintRectangularPairs('I');
        EXPECT_EQ(console.Text(), "\nI1(1.5, -2) I2(0, 0) I3(0, 0) I4(0, 0) ");
    }
}

} // namespace
