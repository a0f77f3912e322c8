#pragma once

#include "sheet/numberlocale.h"
#include "standards/compliance.h"

#include <QString>

// The words of a compliance check, in one place for the panel, the report and the runner. The
// runner prints them as results, in English (`translated` false); the window in the user's
// language.

// A note of a result: "one spectrum, not the statistical assessment of the standard", ...
QString ComplianceNoteText(const ComplianceNote& note, const NumberLocale& locale,
                           bool translated = true);
// The verdict in words: "pass" or "FAIL".
QString ComplianceVerdictText(bool pass, bool translated = true);
// The unit as a column heads it: "% of IL", "% of V1", "% of I1", "A".
QString ComplianceUnitText(ComplianceUnit unit, bool translated = true);
// The command-line key of a standard ("ieee519-2014", "iec61000-3-2", ...) and back; none for
// a key that names no standard.
QString ComplianceStandardKey(ComplianceStandard standard);
std::optional<ComplianceStandard> ComplianceStandardOfKey(const QString& key);
// The keys, for lists in messages and choosers.
QStringList ComplianceStandardKeys();
// An input as the panel labels it: "IL", "Isc", "Bus voltage", "Class", "λ", "P".
QString ComplianceInputName(ComplianceInput input);
// Why a check gave no verdict, in the window's words: "IL is needed for IEEE 519 current
// limits", "the letter has no fundamental: ...".
QString ComplianceRefusalText(const ComplianceRefusal& refusal, const ComplianceInputs& inputs);
