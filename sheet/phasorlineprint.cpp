#include "sheet/phasorlinefunctions.h"
#include "sheet/phasorlinetree.h"

#include <vector>

namespace {

// How tightly a part of the line holds together: an operand looser than its operator is shown
// in parentheses.
enum class Group { Sum, Parallel, Product, Signed, Polar, Power, Atom };

struct Shown {
    QString text;
    Group group = Group::Atom;
};

// The reading of an operand of an operator of `group`: every operand that is itself an
// operation stands in parentheses, so that the reading shows which way the precedence went,
// but for the left one of a chain at one level: a - b - c, a - (b - c).
QString Operand(const Shown& x, Group group, bool left) {
    const bool bare = x.group == Group::Atom || (left && x.group == group);
    return bare ? x.text : QLatin1Char('(') + x.text + QLatin1Char(')');
}

// Appended in place: a long chain at one level is read in linear time.
void Combine(Shown& x, const Shown& y, Group group, QStringView op) {
    if (x.group != Group::Atom && x.group != group) {
        x.text = QLatin1Char('(') + x.text + QLatin1Char(')');
    }
    x.text += op;
    x.text += Operand(y, group, false);
    x.group = group;
}

struct Infix {
    Group group;
    QStringView op;
};

Infix InfixOf(LineOp op) {
    switch (op) {
    case LineOp::Add:
        return {Group::Sum, u" + "};
    case LineOp::Subtract:
        return {Group::Sum, u" - "};
    case LineOp::Parallel:
        return {Group::Parallel, u" || "};
    case LineOp::Multiply:
        return {Group::Product, u" \u00D7 "};
    case LineOp::Divide:
        return {Group::Product, u" / "};
    default:
        return {Group::Power, u"^"};
    }
}

void PrintNode(const LineNode& node, QStringView text, std::vector<Shown>& stack) {
    if (node.operands == 0) {
        stack.push_back({text.sliced(node.begin, node.end - node.begin).toString(), Group::Atom});
        return;
    }
    Shown* const operands = stack.data() + (stack.size() - static_cast<std::size_t>(node.operands));
    Shown& x = operands[0];
    switch (node.op) {
    case LineOp::Negate:
    case LineOp::Affirm:
        x.text = QString(node.symbol) + Operand(x, Group::Signed, false);
        x.group = Group::Signed;
        break;
    case LineOp::Polar: {
        Shown angle = operands[1];
        if (node.negative) {
            angle.text = QLatin1Char('-') + Operand(angle, Group::Signed, false);
            angle.group = Group::Signed;
        }
        Combine(x, angle, Group::Polar, u"\u2220");
        x.text += QChar(0x00B0);
        break;
    }
    case LineOp::Component:
        x.text =
            Operand(x, Group::Atom, true) + QLatin1Char('[') + operands[1].text + QLatin1Char(']');
        x.group = Group::Atom;
        break;
    case LineOp::Call: {
        QString call = QString::fromUtf16(node.function->name) + QLatin1Char('(');
        for (int k = 0; k < node.operands; ++k) {
            call += (k > 0 ? QStringLiteral(", ") : QString()) + operands[k].text;
        }
        x.text = call + QLatin1Char(')');
        x.group = Group::Atom;
        break;
    }
    default: {
        const Infix infix = InfixOf(node.op);
        Combine(x, operands[1], infix.group, infix.op);
        break;
    }
    }
    stack.resize(stack.size() - static_cast<std::size_t>(node.operands) + 1);
}

} // namespace

QString PrintPhasorLine(const LineTree& tree, QStringView text) {
    std::vector<Shown> stack;
    stack.reserve(static_cast<std::size_t>(tree.stackDepth) + 1);
    for (const LineNode& node : tree.nodes) {
        PrintNode(node, text, stack);
    }
    return stack.empty() ? QString() : stack.back().text;
}
