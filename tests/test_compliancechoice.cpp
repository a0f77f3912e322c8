// The check a sheet keeps in its settings line, and its result as the panel, the report and
// the copy show it.

#include "window/compliancechoice.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <gtest/gtest.h>

namespace {

TEST(ComplianceChoice, TravelsInTheSettingsLineWithEveryDigit) {
    ComplianceChoice choice;
    // Rows are lettered from A as 1, which makes the 11th K; iec below keeps the default row and
    // is written as A.
    choice.row = 11; // K
    choice.inputs.standard = ComplianceStandard::Ieee519_2022;
    choice.inputs.il = 0.1 + 0.2; // 0.30000000000000004: every digit comes back
    choice.inputs.isc = 3500;
    choice.inputs.busKv = 0.48;
    choice.inputs.generation = true;
    // The line already holds another setting, which has to survive the writing, the replacing and
    // the removal of the check.
    SheetSettings settings = SheetSettings::FromLine(QStringLiteral("quenvar: orders=13"));
    ASSERT_TRUE(WriteComplianceChoice(settings, choice));
    // The standard, quantity and row come first, then only the inputs that were given: lambda and
    // watts are unset and do not appear. The sum needs all 17 digits, because "0.3" would read
    // back as a different double.
    EXPECT_EQ(settings.ToLine(), QStringLiteral("quenvar: orders=13; check=ieee519-2022 current K "
                                                "il=0.30000000000000004 isc=3500 kv=0.48 "
                                                "generation"));
    EXPECT_EQ(ReadComplianceChoice(SheetSettings::FromLine(settings.ToLine())), choice);

    ComplianceChoice iec;
    iec.inputs.standard = ComplianceStandard::Iec61000_3_2;
    iec.inputs.iecClass = IecClass::D;
    iec.inputs.watts = 250;
    // The second choice goes into the same settings and replaces the first whole: none of il, isc
    // or kv is left in the value.
    ASSERT_TRUE(WriteComplianceChoice(settings, iec));
    EXPECT_EQ(settings.Value(ComplianceKey), QStringLiteral("iec61000-3-2 current A watts=250 "
                                                            "class=D"));
    EXPECT_EQ(ReadComplianceChoice(settings), iec);
    // Writing nullopt takes the key out altogether, so the line is again the one the test started
    // from.
    ASSERT_TRUE(WriteComplianceChoice(settings, std::nullopt));
    EXPECT_EQ(settings.ToLine(), QStringLiteral("quenvar: orders=13"));
}

// A choice this program cannot read is no choice; the line keeps it as it was written.
TEST(ComplianceChoice, AnUnreadableChoiceIsNone) {
    // Each line is wrong in one place: the edition, the quantity, the row letter, a missing row,
    // an input that is no number, a class past D, an unknown field, and a key without a value.
    for (const char* line :
         {"quenvar: check=ieee519-2016 current A", "quenvar: check=en50160 power A",
          "quenvar: check=en50160 voltage Z", "quenvar: check=en50160 voltage",
          "quenvar: check=ieee519-2014 current A il=many",
          "quenvar: check=iec61000-3-2 current "
          "A class=E",
          "quenvar: check=en50160 voltage A colour=red", "quenvar: check"}) {
        SCOPED_TRACE(line);
        const SheetSettings settings = SheetSettings::FromLine(QString::fromUtf8(line));
        EXPECT_EQ(ReadComplianceChoice(settings), std::nullopt);
        EXPECT_EQ(settings.ToLine(), QString::fromUtf8(line));
    }
}

TEST(ComplianceTable, IsTheVerdictTheRowsAndTheNotesAsTabSeparatedText) {
    // The English locale fixes the decimal point in the expected text.
    TFBazaXE sheet(NumberLocale::English());
    SheetSettings settings;
    settings.SetValue(ComplianceKey, QStringLiteral("en50160 voltage B"));
    sheet.SetSettings(settings);
    // The highest order in the formula is 4, which is why the table has rows 2 to 4 and the notes
    // say how far the check went.
    sheet.SetText(Fields::Relationship(2), QStringLiteral("=230*h(1) + 4*h(3) + 16*h(4)"));
    sheet.RunSheet();
    const std::optional<ComplianceView> view = CheckChosenCompliance(sheet);
    ASSERT_TRUE(view);
    const ComplianceTable table = MakeComplianceTable(*view, sheet.Locale());
    // One failing row is enough: the 4th harmonic's 6.95652 % exceeds its 1 %, although the THD of
    // 7.17062 % stays under 8 %. The margin in the text is the limit less the value, so it is
    // negative there: 1 - 6.95652 = -5.95652.
    EXPECT_FALSE(table.pass);
    // 4 V of 230 V at the 3rd is 1.73913 %, 16 V at the 4th 6.95652 % of 1 %; the THD is
    // sqrt(4² + 16²) / 230 = 7.17062 %: worked out in python3.
    EXPECT_EQ(ComplianceTableText(table).toStdString(),
              QStringLiteral("EN 50160, voltage B\n"
                             "FAIL\tEN 50160 Table 1, THD by 4.2.4\n"
                             "Order\tValue (% of V1)\tLimit (% of V1)\tMargin (% of V1)\tResult\n"
                             "2\t0\t2\t2\tpass\n"
                             "3\t1.73913\t5\t3.26087\tpass\n"
                             "4\t6.95652\t1\t-5.95652\tFAIL\n"
                             "THD\t7.17062\t8\t0.829382\tpass\n"
                             "one spectrum, not the statistical assessment of the standard\n"
                             "orders 2 to 4 checked; the standard's limits go to order 25\n"
                             "THD over orders 2 to 4; the standard's THD takes orders up to 40\n")
                  .toStdString());
}

} // namespace
