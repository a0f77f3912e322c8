/*
 * Follows a parsed line's nodes a second time to estimate how much rounding noise its result
 * carries, order by order. Each node comes after its operands, so Walk keeps a stack whose slots
 * hold one value and one error scale per order; a node takes its operands' slots and writes its
 * own pair over the first. Binary, Whole and Call pick the rule by which errors pass through an
 * operation, and Run hands back the scales of the last slot left. The values have to be computed
 * again because the rules need the moduli of operands and results.
 */
#include "sheet/phasorlinescales.h"

#include "arith/harmonicmeasures.h"
#include "arith/rotation.h"
#include "sheet/phasorlinefunctions.h"
#include "sheet/phasorlinekernels.h"
#include "sheet/phasorlinetree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

using std::numbers::pi;

double Modulus(const MC& z) {
    return ScaleMagnitude(z);
}

// The scale of an elementwise function's result r of the argument a with scale s: the
// function's own rounding (its magnitude) and the argument's error as the function passes it
// on (its derivative). What passes an error on unchanged (conj, re, im, abs) keeps it
// absolute: re(230∠90) is as noisy as 230∠90.
double ElementwiseScale(std::u16string_view name, const MC& r, const MC& a, double s) {
    const double m = Modulus(r);
    const double am = Modulus(a);
    if (name == u"conj" || name == u"re" || name == u"im" || name == u"abs") {
        return m + s;
    }
    // The result is in degrees: an error s across a phasor of length am turns it by s / am
    // radians. For 230 with scale 230 that adds 57.3. A zero argument has no direction to disturb,
    // so only m remains.
    if (name == u"arg") {
        return am > 0 ? m + 180 / pi * s / am : m;
    }
    // The derivative of the root is 1 / (2m): an argument 4 with scale 4 gives 2 + 4 / 4 = 3. At
    // zero that derivative is unbounded, and s itself is taken.
    if (name == u"sqrt") {
        return m > 0 ? m + s / (2 * m) : s;
    }
    // The argument is in degrees, hence pi / 180. The factor is 1 while the result's modulus stays
    // within 1, and m once it grows beyond.
    if (name == u"sin" || name == u"cos") {
        return m + pi / 180 * s * std::max(1.0, m);
    }
    // The derivative of the tangent is 1 plus its square: at 45 degrees m is 1 and the argument's
    // error counts twice.
    if (name == u"tan") {
        return m + pi / 180 * s * (1 + m * m);
    }
    // exp is its own derivative, so an absolute error of the argument becomes a relative error of
    // the result.
    if (name == u"exp") {
        return m * (1 + s);
    }
    if (name == u"ln" || name == u"log10") {
        return m + (am > 0 ? s / am : s) / (name == u"ln" ? 1 : std::numbers::ln10);
    }
    // The derivatives are 1 / sqrt(1 - a²) and, for atan, 1 / (1 + a²), turned into degrees. For
    // asin at a = 0.6, d is 0.64 and s is multiplied by 57.3 / 0.8 = 71.6; the scale grows without
    // bound as a nears 1 or -1.
    if (name == u"asin" || name == u"acos" || name == u"atan") {
        const MC one(1, 0);
        const MC square = a.Multiply(a);
        const double d = Modulus(name == u"atan" ? one.Add(square) : one.Subtract(square));
        return m + 180 / pi * s / (name == u"atan" ? d : std::sqrt(d));
    }
    // For other names the relative error is kept: an argument whose scale equals its modulus gives
    // 2m.
    return m * (1 + (am > 0 ? s / am : 0));
}

// Of a function's argument as a measure sees it (a plain value at the fundamental only): the
// sum of its scales and the root of its squared moduli, orders 1 to N.
struct VectorScale {
    double error = 0;
    double norm = 0;
};

// Slot n fills size_ entries from n * size_ on, in values_ and scales_ alike. The storage belongs
// to the thread, not to the object, so one walk must finish before another is built on the same
// thread. The tree, the context and the letter scales are only referred to and must outlive the
// walk.
class Walk {
public:
    Walk(const LineTree& tree, const PhasorLineContext& context,
         std::span<const ComponentScales, LetterCount> letterScales)
        : tree_(tree), context_(context), letterScales_(letterScales),
          size_(std::clamp(context.highestOrder, DefaultHighestOrder, MaxHighestOrder) + 1) {
        // The stack, then room for a function's result and its arguments as measures see them;
        // kept from walk to walk, as RUN walks row after row.
        const std::size_t count = static_cast<std::size_t>(tree.stackDepth) + 1 + MaxLineArity;
        thread_local std::vector<MC> values;
        thread_local std::vector<double> scales;
        // The buffers grow but never shrink, and what an earlier walk left in them stays. Growing
        // may move them, so the pointers are taken only afterwards.
        values.resize(std::max(values.size(), count * static_cast<std::size_t>(size_)));
        scales.resize(std::max(scales.size(), count * static_cast<std::size_t>(size_)));
        values_ = values.data();
        scales_ = scales.data();
    }

    ComponentScales Run() {
        for (const LineNode& node : tree_.nodes) {
            Step(node);
        }
        ComponentScales out{};
        // A tree without nodes leaves nothing on the stack and gives zero at every order.
        if (top_ == 0) {
            return out;
        }
        const double* s = Scales(top_ - 1);
        if (tree_.nodes.back().plain) {
            out[1] = s[1]; // a plain result is a phasor at the fundamental
            return out;
        }
        // Entries above the highest order walked keep their zero.
        std::copy(s, s + size_, out.begin());
        return out;
    }

private:
    MC* Values(int slot) { return values_ + static_cast<std::ptrdiff_t>(slot) * size_; }
    double* Scales(int slot) { return scales_ + static_cast<std::ptrdiff_t>(slot) * size_; }

    void Step(const LineNode& node) {
        // With a, b, c on the stack, a product takes top_ from 3 to 1: x is b's slot, y is c's,
        // and top_ ends at 2 with the product in place of b. A leaf has no operands, so x is a
        // fresh slot; y then points above the live slots and must not be read.
        top_ -= node.operands;
        MC* const x = Values(top_);
        double* const sx = Scales(top_);
        const MC* const y = Values(top_ + 1);
        const double* const sy = Scales(top_ + 1);
        ++top_;
        switch (node.op) {
        case LineOp::Constant:
            std::fill(x, x + size_, MC(node.re, node.im));
            std::fill(sx, sx + size_, Modulus(x[0]));
            return;
        case LineOp::Letter:
            return Letter(node, x, sx);
        case LineOp::Rotation:
            for (int k = 0; k < size_; ++k) {
                x[k] = ExactRotationPower(k);
                sx[k] = 1;
            }
            return;
        case LineOp::Orders:
            for (int k = 0; k < size_; ++k) {
                x[k] = MC(k, 0);
                sx[k] = k;
            }
            return;
        case LineOp::Negate:
            // A change of sign leaves the modulus alone, so the scale already in sx stays valid.
            std::transform(x, x + size_, x, [](const MC& z) { return MC().Subtract(z); });
            return;
        case LineOp::Affirm:
            return;
        case LineOp::Component:
        case LineOp::Call:
            return Whole(node, x, sx, y, sy);
        default:
            break;
        }
        // A plain operation is the same at every order, as the evaluator computes it.
        if (node.plain) {
            Binary(node, x[1], sx[1], y[1], sy[1]);
            std::fill(x, x + size_, x[1]);
            std::fill(sx, sx + size_, sx[1]);
            return;
        }
        // Orders don't mix here: each one is combined with the same order of the other operand.
        for (int k = 0; k < size_; ++k) {
            Binary(node, x[k], sx[k], y[k], sy[k]);
        }
    }

    void Letter(const LineNode& node, MC* x, double* sx) const {
        const auto letter = static_cast<std::size_t>(node.letter);
        const std::span<const MC> orders = context_.letters[letter].Components();
        for (int k = 0; k < size_; ++k) {
            const auto at = static_cast<std::size_t>(k);
            // A letter may hold fewer orders than are walked; the missing ones read as zero, while
            // their scales still come from letterScales_.
            x[k] = at < orders.size() ? orders[at] : MC();
            sx[k] = letterScales_[letter][at];
        }
    }

    // The operations of two operands at one order, with the evaluator's kernels.
    static void Binary(const LineNode& node, MC& x, double& sx, const MC& y, double sy) {
        switch (node.op) {
        case LineOp::Add:
            // The sum is stored first because SumScale takes the result, not the left operand; the
            // old scale sx is still intact.
            x = x.Add(y);
            sx = SumScale(x, sx, sy);
            return;
        case LineOp::Subtract:
            x = x.Subtract(y);
            sx = SumScale(x, sx, sy);
            return;
        case LineOp::Multiply: {
            // ProductScale needs the product and the untouched left operand together, so x is
            // overwritten last.
            const MC r = x.Multiply(y);
            sx = ProductScale(r, x, sx, y, sy);
            x = r;
            return;
        }
        case LineOp::Divide:
            // An order with a zero divisor counts as 0 without error, and no division takes place.
            if (IsZero(y)) {
                x = MC();
                sx = 0;
                return;
            }
            x = Quotient(x, y);
            sx = QuotientScale(x, sx, y, sy);
            return;
        case LineOp::Parallel:
            return Parallel(x, sx, y, sy);
        case LineOp::Polar: {
            const MC r = x.Multiply(UnitPhasorDeg(node.negative ? -y.Re() : y.Re()));
            // The magnitude's error passes through a unit phasor unchanged, and the angle's, in
            // degrees, moves the tip by its radians times the length. For 230∠30 with scales 230
            // and 30: 230 + 230 × (1 + 0.524), about 580.
            sx = sx + Modulus(r) * (1 + pi / 180 * sy);
            x = r;
            return;
        }
        default:
            return Power(x, sx, y, sy);
        }
    }

    static void Parallel(MC& x, double& sx, const MC& y, double sy) {
        const MC sum = x.Add(y);
        // The formula below divides by all three moduli, so a zero among them is settled here: the
        // value is 0 and the operands' scales are added.
        if (IsZero(x) || IsZero(y) || IsZero(sum)) {
            x = MC();
            sx = sx + sy;
            return;
        }
        const MC r = ParallelOf(x, y);
        const double sumScale = SumScale(sum, sx, sy);
        // The relative errors of both operands and of their sum add up. When the operands nearly
        // cancel, as two opposite reactances do, the sum's modulus is small and the last term
        // dominates.
        sx = Modulus(r) * (1 + sx / Modulus(x) + sy / Modulus(y) + sumScale / Modulus(sum));
        x = r;
    }

    static void Power(MC& x, double& sx, const MC& exponent, double se) {
        const MC z = PlusZeros(x);
        const double e = exponent.Re();
        // Neither sx / m nor the logarithm has a value at zero. A zero base gives 1 with scale 1
        // for exponent 0, and otherwise 0 with scale 0.
        if (IsZero(z)) {
            x = e > 0 ? MC() : e == 0 ? MC(1, 0) : MC();
            sx = Modulus(x);
            return;
        }
        const MC r = RealPower(z, e);
        const double m = Modulus(z);
        // The base's relative error counts |e| times, the exponent's error |ln m| times. For 10^2
        // with scales 10 and 2: 100 × (1 + 2 + 4.605), about 760.
        sx = Modulus(r) * (1 + std::fabs(e) * sx / m + std::fabs(std::log(m)) * se);
        x = r;
    }

    void Whole(const LineNode& node, MC* x, double* sx, const MC* y, const double* sy) {
        if (node.op == LineOp::Component) {
            // The order indexes the slot directly, with no range check here: it relies on the line
            // having been evaluated successfully. A plain operand exists at order 1 only, so its
            // order 3 is 0. Value and scale are copied out before the fills overwrite them.
            const int order = static_cast<int>(y[1].Re());
            const bool none = node.operandPlain[0] && order != 1;
            const MC value = none ? MC() : x[order];
            const double scale = none ? 0 : sx[order];
            std::fill(x, x + size_, value);
            std::fill(sx, sx + size_, scale);
            return;
        }
        Call(node, x, sx);
        static_cast<void>(sy);
    }

    VectorScale Of(const MC* v, const double* s, bool plain) const {
        VectorScale out;
        double squares = 0;
        // Order 0 is left out, and a plain value counts once although its slot repeats it at every
        // order. Moduli 3 and 4 with equal scales give norm 5 and error 7.
        for (int k = 1; k < size_ && (!plain || k == 1); ++k) {
            out.error += s[k];
            squares += v[k].Re() * v[k].Re() + v[k].Im() * v[k].Im();
        }
        out.norm = std::sqrt(squares);
        return out;
    }

    void Call(const LineNode& node, MC* x, double* sx) {
        const MC* arguments[MaxLineArity] = {};
        bool plain[MaxLineArity] = {};
        for (int k = 0; k < node.operands; ++k) {
            // The arguments lie in neighbouring slots from x on, as the stack left them.
            arguments[k] = x + static_cast<std::ptrdiff_t>(k) * size_;
            plain[k] = node.operandPlain[k];
        }
        // The result goes to the spare room above the deepest stack slot, because the scale rules
        // below still need the arguments in x and sx.
        MC* const result = Values(tree_.stackDepth);
        const LineFunctionCall call(arguments, plain, node.operands, result, result + size_, size_,
                                    node.at);
        node.function->apply(call);
        const std::u16string_view name(node.function->name);
        std::array<double, OrderCount> scales{};
        if (node.function->kind == LineFunctionKind::Measure) {
            // A measure yields one number, read at order 1, and its scale holds for every order.
            scales.fill(MeasureScale(node, name, x, sx, result[1]));
        } else if (name.starts_with(u"seq")) {
            for (int k = 0; k < size_; ++k) {
                double s = Modulus(result[k]);
                for (int a = 0; a < node.operands; ++a) {
                    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(a) * size_ + k;
                    // Each phase enters with a third of its scale and modulus, so cancellation
                    // stays visible: three phases of 230 with scale 230 give 460 even where the
                    // result is 0.
                    s += (sx[at] + Modulus(x[at])) / 3;
                }
                scales[static_cast<std::size_t>(k)] = s;
            }
        } else {
            for (int k = 0; k < size_; ++k) {
                scales[static_cast<std::size_t>(k)] =
                    node.function->kind == LineFunctionKind::Vector
                        ? Modulus(result[k])
                        : ElementwiseScale(name, result[k], x[k], sx[k]);
            }
        }
        // Only now may the first argument's slot be overwritten, as the result's place on the
        // stack.
        std::copy(result, result + size_, x);
        std::copy(scales.begin(), scales.begin() + size_, sx);
    }

    // A measure's number: the arguments' errors as the measure passes them on. rms and peak
    // pass a vector's errors on as they are; the power figures an error of the current times
    // the voltage and the other way round; a ratio its arguments' relative errors.
    double MeasureScale(const LineNode& node, std::u16string_view name, const MC* x,
                        const double* sx, const MC& r) const {
        const double m = Modulus(r);
        if (name == u"rms" || name == u"peak") {
            return m + Of(x, sx, node.operandPlain[0]).error;
        }
        if (name == u"p" || name == u"q1" || name == u"s") {
            double s = m;
            const MC* i = x + size_;
            const double* si = sx + size_;
            for (int k = 1; k < size_; ++k) {
                const bool v1 = !node.operandPlain[0] || k == 1;
                const bool i1 = !node.operandPlain[1] || k == 1;
                // An order counts only where both operands have it, so a plain voltage meets a
                // distorted current at order 1 alone. For 230 and 10 with scales equal to their
                // moduli the order adds 2300 + 2300.
                s += (v1 && i1) ? Modulus(x[k]) * si[k] + Modulus(i[k]) * sx[k] : 0;
            }
            return s;
        }
        double relative = 0;
        for (int a = 0; a < node.operands; ++a) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(a) * size_;
            const VectorScale v = Of(x + at, sx + at, node.operandPlain[a]);
            // An argument of norm zero that still carries an error makes the relative error
            // infinite.
            relative += v.norm > 0 ? v.error / v.norm : v.error > 0 ? HUGE_VAL : 0;
        }
        // The test also keeps a zero result from being multiplied by an infinite relative error,
        // which would give NaN.
        return m > 0 ? m * (1 + relative) : 0;
    }

    const LineTree& tree_;
    const PhasorLineContext& context_;
    std::span<const ComponentScales, LetterCount> letterScales_;
    int size_;
    MC* values_;
    double* scales_;
    // The number of live slots, which is also the index of the next free one. Run doesn't reset
    // it, so a Walk serves for one run.
    int top_ = 0;
};

} // namespace

ComponentScales LineTreeScales(const LineTree& tree, const PhasorLineContext& context,
                               std::span<const ComponentScales, LetterCount> letterScales) {
    return Walk(tree, context, letterScales).Run();
}

std::uint16_t LineTreeLettersRead(const LineTree& tree) {
    std::uint16_t read = 0;
    for (const LineNode& node : tree.nodes) {
        if (node.op == LineOp::Letter) {
            // A letter read twice sets the same bit: a line that reads A and C gives 1 | 4 = 5.
            read |= static_cast<std::uint16_t>(1U << node.letter);
        }
    }
    return read;
}

ComponentScales
CompiledPhasorLine::Scales(const PhasorLineContext& context,
                           std::span<const ComponentScales, LetterCount> letterScales) const {
    // Without a parsed tree the scales are all zero.
    return tree_ ? LineTreeScales(*tree_, context, letterScales) : ComponentScales{};
}
