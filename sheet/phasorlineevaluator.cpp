#include "sheet/phasorlineevaluator.h"

#include "arith/rotation.h"
#include "sheet/phasorlinefunctions.h"
#include "sheet/phasorlinekernels.h"
#include "sheet/phasorlinetree.h"
#include "sheet/phasorlinewords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Kind = PhasorLineError::Kind;

// One pass over the nodes in postorder with a stack of values, each Size() components in one
// block; a node takes its operands from the top and leaves its value in the first one's place.
class Evaluator {
public:
    Evaluator(const LineTree& tree, std::span<const MAC, LetterCount> letters, int highestOrder,
              bool letterFreeOnly)
        : tree_(tree), letters_(letters),
          size_(std::clamp(highestOrder, DefaultHighestOrder, MaxHighestOrder) + 1),
          letterFreeOnly_(letterFreeOnly) {
        const std::size_t depth = static_cast<std::size_t>(tree.stackDepth);
        // The stack, then room for a function's result and its arguments as measures see them;
        // a short line's in the evaluator itself.
        const std::size_t count = (depth + 1 + MaxLineArity) * static_cast<std::size_t>(size_);
        if (count > inline_.size()) {
            more_.resize(count);
        }
        values_ = count > inline_.size() ? more_.data() : inline_.data();
        if (letterFreeOnly_) {
            known_.reserve(depth);
        }
    }

    // The value of the whole line, as a result: a plain value is a phasor at the fundamental.
    MAC Run() {
        for (const LineNode& node : tree_.nodes) {
            if (letterFreeOnly_ && !Known(node)) {
                continue;
            }
            Evaluate(node);
        }
        if (letterFreeOnly_ || top_ == 0) {
            return MAC();
        }
        MC* const v = Slot(top_ - 1);
        const bool plain = tree_.nodes.back().plain;
        if (plain) {
            const MC fundamental = v[1];
            std::fill(v, v + size_, MC());
            v[1] = fundamental;
        }
        return MAC(std::span<const MC>(v, static_cast<std::size_t>(size_)));
    }

private:
    // For a reading: a node that depends on a letter is not evaluated; its place on the stack
    // holds no value.
    // Of a node that depends on a letter, what the text alone decides is still checked: an
    // index, an angle or an exponent that depends on none.
    bool Known(const LineNode& node) {
        const auto first = known_.end() - node.operands;
        const bool secondKnown = node.operands == 2 && first[1];
        known_.erase(first, known_.end());
        known_.push_back(!node.fromLetters);
        if (!node.fromLetters) {
            return true;
        }
        top_ -= node.operands;
        const MC* const second = Slot(top_ + 1);
        ++top_;
        if (secondKnown && node.op == LineOp::Component) {
            CheckIndex(node, second);
        } else if (secondKnown && node.op == LineOp::Polar) {
            for (int k = FirstHeld(node, 1); k < LastHeld(node, 1); ++k) {
                CheckAngle(node, second[k]);
            }
        } else if (secondKnown && node.op == LineOp::Power) {
            for (int k = FirstHeld(node, 1); k < LastHeld(node, 1); ++k) {
                CheckExponent(node, second[k]);
            }
        } else if (node.op == LineOp::Call && node.function->checkKinds) {
            const MC* const none[MaxLineArity] = {};
            const LineFunctionCall call(none, node.operandPlain.data(), node.operands, nullptr,
                                        nullptr, size_, node.at);
            node.function->checkKinds(call);
        }
        return false;
    }

    MC* Slot(int k) { return values_ + static_cast<std::ptrdiff_t>(k) * size_; }

    // A plain value is the same at every order: its slot holds it at the fundamental alone,
    // and is filled out only where a vector meets it. These bound the orders that operand
    // `k` of `node` holds.
    static int FirstHeld(const LineNode& node, int k) { return node.operandPlain[k] ? 1 : 0; }
    int LastHeld(const LineNode& node, int k) const { return node.operandPlain[k] ? 2 : size_; }

    // Operand k's value at every order, for an operation that takes it order by order.
    void FillOut(const LineNode& node, int k, MC* value) const {
        if (node.operandPlain[k]) {
            const MC fundamental = value[1]; // a copy: the fill overwrites value[1] itself
            std::fill(value, value + size_, fundamental);
        }
    }

    void Evaluate(const LineNode& node) {
        top_ -= node.operands;
        MC* const x = Slot(top_);
        MC* const y = Slot(top_ + 1);
        ++top_;
        switch (node.op) {
        case LineOp::Constant:
            x[1] = MC(node.re, node.im);
            return;
        case LineOp::Letter:
            return Letter(node, x);
        case LineOp::Rotation:
            // The rotation operator 1∠120°, exact; the sheet keeps its own a = -0.5 + j0.866.
            for (int k = 0; k < size_; ++k) {
                x[k] = ExactRotationPower(k);
            }
            return;
        case LineOp::Orders:
            for (int k = 0; k < size_; ++k) {
                x[k] = MC(k, 0);
            }
            return;
        case LineOp::Negate:
            // 0 - z, not (-re, -im): a negative zero would put sqrt(-4) on the wrong side of its
            // branch cut.
            if (node.plain) {
                x[1] = MC().Subtract(x[1]);
                return;
            }
            for (int k = 0; k < size_; ++k) {
                x[k] = MC().Subtract(x[k]);
            }
            return;
        case LineOp::Affirm:
            return;
        case LineOp::Component:
            return Component(node, x, y);
        case LineOp::Call:
            return Call(node, x);
        default:
            return Operation(node, x, y);
        }
    }

    // The operations of two operands, each followed by the check that its result is finite.
    // An operation of two operands: order by order, x[k] = f(x[k], y[k], k), then the check that
    // the result is finite. Every operation of two operands of the line goes this one way.
    //
    // A plain value is the same at every order, and so is a plain operation's result: it is
    // computed once, at the fundamental (where a zero divisor is a fault; at order 0, outside
    // the harmonic set, it is none, and the result would be the same there), and stands at
    // every order. The line's own operations keep a plain value the same at every order.
    template <class F> void EachOrder(const LineNode& node, MC* x, MC* y, F f) const {
        if (node.plain) {
            x[1] = f(x[1], y[1], 1);
            CheckFinite(node, x + 1, 1);
            return;
        }
        FillOut(node, 0, x);
        FillOut(node, 1, y);
        for (int k = 0; k < size_; ++k) {
            x[k] = f(x[k], y[k], k);
        }
        CheckFinite(node, x, size_);
    }

    void Operation(const LineNode& node, MC* x, MC* y) const {
        switch (node.op) {
        case LineOp::Add:
            return EachOrder(node, x, y, [](const MC& a, const MC& b, int) { return a.Add(b); });
        case LineOp::Subtract:
            return EachOrder(node, x, y,
                             [](const MC& a, const MC& b, int) { return a.Subtract(b); });
        case LineOp::Multiply:
            return EachOrder(node, x, y,
                             [](const MC& a, const MC& b, int) { return a.Multiply(b); });
        case LineOp::Divide:
            EachOrder(node, x, y,
                      [&node](const MC& a, const MC& b, int k) { return Divide(node, a, b, k); });
            return CheckDivisor(node, y);
        case LineOp::Parallel:
            return EachOrder(node, x, y, [&node](const MC& a, const MC& b, int k) {
                return Parallel(node, a, b, k);
            });
        case LineOp::Polar:
            return EachOrder(node, x, y, [&node](const MC& a, const MC& angle, int) {
                CheckAngle(node, angle);
                return Turned(node, a, angle);
            });
        default:
            return EachOrder(node, x, y, [&node](const MC& a, const MC& exponent, int k) {
                CheckExponent(node, exponent);
                return Raise(node, a, exponent.Re(), k);
            });
        }
    }

    void Letter(const LineNode& node, MC* x) const {
        // Orders above those the letter holds are zero.
        const std::span<const MC> held = letters_[node.letter].Components();
        for (int k = 0; k < size_; ++k) {
            x[k] = static_cast<std::size_t>(k) < held.size() ? held[k] : MC();
            if (!IsFinite(x[k])) {
                throw PhasorLineError(
                    Kind::LetterNotFinite, node.at,
                    LineTr(QT_TRANSLATE_NOOP("PhasorLine",
                                             "'%1' is not a finite number since the last RUN"))
                        .arg(QChar(static_cast<char16_t>(u'A' + node.letter))));
            }
        }
    }

    [[noreturn]] static void FailDivisionByZero(const LineNode& node, int order) {
        throw PhasorLineError(
            Kind::DivisionByZero, node.at,
            LineTr(QT_TRANSLATE_NOOP("PhasorLine", "division by zero at harmonic order %1"))
                .arg(order));
    }

    // Component 0 lies outside the harmonic set: letters carry 0 there, and a division of two
    // letters must not fail on it. It comes out 0; at every other order a zero divisor fails,
    // but for an order that neither a spectrum divisor nor the dividend holds: the quotient of
    // two fundamentals only, V/I, is a fundamental only. A plain zero divides nothing.
    static MC Divide(const LineNode& node, const MC& x, const MC& y, int k) {
        if (!IsZero(y)) {
            return Quotient(x, y);
        }
        if (k != 0 && (node.operandPlain[1] || !IsZero(x))) {
            FailDivisionByZero(node, k);
        }
        return MC();
    }

    // A divisor that holds nothing at any harmonic order (an empty letter, 0*A) divides nothing,
    // even where the dividend holds nothing either: A/B of two empty letters is no 0.
    void CheckDivisor(const LineNode& node, const MC* y) const {
        for (int k = 1; k < LastHeld(node, 1); ++k) {
            if (!IsZero(y[k])) {
                return;
            }
        }
        throw PhasorLineError(
            Kind::DivisionByZero, node.at,
            LineTr(QT_TRANSLATE_NOOP("PhasorLine",
                                     "division by zero: the divisor is zero at every order")));
    }

    static MC Parallel(const LineNode& node, const MC& x, const MC& y, int k) {
        if (IsZero(x) && IsZero(y)) {
            return MC(); // two short circuits in parallel are a short circuit
        }
        if (!IsZero(x.Add(y))) {
            return ParallelOf(x, y);
        }
        if (k != 0) {
            FailDivisionByZero(node, k);
        }
        return MC();
    }

    // x∠angle: x turned by the angle in degrees, with the true π (a complex x is turned as
    // well); 230∠-120 and 230∠120 are the exact conjugates they are meant to be.
    static MC Turned(const LineNode& node, const MC& x, const MC& angle) {
        return x.Multiply(UnitPhasorDeg(node.negative ? -angle.Re() : angle.Re()));
    }

    static void CheckAngle(const LineNode& node, const MC& angle) {
        if (angle.Im() != 0) {
            throw PhasorLineError(
                Kind::ComplexAngle, node.operandAt,
                LineTr(QT_TRANSLATE_NOOP("PhasorLine", "an angle is a real number of degrees")));
        }
    }

    static void CheckExponent(const LineNode& node, const MC& exponent) {
        if (exponent.Im() != 0) {
            throw PhasorLineError(
                Kind::ComplexExponent, node.operandAt,
                LineTr(QT_TRANSLATE_NOOP("PhasorLine", "an exponent is a real number")));
        }
    }

    static MC Raise(const LineNode& node, const MC& base, double e, int k) {
        const MC z = PlusZeros(base);
        if (!IsZero(z)) {
            return RealPower(z, e);
        }
        if (e > 0) {
            return MC();
        }
        if (e == 0) {
            return MC(1, 0);
        }
        if (k != 0) {
            FailDivisionByZero(node, k);
        }
        return MC();
    }

    // The order an index chooses: a whole number from 0 to N, the same at every order.
    int CheckIndex(const LineNode& node, const MC* index) const {
        const MC k = index[1];
        const bool whole =
            k.Im() == 0 && k.Re() >= 0 && k.Re() <= size_ - 1 && k.Re() == std::trunc(k.Re());
        bool uniform = true;
        for (int order = FirstHeld(node, 1); order < LastHeld(node, 1); ++order) {
            uniform = uniform && index[order].Re() == k.Re() && index[order].Im() == k.Im();
        }
        if (!uniform || !whole) {
            // A vector is never an index.
            throw PhasorLineError(
                Kind::ComponentIndex, node.operandAt,
                LineTr(QT_TRANSLATE_NOOP("PhasorLine",
                                         "a component is chosen by a whole number from 0 to %1"))
                    .arg(size_ - 1));
        }
        return static_cast<int>(k.Re());
    }

    // X[k]: component k of X, a measure of it, so a plain number.
    void Component(const LineNode& node, MC* x, const MC* index) const {
        const int order = CheckIndex(node, index);
        // A plain value is a phasor at the fundamental only.
        x[1] = node.operandPlain[0] && order != 1 ? MC() : x[order];
    }

    void Call(const LineNode& node, MC* x) {
        const MC* arguments[MaxLineArity] = {};
        bool plain[MaxLineArity] = {};
        for (int k = 0; k < node.operands; ++k) {
            MC* const argument = x + static_cast<std::ptrdiff_t>(k) * size_;
            FillOut(node, k, argument);
            arguments[k] = argument;
            plain[k] = node.operandPlain[k];
        }
        MC* const result = Slot(tree_.stackDepth);
        const LineFunctionCall call(arguments, plain, node.operands, result, result + size_, size_,
                                    node.at);
        if (node.function->checkKinds) {
            node.function->checkKinds(call);
        }
        node.function->apply(call);
        if (node.plain) {
            // The same at every order (a measure, or a function order by order of plain values).
            x[1] = result[1];
            CheckFinite(node, x + 1, 1);
            return;
        }
        std::copy(result, result + size_, x);
        CheckFinite(node, x, size_);
    }

    void CheckFinite(const LineNode& node, const MC* x, int count) const {
        for (int k = 0; k < count; ++k) {
            if (!IsFinite(x[k])) {
                const QString operation = node.op == LineOp::Call
                                              ? QString::fromUtf16(node.function->name)
                                          : node.op == LineOp::Parallel ? QStringLiteral("||")
                                                                        : QString(node.symbol);
                throw PhasorLineError(
                    Kind::Overflow, node.at,
                    LineTr(
                        QT_TRANSLATE_NOOP("PhasorLine", "the result of '%1' is too large to hold"))
                        .arg(operation));
            }
        }
    }

    const LineTree& tree_;
    std::span<const MAC, LetterCount> letters_;
    int size_;
    bool letterFreeOnly_;
    std::array<MC, 48> inline_;
    std::vector<MC> more_;
    MC* values_ = nullptr;
    std::vector<bool> known_;
    int top_ = 0;
};

const std::array<MAC, LetterCount> NoLetters{};

} // namespace

MAC EvaluateLineTree(const LineTree& tree, const PhasorLineContext& context) {
    return Evaluator(tree, context.letters, context.highestOrder, false).Run();
}

void CheckLetterFreeParts(const LineTree& tree, int highestOrder) {
    Evaluator(tree, NoLetters, highestOrder, true).Run();
}
