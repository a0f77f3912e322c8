// A record's channels into letters: "=" rows that RUN turns into exactly the measured phasors,
// their comments, the sheet's N, one undo step.
#include "comtradewriter.h"

#include "measurements/comtrade.h"
#include "window/fields.h"
#include "window/measurementimport.h"
#include "window/sheethistory.h"
#include "window/sheetsnapshot.h"
#include "window/tfbazaxe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Fields;

// Keeps the analysed spectrum beside the letter rows made from it, so that a test can compare the
// evaluated sheet with the same components that were written into it.
struct Imported {
    RecordSpectrum spectrum;
    std::vector<LetterSpectrum> letters;
};

// Runs the path a user's record takes: writes a feeder record into dir, reads it back, analyses it
// up to the given order and pairs its first two analog channels with rows 1 and 14. The locale
// reaches only the comments, so the measured components are the same for each locale.
Imported ImportFeeder(const QDir& dir, const NumberLocale& locale, int orders) {
    const testrecord::Record r = testrecord::FeederRecord(2013, testrecord::Format::Binary32);
    const ComtradeRecord record = ReadComtradeRecord(testrecord::WritePair(dir, "feeder", r));
    SpectrumRequest request;
    request.orders = orders;
    Imported imported{AnalyseRecord(record, request), {}};
    for (size_t i = 0; i < 2; ++i) {
        const AnalogChannel& channel = record.config.analog[i];
        imported.letters.push_back({i == 0 ? 1 : 14, imported.spectrum.channels[i],
                                    MeasurementComment(channel.name, channel.unit, record.fileName,
                                                       imported.spectrum, locale)});
    }
    return imported;
}

TEST(MeasurementImport, ChannelsBecomeLettersOfExactlyTheMeasuredPhasorsInOneUndoStep) {
    for (const NumberLocale& locale : {NumberLocale::English(), NumberLocale::DecimalComma()}) {
        QTemporaryDir dir;
        const Imported imported = ImportFeeder(QDir(dir.path()), locale, 13);
        TFBazaXE sheet{locale};
        SheetHistory history{sheet};
        // The comment is set outside the history and then marked clean, so the snapshot below is
        // the state that one Undo must bring back.
        sheet.SetText(Comment(1), "old comment");
        history.MarkClean();
        const SheetSnapshot before = sheet.Snapshot();
        history.Run("Import Measurement",
                    [&] { PutSpectraIntoSheet(sheet, imported.letters, 13); });
        EXPECT_EQ(sheet.HighestOrder(), 13);
        EXPECT_EQ(sheet.Settings().HighestOrder(), 13);
        EXPECT_TRUE(sheet.Text(Relationship(1)).startsWith("=(1"))
            << sheet.Text(Relationship(1)).toStdString();
        EXPECT_EQ(sheet.Text(Comment(1)), locale.decimal == "."
                                              ? "Va, V, feeder.cfg, 10 cycles at 49.9 Hz from 0 s"
                                              : "Va, V, feeder.cfg, 10 cycles at 49,9 Hz from 0 s");
        EXPECT_EQ(history.UndoName(), "Import Measurement");
        history.Undo();
        EXPECT_TRUE(sheet.Snapshot() == before);
        EXPECT_EQ(sheet.Text(Comment(1)), "old comment");
        EXPECT_EQ(sheet.Settings().HighestOrder(), 4);
        EXPECT_TRUE(history.IsClean());
        // Redo restores the formulas, and RunSheet then evaluates them. The comparison is exact,
        // so a digit lost while a component was written as text would fail here. Orders 0 to 13
        // make fourteen components for each letter.
        history.Redo();
        sheet.RunSheet();
        for (const LetterSpectrum& letter : imported.letters) {
            const MAC value = sheet.LetterValue(letter.row);
            for (int k = 0; k <= 13; ++k) {
                EXPECT_EQ(value.Harmonic(k).Re(), letter.components[size_t(k)].real())
                    << letter.row << " order " << k;
                EXPECT_EQ(value.Harmonic(k).Im(), letter.components[size_t(k)].imag())
                    << letter.row << " order " << k;
            }
        }
    }
}

TEST(MeasurementImport, ARowOutsideTheSheetChangesNothing) {
    QTemporaryDir dir;
    Imported imported = ImportFeeder(QDir(dir.path()), NumberLocale::English(), 4);
    // Only the second letter is put out of range. An import that wrote rows before checking all of
    // them would leave a formula in row 1. The order 7 differs from the sheet's 4, so a changed N
    // would show as well.
    imported.letters[1].row = 16;
    TFBazaXE sheet{NumberLocale::English()};
    EXPECT_THROW(PutSpectraIntoSheet(sheet, imported.letters, 7), QuenvarError);
    EXPECT_EQ(sheet.Text(Relationship(1)), QString());
    EXPECT_EQ(sheet.HighestOrder(), 4);
}

} // namespace
