// The model's part that is the sheet's own settings: N, the views' letters, the keys of others.
#include "window/tfbazaxe.h"

#include <algorithm>
#include <numeric>

void TFBazaXE::SetSettings(const SheetSettings& settings) {
    // Setting equal settings ends here without a signal, so a view that writes back what
    // SettingsChanged just told it starts no loop.
    if (settings == settings_) {
        return;
    }
    settings_ = settings;
    // N must reach the letter store before the signal, or a view answering SettingsChanged would
    // read the old HighestOrder().
    ApplyHighestOrder();
    emit SettingsChanged();
}

void TFBazaXE::SetHighestOrder(int order) {
    SheetSettings settings = settings_;
    settings.SetHighestOrder(order);
    SetSettings(settings);
}

void TFBazaXE::SetRunOrder(std::optional<int> order) {
    // Settings stay untouched and no signal goes out; only the N in the letter store moves.
    runOrder_ = order;
    ApplyHighestOrder();
}

void TFBazaXE::ApplyHighestOrder() {
    // The one home of N: this model's letter store, which every evaluation is handed.
    letters_.HighestOrder = std::clamp(runOrder_.value_or(settings_.HighestOrder()),
                                       DefaultHighestOrder, MaxHighestOrder);
}

void TFBazaXE::SetNewSheetOrder(int order) {
    newSheetOrder_ = std::clamp(order, DefaultHighestOrder, MaxHighestOrder);
}

void TFBazaXE::StartNewSheetSettings() {
    // Starting from empty settings drops the Power pair, the drawn letters and other views' keys.
    // A run order in force still overrides the N set here.
    SheetSettings settings;
    settings.SetHighestOrder(newSheetOrder_);
    SetSettings(settings);
}

TFBazaXE::PowerLetters TFBazaXE::ChosenPowerLetters() const {
    const std::optional<std::vector<int>> rows = settings_.Rows(SheetSettings::PowerKey);
    // A list of any length but two counts as no choice and gives 0 for both letters.
    if (!rows || rows->size() != 2) {
        return {};
    }
    return {(*rows)[0], (*rows)[1]};
}

void TFBazaXE::SetPowerLetters(PowerLetters letters) {
    // Both letters must lie in 1 to 15. With {3, 0} no rows are stored, so the letter already
    // chosen is not kept either.
    const bool pair = letters.voltage >= 1 && letters.voltage <= Fields::SheetRows &&
                      letters.current >= 1 && letters.current <= Fields::SheetRows;
    SheetSettings settings = settings_;
    settings.SetRows(SheetSettings::PowerKey,
                     pair ? std::optional(std::vector{letters.voltage, letters.current})
                          : std::nullopt);
    SetSettings(settings);
}

std::vector<int> TFBazaXE::WaveformLetters() const {
    return settings_.Rows(SheetSettings::WaveformKey).value_or(std::vector{1});
}

std::vector<int> TFBazaXE::DiagramLetters() const {
    if (const std::optional<std::vector<int>> rows = settings_.Rows(SheetSettings::DiagramKey)) {
        return *rows;
    }
    std::vector<int> every(Fields::SheetRows);
    std::iota(every.begin(), every.end(), 1);
    return every;
}
