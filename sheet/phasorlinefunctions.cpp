/*
 * Holds the table of functions a line can call, finds an entry by name and carries out many of the
 * functions itself. The evaluator runs an entry's kind check, if it has one, and then its apply
 * function, both on a LineFunctionCall whose buffers belong to the evaluator. A function reads an
 * argument order by order, where a plain number is repeated at every order, or as a phasor through
 * AsVector, where it stands at the fundamental alone. It writes a vector into the result or one
 * number through SetNumber. Faults leave as exceptions through Fail, while results that are not
 * finite are left to the evaluator's check.
 */
#include "sheet/phasorlinefunctions.h"

#include "arith/harmonicmeasures.h"
#include "arith/mac.h"
#include "arith/powerquantities.h"
#include "arith/waveform.h"
#include "sheet/phasorlineelementary.h"
#include "sheet/phasorlinekernels.h"
#include "sheet/phasorlinethreephase.h"
#include "sheet/phasorlinewords.h"
#include "standards/compliance.h"

#include <QCoreApplication>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <complex>
#include <optional>

namespace {

using Kind = PhasorLineError::Kind;

// A function of one argument that works component by component.
template <MC (*F)(const MC&)> void Elementwise(const LineFunctionCall& call) {
    // F is a template argument, so each instantiation is an ordinary function whose address fits
    // the table. The result lies in a block apart from the arguments, so writing it does not
    // disturb x.
    const std::span<const MC> x = call.Argument(0);
    const std::span<MC> result = call.Result();
    for (int k = 0, size = call.Size(); k < size; ++k) {
        result[k] = F(x[k]);
    }
}

MC Conjugate(const MC& z) {
    return z.Conjugate();
}

MC RealPart(const MC& z) {
    return MC(z.Re(), 0);
}

MC ImaginaryPart(const MC& z) {
    return MC(z.Im(), 0);
}

MC Modulus(const MC& z) {
    return MC(HarmonicModulus(z), 0);
}

MC Angle(const MC& z) {
    return MC(AngleDeg(z), 0);
}

// The sign of a zero imaginary part picks the side of the branch cut: sqrt(-4 + j0) is j2, but
// with -0 it would be -j2. PlusZeros settles on the first.
MC SquareRoot(const MC& z) {
    const MC plus = PlusZeros(z);
    const std::complex<double> r = std::sqrt(std::complex<double>(plus.Re(), plus.Im()));
    return MC(r.real(), r.imag());
}

MAC ToMac(std::span<const MC> v) {
    return MAC(v);
}

// AsVector matters here: rms(5) measures the orders 0, 5, 0, 0 and so on, where Argument would
// show a 5 at every order and count it once for each.
void Rms(const LineFunctionCall& call) {
    call.SetNumber(HarmonicRms(ToMac(call.AsVector(0))));
}

// The fault is thrown before the optional is read, so *thd is reached only when it holds a value.
void Thd(const LineFunctionCall& call) {
    const std::optional<double> thd = HarmonicThdFundamental(ToMac(call.AsVector(0)));
    if (!thd) {
        call.Fail(
            Kind::ZeroFundamental,
            LineTr(QT_TRANSLATE_NOOP("PhasorLine", "the fundamental is zero: THD has no value")));
    }
    call.SetNumber(*thd);
}

// tdd(I, IL): IEEE 519's TDD of the current I in % of IL, the fundamental's modulus of the
// second argument (a number, or a vector whose fundamental it is).
void Tdd(const LineFunctionCall& call) {
    // Index 1 serves both forms of IL: AsVector puts a plain 100 at order 1, and a vector already
    // has its fundamental there. The zero test must come before the distortion is computed, since
    // IL is its base.
    const double il = HarmonicModulus(call.AsVector(1)[1]);
    if (il == 0) {
        call.Fail(Kind::NoValue,
                  LineTr(QT_TRANSLATE_NOOP("PhasorLine", "IL is zero: tdd has no value")));
    }
    call.SetNumber(TotalDemandDistortion(call.AsVector(0), il));
}

void Peak(const LineFunctionCall& call) {
    // The peak does not depend on the frequency: one period is as good as any.
    const std::optional<WaveformPeak> peak = FindWaveformPeak(call.AsVector(0), 50);
    // A waveform for which no peak is found gives 0 and is not a fault.
    call.SetNumber(peak ? peak->peak : 0);
}

// Shared by the kind check and the evaluation, so that a vector and an unsuitable number get the
// same message.
[[noreturn]] void FailOrder(const LineFunctionCall& call) {
    call.Fail(Kind::OrderOutOfRange,
              LineTr(QT_TRANSLATE_NOOP("PhasorLine", "h(k) takes a whole number k from 0 to %1"))
                  .arg(call.HighestOrder()));
}

// A vector is never an order, whatever its values.
void CheckOrderKind(const LineFunctionCall& call) {
    // Only the kind may be asked here. When a reading skips an argument that depends on a letter,
    // the evaluator runs this check with null arguments and no result buffer, so there are no
    // values to look at.
    if (!call.IsPlain(0)) {
        FailOrder(call);
    }
}

// h(k): 1 at order k and 0 at every other order, component 0 included.
void OrderVector(const LineFunctionCall& call) {
    // The kind check has already refused vectors, so the argument is plain and its value at order
    // 1 stands for every order.
    const MC k = call.Argument(0)[1];
    // A NaN fails these comparisons and so counts as not whole.
    const bool whole = k.Im() == 0 && k.Re() >= 0 && k.Re() == std::trunc(k.Re());
    // With a highest order of 4, h(5) gets this advice if MAC::MaxOrder allows 5, while h(2.5) and
    // h(-1) get the general message below. The upper bound also keeps the conversion to int in
    // range.
    if (whole && k.Re() > call.HighestOrder() && k.Re() <= MAC::MaxOrder) {
        // An order the sheet could hold: say where its N is raised, in the window and the runner.
        const int order = static_cast<int>(k.Re());
        call.Fail(Kind::OrderOutOfRange,
                  LineTr(QT_TRANSLATE_NOOP("PhasorLine",
                                           "h(%1) is above the sheet's highest harmonic order, "
                                           "%2: raise it to %1 with View > Highest harmonic "
                                           "order, or --orders %1"))
                      .arg(order)
                      .arg(call.HighestOrder()));
    }
    // This condition also covers the case above, so it has to come second or the more helpful
    // message would never appear.
    if (!whole || k.Re() > call.HighestOrder()) {
        FailOrder(call);
    }
    const std::span<MC> result = call.Result();
    // The result block is reused from call to call, so the orders other than k must be cleared.
    // With a highest order of 5, h(3) leaves 0, 0, 0, 1, 0, 0.
    std::fill(result.begin(), result.end(), MC());
    result[static_cast<std::size_t>(k.Re())] = MC(1, 0);
}

// One of the power quantities of a voltage and a current.
template <std::optional<double> PowerQuantities::*Quantity>
void PowerFigure(const LineFunctionCall& call) {
    // The member pointer given as template argument picks the figure, so one body serves p, q1, s,
    // pf and pf1. All the quantities are computed on each call, and one is taken from them.
    const PowerQuantities q = ComputePowerQuantities(call.AsVector(0), call.AsVector(1));
    const std::optional<double> value = q.*Quantity;
    // A quantity without a value becomes a fault rather than 0, which would pass for a real
    // result.
    if (!value) {
        call.Fail(Kind::NoValue,
                  Quantity == &PowerQuantities::PF
                      ? LineTr(QT_TRANSLATE_NOOP("PhasorLine",
                                                 "the apparent power is zero: pf has no value"))
                      : LineTr(QT_TRANSLATE_NOOP("PhasorLine",
                                                 "a fundamental is zero: pf1 has no value")));
    }
    call.SetNumber(*value);
}

// The usage message shared by the five power functions. %1 is the function's name and appears
// twice; %2 stands where the two arguments are separated.
const char* const VoltageAndCurrent =
    QT_TRANSLATE_NOOP("PhasorLine", "'%1' takes a voltage and a current: %1(V%2 I)");

using F = LineFunctionKind;

// Each entry gives the name, the parameters as shown, the kind, the number of arguments, the
// function to apply and a description, then optionally a usage message and a kind check. The
// number of arguments must not exceed MaxLineArity, which sizes the evaluator's argument arrays.
// An entry with a kind check but no usage message, such as h, needs the nullptr between them.
const LineFunction Functions[] = {
    {u"conj", "X", F::Elementwise, 1, &Elementwise<&Conjugate>,
     QT_TRANSLATE_NOOP("PhasorLine", "the conjugate")},
    {u"re", "X", F::Elementwise, 1, &Elementwise<&RealPart>,
     QT_TRANSLATE_NOOP("PhasorLine", "the real part")},
    {u"im", "X", F::Elementwise, 1, &Elementwise<&ImaginaryPart>,
     QT_TRANSLATE_NOOP("PhasorLine", "the imaginary part")},
    {u"abs", "X", F::Elementwise, 1, &Elementwise<&Modulus>,
     QT_TRANSLATE_NOOP("PhasorLine", "the modulus")},
    {u"arg", "X", F::Elementwise, 1, &Elementwise<&Angle>,
     QT_TRANSLATE_NOOP("PhasorLine", "the angle in degrees, 0 to 360")},
    {u"sqrt", "X", F::Elementwise, 1, &Elementwise<&SquareRoot>,
     QT_TRANSLATE_NOOP("PhasorLine", "the square root (principal branch)")},
    {u"sin", "X", F::Elementwise, 1, &Elementwise<&SineDeg>,
     QT_TRANSLATE_NOOP("PhasorLine", "the sine of X degrees")},
    {u"cos", "X", F::Elementwise, 1, &Elementwise<&CosineDeg>,
     QT_TRANSLATE_NOOP("PhasorLine", "the cosine of X degrees")},
    {u"tan", "X", F::Elementwise, 1, &Elementwise<&TangentDeg>,
     QT_TRANSLATE_NOOP("PhasorLine", "the tangent of X degrees")},
    {u"asin", "X", F::Elementwise, 1, &Elementwise<&ArcSineDeg>,
     QT_TRANSLATE_NOOP("PhasorLine", "the angle in degrees whose sine is X (principal branch)")},
    {u"acos", "X", F::Elementwise, 1, &Elementwise<&ArcCosineDeg>,
     QT_TRANSLATE_NOOP("PhasorLine", "the angle in degrees whose cosine is X (principal branch)")},
    {u"atan", "X", F::Elementwise, 1, &Elementwise<&ArcTangentDeg>,
     QT_TRANSLATE_NOOP("PhasorLine", "the angle in degrees whose tangent is X (principal branch)")},
    {u"exp", "X", F::Elementwise, 1, &Elementwise<&Exponential>,
     QT_TRANSLATE_NOOP("PhasorLine", "e to the power X")},
    {u"ln", "X", F::Elementwise, 1, &NaturalLog,
     QT_TRANSLATE_NOOP("PhasorLine", "the natural logarithm (principal branch)")},
    {u"log10", "X", F::Elementwise, 1, &CommonLog,
     QT_TRANSLATE_NOOP("PhasorLine", "the logarithm to base 10 (principal branch)")},
    {u"rms", "X", F::Measure, 1, &Rms,
     QT_TRANSLATE_NOOP("PhasorLine", "the RMS value over orders 1 to N")},
    {u"thd", "X", F::Measure, 1, &Thd,
     QT_TRANSLATE_NOOP("PhasorLine", "the total harmonic distortion, in % of the fundamental")},
    {u"tdd", "I, IL", F::Measure, 2, &Tdd,
     QT_TRANSLATE_NOOP("PhasorLine",
                       "the total demand distortion of IEEE 519, in % of IL, orders 2 to N"),
     QT_TRANSLATE_NOOP("PhasorLine", "'%1' takes a current and IL: %1(I%2 IL)")},
    {u"peak", "X", F::Measure, 1, &Peak,
     QT_TRANSLATE_NOOP("PhasorLine", "the peak value of the waveform")},
    {u"h", "k", F::Vector, 1, &OrderVector,
     QT_TRANSLATE_NOOP("PhasorLine", "1 at harmonic order k, 0 at every other order"), nullptr,
     &CheckOrderKind},
    {u"p", "V, I", F::Measure, 2, &PowerFigure<&PowerQuantities::P>,
     QT_TRANSLATE_NOOP("PhasorLine", "the active power P"), VoltageAndCurrent},
    {u"q1", "V, I", F::Measure, 2, &PowerFigure<&PowerQuantities::Q1>,
     QT_TRANSLATE_NOOP("PhasorLine", "the fundamental reactive power Q1"), VoltageAndCurrent},
    {u"s", "V, I", F::Measure, 2, &PowerFigure<&PowerQuantities::S>,
     QT_TRANSLATE_NOOP("PhasorLine", "the apparent power S"), VoltageAndCurrent},
    {u"pf", "V, I", F::Measure, 2, &PowerFigure<&PowerQuantities::PF>,
     QT_TRANSLATE_NOOP("PhasorLine", "the power factor P / S"), VoltageAndCurrent},
    {u"pf1", "V, I", F::Measure, 2, &PowerFigure<&PowerQuantities::PF1>,
     QT_TRANSLATE_NOOP("PhasorLine", "the displacement factor P1 / S1"), VoltageAndCurrent},
    {u"seq0", "A, B, C", F::Elementwise, 3, &ZeroSequence,
     QT_TRANSLATE_NOOP("PhasorLine", "the zero sequence (A + B + C)/3, order by order"),
     ThreePhases},
    {u"seq1", "A, B, C", F::Elementwise, 3, &PositiveSequence,
     QT_TRANSLATE_NOOP("PhasorLine", "the positive sequence (A + a·B + a²·C)/3, order by order"),
     ThreePhases},
    {u"seq2", "A, B, C", F::Elementwise, 3, &NegativeSequence,
     QT_TRANSLATE_NOOP("PhasorLine", "the negative sequence (A + a²·B + a·C)/3, order by order"),
     ThreePhases},
    {u"vuf", "A, B, C", F::Measure, 3, &UnbalanceFactor,
     QT_TRANSLATE_NOOP("PhasorLine", "the voltage unbalance factor |V2| / |V1| in %"), ThreePhases},
    {u"kfactor", "I", F::Measure, 1, &KFactorOf,
     QT_TRANSLATE_NOOP("PhasorLine", "UL 1561's K-factor, Σ Ih²·h² / Σ Ih²")},
    {u"fhlstr", "I", F::Measure, 1, &StrayLossFactorOf,
     QT_TRANSLATE_NOOP("PhasorLine", "IEEE C57.110's F_HL-STR, Σ Ih²·h^0.8 / Σ Ih²")},
    {u"factork", "I, e, q", F::Measure, 3, &FactorKOf,
     QT_TRANSLATE_NOOP("PhasorLine", "BS 7821's factor K of a transformer (eddy-loss ratio e, "
                                     "exponent q)"),
     CurrentAndTransformer, &CheckFactorKKinds},
};

} // namespace

// Each argument has its own block of size_ components, so tdd can hold the views of both its
// arguments at once. With size_ 6, a plain 100 as argument 1 is written from element 6 on, as 0,
// 100, 0, 0, 0, 0. The block is scratch memory that later calls overwrite, so a view must not be
// kept beyond its call. A kind check must not come here, as it may run without these buffers.
std::span<const MC> LineFunctionCall::AsVector(int k) const {
    if (!plain_[k]) {
        return Argument(k);
    }
    MC* const v = fundamentals_ + static_cast<std::ptrdiff_t>(k) * size_;
    std::fill(v, v + size_, MC());
    v[1] = arguments_[k][1];
    return {v, static_cast<std::size_t>(size_)};
}

// The number is written at every order, as a plain value is defined; for a plain node the
// evaluator then takes it from order 1.
void LineFunctionCall::SetNumber(double x) const {
    std::fill(result_, result_ + size_, MC(x, 0));
}

// The position is that of the call itself, not of the argument at fault. Callers rely on this not
// returning and go on to use the value they have just tested.
void LineFunctionCall::Fail(PhasorLineError::Kind kind, const QString& reason) const {
    throw PhasorLineError(kind, position_, reason);
}

// The view is over a static table, so it and pointers to its entries stay valid while the program
// runs.
std::span<const LineFunction> PhasorLineFunctions() {
    return Functions;
}

namespace {

// The first letters of the names: a name that starts otherwise (A to O, n, j) is no function,
// without a look at the table.
const std::bitset<128> FirstLetters = [] {
    std::bitset<128> letters;
    for (const LineFunction& f : Functions) {
        // The set has 128 places and set() throws beyond them, so every name in the table must
        // begin with an ASCII character.
        letters.set(f.name[0]);
    }
    return letters;
}();

} // namespace

// The match is exact and case-sensitive, and a null result means that no function has this name.
const LineFunction* FindLineFunction(QStringView name) {
    // The size test must come before test(), which throws for a position outside the set. A name
    // that starts with π, code 960, is turned away here.
    if (name.isEmpty() || name.front().unicode() >= FirstLetters.size() ||
        !FirstLetters.test(name.front().unicode())) {
        return nullptr;
    }
    for (const LineFunction& f : Functions) {
        // The first letter sorts out nearly every other entry; the rest is compared in place
        // (the entry's length is never needed).
        if (name.front() != QChar(f.name[0])) {
            continue;
        }
        qsizetype k = 1;
        // The test for the terminating zero keeps k from running past the end of the entry's name,
        // whatever characters the looked-up name holds.
        while (k < name.size() && f.name[k] != u'\0' && name[k] == QChar(f.name[k])) {
            ++k;
        }
        // Both names must end together. Against the entry pf, the name pf1 stops at k = 2 with a
        // character left over, and the name p stops at k = 1 with the entry unfinished; neither
        // matches.
        if (k == name.size() && f.name[k] == u'\0') {
            return &f;
        }
    }
    // Reached by names that share a first letter with some function but equal none, such as sum.
    return nullptr;
}
