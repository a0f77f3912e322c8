#pragma once

#include "sheet/numberlocale.h"
#include "standards/compliance.h"
#include "window/sheetsettings.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TFBazaXE;

// The check the Compliance panel has chosen, kept with the sheet in its settings line under
// one key, for example
//     check=ieee519-2022 current A il=100 isc=3500 kv=0.48
// the standard, what the letter is, the letter, then the inputs given (numbers in the C form,
// every digit a double needs to come back as it was). An input not given is left out; the
// check then names it as missing.
struct ComplianceChoice {
    ComplianceInputs inputs;
    int row = 1; // the letter, A to O as 1 to 15
    bool operator==(const ComplianceChoice& other) const;
};

inline const QString ComplianceKey = QStringLiteral("check");

// The choice the settings hold; none when they hold none or one this program cannot read.
std::optional<ComplianceChoice> ReadComplianceChoice(const SheetSettings& settings);
// Sets the choice, or removes it (none). False when the settings cannot hold it.
bool WriteComplianceChoice(SheetSettings& settings, const std::optional<ComplianceChoice>& choice);

// The chosen check of a sheet, judged over its letter's last value.
struct ComplianceView {
    ComplianceChoice choice;
    ComplianceCheck check;
};
std::optional<ComplianceView> CheckChosenCompliance(const TFBazaXE& sheet);

// A result as the panel, the report and the copy show it: in the user's language, numbers as
// the sheet's values are shown.
struct ComplianceTable {
    QString title;      // "IEEE 519-2022, current A"
    QStringList inputs; // "IL = 100 A", "Isc = 3500 A", ...
    QString verdict;    // "pass" or "FAIL"
    bool pass = true;
    QString table; // the table and row applied
    QStringList notes;
    QStringList columns; // Order, Value, Limit, Margin, Result (with the unit)
    QStringList shortColumns; // the same without the unit, for a narrow table
    QString unit;             // "% of IL", "% of V1", "% of I1", "A"
    struct Row {
        QStringList cells;
        bool pass;
    };
    std::vector<Row> rows; // each order, then the total where the standard has one
    QString refusal;       // why there is no verdict; the rest is then empty but the title
};
ComplianceTable MakeComplianceTable(const ComplianceView& view, const NumberLocale& locale,
                                    int digits = 6);
// The table as tab-separated text: the title, the verdict line, the header and the rows, and
// the notes; what Copy puts on the clipboard.
QString ComplianceTableText(const ComplianceTable& table);
