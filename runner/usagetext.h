#pragma once

#include <QString>
#include <QTextStream>

// The parts of the usage that commands other than --run and --eval add after the opening one,
// in the context "HeadlessRunner".
extern const char* const PowerUsageText;
extern const char* const ThreePhaseUsageText;
extern const char* const CheckUsageText;
extern const char* const ImportUsageText;

// The whole usage, in the user's language: the opening part, then each command's own part.
QString UsageTexts();

// "quenvar: REASON", a blank line and the usage, on `err`; returns the usage error's status.
int PrintUsageError(QTextStream& err, const QString& reason);
