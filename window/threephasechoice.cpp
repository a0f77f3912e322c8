/*
 * Translates the three-phase choice from the sheet's settings to a struct and back. Of and In
 * share the same keys, and each default is written as an absent value that Of reads as that
 * default.
 */
#include "window/threephasechoice.h"

#include "window/fields.h"

#include <algorithm>

namespace {

const QString ThreeWire = QStringLiteral("three-wire");
const QString Currents = QStringLiteral("currents");

bool IsRow(int row) {
    return row >= 1 && row <= Fields::SheetRows;
}

} // namespace

bool ThreePhaseChoice::Complete() const {
    return std::all_of(voltage.begin(), voltage.end(), IsRow) &&
           std::all_of(current.begin(), current.end(), IsRow);
}

ThreePhaseChoice ThreePhaseChoice::Of(const SheetSettings& settings) {
    ThreePhaseChoice choice;
    choice.shown = settings.Value(PhasesKey) == QStringLiteral("3");
    // Unless there are exactly six rows, all letters stay 0 and Complete() is false.
    if (const std::optional<std::vector<int>> rows = settings.Rows(LettersKey);
        rows && rows->size() == 6) {
        std::copy_n(rows->begin(), 3, choice.voltage.begin());
        std::copy_n(rows->begin() + 3, 3, choice.current.begin());
    }
    // Any text but the exact "three-wire" reads as four-wire.
    choice.wiring = settings.Value(WiringKey) == ThreeWire ? Wiring::ThreeWire : Wiring::FourWire;
    choice.sequenceOfCurrents = settings.Value(SequenceKey) == Currents;
    return choice;
}

// Works on its own copy, so keys of other views pass through unchanged. An incomplete choice such
// as {1, 2, 3} and {4, 5, 0} loses all its letters.
SheetSettings ThreePhaseChoice::In(SheetSettings settings) const {
    settings.SetValue(PhasesKey, shown ? std::optional(QStringLiteral("3")) : std::nullopt);
    std::optional<std::vector<int>> rows;
    if (Complete()) {
        rows = std::vector<int>(voltage.begin(), voltage.end());
        rows->insert(rows->end(), current.begin(), current.end());
    }
    settings.SetRows(LettersKey, rows);
    settings.SetValue(WiringKey,
                      wiring == Wiring::ThreeWire ? std::optional(ThreeWire) : std::nullopt);
    settings.SetValue(SequenceKey, sequenceOfCurrents ? std::optional(Currents) : std::nullopt);
    return settings;
}
