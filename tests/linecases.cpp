/*
 * Reads the phasor line's cases file from top to bottom and turns its lines into test cases. A
 * letter line changes a running set of letters, and a case line takes a copy of that set, so a
 * later declaration leaves the cases above it as they were. A line that fails to parse is kept as
 * a case marked Unreadable, and reading goes on with the next line. A case's highest order has to
 * be known before its expected value is parsed, as it decides how many components are allowed.
 */
#include "linecases.h"

#include "arith/mc.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <set>

namespace {

QString Unescaped(const QString& text) {
    QString out;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] != u'\\' || k + 1 == text.size()) {
            out += text[k];
        } else if (text[k + 1] == u't') {
            out += u'\t';
            ++k;
        } else if (text[k + 1] == u'u' && text.mid(k + 2, 1) == u"{") {
            const qsizetype close = text.indexOf(u'}', k);
            const char32_t c = text.mid(k + 3, close - k - 3).toUInt(nullptr, 16);
            out += QString::fromUcs4(&c, 1);
            k = close;
        } else {
            out += text[++k];
        }
    }
    return out;
}

// A complex number as python3 writes it: 3, -2.5, 4j, 3+4j, 1.5e-3-2j, inf.
std::optional<Complex> ParseComplex(QString text) {
    text = text.trimmed();
    bool ok = false;
    if (!text.endsWith(u'j')) {
        const double re = text.toDouble(&ok);
        return ok ? std::optional(Complex(re, 0)) : std::nullopt;
    }
    text.chop(1);
    qsizetype split = 0;
    // Searches from the right for the sign that begins the imaginary part, passing over the sign
    // of an exponent. It stops before index 0, so a leading sign stays with its number: 1.5e-3-2j
    // splits into 1.5e-3 and -2, while -4j has no split and gets real part 0.
    for (qsizetype k = text.size() - 1; k > 0; --k) {
        if ((text[k] == u'+' || text[k] == u'-') && text[k - 1] != u'e' && text[k - 1] != u'E') {
            split = k;
            break;
        }
    }
    bool okRe = true;
    const double re = split == 0 ? 0.0 : text.left(split).toDouble(&okRe);
    const double im = text.mid(split).toDouble(&ok);
    return ok && okRe ? std::optional(Complex(re, im)) : std::nullopt;
}

// "Z0; Z1; ..." as components.
std::optional<std::vector<Complex>> ParseComponents(const QString& text) {
    std::vector<Complex> components;
    for (const QString& part : text.split(u';')) {
        const std::optional<Complex> z = ParseComplex(part);
        if (!z) {
            return std::nullopt;
        }
        components.push_back(*z);
    }
    return components;
}

// letter L = Z0; Z1; ...  or  letter L = every M∠T
bool ParseLetter(const QString& text, LineLetters& letters) {
    static const QRegularExpression form(QStringLiteral("^letter\\s+([A-O])\\s*=\\s*(.+)$"));
    static const QRegularExpression every(QStringLiteral("^every\\s+(\\S+)\\s*\u2220\\s*(\\S+)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) {
        return false;
    }
    const int index = m.captured(1)[0].unicode() - u'A';
    if (const QRegularExpressionMatch polar = every.match(m.captured(2)); polar.hasMatch()) {
        bool okM = false;
        bool okT = false;
        const double modulus = polar.captured(1).toDouble(&okM);
        const double degrees = polar.captured(2).toDouble(&okT);
        // Each form of declaration drops what the other left for this letter. At looks at
        // everyOrder first, so a phasor left from an earlier line would hide components declared
        // later.
        letters.components[index].clear();
        letters.everyOrder[index] =
            Complex(modulus * std::cos(degrees * Pi / 180), modulus * std::sin(degrees * Pi / 180));
        return okM && okT;
    }
    const std::optional<std::vector<Complex>> components = ParseComponents(m.captured(2));
    letters.everyOrder[index].reset();
    letters.components[index] = components.value_or(std::vector<Complex>{});
    return components.has_value();
}

// Needs c.highestOrder already set and at least 4: the number of components is checked against it,
// and a single value is written to element 1.
bool ParseExpected(const QString& expected, LineCase& c) {
    static const QRegularExpression error(QStringLiteral("^!\\s*(\\w+)\\s*@\\s*(\\d+)$"));
    if (const QRegularExpressionMatch m = error.match(expected); m.hasMatch()) {
        c.expect = LineCase::Expect::Error;
        c.kind = m.captured(1).toStdString();
        c.position = m.captured(2).toLongLong();
        return true;
    }
    const bool exact = expected.startsWith(QStringLiteral("=="));
    if (!expected.startsWith(u'=')) {
        return false;
    }
    c.expect = exact ? LineCase::Expect::ExactValue : LineCase::Expect::Value;
    // "= Z ± T": within T either part, where rounding leaves a residue of a value that is 0.
    QString values = expected.mid(exact ? 2 : 1);
    // After "==" the ± is left in the text, where it fails to parse as a number, so an exact case
    // with a tolerance is refused.
    if (const qsizetype within = values.indexOf(u'\u00B1'); within >= 0 && !exact) {
        bool ok = false;
        c.absoluteTolerance = values.mid(within + 1).trimmed().toDouble(&ok);
        values.truncate(within);
        if (!ok) {
            return false;
        }
    }
    const std::optional<std::vector<Complex>> parts = ParseComponents(values);
    const std::size_t size = static_cast<std::size_t>(c.highestOrder) + 1;
    // At N = 4, "= 3" becomes 0, 3, 0, 0, 0; five components are taken as they stand, element 0
    // first; two are refused.
    if (!parts || (parts->size() != 1 && parts->size() != size)) {
        return false;
    }
    // One value is a plain number: that phasor at the fundamental, 0 at every other order.
    c.value = parts->size() == 1 ? std::vector<Complex>(size) : *parts;
    if (parts->size() == 1) {
        c.value[1] = parts->front();
    }
    return true;
}

LineCase Unreadable(int line, const std::string& why) {
    LineCase c;
    c.line = line;
    c.name = "UnreadableLine" + std::to_string(line);
    c.expect = LineCase::Expect::Unreadable;
    c.unreadable = why;
    return c;
}

LineCase ReadCase(int line, const QString& text, const LineLetters& letters) {
    static const QRegularExpression form(
        QStringLiteral("^([A-Za-z0-9]+)\\s+(en|de)\\s+(?:N=(\\d+)\\s+)?\u00AB(.*)\u00BB\\s+(.+)$"));
    const QRegularExpressionMatch m = form.match(text);
    LineCase c;
    c.line = line;
    c.letters = letters;
    if (m.hasMatch()) {
        c.highestOrder = m.captured(3).isEmpty() ? 4 : m.captured(3).toInt();
    }
    // The order of these tests matters: ParseExpected runs only once the form has matched and N is
    // known to lie in 4 to 50. An N too large for an int reads as 0 and is refused here too.
    if (!m.hasMatch() || c.highestOrder < 4 || c.highestOrder > 50 ||
        !ParseExpected(m.captured(5).trimmed(), c)) {
        return Unreadable(line, "cannot be read: " + text.toStdString());
    }
    c.name = m.captured(1).toStdString();
    c.locale = m.captured(2) == u"de" ? &GermanLine() : &EnglishLine();
    // Escapes are undone only after the match, so an escaped character cannot be mistaken for part
    // of the line's form.
    c.input = Unescaped(m.captured(4));
    return c;
}

// Splitting gives at least one element even for an empty file, so an empty list means that the
// file could not be opened.
QList<QByteArray> FileLines() {
    QFile file(QStringLiteral(QUENVAR_TEST_DATA_DIR "/phasorline.cases"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().split('\n');
}

} // namespace

std::array<MAC, LetterCount> LineLetters::At(int highestOrder) const {
    std::array<MAC, LetterCount> letters{};
    for (int index = 0; index < LetterCount; ++index) {
        std::vector<MC> h(static_cast<std::size_t>(std::max(highestOrder, 4)) + 1);
        for (std::size_t k = 0; k < h.size(); ++k) {
            // A phasor given for every order still leaves order 0 at zero: "every 2∠0" gives 0, 2,
            // 2 and so on up to N. Orders beyond the declared components are zero, and components
            // beyond N are ignored.
            const std::optional<Complex> z =
                everyOrder[index]              ? (k == 0 ? Complex() : *everyOrder[index])
                : k < components[index].size() ? std::optional(components[index][k])
                                               : std::nullopt;
            h[k] = z ? MC(z->real(), z->imag()) : MC();
        }
        letters[index] = MAC(std::span<const MC>(h));
    }
    return letters;
}

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name << " (line " << c.line << ")";
}

// A case keeps a pointer to its locale, so the object is a static that outlives the cases.
const NumberLocale& EnglishLine() {
    static const NumberLocale english{".", ","};
    return english;
}

const NumberLocale& GermanLine() {
    static const NumberLocale german{",", "."};
    return german;
}

std::vector<LineCase> ReadLineCases() {
    std::vector<LineCase> cases;
    LineLetters letters;
    std::set<std::string> names;
    int number = 0;
    const QList<QByteArray> lines = FileLines();
    if (lines.isEmpty()) {
        cases.push_back(Unreadable(0, "the cases file cannot be read"));
    }
    for (const QByteArray& bytes : lines) {
        // Counted before blank lines and # lines are skipped, so that the number is the line's
        // place in the file.
        ++number;
        const QString text = QString::fromUtf8(bytes).trimmed();
        if (text.isEmpty() || text.startsWith(u'#')) {
            continue;
        }
        if (text.startsWith(QStringLiteral("letter"))) {
            if (!ParseLetter(text, letters)) {
                cases.push_back(
                    Unreadable(number, "a letter that cannot be read: " + text.toStdString()));
            }
            continue;
        }
        LineCase c = ReadCase(number, text, letters);
        // Only readable cases enter their names. The first case of a name stands, and each later
        // one is replaced by an unreadable case.
        if (c.expect != LineCase::Expect::Unreadable && !names.insert(c.name).second) {
            c = Unreadable(number, "a second case named " + c.name);
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

// Reads the whole file again and takes the letters kept by the first readable case; without one,
// the letters are empty, which At turns into zeros.
LineLetters FirstLineLetters() {
    const std::vector<LineCase> cases = ReadLineCases();
    for (const LineCase& c : cases) {
        if (c.expect != LineCase::Expect::Unreadable) {
            return c.letters;
        }
    }
    return {};
}
