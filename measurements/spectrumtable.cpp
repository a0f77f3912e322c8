/*
 * Reads orders, magnitudes and angles from an exported table or a pasted text into RMS phasors
 * indexed by order. For a file, ReadSpectrumTable limits the size and hands the bytes to
 * ParseSpectrumTable, which takes the separator from the header, lets ReadHeader map columns to
 * quantities and ReadRow collect cells per quantity and order. Quantity turns the cells into
 * phasors only after the last row, since a percentage needs the fundamental, which may stand in a
 * later row. ParsePastedSpectrum has no header and builds phasors line by line. Both ways share
 * ReadOrder and throw at the first text they cannot accept.
 */
#include "measurements/spectrumtable.h"
#include "measurements/fieldtext.h"
#include "measurements/nativepath.h"

#include "arith/mac.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The messages of this file, for translation.
class SpectrumTableText {
    Q_DECLARE_TR_FUNCTIONS(SpectrumTableText)
};

enum class Role { Magnitude, Percent, Angle };

// A quantity of -1 marks a column that ReadRow skips: the order column, or one without a name.
struct Column {
    int quantity = -1;
    Role role = Role::Magnitude;
};

// The flags tell an empty field from a written 0, which decides whether the percentage is used.
// The angle needs none: a missing one counts as 0 degrees.
struct Cell {
    double magnitude = 0;
    double percent = 0;
    double degrees = 0;
    bool hasMagnitude = false;
    bool hasPercent = false;
};

// The header's columns: the order's index, each quantity's columns.
struct Header {
    int orderColumn = -1;
    std::vector<Column> columns;
    std::vector<QString> names;
};

// Columns of one quantity share an index into names, whichever comes first: "U1", "U1 %" and "U1
// angle" all reduce to "U1". The comparison is case-sensitive, so "u1 angle" would start a
// quantity of its own.
Header ReadHeader(const std::vector<QByteArrayView>& fields, const QString& place) {
    Header header;
    header.columns.resize(fields.size());
    static const QRegularExpression angle(QStringLiteral("^(.*\\S)\\s+angle$"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (size_t i = 0; i < fields.size(); ++i) {
        bool latin1 = false;
        const QString name = ReadName(fields[i], latin1).trimmed();
        const QString lower = name.toLower();
        if (lower == "order" || lower == "h") {
            header.orderColumn = static_cast<int>(i);
            continue;
        }
        if (name.isEmpty()) {
            continue;
        }
        Column column;
        QString quantity = name;
        if (const QRegularExpressionMatch m = angle.match(name); m.hasMatch()) {
            column.role = Role::Angle;
            quantity = m.captured(1);
        } else if (name.endsWith('%')) {
            column.role = Role::Percent;
            quantity = name.chopped(1).trimmed();
        }
        auto at = std::find(header.names.begin(), header.names.end(), quantity);
        if (at == header.names.end()) {
            header.names.push_back(quantity);
            at = header.names.end() - 1;
        }
        column.quantity = static_cast<int>(at - header.names.begin());
        header.columns[i] = column;
    }
    if (header.orderColumn < 0) {
        ThrowUnreadable(place, SpectrumTableText::tr("a header with a column \"order\" (or \"h\")"),
                        fields.empty() ? QByteArray() : fields.front().toByteArray());
    }
    if (header.names.empty()) {
        ThrowUnreadable(place, SpectrumTableText::tr("a column of magnitudes beside the orders"),
                        {});
    }
    return header;
}

int ReadOrder(QByteArrayView field, const QString& place, char decimal) {
    const std::optional<double> order = ReadDecimal(field, decimal);
    // Checked as a double before the cast, which is undefined for a value an int cannot hold. A
    // NaN fails too, since it differs from its own floor; 2.5 is refused because its floor is 2.
    if (!order || *order < 0 || *order > MAC::MaxOrder || *order != std::floor(*order)) {
        ThrowUnreadable(place, SpectrumTableText::tr("an order 0 to %1").arg(MAC::MaxOrder),
                        field.toByteArray());
    }
    return static_cast<int>(*order);
}

// Needs a row that reaches the order column, which the caller checks. A shorter row than the
// header leaves the remaining cells unset; fields past the header's last column are ignored.
void ReadRow(const Header& header, const std::vector<QByteArrayView>& fields, const QString& place,
             char decimal, std::vector<std::vector<Cell>>& cells, std::vector<bool>& seen) {
    const int order = ReadOrder(fields[size_t(header.orderColumn)], place, decimal);
    if (seen[size_t(order)]) {
        ThrowUnreadable(
            place,
            SpectrumTableText::tr("each order once; order %1 is already in the table").arg(order),
            fields[size_t(header.orderColumn)].toByteArray());
    }
    seen[size_t(order)] = true;
    for (size_t i = 0; i < fields.size() && i < header.columns.size(); ++i) {
        const Column& column = header.columns[i];
        if (column.quantity < 0 || fields[i].isEmpty()) {
            continue;
        }
        const std::optional<double> value = ReadDecimal(fields[i], decimal);
        if (!value) {
            ThrowUnreadable(place,
                            SpectrumTableText::tr("a number in column \"%1\"")
                                .arg(header.names[size_t(column.quantity)]),
                            fields[i].toByteArray());
        }
        // An angle may be negative; a magnitude may not, as std::polar is undefined for one.
        if (column.role != Role::Angle && *value < 0) {
            ThrowUnreadable(place,
                            SpectrumTableText::tr("a magnitude of at least 0 in column \"%1\"")
                                .arg(header.names[size_t(column.quantity)]),
                            fields[i].toByteArray());
        }
        Cell& cell = cells[size_t(column.quantity)][size_t(order)];
        switch (column.role) {
        case Role::Magnitude:
            cell.magnitude = *value;
            cell.hasMagnitude = true;
            break;
        case Role::Percent:
            cell.percent = *value;
            cell.hasPercent = true;
            break;
        case Role::Angle:
            cell.degrees = *value;
            break;
        }
    }
}

// `cells` are one quantity's, by order, and `highest` is at least 1. A magnitude wins over a
// percentage in the same row, and a cell with neither gives a zero phasor. With a fundamental of
// 230, 5 % at order 7 becomes 5 / 100 * 230 = 11.5.
TableQuantity Quantity(const QString& name, const std::vector<Cell>& cells, int highest,
                       const QString& file) {
    TableQuantity quantity{name, std::vector<std::complex<double>>(size_t(highest) + 1)};
    const Cell& fundamental = cells[1];
    for (int k = 0; k <= highest; ++k) {
        const Cell& cell = cells[size_t(k)];
        double magnitude = cell.magnitude;
        if (!cell.hasMagnitude && cell.hasPercent) {
            if (!fundamental.hasMagnitude) {
                ThrowUnreadable(SpectrumTableText::tr(
                                    "%1: column \"%2 %\" needs the fundamental's magnitude in a "
                                    "column \"%2\"")
                                    .arg(file, name));
            }
            magnitude = cell.percent / 100 * fundamental.magnitude;
            if (!std::isfinite(magnitude)) {
                ThrowUnreadable(
                    SpectrumTableText::tr("%1: order %2 of \"%3 %\" is too large to hold")
                        .arg(file)
                        .arg(k)
                        .arg(name));
            }
        }
        quantity.components[size_t(k)] =
            std::polar(magnitude, cell.degrees * std::numbers::pi / 180);
    }
    return quantity;
}

} // namespace

SpectrumTable ParseSpectrumTable(const QByteArray& bytes, const QString& fileName,
                                 ReadWarnings& warnings) {
    QByteArrayView text = bytes;
    if (text.startsWith("\xef\xbb\xbf")) {
        text = text.sliced(3); // the byte-order mark spreadsheets write
    }
    LineCursor lines(text);
    std::optional<QByteArrayView> first = lines.Next();
    while (first && TrimBlanks(*first).isEmpty()) {
        first = lines.Next();
    }
    if (!first) {
        ThrowUnreadable(LinePlace(fileName, 1),
                        SpectrumTableText::tr("a header with a column \"order\" (or \"h\")"), {});
    }
    // The header alone decides for the whole table: one ';' in it makes ';' the separator, which
    // frees the comma to be the decimal sign.
    const char separator = first->contains(';') ? ';' : ',';
    const char decimal = separator == ';' ? ',' : '.';
    const Header header =
        ReadHeader(SplitFields(*first, separator), LinePlace(fileName, lines.LineNumber()));
    // One cell for each order ReadOrder accepts, so that an order can index directly and rows may
    // come unsorted.
    std::vector<std::vector<Cell>> cells(header.names.size(), std::vector<Cell>(MAC::MaxOrder + 1));
    std::vector<bool> seen(MAC::MaxOrder + 1);
    // Starting at 1 gives each quantity elements 0 and 1, even when no rows follow or only order 0
    // does.
    int highest = 1;
    while (const std::optional<QByteArrayView> line = lines.Next()) {
        if (TrimBlanks(*line).isEmpty()) {
            continue;
        }
        const QString place = LinePlace(fileName, lines.LineNumber());
        // A decimal point in a table of semicolons is read as written, with a warning.
        const char rowDecimal = separator == ';' && !line->contains(',') ? '.' : decimal;
        if (rowDecimal != decimal) {
            warnings.Add(
                SpectrumTableText::tr("%1: a decimal point in a table separated by semicolons")
                    .arg(place));
        }
        const auto fields = SplitFields(*line, separator);
        // ReadRow indexes the order field without a check. The message counts columns from 1: with
        // orderColumn 2, a row of two fields is told about column 3.
        if (fields.size() <= size_t(header.orderColumn)) {
            ThrowUnreadable(
                place, SpectrumTableText::tr("an order in column %1").arg(header.orderColumn + 1),
                line->toByteArray());
        }
        ReadRow(header, fields, place, rowDecimal, cells, seen);
        highest =
            std::max(highest, ReadOrder(fields[size_t(header.orderColumn)], place, rowDecimal));
    }
    SpectrumTable table;
    table.highestOrder = highest;
    for (size_t q = 0; q < header.names.size(); ++q) {
        table.quantities.push_back(Quantity(header.names[q], cells[q], highest, fileName));
    }
    return table;
}

SpectrumTable ReadSpectrumTable(const QString& path, ReadWarnings& warnings) {
    const QString name = ShownPath(NativeFileName(path));
    QFile file;
    QString reason;
    if (!OpenNativeFile(file, path, reason)) {
        ThrowUnreadable(SpectrumTableText::tr("%1: cannot be read: %2").arg(name, reason));
    }
    // Read up to one byte past the limit, so that a pipe without end is refused too.
    constexpr qint64 Limit = 16 * 1024 * 1024;
    const QByteArray bytes = file.read(Limit + 1);
    // A pipe does not tell its length through size(), so the bytes read are tested as well; for a
    // regular file size() gives the message the full length. The limit stands there in digits, 16
    // * 1024 * 1024 = 16777216, and must change with Limit.
    if (bytes.size() > Limit || file.size() > Limit) {
        ThrowUnreadable(SpectrumTableText::tr("%1: a table of %2 bytes; at most 16777216 are read")
                            .arg(name)
                            .arg(std::max(file.size(), qint64(bytes.size()))));
    }
    return ParseSpectrumTable(bytes, name, warnings);
}

// Trimmed before the search for a line break, so that one line copied with its line end does not
// count: "a+b\n" gives false, "1\t230" true.
bool LooksLikePastedSpectrum(const QString& text) {
    return text.trimmed().contains('\n') || text.contains('\t');
}

// The result has at least elements 0 and 1, for an empty text too, and orders not pasted stay
// zero.
std::vector<std::complex<double>> ParsePastedSpectrum(const QString& text,
                                                      const NumberLocale& locale) {
    const char decimal = locale.decimal == "," ? ',' : '.';
    const QStringList lines = text.split('\n');
    std::vector<std::complex<double>> components(2);
    std::vector<bool> seen(MAC::MaxOrder + 1);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Blank lines are skipped but keep their number, so that a message points to the line as
    // pasted.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const QString place = SpectrumTableText::tr("Line %1").arg(i + 1);
        // Chosen for each line, tab first, so that a cell between tabs may hold blanks. A run of
        // blanks is one separator, while each tab or semicolon ends a cell.
        QStringList cells = line.contains('\t')  ? line.split('\t')
                            : line.contains(';') ? line.split(';')
                                                 : line.split(blanks);
        for (QString& cell : cells) {
            cell = cell.trimmed();
        }
        const QString expected =
            SpectrumTableText::tr("an order, an RMS magnitude and optionally an angle in degrees");
        if (cells.size() < 2 || cells.size() > 3) {
            ThrowUnreadable(place, expected, line.toUtf8());
        }
        const QByteArray orderText = cells[0].toUtf8();
        const int order = ReadOrder(orderText, place, decimal);
        if (seen[size_t(order)]) {
            ThrowUnreadable(
                place,
                SpectrumTableText::tr("each order once; order %1 is already pasted").arg(order),
                orderText);
        }
        seen[size_t(order)] = true;
        const std::optional<double> magnitude = ReadDecimal(cells[1].toUtf8(), decimal);
        const std::optional<double> degrees =
            cells.size() == 3 ? ReadDecimal(cells[2].toUtf8(), decimal) : 0.0;
        if (!magnitude || !degrees || *magnitude < 0) {
            ThrowUnreadable(place, expected, line.toUtf8());
        }
        // Only grows, since orders may come unsorted: order 5 makes six elements, and a later
        // order 3 leaves the size at 6.
        components.resize(std::max(components.size(), size_t(order) + 1));
        components[size_t(order)] = std::polar(*magnitude, *degrees * std::numbers::pi / 180);
    }
    return components;
}
