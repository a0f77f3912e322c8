// Spectrum tables and pasted columns read into RMS phasors; spectra written as "=" texts that
// read back to the same doubles.
#include "measurements/spectrumtable.h"
#include "measurements/spectrumtext.h"

#include "sheet/letterstore.h"
#include "sheet/phasorline.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Builds a phasor from a magnitude and an angle in degrees, the form the tables use, since
// std::polar wants radians.
std::complex<double> Polar(double rms, double degrees) {
    return std::polar(rms, degrees * std::numbers::pi / 180);
}

void ExpectNear(std::complex<double> a, std::complex<double> b, const std::string& what) {
    // The tolerance follows the size of the whole phasor, because one part may be close to zero
    // while the other is large. Its floor of 1e-12 lets an expected value of exactly zero pass:
    // for 230 it is 2.3e-10.
    EXPECT_NEAR(a.real(), b.real(), 1e-12 * std::max(1.0, std::abs(b))) << what;
    EXPECT_NEAR(a.imag(), b.imag(), 1e-12 * std::max(1.0, std::abs(b))) << what;
}

TEST(SpectrumTable, CommasWithAnglesAndPerCentOfTheFundamental) {
    ReadWarnings warnings;
    // The per cent column stands before the column it refers to, so the 50 of order 1 has to be
    // found whatever the column order. Order 3 is then 20 % of 50 = 10, and order 5 is 8 % of 50 =
    // 4. Order 0 has no angle and counts as angle 0.
    const SpectrumTable table = ParseSpectrumTable("order,Va,Va angle,Ia %,Ia,Ia angle\r\n"
                                                   "0,1.5,,,,\r\n"
                                                   "1,230,10,,50,-20\r\n"
                                                   "3,6.9,-40,20,,30\r\n"
                                                   "5,11.5,75,8,,-110\r\n",
                                                   "table.csv", warnings);
    EXPECT_TRUE(warnings.lines.isEmpty());
    EXPECT_EQ(table.highestOrder, 5);
    // Angle and per cent columns join the quantity they are named after, so five columns beside
    // the orders make two quantities.
    ASSERT_EQ(table.quantities.size(), 2u);
    EXPECT_EQ(table.quantities[0].name, "Va");
    EXPECT_EQ(table.quantities[1].name, "Ia");
    ExpectNear(table.quantities[0].components[0], 1.5, "Va 0");
    ExpectNear(table.quantities[0].components[3], Polar(6.9, -40), "Va 3");
    ExpectNear(table.quantities[0].components[2], 0, "Va 2, not in the table");
    ExpectNear(table.quantities[1].components[3], Polar(10, 30), "Ia 3, 20 % of 50");
    ExpectNear(table.quantities[1].components[5], Polar(4, -110), "Ia 5");
}

TEST(SpectrumTable, SemicolonsWithADecimalComma) {
    ReadWarnings warnings;
    // The text starts with a UTF-8 byte order mark, which must not become part of the first
    // heading, or h would not be recognised. Blanks around headings are dropped. With semicolons
    // between the cells a comma is the decimal mark, so 230,5 is one number.
    const SpectrumTable table = ParseSpectrumTable(
        "\xef\xbb\xbfh; U1 ; U1 angle\n1;230,5;0\n7;2,25;-12,5\n", "u.csv", warnings);
    ASSERT_EQ(table.quantities.size(), 1u);
    EXPECT_EQ(table.quantities[0].name, "U1");
    EXPECT_EQ(table.highestOrder, 7);
    ExpectNear(table.quantities[0].components[1], 230.5, "U1 1");
    ExpectNear(table.quantities[0].components[7], Polar(2.25, -12.5), "U1 7");
}

TEST(SpectrumTable, FaultsNameTheLineAndWhatWasExpected) {
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"no order column", "n,Va\n1,230\n",
         "t.csv, line 1: expected a header with a column \"order\" (or \"h\"), found 'n'"},
        {"no quantity", "order\n1\n",
         "t.csv, line 1: expected a column of magnitudes beside the orders, found nothing"},
        {"an order above 50", "order,Va\n1,230\n51,1\n",
         "t.csv, line 3: expected an order 0 to 50, found '51'"},
        {"an order twice", "order,Va\n1,230\n1,1\n",
         "t.csv, line 3: expected each order once; order 1 is already in the table, found '1'"},
        {"a magnitude that is no number", "order,Va\n1,2x\n",
         "t.csv, line 2: expected a number in column \"Va\", found '2x'"},
        {"a negative magnitude", "order,Va\n1,-2\n",
         "t.csv, line 2: expected a magnitude of at least 0 in column \"Va\", found '-2'"},
        {"per cent without the fundamental", "order,Va %\n1,100\n3,5\n",
         "t.csv: column \"Va %\" needs the fundamental's magnitude in a column \"Va\""},
        {"an empty file", "",
         "t.csv, line 1: expected a header with a column \"order\" (or \"h\"), found nothing"},
    };
    for (const auto& c : cases) {
        ReadWarnings warnings;
        try {
            ParseSpectrumTable(c.text, "t.csv", warnings);
            // Reached when the text was read without an exception. The case's name is added
            // because the loop runs through many texts.
            ADD_FAILURE() << c.name << ": read";
        } catch (const MeasurementError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message) << c.name;
        }
    }
}

TEST(PastedSpectrum, TabsSemicolonsAndBlanksInTheSheetsLocale) {
    const auto tabs =
        ParsePastedSpectrum("1\t230\t0\r\n3\t6.9\t-40\r\n5\t11.5\r\n", NumberLocale::English());
    // The result is indexed by order, so a highest order of 5 gives six elements, with orders 0, 2
    // and 4 there as well.
    ASSERT_EQ(tabs.size(), 6u);
    ExpectNear(tabs[1], 230, "1");
    ExpectNear(tabs[3], Polar(6.9, -40), "3");
    ExpectNear(tabs[5], 11.5, "5 without its angle");
    // The separator is found line by line: the first line uses semicolons, the second blanks, and
    // the comma is the decimal mark in both.
    const auto comma = ParsePastedSpectrum("1;230,5;10\n2 1,5 -90", NumberLocale::DecimalComma());
    ExpectNear(comma[1], Polar(230.5, 10), "decimal comma");
    ExpectNear(comma[2], Polar(1.5, -90), "blanks");
    EXPECT_TRUE(LooksLikePastedSpectrum("1\t230"));
    EXPECT_TRUE(LooksLikePastedSpectrum("1 230\n3 5\n"));
    // A relationship typed into the sheet must not be taken for a pasted spectrum.
    EXPECT_FALSE(LooksLikePastedSpectrum("A+B*C"));
    try {
        // One bad line refuses the whole paste. The message shows the tab as a visible backslash
        // and t.
        ParsePastedSpectrum("1\t230\n3\tfive\n", NumberLocale::English());
        ADD_FAILURE() << "read a word";
    } catch (const MeasurementError& e) {
        EXPECT_EQ(e.Message(),
                  "Line 2: expected an order, an RMS magnitude and optionally an angle in "
                  "degrees, found '3\\tfive'");
    }
}

// The "=" text, evaluated by the phasor line, gives back exactly the doubles it was made of.
TEST(SpectrumLineText, ReadsBackToTheSameDoublesInBothConventions) {
    // The index is the order. Thirds have no finite decimal form, and the very small and very
    // large parts need an exponent, so a text with too few digits would show up here.
    const std::vector<std::complex<double>> spectrum = {
        {1.5e-7, 0},         {325.26914, -57.351}, {0, 0},
        {-1.0 / 3, 2.0 / 3}, {1e-20, -4.25e-3},    {123456789.125, 1e22}};
    for (const NumberLocale& locale : {NumberLocale::English(), NumberLocale::DecimalComma()}) {
        const QString text = SpectrumLineText(spectrum, locale);
        // Order 2 is zero and is left out of the text; reading must still give zero for it.
        EXPECT_FALSE(text.contains("h(2)")) << text.toStdString();
        // Evaluated at N = 5, handed to the line with its letters.
        std::array<MAC, LetterCount> letters;
        const MAC value = EvaluatePhasorLine(text, locale, PhasorLineContext(letters, 5), 1);
        for (size_t k = 0; k < spectrum.size(); ++k) {
            // Compared for equality and not nearness, since writing and reading a spectrum again
            // must not make it drift.
            EXPECT_EQ(value.Harmonic(int(k)).Re(), spectrum[k].real())
                << text.toStdString() << " order " << k;
            EXPECT_EQ(value.Harmonic(int(k)).Im(), spectrum[k].imag())
                << text.toStdString() << " order " << k;
        }
    }
    // A spectrum of zeros leaves no term to write, yet the text must still be a valid line, so it
    // is zero times h(1).
    EXPECT_EQ(SpectrumLineText(std::vector<std::complex<double>>(3), NumberLocale::English()),
              "=0*h(1)");
    EXPECT_EQ(SpectrumLineText(std::vector<std::complex<double>>{{0, 0}, {230, 0}, {0, 0}, {1, -2}},
                               NumberLocale::English()),
              "=(230+0j)*h(1) + (1-2j)*h(3)");
}

} // namespace
