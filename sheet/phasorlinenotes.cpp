// The notes of a line beside its value, from its tree and the letters it read.
#include "sheet/constantsource.h"
#include "sheet/phasorline.h"
#include "sheet/phasorlinefunctions.h"
#include "sheet/phasorlinetree.h"

#include <QLatin1String>

namespace {

// The functions of a voltage and a current that take their figures from the power quantities.
bool IsPowerFunction(const LineNode& node) {
    return node.op == LineOp::Call && node.function->arity == 2 &&
           QLatin1String(node.function->arguments) == QLatin1String("V, I");
}

} // namespace

// A letter written as the argument itself (p(A, K)); a letter inside an expression (p(A*2, K))
// is not looked into.
QStringList CompiledPhasorLine::Notes(const PhasorLineContext& context) const {
    QStringList notes;
    if (!tree_) {
        return notes;
    }
    const std::vector<LineNode>& nodes = tree_->nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!IsPowerFunction(nodes[i])) {
            continue;
        }
        // In postorder the current's tree ends just before the call, the voltage's before it.
        const std::size_t current = i - 1;
        const std::size_t voltage = current - static_cast<std::size_t>(nodes[current].size);
        for (const auto& [at, role] :
             {std::pair{voltage, PowerRole::Voltage}, std::pair{current, PowerRole::Current}}) {
            const LineNode& operand = nodes[at];
            if (operand.op != LineOp::Letter) {
                continue;
            }
            const QChar letter(static_cast<char16_t>(u'A' + operand.letter));
            const QString note = ConstantSourceNote(
                letter, context.letters[static_cast<std::size_t>(operand.letter)], role);
            if (!note.isEmpty() && !notes.contains(note)) {
                notes << note;
            }
        }
    }
    return notes;
}
