/*
 * Turns a sheet's settings line into an ordered list of entries, edits single entries and writes
 * the list out again. FromLine fills the list and ToLine joins it; the typed helpers for N and for
 * row letters go through Value and SetValue, so the rules for keys and values sit in one place.
 * Entries the program cannot read keep their position, and the typed setters leave an entry's
 * spelling alone when it already reads as the wanted value.
 */
#include "window/sheetsettings.h"

#include "sheet/letterstore.h"
#include "window/fields.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString Separator = QStringLiteral("; ");

// A key holding "=" or ";" would be read back as a different entry, so only small ASCII letters,
// digits, "-" and "_" pass.
bool PlainKey(const QString& key) {
    return !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
    });
}

// "=" is allowed: FromLine splits at the first one only, so the value "b=c" under the key "a" is
// written "a=b=c" and read back whole.
bool Holdable(const QString& value) {
    return std::none_of(value.begin(), value.end(), [](QChar c) {
        return c == u';' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

} // namespace

SheetSettings SheetSettings::FromLine(const QString& line) {
    SheetSettings settings;
    if (line.isEmpty()) {
        return settings;
    }
    if (!line.startsWith(Prefix)) {
        settings.foreign_ = true;
        return settings;
    }
    const QStringList pieces = line.mid(Prefix.size()).split(u';');
    for (const QString& piece : pieces) {
        const QString entry = piece.trimmed();
        if (entry.isEmpty()) {
            continue;
        }
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0) {
            // Without "=" the entry has no value, which hides it from Value and SetValue, while
            // ToLine still writes it back bare.
            settings.entries_.push_back({entry, std::nullopt});
        } else {
            settings.entries_.push_back(
                {entry.left(equals).trimmed(), entry.mid(equals + 1).trimmed()});
        }
    }
    return settings;
}

QString SheetSettings::ToLine() const {
    if (entries_.isEmpty()) {
        return QString();
    }
    QStringList written;
    for (const Entry& entry : entries_) {
        written << (entry.value ? entry.key + u'=' + *entry.value : entry.key);
    }
    return Prefix + u' ' + written.join(Separator);
}

std::optional<QString> SheetSettings::Value(const QString& key) const {
    for (const Entry& entry : entries_) {
        if (entry.value && entry.key == key) {
            return entry.value;
        }
    }
    return std::nullopt;
}

bool SheetSettings::SetValue(const QString& key, const std::optional<QString>& value) {
    if (!PlainKey(key) || (value && !Holdable(*value))) {
        return false;
    }
    // A bare entry does not match: setting power beside a bare "power" adds "power=B" and leaves
    // the bare one.
    const auto isKey = [&key](const Entry& entry) { return entry.value && entry.key == key; };
    const auto first = std::find_if(entries_.begin(), entries_.end(), isKey);
    if (!value) {
        entries_.removeIf(isKey);
        return true;
    }
    const QString trimmed = value->trimmed();
    if (first == entries_.end()) {
        entries_.push_back({key, trimmed});
        return true;
    }
    first->value = trimmed;
    // A key written twice keeps the first place only: the line reads as it was set.
    const qsizetype at = first - entries_.begin();
    // Going down from the end, a removal shifts only entries already checked.
    for (qsizetype i = entries_.size() - 1; i > at; --i) {
        if (isKey(entries_[i])) {
            entries_.removeAt(i);
        }
    }
    return true;
}

int SheetSettings::HighestOrder() const {
    const std::optional<QString> text = Value(OrdersKey);
    if (!text) {
        return DefaultHighestOrder;
    }
    bool ok = false;
    const int order = text->toInt(&ok);
    // Out of range gives the default, not the nearest limit: "orders=60" reads as 4.
    return ok && order >= DefaultHighestOrder && order <= MaxHighestOrder ? order
                                                                          : DefaultHighestOrder;
}

void SheetSettings::SetHighestOrder(int order) {
    const int n = std::clamp(order, DefaultHighestOrder, MaxHighestOrder);
    if (n == HighestOrder()) {
        return; // an unchanged N keeps its entry as written
    }
    SetValue(OrdersKey, n == DefaultHighestOrder ? std::nullopt : std::optional(QString::number(n)));
}

std::optional<std::vector<int>> SheetSettings::Rows(const QString& key) const {
    const std::optional<QString> text = Value(key);
    if (!text) {
        return std::nullopt;
    }
    std::vector<int> rows;
    if (text->isEmpty()) {
        return rows;
    }
    for (const QString& piece : text->split(u',')) {
        const QString letter = piece.trimmed();
        // "B" gives 66 - 65 + 1 = 2. An empty or longer piece gives 0 and "a" gives 33; one such
        // piece makes the whole list unreadable.
        const int row = letter.size() == 1 ? letter[0].unicode() - u'A' + 1 : 0;
        if (row < 1 || row > Fields::SheetRows) {
            return std::nullopt;
        }
        rows.push_back(row);
    }
    return rows;
}

void SheetSettings::SetRows(const QString& key, const std::optional<std::vector<int>>& rows) {
    if (rows == Rows(key)) {
        return; // the same letters keep their entry as written
    }
    // RowLetters drops rows outside the sheet, so a list with none that fit is stored as an empty
    // value, which Rows reads as no letter chosen.
    SetValue(key, rows ? std::optional(RowLetters(*rows)) : std::nullopt);
}

QString RowLetters(const std::vector<int>& rows) {
    QStringList letters;
    for (const int row : rows) {
        if (row >= 1 && row <= Fields::SheetRows) {
            letters << QString(QLatin1Char(Fields::RowLetter(row)));
        }
    }
    return letters.join(u',');
}
