/*
 * Takes edits and a sheet file out of the fuzzer's bytes, opens the file in a window, applies the
 * edits, saves, and reopens the result in a second window. Every stored text must come back, lines
 * that hold no field must keep their bytes, and a second save must equal the first. Places ties
 * the steps together: an edit picks its target there, the line check learns from it which lines
 * are fields, and its order must match that of StoredFieldTexts.
 */
#include "sheetroundtrip.h"

#include "persistence/sheetfile.h"
#include "sheet/errors.h"
#include "sheet/letterstore.h"
#include "window/compliancechoice.h"
#include "window/tfbazaxe.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A part as the views show it: the part itself (a NaN as a NaN), or 0.
bool ShownAsItIsOrZero(double shown, double part) {
    return shown == 0 || shown == part || (std::isnan(shown) && std::isnan(part));
}

// Where each stored field lives, written out apart from the code under test.
struct Place {
    // Counted from 0, as the index into the lines of the file.
    int line;
    // Empty for a cell of the grid, which the column and row below then name.
    std::optional<Field> field;
    int gridColumn = 0;
    int gridRow = 0;
};

std::vector<Place> Places() {
    std::vector<Place> places{{0, Fields::EditRE}, {1, Fields::EditIM}, {2, Fields::EditZ}};
    for (int k = 1; k <= 12; ++k) {
        places.push_back({10 * k, Fields::Relationship(k)});
        places.push_back({10 * k + 1, Fields::RealPart(k)});
        places.push_back({10 * k + 2, Fields::ImaginaryPart(k)});
        places.push_back({10 * k + 3, Fields::Comment(k)});
    }
    // These rows have no comment, and their two values are grid cells instead of fields.
    for (int k = 13; k <= 15; ++k) {
        places.push_back({10 * k, Fields::Relationship(k)});
        places.push_back({10 * k + 1, std::nullopt, 0, k});
        places.push_back({10 * k + 2, std::nullopt, 1, k});
    }
    return places;
}

bool IsFieldLine(int line) {
    static const std::vector<Place> places = Places();
    return std::any_of(places.begin(), places.end(),
                       [line](const Place& p) { return p.line == line; });
}

// The bytes of each line of a file, after its mark, cut at CR LF, LF or CR in its own units.
struct Split {
    std::vector<QByteArray> lines;
    // Bytes in one character unit: 2 after a UTF-16 mark, otherwise 1.
    int unit = 1;
};

Split SplitLines(const QByteArray& bytes) {
    Split split;
    qsizetype at = 0;
    bool bigEndian = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        at = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        at = 2;
        split.unit = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        at = 2;
        split.unit = 2;
        bigEndian = true;
    }
    const qsizetype unit = split.unit;
    // Rounded down to whole units, so that unitAt never reads past the end. An odd last byte of
    // UTF-16 is not searched for a line end but still joins the last line below.
    const qsizetype end = at + (bytes.size() - at) / unit * unit;
    const auto unitAt = [&](qsizetype i) -> unsigned {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (unit == 1) {
            return b0;
        }
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    qsizetype start = at;
    for (qsizetype i = at; i < end; i += unit) {
        const unsigned c = unitAt(i);
        if (c != '\r' && c != '\n') {
            continue;
        }
        split.lines.push_back(bytes.mid(start, i - start));
        // CR LF is one line end; without this step it would leave an empty line between its two
        // characters.
        if (c == '\r' && i + unit < end && unitAt(i + unit) == '\n') {
            i += unit;
        }
        start = i + unit;
    }
    // A file that ends in a line end gets no empty line after it: "a\r\n" is one line, "a\r\nb" is
    // two.
    if (start < bytes.size()) {
        split.lines.push_back(bytes.mid(start));
    }
    return split;
}

// A line end inside a text would split its line in any encoding. Half a surrogate pair has no form
// in UTF-8, but UTF-16 can hold it as a plain unit.
bool CannotBeStored(const QString& text, bool utf16) {
    if (text.contains(u'\r') || text.contains(u'\n')) {
        return true;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Steps over the second half of a proper pair, which would otherwise be judged as a lone
        // one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate() && !utf16) {
            return true;
        }
    }
    return false;
}

QString Printable(const QString& text) {
    QString out;
    for (const QChar c : text) {
        out += c.unicode() >= 0x20 && c.unicode() < 0x7F
                   ? QString(c)
                   : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

std::string Hex(const QByteArray& bytes) {
    return bytes.left(64).toHex(' ').toStdString() + (bytes.size() > 64 ? " ..." : "");
}

// Opens the bytes into a fresh window.
void Open(TFBazaXE& window, const QByteArray& bytes) {
    // The memo has to hold the new image before the fields are filled from it.
    window.MemoSalvare() = DecodeSheetImage(bytes);
    FillSheetFromMemo(window);
}

// What Save as writes; throws SheetTextError as it does.
QByteArray Save(TFBazaXE& window) {
    EnsureStartLines(window.MemoSalvare());
    FillMemoFromSheet(window);
    return EncodeSheetImage(window.MemoSalvare());
}

// The check a sheet keeps in its settings line, whatever the line says: read and judged over
// the letters without harm, and a choice read writes back to a line that reads the same.
std::optional<std::string> CheckKeptCompliance(const TFBazaXE& window) {
    const std::optional<ComplianceView> view = CheckChosenCompliance(window);
    if (!view) {
        return std::nullopt;
    }
    // The table itself is not looked at; the call is made to see that it can be built from this
    // view.
    MakeComplianceTable(*view, window.Locale());
    // Starts from empty settings, so that what is read back can come only from what was just
    // written.
    SheetSettings settings;
    if (!WriteComplianceChoice(settings, view->choice)) {
        return "a check read from the sheet cannot be written: " +
               window.Settings().ToLine().toStdString();
    }
    if (ReadComplianceChoice(settings) != view->choice) {
        return "a check does not read back as it was written: " + settings.ToLine().toStdString();
    }
    return std::nullopt;
}

} // namespace

// A first byte of 1 to 8 announces that many edits. With 9 to 16 the number is 8 less and the
// second byte chooses the highest order, so 10 means two edits that start at byte 2. After any
// other first byte, or none, the whole input is the file.
std::optional<std::string> CheckSheetRoundTrip(const QByteArray& input) {
    static const std::vector<Place> places = Places();
    struct Edit {
        int what; // an index into places, or -1: RUN
        QString text;
    };
    std::vector<Edit> edits;
    qsizetype at = 0;
    std::optional<int> highestOrder;
    if (!input.isEmpty() && input[0] >= 9 && input[0] <= 16 && input.size() >= 2) {
        // The remainder keeps the order from DefaultHighestOrder to MaxHighestOrder, both
        // included.
        highestOrder = DefaultHighestOrder + static_cast<unsigned char>(input[1]) %
                                                 (MaxHighestOrder - DefaultHighestOrder + 1);
    }
    if (!input.isEmpty() && input[0] >= 1 && input[0] <= 16) {
        const int count = input[0] > 8 ? input[0] - 8 : input[0];
        at = highestOrder ? 2 : 1;
        // An input that ends early gives fewer edits or a shorter text, never a read past its end.
        for (int e = 0; e < count && at + 2 <= input.size(); ++e) {
            const auto pick = static_cast<unsigned char>(input[at]);
            const int length = static_cast<unsigned char>(input[at + 1]) % 32;
            at += 2;
            QString text;
            // Each unit is two bytes, low byte first, with no check that they form valid text, so
            // lone surrogates and line ends reach the fields too.
            for (int u = 0; u < length && at + 2 <= input.size(); ++u, at += 2) {
                text +=
                    QChar(static_cast<char16_t>(static_cast<unsigned char>(input[at]) |
                                                static_cast<unsigned char>(input[at + 1]) << 8));
            }
            // 255 stands for RUN and the rest wrap around the 60 places: 60 is place 0 again, and
            // 254 is place 14, the comment of row 3.
            edits.push_back({pick == 255 ? -1 : pick % static_cast<int>(places.size()), text});
        }
    }
    const QByteArray file = input.mid(at);
    if (file.size() > MaxSheetFileSize) {
        return std::nullopt;
    }

    TFBazaXE window(NumberLocale::English());
    // As --orders does: over the sheet's own N, which the file keeps.
    window.SetRunOrder(highestOrder);
    Open(window, file);
    if (window.MemoSalvare().lines.size() > MaxSheetLines) {
        return std::nullopt;
    }
    // Copied before the edits and Save change the memo; its encoding and lines are what the result
    // is measured against.
    const SheetImage first = window.MemoSalvare();
    for (const Edit& edit : edits) {
        if (edit.what < 0) {
            try {
                window.RunSheet();
            } catch (const QuenvarError&) {
                // RUN stops where a text is no number; what it wrote stays.
            }
            continue;
        }
        const Place& place = places[edit.what];
        if (place.field) {
            window.SetText(*place.field, edit.text);
        } else {
            window.SetGridCell(place.gridColumn, place.gridRow, edit.text);
        }
    }
    // Every letter as the views show it: the value RUN left, or 0 where it is rounding noise.
    for (int row = 1; row <= LetterCount; ++row) {
        const MAC& value = window.LetterValue(row);
        const MAC shown = window.ShownLetter(row);
        for (int k = 0; k <= value.HighestOrder(); ++k) {
            const MC z = value.Harmonic(k);
            const MC s = shown.Harmonic(k);
            if (!ShownAsItIsOrZero(s.Re(), z.Re()) || !ShownAsItIsOrZero(s.Im(), z.Im())) {
                return "row " + std::to_string(row) + "'s letter is shown as another value at order " +
                       std::to_string(k);
            }
        }
    }
    // Taken before Save, so these are the texts the window held and not what saving made of them.
    const QStringList texts = StoredFieldTexts(window);
    const bool utf16 =
        first.encoding == TextEncoding::Utf16LE || first.encoding == TextEncoding::Utf16BE;
    // Worked out apart from the encoder, so both mistakes show: refusing a sheet that fits, and
    // writing one that does not.
    const bool refusable = std::any_of(
        texts.begin(), texts.end(), [utf16](const QString& t) { return CannotBeStored(t, utf16); });

    QByteArray saved;
    try {
        saved = Save(window);
    } catch (const SheetTextError& error) {
        if (refusable) {
            return std::nullopt;
        }
        return "refused a sheet it can store: " + error.Message().toStdString();
    }
    if (refusable) {
        return "wrote a text the file cannot hold: " + Hex(saved);
    }

    // A second window, so that nothing can survive except through the saved bytes.
    TFBazaXE reopened(NumberLocale::English());
    Open(reopened, saved);
    const QStringList again = StoredFieldTexts(reopened);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Past the end, value gives an empty text, so a list that came back shorter is compared
        // without reading outside it.
        if (again.value(i) != texts[i]) {
            return "field of line " + std::to_string(places[i].line) + " saved as \"" +
                   Printable(texts[i]).toStdString() + "\" reopens as \"" +
                   Printable(again.value(i)).toStdString() + "\"; file " + Hex(saved);
        }
    }

    const Split before = SplitLines(file);
    const Split after = SplitLines(saved);
    const std::size_t expectedLines =
        before.lines.size() > 152 ? before.lines.size() : SheetImage::StartLines;
    if (after.lines.size() != expectedLines) {
        return "saved " + std::to_string(after.lines.size()) + " lines, not " +
               std::to_string(expectedLines);
    }
    // The mark is two bytes, so an odd file size means an odd number of bytes of text.
    const bool oddUtf16 = before.unit == 2 && (file.size() % 2) != 0;
    for (std::size_t i = 0; i < after.lines.size(); ++i) {
        // Field lines were compared as texts above, and an edit may have changed their bytes.
        if (IsFieldLine(static_cast<int>(i))) {
            continue;
        }
        // Lines beyond the end of the original file have nothing to match, so they must be empty.
        if (i >= before.lines.size()) {
            if (!after.lines[i].isEmpty()) {
                return "added line " + std::to_string(i) + " is not empty: " + Hex(after.lines[i]);
            }
            continue;
        }
        if (after.lines[i] == before.lines[i]) {
            continue;
        }
        // A stray last byte of UTF-16 cannot stand where a line end follows it: that line is
        // written as the text it was read as.
        const bool strayByte = oddUtf16 && i + 1 == before.lines.size();
        if (!strayByte ||
            reopened.MemoSalvare().Line(static_cast<int>(i)) != first.Line(static_cast<int>(i))) {
            return "unused line " + std::to_string(i) + " read as " + Hex(before.lines[i]) +
                   " saved as " + Hex(after.lines[i]);
        }
    }

    if (auto fault = CheckKeptCompliance(window)) {
        return fault;
    }
    QByteArray savedAgain;
    try {
        savedAgain = Save(reopened);
    } catch (const SheetTextError& error) {
        return "refused to save what it saved before: " + error.Message().toStdString();
    }
    // The whole files are compared, which also covers the mark and the kinds of line end that
    // SplitLines drops.
    if (savedAgain != saved) {
        return "a second save differs: " + Hex(saved) + " then " + Hex(savedAgain);
    }
    return std::nullopt;
}
