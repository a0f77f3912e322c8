#pragma once

#include <QString>

class TFBazaXE;

// The sheet's settings and their line of the image. Written only when the settings changed,
// so that a sheet saves the bytes it was read with; a line of other text is never touched.
void WriteSettingsLine(TFBazaXE& window);
void ReadSettingsLine(TFBazaXE& window);

// Whether the image cannot keep the sheet's settings (their line holds other text, kept as it
// is), and the note a save gives then.
bool SettingsNotStored(const TFBazaXE& window);
QString SettingsNotStoredNote();
