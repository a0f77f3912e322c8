/*
 * Turns the text of a phasor line into a value, a printed reading or help text, leaving parsing,
 * checking and evaluation to functions that work on a LineTree. A compiled line parses in its
 * constructor and keeps either the tree or the fault, which Evaluate and Read consult first. The
 * cache reuses the last compiled line, while the free evaluation functions parse on every call
 * into a tree kept per thread. The help texts are built from the function table.
 */
#include "sheet/phasorline.h"

#include "sheet/phasorlineevaluator.h"
#include "sheet/phasorlinefunctions.h"
#include "sheet/phasorlinetree.h"
#include "sheet/phasorlinewords.h"

#include <QStringList>
#include <algorithm>

CompiledPhasorLine::CompiledPhasorLine(QStringView text, const NumberLocale& locale, qsizetype from)
    : text_(text.toString()), decimal_(locale.decimal), from_(from) {
    try {
        tree_ = std::make_shared<const LineTree>(ParsePhasorLine(text, locale, from, &letters_));
    } catch (const PhasorLineError& e) {
        // The fault is kept instead of leaving the constructor, so a faulty text can be held in
        // the cache too and is not parsed again on each request.
        fault_ = std::make_shared<const PhasorLineError>(e);
    }
}

// Of the locale only the decimal separator counts: locales that differ just in their group
// separator share a compiled line.
bool CompiledPhasorLine::Holds(QStringView text, const NumberLocale& locale, qsizetype from) const {
    return from == from_ && locale.decimal == decimal_ && text == text_;
}

MAC CompiledPhasorLine::Evaluate(const PhasorLineContext& context) const {
    if (fault_) {
        throw *fault_;
    }
    return EvaluateLineTree(*tree_, context);
}

PhasorLineReading CompiledPhasorLine::Read(int highestOrder) const {
    PhasorLineReading reading;
    // Copied before anything can throw, so a reading that fails still carries its letters.
    reading.letters = letters_;
    try {
        if (fault_) {
            throw *fault_;
        }
        // Checked before printing: for 1/0 this throws, and the reading has a failure and an empty
        // expression.
        CheckLetterFreeParts(*tree_, highestOrder);
        reading.expression = PrintPhasorLine(*tree_, text_);
    } catch (const PhasorLineError& e) {
        reading.failure = e.Message();
        reading.failurePosition = e.Position();
    }
    return reading;
}

// The reference is to the cache's own line, so a later call with another text, decimal separator
// or start changes what it refers to.
const CompiledPhasorLine& PhasorLineCache::For(QStringView text, const NumberLocale& locale,
                                               qsizetype from) {
    if (!filled_ || !line_.Holds(text, locale, from)) {
        line_ = CompiledPhasorLine(text, locale, from);
        filled_ = true;
    }
    return line_;
}

MAC EvaluatePhasorLine(QStringView text, const NumberLocale& locale,
                       const PhasorLineContext& context, qsizetype from) {
    // The tree lives only for this evaluation: its room is kept for the next one, unless a long
    // line made it large.
    thread_local LineTree tree;
    // A destructor does the trimming so that it also happens when parsing or evaluation throws.
    // Room for up to 1024 nodes is kept.
    struct Trim {
        ~Trim() {
            if (tree.nodes.capacity() > 1024) {
                tree = LineTree();
            }
        }
    } trim;
    ParsePhasorLineInto(tree, text, locale, from);
    return EvaluateLineTree(tree, context);
}

MAC EvaluatePhasorLine(QStringView text, const NumberLocale& locale,
                       std::span<const MAC, LetterCount> letters, qsizetype from) {
    return EvaluatePhasorLine(text, locale, PhasorLineContext(letters), from);
}

PhasorLineReading ReadPhasorLine(QStringView text, const NumberLocale& locale, qsizetype from,
                                 int highestOrder) {
    return CompiledPhasorLine(text, locale, from).Read(highestOrder);
}

QString PhasorLineFunctionNames(int arity, bool measuresOnly) {
    QStringList names;
    for (const LineFunction& f : PhasorLineFunctions()) {
        const bool listed =
            measuresOnly ? f.kind == LineFunctionKind::Measure : f.kind != LineFunctionKind::Vector;
        // The texts name the functions of two arguments as those "of a voltage and a current";
        // tdd(I, IL) is in the full list only.
        const bool powerOrSingle = arity != 2 || QLatin1String(f.arguments) == "V, I";
        // With arity 2, a function whose arguments are not exactly "V, I" is left out.
        if (f.arity == arity && listed && powerOrSingle) {
            names << QString::fromUtf16(f.name);
        }
    }
    return names.join(QLatin1Char(' '));
}

QString PhasorLineFunctionHelp() {
    QStringList calls;
    qsizetype width = 0;
    for (const LineFunction& f : PhasorLineFunctions()) {
        calls << QString::fromUtf16(f.name) + QLatin1Char('(') + QLatin1String(f.arguments) +
                     QLatin1Char(')');
        width = std::max(width, calls.back().size());
    }
    QString help = LineTr(QT_TRANSLATE_NOOP("PhasorLine", "The functions of the phasor line:")) +
                   QLatin1Char('\n');
    qsizetype k = 0;
    for (const LineFunction& f : PhasorLineFunctions()) {
        // k stays in step because both loops walk the same table in the same order. If the widest
        // call has 10 characters, each is padded to 12, so the summaries line up after 14.
        help += QStringLiteral("  ") + calls[k++].leftJustified(width + 2) + LineTr(f.summary) +
                QLatin1Char('\n');
    }
    return help;
}

QString PhasorLineSummary() {
    return LineTr(QT_TRANSLATE_NOOP(
                      "PhasorLine",
                      "A calculation over the sheet's letters A to O (their values from the last "
                      "RUN), a (1∠120°), n, h(k) (1 at order k only), pi and j, with + - * / ^ and "
                      "|| for impedances in parallel (weaker than * and /, stronger than + and -), "
                      "polar values M∠T° or M@T, SI prefixes p n u µ m k right after a number (2pi "
                      "is 2π), the functions %2, %3 of a voltage and a current, and X[k], "
                      "component k; a value without a letter, n, a or h is a phasor at the "
                      "fundamental. At most %1 levels deep. Example: 230*conj(8∠-36.87°)"))
        .arg(PhasorLineNestingLimit)
        .arg(PhasorLineFunctionNames(1), PhasorLineFunctionNames(2));
}
