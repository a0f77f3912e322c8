/*
 * Adapts the sequence component and transformer factor calculations to the line's function calls.
 * Each function takes its arguments from the call and writes its result back there: a sequence
 * fills every order, while a factor sets one number or fails with a reason when it has no value.
 */
#include "sheet/phasorlinethreephase.h"

#include "arith/sequencecomponents.h"
#include "arith/transformerfactors.h"
#include "sheet/phasorlinewords.h"

#include <QCoreApplication>
#include <optional>

namespace {

using Kind = PhasorLineError::Kind;

// Every component, order 0 too, so that three plain values give a plain result.
void Sequences(const LineFunctionCall& call, Sequence sequence) {
    const std::span<const MC> a = call.Argument(0);
    const std::span<const MC> b = call.Argument(1);
    const std::span<const MC> c = call.Argument(2);
    const std::span<MC> result = call.Result();
    for (int k = 0, size = call.Size(); k < size; ++k) {
        result[k] = SequenceComponent(sequence, a[k], b[k], c[k]);
    }
}

// noValue is the untranslated text, looked up only on failure. Fail doesn't return, so the figure
// is dereferenced only when it holds a value.
void SetFigure(const LineFunctionCall& call, const std::optional<double>& figure,
               const char* noValue) {
    if (!figure) {
        call.Fail(Kind::NoValue, LineTr(noValue));
    }
    call.SetNumber(*figure);
}

[[noreturn]] void FailFactorKFigures(const LineFunctionCall& call) {
    call.Fail(Kind::NoValue,
              LineTr(QT_TRANSLATE_NOOP("PhasorLine", "factork takes the eddy-loss ratio e, 0 or "
                                                     "more, and the exponent q as real numbers")));
}

} // namespace

const char* const ThreePhases =
    QT_TRANSLATE_NOOP("PhasorLine", "'%1' takes the three phases: %1(A%2 B%2 C)");
const char* const CurrentAndTransformer =
    QT_TRANSLATE_NOOP("PhasorLine", "'%1' takes a current, e and q: %1(I%2 e%2 q)");

void ZeroSequence(const LineFunctionCall& call) {
    Sequences(call, Sequence::Zero);
}

void PositiveSequence(const LineFunctionCall& call) {
    Sequences(call, Sequence::Positive);
}

void NegativeSequence(const LineFunctionCall& call) {
    Sequences(call, Sequence::Negative);
}

void UnbalanceFactor(const LineFunctionCall& call) {
    SetFigure(call, VoltageUnbalanceFactor(call.AsVector(0), call.AsVector(1), call.AsVector(2)),
              QT_TRANSLATE_NOOP("PhasorLine", "the positive sequence is zero: vuf has no value"));
}

void KFactorOf(const LineFunctionCall& call) {
    SetFigure(call, KFactor(call.AsVector(0)),
              QT_TRANSLATE_NOOP("PhasorLine", "the current is zero: kfactor has no value"));
}

void StrayLossFactorOf(const LineFunctionCall& call) {
    SetFigure(call, StrayLossFactor(call.AsVector(0)),
              QT_TRANSLATE_NOOP("PhasorLine", "the current is zero: fhlstr has no value"));
}

// Needs only the kinds of the arguments, so it can refuse a vector for e or q without reading any
// value.
void CheckFactorKKinds(const LineFunctionCall& call) {
    if (!call.IsPlain(1) || !call.IsPlain(2)) {
        FailFactorKFigures(call);
    }
}

void FactorKOf(const LineFunctionCall& call) {
    // e and q are read at order 1, where a plain value stands.
    const MC e = call.Argument(1)[1];
    const MC q = call.Argument(2)[1];
    // Written as a negated comparison so that NaN is refused along with negative ratios; e = 0
    // passes. An imaginary part in either number is refused too.
    if (e.Im() != 0 || q.Im() != 0 || !(e.Re() >= 0)) {
        FailFactorKFigures(call);
    }
    SetFigure(call, FactorK(call.AsVector(0), e.Re(), q.Re()),
              QT_TRANSLATE_NOOP("PhasorLine", "the fundamental is zero: factork has no value"));
}
