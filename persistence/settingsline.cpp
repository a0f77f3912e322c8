/*
 * Moves the sheet's settings between the window and their image line, comparing parsed values so
 * that an unchanged line keeps its spelling.
 */
#include "persistence/settingsline.h"

#include "window/sheetsettings.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>

void WriteSettingsLine(TFBazaXE& window) {
    SheetImage& memo = window.MemoSalvare();
    const SheetSettings& settings = window.Settings();
    const SheetSettings inLine = SheetSettings::FromLine(memo.Line(SheetSettings::Line));
    if (inLine.Foreign() || settings == inLine) {
        return;
    }
    memo.SetLine(SheetSettings::Line, settings.ToLine());
    // The bytes read for the old text go, so a save encodes the new one.
    memo.keptLines.removeIf(
        [](const SheetImage::KeptLine& kept) { return kept.index == SheetSettings::Line; });
}

void ReadSettingsLine(TFBazaXE& window) {
    // Other text also replaces the window's settings, with whatever FromLine makes of it.
    window.SetSettings(SheetSettings::FromLine(window.MemoSalvare().Line(SheetSettings::Line)));
}

// Parsed anew on each call, so the answer follows the image.
bool SettingsNotStored(const TFBazaXE& window) {
    return SheetSettings::FromLine(window.MemoSalvare().Line(SheetSettings::Line)).Foreign();
}

QString SettingsNotStoredNote() {
    return QCoreApplication::translate(
        "SheetFile", "The file cannot keep the sheet's own settings (its highest harmonic "
                     "order, the letters its views show): its fourth line holds other text, "
                     "which is kept as it was.");
}
