#pragma once

#include "arith/threephasepower.h"
#include "window/sheetsettings.h"

#include <array>

// What the Power panel shows three-phase, kept with the sheet in its settings line:
//     quenvar: phases=3; threephase=A,B,C,D,E,F; wiring=three-wire; sequence=currents
// `phases=3` while the panel shows the three-phase figures (absent: single-phase), the three
// voltage and three current letters, the wiring (absent: four-wire), and which three letters
// the sequence table takes (absent: the voltages).
struct ThreePhaseChoice {
    static inline const QString PhasesKey = QStringLiteral("phases");
    static inline const QString LettersKey = QStringLiteral("threephase");
    static inline const QString WiringKey = QStringLiteral("wiring");
    static inline const QString SequenceKey = QStringLiteral("sequence");

    bool shown = false;
    std::array<int, 3> voltage{}; // rows 1 to 15; 0: none chosen
    std::array<int, 3> current{};
    Wiring wiring = Wiring::FourWire;
    bool sequenceOfCurrents = false;

    // Every letter chosen.
    bool Complete() const;
    bool operator==(const ThreePhaseChoice& other) const = default;

    static ThreePhaseChoice Of(const SheetSettings& settings);
    // The settings with this choice in them: the letters only when all six are chosen.
    SheetSettings In(SheetSettings settings) const;
};
