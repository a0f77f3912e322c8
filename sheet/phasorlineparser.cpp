/*
 * Turns the text of a line into a tree stored flat in postorder, or throws at the first token that
 * does not fit. The scanner hands over one token at a time, and the grammar methods call each
 * other from the loosest binding (Sum) to the tightest (Primary), which goes back to Sum inside
 * parentheses. Each of them consumes its tokens and leaves one finished subtree at the end of the
 * node vector. An operator's node is therefore appended after its operands, and Complete reads
 * size, stack depth and plainness from them. Both entry points run the same parser and differ in
 * who owns the tree.
 */
#include "sheet/phasorlinefunctions.h"
#include "sheet/phasorlinetokens.h"
#include "sheet/phasorlinetree.h"

#include <algorithm>
#include <numbers>
#include <utility>

namespace {

using Kind = PhasorLineError::Kind;
using Token = LineToken;
using TokenKind = LineTokenKind;

// Recursive descent over the tokens (the grammar is in phasorline.h); each node is emitted
// after its operands. What a node is (plain, from letters) follows from its operands'.
class Parser {
public:
    // `text`, `locale` and `tree` are held by view or reference, so they must outlive the parser.
    // `letters` may be null, and then no letters are recorded.
    Parser(QStringView text, const NumberLocale& locale, qsizetype from,
           std::vector<std::pair<int, qsizetype>>* letters, LineTree& tree)
        : text_(text), locale_(locale), decimalComma_(locale.decimal == ","),
          scan_(text, locale, from), letters_(letters), tree_(tree), from_(from) {}

    void Parse() {
        // Clearing keeps the vector's capacity, so a tree used again for a line of similar length
        // needs no new allocation.
        tree_.nodes.clear();
        // Never more nodes than tokens, nor tokens than characters: room made once.
        tree_.nodes.reserve(static_cast<std::size_t>(text_.size() - std::min(from_, text_.size())) +
                            1);
        // Sum stops at the first token it cannot use without judging it; the checks below do. In
        // "2)" it returns at the ')', which gets its own message.
        Sum();
        if (IsSymbol(u')')) {
            Fail(Kind::UnopenedParenthesis, Current(),
                 LineTr(QT_TRANSLATE_NOOP("PhasorLine", "')' has no '(' before it")));
        }
        if (Current().kind != TokenKind::End) {
            FailUnexpected(Current());
        }
        // Sum has either thrown or left a node, so back() exists, and in postorder the last node
        // is the root.
        tree_.stackDepth = tree_.nodes.back().depth;
    }

private:
    // One level of nesting, counted while it lasts; the one past the limit is refused at its
    // opening token.
    class Nest {
    public:
        // Signs, '^', '[', '(' and calls each hold a Nest while they recurse, so the limit also
        // bounds the depth of the C++ call stack.
        Nest(Parser& parser, const Token& at) : parser_(parser) {
            if (++parser_.depth_ > PhasorLineNestingLimit) {
                parser_.Fail(
                    Kind::NestingTooDeep, at,
                    LineTr(QT_TRANSLATE_NOOP("PhasorLine", "the line nests deeper than %1 levels"))
                        .arg(PhasorLineNestingLimit));
            }
        }
        ~Nest() { --parser_.depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Parser& parser_;
    };

    const Token& Current() const { return scan_.Current(); }
    void Advance() { scan_.Advance(); }
    bool IsSymbol(QChar c) const {
        return Current().kind == TokenKind::Symbol && Current().symbol == c;
    }
    // Past the end of the text this gives a null QChar, which FailNoOperand reports as a missing
    // operand.
    QChar CharAt(const Token& t) const { return t.index < text_.size() ? text_[t.index] : QChar(); }

    // Arguments are separated by ';', and by ',' where ',' is not the decimal separator.
    bool IsSeparator(const Token& t) const {
        // With a decimal comma, "p(1,5; 2)" has two arguments, because ',' belongs to the number
        // there.
        return t.kind == TokenKind::Symbol &&
               (t.symbol == u';' || (t.symbol == u',' && !decimalComma_));
    }

    // A token has two places: `position` is what errors and a node's `at` carry, while `index` and
    // `end` are offsets into text_.
    [[noreturn]] void Fail(Kind kind, const Token& at, const QString& reason) const {
        throw PhasorLineError(kind, at.position, reason);
    }

    [[noreturn]] void FailUnexpected(const Token& at) const {
        throw UnexpectedAt(text_, locale_, at.index, at.position);
    }

    // An operand should start at `at`.
    [[noreturn]] void FailNoOperand(const Token& at) const {
        // Decided by the character, with the count of open parentheses telling two cases apart:
        // "2+)" has a ')' that nothing opened, while "(2+)" lacks an operand.
        const QChar c = CharAt(at);
        if (c == u')' && openParentheses_ == 0) {
            Fail(Kind::UnopenedParenthesis, at,
                 LineTr(QT_TRANSLATE_NOOP("PhasorLine", "')' has no '(' before it")));
        }
        static const QStringView operators = u"+-*/^|)][\u2220@;";
        if (c.isNull() || operators.contains(c) || (c == u',' && !decimalComma_)) {
            Fail(Kind::MissingOperand, at,
                 LineTr(QT_TRANSLATE_NOOP("PhasorLine", "a number, a letter or '(' is missing")));
        }
        FailUnexpected(at);
    }

    // The closing `close` of what opened at `open`: missing at the end of the line, anything
    // else in its place is what cannot stand there.
    void Close(QChar close, const Token& open) {
        if (IsSymbol(close)) {
            Advance();
            return;
        }
        // "(2]" is refused at the ']', but "(2" at its '(', since the end of the line would not
        // show which one is open.
        if (Current().kind != TokenKind::End) {
            FailUnexpected(Current());
        }
        if (close == u']') {
            Fail(Kind::UnclosedBracket, open,
                 LineTr(QT_TRANSLATE_NOOP("PhasorLine", "'[' has no ']' after it")));
        }
        Fail(Kind::UnclosedParenthesis, open,
             LineTr(QT_TRANSLATE_NOOP("PhasorLine", "'(' has no ')' after it")));
    }

    // Appends `node`, which takes the last `operands` values (see Complete).
    void Emit(LineNode&& node, int operands) {
        tree_.nodes.push_back(std::move(node));
        Complete(operands);
    }

    // A new node in its place at the end, filled there: a node built just before would be
    // copied in while its fields are still being stored.
    LineNode& Append(LineOp op, QChar symbol, qsizetype position) {
        // The reference holds until the next append, so the caller fills the node before parsing
        // further.
        LineNode& node = tree_.nodes.emplace_back();
        node.op = op;
        node.at = position;
        node.symbol = symbol;
        return node;
    }

    // The last node takes the `operands` values before it: in postorder, the last operand's
    // tree ends right before it, and each operand's tree right before the next one's.
    void Complete(int operands) {
        // Needs `op`, and `function` for a call, to be set already, and `operands` finished
        // subtrees right before the node, at most MaxLineArity of them.
        LineNode& node = tree_.nodes.back();
        node.operands = operands;
        std::array<const LineNode*, MaxLineArity> operand{};
        // A+B*C is stored as A B C * +. For the '+' at index 4, the last operand is the '*' at 3
        // with size 3, so `end` drops to 1 and the first operand is A at 0.
        std::size_t end = tree_.nodes.size() - 1; // one past the root of the last operand
        for (int k = operands - 1; k >= 0; --k) {
            operand[k] = &tree_.nodes[end - 1];
            end -= static_cast<std::size_t>(operand[k]->size);
        }
        bool allPlain = true;
        bool anyFromLetters = false;
        for (int k = 0; k < operands; ++k) {
            node.operandPlain[k] = operand[k]->plain;
            allPlain = allPlain && operand[k]->plain;
            anyFromLetters = anyFromLetters || operand[k]->fromLetters;
            node.size += operand[k]->size;
            // While operand k is evaluated, the k before it wait on the stack.
            node.depth = std::max(node.depth, k + operand[k]->depth);
        }
        if (operands > 0) {
            node.plain = allPlain;
            node.fromLetters = anyFromLetters;
        }
        // These kinds override the rule above for `plain` but leave `fromLetters`: rms(A) is plain
        // and still comes from a letter.
        if (node.op == LineOp::Component) {
            node.plain = true; // a component is a number
        } else if (node.op == LineOp::Call) {
            node.plain = node.function->kind == LineFunctionKind::Measure ||
                         (node.function->kind == LineFunctionKind::Elementwise && allPlain);
        }
    }

    // A node kept outside the tree while its last operand is parsed, for operations that must note
    // something, such as operandAt, before that operand. Emit then puts it in its place.
    static LineNode Node(LineOp op, const Token& at) {
        LineNode node;
        node.op = op;
        node.at = at.position;
        node.symbol = at.symbol;
        return node;
    }

    // An operation of two operands, its operator at the current token, the second operand
    // parsed by `operand`.
    template <class Operand> void Binary(LineOp op, Operand operand) {
        // Copied before Advance, which moves Current() on to the second operand.
        const QChar symbol = Current().symbol;
        const qsizetype position = Current().position;
        Advance();
        (this->*operand)();
        Append(op, symbol, position);
        Complete(2);
    }

    // The loop groups from the left: 8-3-2 becomes 8 3 - 2 -, which is 3 and not 7.
    void Sum() {
        Parallel();
        while (IsSymbol(u'+') || IsSymbol(u'-')) {
            Binary(Current().symbol == u'+' ? LineOp::Add : LineOp::Subtract, &Parser::Parallel);
        }
    }

    // Binds looser than '*' and tighter than '+', so 2*3 in parallel with 6 is 6 with 6, which
    // gives 3.
    void Parallel() {
        Product();
        while (Current().kind == TokenKind::Bars) {
            Binary(LineOp::Parallel, &Parser::Product);
        }
    }

    // Operands are Signed, so 2*-3 needs no parentheses; 8/4*2 groups from the left and gives 4.
    void Product() {
        Signed();
        while (IsSymbol(u'*') || IsSymbol(u'/')) {
            Binary(Current().symbol == u'*' ? LineOp::Multiply : LineOp::Divide, &Parser::Signed);
        }
    }

    // The sign applies to the whole power or polar value after it: -2^2 is -(2^2) = -4. Each
    // further sign recurses and counts as a level of nesting.
    void Signed() {
        if (!IsSymbol(u'-') && !IsSymbol(u'+')) {
            Polar();
            return;
        }
        const Token sign = Current();
        const Nest nest(*this, sign);
        Advance();
        Signed();
        Append(sign.symbol == u'-' ? LineOp::Negate : LineOp::Affirm, sign.symbol, sign.position);
        Complete(1);
    }

    // One angle at most: a second angle sign is left unread for the caller, and ends up refused.
    void Polar() {
        Power();
        if (!IsSymbol(u'\u2220') && !IsSymbol(u'@')) {
            return;
        }
        LineNode node = Node(LineOp::Polar, Current());
        Advance();
        node.operandAt = Current().position;
        while (IsSymbol(u'-') || IsSymbol(u'+')) {
            // Signs before the angle fold into one flag instead of nodes, so two minuses cancel.
            node.negative ^= Current().symbol == u'-';
            Advance();
        }
        Power();
        if (IsSymbol(u'\u00B0')) {
            Advance();
        }
        Emit(std::move(node), 2);
    }

    void Power() {
        // Taken before Postfix moves past the base. One token passed means a bare number, so
        // "2pi^2" is refused while "(2pi)^2" goes through.
        const std::size_t start = scan_.Passed();
        // Of a base that is one number glued to pi, what the warning on 2pi^2 shows.
        const bool piNumber = Current().kind == TokenKind::Number && Current().pi;
        const qsizetype digitIndex = Current().digitIndex;
        const qsizetype baseEnd = Current().end;
        Postfix();
        if (!IsSymbol(u'^')) {
            return;
        }
        const Token caret = Current();
        if (scan_.Passed() == start + 1 && piNumber) {
            // The -2 drops the "pi" from the token, and it is put back after the cut, so that
            // chopped(2) leaves the bare number: "2pi" gives "(2pi)^ or 2*pi^".
            const QString glued =
                CutForMessage(text_.sliced(digitIndex, baseEnd - digitIndex - 2)) +
                QStringLiteral("pi");
            Fail(Kind::AmbiguousPower, caret,
                 LineTr(QT_TRANSLATE_NOOP("PhasorLine",
                                          "'%1^' can be read two ways: write (%1)^ or %2*pi^"))
                     .arg(glued, glued.chopped(2)));
        }
        const Nest nest(*this, caret);
        Advance();
        LineNode node = Node(LineOp::Power, caret);
        node.operandAt = Current().position;
        // Parsing the exponent as Signed allows 2^-1 and groups from the right: 2^3^2 is 2^9 =
        // 512.
        Signed();
        Emit(std::move(node), 2);
    }

    // Binds tighter than '^', so A[1]^2 squares the component. The order in the brackets may be
    // any sum.
    void Postfix() {
        Primary();
        while (IsSymbol(u'[')) {
            const Token open = Current();
            const Nest nest(*this, open);
            Advance();
            LineNode node = Node(LineOp::Component, open);
            node.operandAt = Current().position;
            Sum();
            Close(u']', open);
            Emit(std::move(node), 2);
        }
    }

    void Primary() {
        // A reference to the current token, hence the copy in `open` and the use of the number
        // before Advance.
        const Token& t = Current();
        if (IsSymbol(u'(')) {
            const Token open = t;
            const Nest nest(*this, open);
            Advance();
            ++openParentheses_;
            Sum();
            Close(u')', open);
            --openParentheses_;
            return;
        }
        switch (t.kind) {
        case TokenKind::Number:
            Constant(t, t.value);
            Advance();
            return;
        case TokenKind::Fault:
            throw scan_.Fault();
        case TokenKind::Name:
            Named();
            return;
        default:
            FailNoOperand(t);
        }
    }

    void Constant(const Token& t, const MC& value) {
        LineNode& node = Append(LineOp::Constant, t.symbol, t.position);
        node.re = value.Re();
        node.im = value.Im();
        node.begin = t.index;
        node.end = t.end;
    }

    void Named() {
        const Token t = Current();
        const QStringView name = text_.sliced(t.index, t.end - t.index);
        const LineFunction* const function = FindLineFunction(name);
        Advance();
        // A one-letter name that is no function is a letter whatever follows, so in "A(2)" the '('
        // is left over and refused later.
        if (name.size() == 1 && !function) {
            Letter(t);
            return;
        }
        if (name.size() == 2 && name == u"pi") {
            Constant(t, MC(std::numbers::pi, 0));
            return;
        }
        // h and s are names only before '(': a lone h or s is no letter of the sheet either.
        if (name.size() == 1 && !IsSymbol(u'(')) {
            Letter(t);
            return;
        }
        // An unknown longer name arrives here with a null function, which Call reports.
        Call(t, name, function);
    }

    void Letter(const Token& t) {
        const QChar letter = text_[t.index];
        if (letter == u'j' || letter == u'i') {
            Constant(t, MC(0, 1));
            return;
        }
        // Only A to O read the sheet; 'a' and 'n' are not plain either, but do not set
        // fromLetters.
        const bool ofTheSheet = letter >= u'A' && letter <= u'O';
        if (!ofTheSheet && letter != u'a' && letter != u'n') {
            Fail(Kind::UnknownLetter, t,
                 LineTr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' is not a letter of the sheet"))
                     .arg(letter));
        }
        const LineOp op = ofTheSheet       ? LineOp::Letter
                          : letter == u'a' ? LineOp::Rotation
                                           : LineOp::Orders;
        LineNode& node = Append(op, t.symbol, t.position);
        node.begin = t.index;
        node.end = t.end;
        node.plain = false;
        if (ofTheSheet) {
            node.letter = letter.unicode() - u'A';
            node.fromLetters = true;
            if (letters_) {
                // Numbered from 1 here but from 0 in the node: C is 3 in the list and 2 in
                // node.letter. A letter used twice is listed twice.
                letters_->emplace_back(node.letter + 1, t.position);
            }
        }
    }

    // name ( sum [separator sum]... )
    void Call(const Token& at, QStringView name, const LineFunction* function) {
        if (!function) {
            Fail(Kind::UnknownName, at,
                 LineTr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' is not a name the line knows"))
                     .arg(CutForMessage(name)));
        }
        if (!IsSymbol(u'(')) {
            Fail(Kind::ArgumentWithoutParentheses, at,
                 LineTr(QT_TRANSLATE_NOOP("PhasorLine", "'%1' needs its argument in parentheses"))
                     .arg(name));
        }
        const Token open = Current();
        const Nest nest(*this, open);
        Advance();
        ++openParentheses_;
        for (int n = 0; n < function->arity; ++n) {
            // Too few arguments are refused here, at the function's name. An extra one leaves its
            // separator unread, and Close refuses that.
            if (n > 0 && !IsSeparator(Current())) {
                Fail(Kind::ArgumentCount, at,
                     LineTr(function->fewerArguments)
                         .arg(name, decimalComma_ ? QStringLiteral(";") : QStringLiteral(",")));
            }
            if (n > 0) {
                Advance();
            }
            Sum();
        }
        Close(u')', open);
        --openParentheses_;
        LineNode node = Node(LineOp::Call, at);
        node.function = function;
        // The span covers the name alone, not the arguments.
        node.begin = at.index;
        node.end = at.end;
        Emit(std::move(node), function->arity);
    }

    QStringView text_;
    const NumberLocale& locale_;
    bool decimalComma_;
    LineScanner scan_;
    std::vector<std::pair<int, qsizetype>>* letters_;
    LineTree& tree_;
    qsizetype from_;
    int depth_ = 0;
    // Counts the '(' of groups and calls, not '[', and serves only to choose the message for a
    // stray ')'.
    int openParentheses_ = 0;
};

} // namespace

// If the line is refused, `letters` may already hold those read before the fault.
LineTree ParsePhasorLine(QStringView text, const NumberLocale& locale, qsizetype from,
                         std::vector<std::pair<int, qsizetype>>* letters) {
    LineTree tree;
    Parser(text, locale, from, letters, tree).Parse();
    return tree;
}

// Reuses the storage of `tree`. After a throw it holds the nodes finished so far and the old
// stackDepth, so it is usable only after a normal return.
void ParsePhasorLineInto(LineTree& tree, QStringView text, const NumberLocale& locale,
                         qsizetype from) {
    Parser(text, locale, from, nullptr, tree).Parse();
}
