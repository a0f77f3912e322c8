#pragma once

#include <QString>
#include <vector>

// The parts of the usage that commands other than --run and --eval add after the opening one,
// in the context "HeadlessRunner".
extern const char* const PowerUsageText;
extern const char* const ThreePhaseUsageText;
extern const char* const CheckUsageText;
extern const char* const ImportUsageText;

// The whole usage, in the user's language: the opening part, then `parts` (the commands'
// own, in the order of RunnerCommands(), which UsageTexts in commandline.h gathers).
QString ComposeUsage(const std::vector<const char*>& parts);
