#include "sheet/relationshipreading.h"

#include "sheet/errors.h"
#include "sheet/evaluator.h"
#include "sheet/phasorline.h"
#include "sheet/quotedtext.h"
#include "sheet/tonarrow.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class StepKind { Start, Letter, Number, Skip, Failure };

struct Step {
    StepKind kind;
    std::size_t position = 0;
    char op = '\0';
    char c = '\0'; // the first character, the letter or the character after a skipped place
    bool operandLetter = false;
    // Bytes handed to the number conversion: always all that remains of the text, so the
    // last `handed` bytes of the text as typed.
    std::size_t handed = 0;
    double value = 0; // the number converted
};

bool IsContinuationByte(char b) {
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

QString Quoted(const QString& s) {
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Why a letter of this row or one further down holds what the previous RUN left (rows 1 = A).
QString EarlierRunNote(int letterRow, int row) {
    const QString name(QChar(u'A' + letterRow - 1));
    return letterRow == row
               ? QCoreApplication::translate(
                     "RelationshipReading",
                     "%1 is this row: its value is the one of the previous RUN")
                     .arg(Quoted(name))
               : QCoreApplication::translate(
                     "RelationshipReading",
                     "%1 is row %2, further down: its value is the one of the previous RUN")
                     .arg(Quoted(name), name);
}

QString Sign(char op) {
    switch (op) {
    case '*':
        return QStringLiteral("\u00D7");
    case '/':
        return QStringLiteral("\u00F7");
    default:
        return QString(QLatin1Char(op));
    }
}

constexpr int MaxSkipNotes = 8;

enum class Language { Relationship, OrderFormula };

// Turns the scan's steps, as it takes them, into the bracketed expression, the findings and
// their notes. Nothing is stored per step, so a long text costs no more than its scan.
class Builder final : public ScanObserver {
public:
    Builder(const std::string& text, const NumberLocale& locale, Language language, int row)
        : text_(text), locale_(locale), language_(language), row_(row) {}

    void Start(char first, bool isOperandLetter) override {
        Add({StepKind::Start, 0, '\0', first, isOperandLetter});
    }
    void Letter(std::size_t position, char op, char letter) override {
        Add({StepKind::Letter, position, op, letter, true});
    }
    void Number(std::size_t position, char op, std::string_view text, double value) override {
        Add({StepKind::Number, position, op, '\0', false, text.size(), value});
    }
    void Skip(std::size_t position, char op, char c) override {
        Add({StepKind::Skip, position, op, c, false});
    }
    // Always the last step; its note waits for the conversion error's message.
    void Failure(std::size_t position, char op, std::string_view text) override {
        failure_ = Step{StepKind::Failure, position, op, '\0', false, text.size()};
    }

    void Add(const Step& step) {
        switch (step.kind) {
        case StepKind::Start:
            OnStart(step);
            break;
        case StepKind::Letter:
            Combine(step.op, QString(QLatin1Char(step.c)));
            NoteEarlierRun(step.position, step.c);
            covered_ = std::max(covered_, std::min(step.position + 1, text_.size()));
            break;
        case StepKind::Number:
            OnNumber(step);
            break;
        case StepKind::Skip:
            OnSkip(step);
            break;
        case StepKind::Failure:
            break;
        }
    }

    // `failureMessage` is the message of the conversion error the scan ended with, if any.
    RelationshipReading Finish(const QString& failureMessage, bool tooLarge) {
        if (failure_) {
            tooLarge_ = tooLarge;
            OnFailure(*failure_, failureMessage);
        }
        reading_.expression =
            QString(std::max(combines_ - 1, 0), QLatin1Char('(')) + first_ + body_;
        if (summary_ >= 0) {
            const int more = skipped_ - MaxSkipNotes;
            reading_.notes[summary_] =
                more == 1 ? QCoreApplication::translate("RelationshipReading",
                                                        "\u2026 and 1 more pair skipped")
                          : QCoreApplication::translate("RelationshipReading",
                                                        "\u2026 and %1 more pairs skipped")
                                .arg(more);
        }
        // An even length leaves the last character in an operator place the loop never visits.
        if (!reading_.fails && covered_ < text_.size()) {
            Found(Finding::Kind::NeverRead, covered_);
            reading_.notes << QCoreApplication::translate("RelationshipReading",
                                                          "%1 at the end is never read")
                                  .arg(Quoted(Characters(covered_, text_.size() - 1)));
        }
        return reading_;
    }

private:
    // The whole characters over bytes first to last; a multi-byte character is never split.
    QString Characters(std::size_t first, std::size_t last) const {
        while (first > 0 && IsContinuationByte(text_[first])) {
            --first;
        }
        std::size_t end = last + 1;
        while (end < text_.size() && IsContinuationByte(text_[end])) {
            ++end;
        }
        return QString::fromUtf8(text_.data() + first, static_cast<qsizetype>(end - first));
    }

    std::string_view Handed(const Step& step) const {
        return std::string_view(text_).substr(text_.size() - step.handed);
    }

    static QString Utf8(std::string_view bytes) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    void Found(Finding::Kind kind, std::size_t position) {
        reading_.findings.push_back({kind, position});
    }

    void Combine(char op, const QString& operand) {
        // No precedence: whatever was combined so far is the left operand as a whole. The
        // opening brackets are all counted and put in front at the end, which keeps a long
        // text linear.
        if (combines_ > 0) {
            body_ += QLatin1Char(')');
        }
        body_ += QLatin1Char(' ') + Sign(op) + QLatin1Char(' ') + operand;
        ++combines_;
    }

    // A letter of this row or one further down still holds what the previous RUN gave it.
    void NoteEarlierRun(std::size_t position, char letter) {
        if (row_ <= 0 || letter < 'A' || letter > 'O' || letter - 'A' + 1 < row_) {
            return;
        }
        Found(Finding::Kind::EarlierRun, position);
        if (std::exchange(earlierNoted_[letter - 'A'], true)) {
            return;
        }
        reading_.notes << EarlierRunNote(letter - 'A' + 1, row_);
    }

    void OnStart(const Step& step) {
        covered_ = std::min<std::size_t>(1, text_.size());
        if (step.operandLetter) {
            first_ = QString(QLatin1Char(step.c));
            NoteEarlierRun(0, step.c);
            return;
        }
        if (language_ == Language::OrderFormula) {
            return; // a number or a failure at position 0 follows
        }
        first_ = QStringLiteral("0");
        if (text_.empty()) {
            reading_.notes << QCoreApplication::translate("RelationshipReading",
                                                          "Empty: the value is zero");
            return;
        }
        Found(Finding::Kind::StartsFromZero, 0);
        reading_.notes << QCoreApplication::translate(
                              "RelationshipReading",
                              "%1 is no operand letter: the value starts from zero")
                              .arg(Quoted(Characters(0, 0)));
    }

    void OnNumber(const Step& step) {
        covered_ = text_.size();
        if (step.op == '\0') {
            first_ = Utf8(Handed(step)); // an order formula's plain number
            lastNumber_ = Handed(step);
            return;
        }
        // A sign inside a number read before stands in an operator place; the value changes
        // unless the number it starts is zero.
        if (!lastNumber_.empty() && step.value != 0) {
            Found(Finding::Kind::NumberInNumber, step.position);
            reading_.notes << QCoreApplication::translate("RelationshipReading",
                                                          "%1: %2 is read as one more number")
                                  .arg(OperatorInNumber(step.op), Quoted(Utf8(Handed(step))));
        }
        Combine(step.op, Utf8(Handed(step)));
        if (lastNumber_.empty()) {
            lastNumber_ = Handed(step);
        }
    }

    void OnSkip(const Step& step) {
        // Past the end the scan only reads NUL; inside a number already read it means nothing.
        if (step.position - 1 >= text_.size() || !lastNumber_.empty()) {
            return;
        }
        Found(Finding::Kind::Skipped, step.position);
        const std::size_t last = std::min(step.position, text_.size() - 1);
        covered_ = std::max(covered_, last + 1);
        // A long run of skipped pairs would bury the other notes.
        if (++skipped_ > MaxSkipNotes) {
            if (summary_ < 0) {
                summary_ = static_cast<int>(reading_.notes.size());
                reading_.notes << QString(); // filled in with the final count
            }
            return;
        }
        const QString reason =
            step.op == ' '
                ? QCoreApplication::translate("RelationshipReading", "a blank is no operator")
                : QCoreApplication::translate("RelationshipReading", "%1 is no operator")
                      .arg(Characters(step.position - 1, step.position - 1));
        reading_.notes << QCoreApplication::translate("RelationshipReading", "%1 skipped: %2")
                              .arg(Quoted(Characters(step.position - 1, last)), reason);
    }

    void OnFailure(const Step& step, const QString& failureMessage) {
        reading_.fails = true;
        Found(Finding::Kind::Failure, step.position);
        if (step.op == '\0') {
            first_ = QStringLiteral("?");
        } else {
            Combine(step.op, QStringLiteral("?"));
        }
        covered_ = text_.size();
        const QStringList hints = FailureHints(step);
        reading_.notes << (hints.isEmpty() ? failureMessage
                                           : failureMessage + QStringLiteral(": ") +
                                                 hints.join(QStringLiteral("; ")));
    }

    QStringList FailureHints(const Step& step) const {
        // The handed text always runs to the end of the text, so this is where it starts.
        const std::size_t handedStart = text_.size() - step.handed;
        const char c = step.position < text_.size() ? text_[step.position] : '\0';
        QStringList hints;
        if (step.handed == 0 || tooLarge_) {
            return hints; // the message says it all
        }
        if (!lastNumber_.empty()) {
            hints << OperatorInNumber(step.op);
            return hints;
        }
        if (language_ == Language::OrderFormula && step.op == '\0') {
            hints << QCoreApplication::translate(
                "RelationshipReading",
                "a formula that does not start with n must be a plain number");
            return hints;
        }
        if (IsAsciiLetter(c)) {
            hints << (language_ == Language::OrderFormula
                          ? QCoreApplication::translate(
                                "RelationshipReading",
                                "%1 is no operand letter (the only one here is n)")
                          : QCoreApplication::translate(
                                "RelationshipReading",
                                "%1 is no operand letter (operand letters are A to O, a and n)"))
                         .arg(QLatin1Char(c));
        }
        if (handedStart < step.position) {
            hints << QCoreApplication::translate(
                "RelationshipReading", "a number must stand alone from the third character on");
        }
        if (hints.isEmpty()) {
            hints << QCoreApplication::translate(
                         "RelationshipReading",
                         "a number is an optional sign, digits, at most one %1 and an optional "
                         "exponent")
                         .arg(Quoted(QString::fromStdString(locale_.decimal)));
        }
        return hints;
    }

    // A sign inside the exponent of a number read before can stand in an operator place.
    QString OperatorInNumber(char op) const {
        return QCoreApplication::translate("RelationshipReading",
                                           "%1 in %2 stands in an operator place")
            .arg(Quoted(QString(QLatin1Char(op))), Quoted(QString::fromStdString(lastNumber_)));
    }

    const std::string& text_;
    const NumberLocale& locale_;
    Language language_;
    int row_;
    std::optional<Step> failure_;
    bool tooLarge_ = false; // the failing number is one, only too large
    RelationshipReading reading_;
    QString first_;
    QString body_;
    int combines_ = 0;
    int skipped_ = 0;         // skipped pairs inside the text, noted or not
    int summary_ = -1;        // where the note on the pairs past the first few goes
    std::size_t covered_ = 0; // bytes from the start that the scan has looked at
    std::string lastNumber_;  // the first number read
    std::array<bool, 15> earlierNoted_{};
};

RelationshipReading Read(const QString& text, const NumberLocale& locale, Language language,
                         int row) {
    // A buffer of the readings' own: a reading may run while a RUN is scanning the shared one.
    static NarrowBuffer buffer;
    char* s = nullptr;
    try {
        s = buffer.Write(text);
    } catch (const TextTooLongError& e) {
        RelationshipReading reading;
        reading.fails = true;
        reading.findings.push_back({Finding::Kind::TooLong, 0});
        reading.notes << e.Message();
        return reading;
    }
    // The scan shifts the text in place; the notes quote it as it was.
    const std::string original(s);

    Builder builder(original, locale, language, row);
    QString failureMessage;
    bool tooLarge = false;
    try {
        if (language == Language::Relationship) {
            EvaluateRelationship(s, locale, &builder);
        } else {
            EvaluateOrderFormula(s, locale, &builder);
        }
    } catch (const ConversionError& e) {
        failureMessage = ScanFailureMessage(original, e);
        tooLarge = e.Why() == ConversionError::Reason::TooLarge;
    }

    return builder.Finish(failureMessage, tooLarge);
}

} // namespace

Diagnostic RelationshipReading::State() const {
    if (fails) {
        return Diagnostic::Error;
    }
    return findings.empty() ? Diagnostic::None : Diagnostic::Warning;
}

QString RelationshipReading::Text() const {
    QStringList lines;
    if (!expression.isEmpty()) {
        lines << QCoreApplication::translate("RelationshipReading", "Read as: %1").arg(expression);
    }
    lines << notes;
    return lines.join(QLatin1Char('\n'));
}

// A relationship written "=...": read by the phasor line, which has a grammar of its own;
// the notes on letters that hold the previous RUN's value are the scan's.
static RelationshipReading ReadLineRow(const QString& text, const NumberLocale& locale, int row,
                                       int highestOrder) {
    const PhasorLineReading line = ReadPhasorLine(text, locale, 1, highestOrder);
    RelationshipReading reading;
    if (!line.failure.isEmpty()) {
        reading.fails = true;
        reading.findings.push_back(
            {Finding::Kind::Failure, static_cast<std::size_t>(line.failurePosition - 1)});
        reading.notes << line.failure;
        return reading;
    }
    reading.expression = line.expression;
    std::array<bool, 15> noted{};
    for (const auto& [letterRow, position] : line.letters) {
        if (row <= 0 || letterRow < row) {
            continue;
        }
        reading.findings.push_back(
            {Finding::Kind::EarlierRun, static_cast<std::size_t>(position - 1)});
        if (std::exchange(noted[letterRow - 1], true)) {
            continue;
        }
        reading.notes << EarlierRunNote(letterRow, row);
    }
    return reading;
}

// Whether blanks alone stand before an "=": meant as a row written "=", the text is scanned
// as a relationship, which starts from zero at the blank.
static bool BlankBeforeLine(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && (text[first] == u' ' || text[first] == u'\t')) {
        ++first;
    }
    return first > 0 && first < text.size() && text[first] == u'=';
}

RelationshipReading ReadRelationship(const QString& text, const NumberLocale& locale, int row,
                                     int highestOrder) {
    if (IsLineRow(text)) {
        return ReadLineRow(text, locale, row, highestOrder);
    }
    RelationshipReading reading = Read(text, locale, Language::Relationship, row);
    if (BlankBeforeLine(text) && !reading.fails) {
        // One note says it all: the scan's own notes on each pair follow from the blank.
        reading.notes =
            QStringList{QCoreApplication::translate("RelationshipReading",
                                                    "%1 is read as %2: a blank stands before '='")
                            .arg(QuotedText(text), reading.expression)};
        reading.expression.clear();
    }
    return reading;
}

RelationshipReading ReadOrderFormula(const QString& text, const NumberLocale& locale) {
    return Read(text, locale, Language::OrderFormula, 0);
}
