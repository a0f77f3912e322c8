#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// The sheet's own settings, which travel with its file in a line no stored field uses:
//     quenvar: orders=13; power=B,C; waveform=A,B; diagram=A,B,C
// Each entry is `key=value`; a reader that knows only the fields ignores the line and keeps
// it. An entry this program does not know, or whose value it cannot read, is kept as it was
// written. A line that holds anything else (no "quenvar:" at its start) is foreign: it is kept
// byte for byte, and these settings then have no place in the file.
//
// A view that keeps a choice with the sheet takes a key of its own here and reads and writes
// it through Value and SetValue (or the typed helpers), as one undo step of the model's
// (`TFBazaXE::SetSettings` inside `SheetHistory::Run`).
class SheetSettings {
public:
    // The index of the line in the sheet image (the fourth line of the file).
    static constexpr int Line = 3;
    static inline const QString Prefix = QStringLiteral("quenvar:");

    // The keys this program reads itself.
    static inline const QString OrdersKey = QStringLiteral("orders");     // N, 4 to 50
    static inline const QString PowerKey = QStringLiteral("power");       // voltage, current
    static inline const QString WaveformKey = QStringLiteral("waveform"); // letters drawn
    static inline const QString DiagramKey = QStringLiteral("diagram");   // letters drawn

    // The settings a line holds: none for an empty line, foreign ones for a line of other text.
    static SheetSettings FromLine(const QString& line);
    // The line that stores these settings: empty when there is nothing to store. Not for
    // foreign settings, whose line is the file's own.
    QString ToLine() const;

    bool Foreign() const { return foreign_; }
    // Nothing to store: no entry at all.
    bool Empty() const { return entries_.isEmpty(); }

    // The value of `key` as written, without the spaces around it; none when the key is absent
    // or written without "=".
    std::optional<QString> Value(const QString& key) const;
    // Sets the value of `key` in its place (a new key goes last); none removes the key. A
    // value the line cannot hold (";", a line break) or a key that is no plain name is refused:
    // the result is false and nothing changes.
    bool SetValue(const QString& key, const std::optional<QString>& value);

    // N, the highest harmonic order: 4 (the default) when the line names none or names one
    // this program cannot use. Setting the default removes the key.
    int HighestOrder() const;
    void SetHighestOrder(int order);

    // Letters A to O as rows 1 to 15, written "A,B,C"; none when the key is absent or its
    // value is not such a list. An empty list is a choice of no letter.
    std::optional<std::vector<int>> Rows(const QString& key) const;
    void SetRows(const QString& key, const std::optional<std::vector<int>>& rows);

    bool operator==(const SheetSettings& other) const = default;

private:
    struct Entry {
        QString key; // the whole entry when it has no "="
        std::optional<QString> value;
        bool operator==(const Entry& other) const = default;
    };
    QList<Entry> entries_;
    bool foreign_ = false;
};

// The letters of rows, "A,B,C" (rows 1 to 15).
QString RowLetters(const std::vector<int>& rows);
