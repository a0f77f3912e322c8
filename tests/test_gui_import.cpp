// File > Import Measurement...: the record chosen, its dialog driven, the letters imported as
// one undo step.
#include "comtradewriter.h"
#include "guifixture.h"

#include "app/widgets/importmeasurementdialog.h"
#include "window/sheethistory.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QProgressDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace Fields;

// Finds the box in column 1 of the channel's row. Index 0 means that the channel is not imported,
// 1 is letter A and 3 is letter C. The result is null if the table is missing or the cell holds
// something else.
QComboBox* LetterOf(QDialog* dialog, int channel) {
    auto* table = dialog->findChild<QTableWidget*>("importChannels");
    return table ? qobject_cast<QComboBox*>(table->cellWidget(channel, 1)) : nullptr;
}

// Reads the label anew at each call, because the text changes with the dialog's settings.
QString Preview(QDialog* dialog) {
    return dialog->findChild<QLabel*>("importPreview")->text();
}

TEST(GuiImport, CtrlIChoosesARecordAndImportPutsItsChannelsIntoLettersInOneUndoStep) {
    QTemporaryDir dir;
    // Writes the record's configuration and data files and gives back the path of the
    // configuration, which is the one a user picks.
    const QString cfg = testrecord::WritePair(
        QDir(dir.path()), "feeder", testrecord::FeederRecord(2013, testrecord::Format::Binary));
    Gui gui;
    gui.services.openAnswers.push_back(cfg);
    bool seen = false;
    // Queued before the key press, because the modal dialog runs its own event loop and the key
    // press returns only after it closes. The timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // A failed ASSERT leaves just this function, not the test, so the flag is what tells the
        // test that the dialog really came up.
        seen = true;
        EXPECT_EQ(dialog->findChild<QLabel*>("importStation")->text(), "Test station");
        EXPECT_EQ(dialog->findChild<QLabel*>("importRevision")->text(), "2013");
        EXPECT_EQ(dialog->findChild<QLabel*>("importNominal")->text(), "50 Hz");
        EXPECT_EQ(dialog->findChild<QLabel*>("importLength")->text(), "0.5 s, 2000 samples");
        EXPECT_TRUE(Preview(dialog).startsWith("49.900 Hz estimated; 10 cycles from 0 s"))
            << Preview(dialog).toStdString();
        LetterOf(dialog, 1)->setCurrentIndex(3); // Ia into C
        dialog->findChild<QSpinBox*>("importOrders")->setValue(7);
        // The preview must follow the new letter at once, before anything is imported.
        EXPECT_TRUE(Preview(dialog).contains("Ia (C): 50 A at -20.0°"))
            << Preview(dialog).toStdString();
        // Importing closes the dialog, which lets the key press below return.
        QTest::mouseClick(dialog->findChild<QPushButton*>("importButton"), Qt::LeftButton);
    });
    QTest::keyClick(gui.window.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(seen);
    ASSERT_EQ(gui.services.openDialogs.size(), 1u);
    EXPECT_TRUE(gui.model.Text(Relationship(1)).startsWith("=(1.49"))
        << gui.model.Text(Relationship(1)).toStdString();
    // The highest order was set to 7 in the dialog, so the spectrum of Ia has to reach h(7).
    EXPECT_TRUE(gui.model.Text(Relationship(3)).contains("*h(7)"));
    EXPECT_EQ(gui.model.Text(Comment(3)), "Ia, A, feeder.cfg, 10 cycles at 49.9 Hz from 0 s");
    // The sheet's own highest order follows the import: it becomes 7 here and is back at 4 after
    // the undo.
    EXPECT_EQ(gui.model.HighestOrder(), 7);
    EXPECT_EQ(gui.Shown(Relationship(3)), gui.model.Text(Relationship(3)));
    // A single Undo must take back the relationships, the comments and the highest order together.
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.model.Text(Relationship(1)), QString());
    EXPECT_EQ(gui.model.Text(Comment(3)), QString());
    EXPECT_EQ(gui.model.HighestOrder(), 4);
}

TEST(GuiImport, ARecordThatCannotBeReadIsSaidInABoxAndChangesNothing) {
    QTemporaryDir dir;
    Gui gui;
    // The folder exists but the file in it does not. No script for the dialog is queued, because
    // the error has to come before the dialog would open.
    gui.services.openAnswers.push_back(QDir(dir.path()).filePath("gone.cfg"));
    QTest::keyClick(gui.window.get(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_TRUE(gui.services.errors[0].startsWith("gone.cfg: cannot be read"))
        << gui.services.errors[0].toStdString();
    EXPECT_EQ(gui.model.Text(Relationship(1)), QString());
}

TEST(GuiImport, TheDialogRefusesWhatCannotBeImportedBeforeImport) {
    QTemporaryDir dir;
    testrecord::Record r = testrecord::FeederRecord(1999, testrecord::Format::Ascii);
    // A transformer ratio of 600 to 5, so secondary values are the primary ones divided by 120.
    r.channels[1].primary = 600;
    r.channels[1].secondary = 5;
    // The dialog is built directly and never shown: its widgets are driven in code. The 4 is the
    // sheet's highest order.
    ImportMeasurementDialog dialog(
        ReadComtradeRecord(testrecord::WritePair(QDir(dir.path()), "feeder", r)), 4,
        NumberLocale::English());
    auto* import = dialog.findChild<QPushButton*>("importButton");
    auto* status = dialog.findChild<QLabel*>("importStatus");
    EXPECT_TRUE(import->isEnabled());
    EXPECT_EQ(status->text(), QString());
    // N cannot be set above what 4000 samples a second resolve at 50 Hz.
    dialog.findChild<QSpinBox*>("importOrders")->setValue(50);
    // 4000 samples a second give 80 per cycle at 50 Hz. Orders have to stay below half of that,
    // 40, so the box cuts 50 down to 39.
    EXPECT_EQ(dialog.Orders(), 39);
    EXPECT_TRUE(import->isEnabled());
    dialog.findChild<QSpinBox*>("importOrders")->setValue(13);
    // Channel 0 already has letter A from the start, so giving A to channel 1 as well makes the
    // clash.
    LetterOf(&dialog, 1)->setCurrentIndex(1);
    EXPECT_EQ(Preview(&dialog), "Letter A is given to two channels.");
    EXPECT_FALSE(import->isEnabled());
    // Why Import is off is said beside it, and to a screen reader.
    EXPECT_EQ(status->text(), "Letter A is given to two channels.");
    EXPECT_EQ(import->accessibleDescription(), "Letter A is given to two channels.");
    // Taking channel 0 out of the import frees A for channel 1 and ends the clash.
    LetterOf(&dialog, 0)->setCurrentIndex(0);
    dialog.findChild<QCheckBox*>("importSecondary")->setChecked(true);
    ASSERT_TRUE(import->isEnabled());
    // Only channel 1 still has a letter. An ASSERT, because the next line reads the first
    // spectrum.
    ASSERT_EQ(dialog.Spectra().size(), 1u);
    // The fundamental is 50 A on the primary side, so 50 / 120, about 0.417 A, on the secondary.
    // The tolerance is 0.05 percent of that.
    EXPECT_NEAR(std::abs(dialog.Spectra()[0].components[1]), 50.0 / 120, 5e-4 * 50 / 120);
    EXPECT_EQ(dialog.Orders(), 13);
    // The record lasts 0.5 s, so 0.05 s remain. At about 50 Hz that is 2.5 cycles, of which 2 are
    // whole.
    dialog.findChild<QDoubleSpinBox*>("importStart")->setValue(0.45);
    EXPECT_TRUE(Preview(&dialog).contains("The record holds only 2 whole cycles from 0.45 s"))
        << Preview(&dialog).toStdString();
}

// The sheet's N is 13, the record resolves 9 (1000 samples a second at 50 Hz): the dialog opens
// at 9, ready to import; a record that resolves less than any sheet's N says why Import is off.
TEST(GuiImport, TheHighestOrderStartsAtWhatTheRecordResolves) {
    struct Case {
        const char* name;
        double rate;
        long samples;
        int expectedOrders;
        bool importable;
        QString status;
    };
    // At 50 Hz, 1000 samples a second give 20 per cycle and resolve orders below 10, so 9. 400 a
    // second give 8 per cycle and resolve orders below 4, so 3.
    const Case cases[] = {
        {"resolves 9", 1000, 500, 9, true, QString()},
        {"resolves 3", 400, 200, 4, false,
         "Highest order N asks for more than the record resolves: orders up to 3 (400 samples a "
         "second at 50 Hz)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        testrecord::Record r = testrecord::FeederRecord(2013, testrecord::Format::Ascii);
        // Rate and sample count change together, so both records still last 0.5 s and differ just
        // in the orders they resolve.
        r.rate = c.rate;
        r.samples = c.samples;
        ImportMeasurementDialog dialog(
            ReadComtradeRecord(testrecord::WritePair(QDir(dir.path()), "feeder", r)), 13,
            NumberLocale::English());
        auto* orders = dialog.findChild<QSpinBox*>("importOrders");
        // The second row stays at 4 although its record resolves 3: the box goes no lower, so
        // Import is turned off and the status says why.
        EXPECT_EQ(orders->value(), c.expectedOrders);
        EXPECT_EQ(orders->maximum(), c.expectedOrders);
        auto* import = dialog.findChild<QPushButton*>("importButton");
        EXPECT_EQ(import->isEnabled(), c.importable) << Preview(&dialog).toStdString();
        EXPECT_EQ(dialog.findChild<QLabel*>("importStatus")->text(), c.status);
        // The description must also be empty when Import is on, or a screen reader would give a
        // reason that does not apply.
        EXPECT_EQ(import->accessibleDescription(), c.status);
    }
}

// Calls `act` once the modal widget named `name` shows: a reading thread decides when it does.
// A widget that never shows fails the test and closes whatever stands in its place.
void WhenModal(const QString& name, std::function<void(QWidget*)> act) {
    // On the heap, because this function returns at once and the timer has to go on. It deletes
    // itself once it has acted or given up.
    auto* timer = new QTimer;
    // Shared, because the function below holds its captures as constant copies. It can still count
    // up through the pointer.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name) {
            timer->deleteLater();
            // Stopped before acting: `act` may run events of its own, and a further tick would
            // then act a second time.
            timer->stop();
            act(modal);
        } else if (++*tries > 3000) {
            // More than 3000 tries at 10 ms each: it gives up after about 30 seconds.
            timer->deleteLater();
            timer->stop();
            ADD_FAILURE() << name.toStdString() << " never showed";
            // Closing the dialog lets the key press that is blocked behind it return, so the test
            // fails instead of hanging. With no modal widget the cast gives null and nothing is
            // closed.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        }
    });
    timer->start(10);
}

// A record of a million samples a channel whose data file is a pipe: its reading waits until
// the test writes into it, so that the progress bar shows whatever the machine's speed.
struct PipedRecord {
    // Declared first and so destroyed last: the folder outlives the other members.
    QTemporaryDir dir;
    testrecord::Record record = testrecord::FeederRecord(2013, testrecord::Format::Binary);
    QString cfg;
    QString dat;
    PipedRecord() {
        record.samples = 1000000;
        // Puts a default record's pair in place for the file names. The next step overwrites the
        // configuration with that of the long record, and the data file is then replaced by the
        // pipe.
        cfg = testrecord::WritePair(QDir(dir.path()), "long", testrecord::Record{});
        testrecord::Write(cfg, testrecord::Config(record));
        dat = QDir(dir.path()).filePath("long.dat");
        // The ordinary data file has to go first, since mkfifo fails if the name is already taken.
        QFile::remove(dat);
        EXPECT_EQ(::mkfifo(QFile::encodeName(dat).constData(), 0600), 0);
    }
    // Writes the samples into the pipe, once the reading opens it.
    std::thread Feed() const {
        // A thread of its own, because opening a pipe for writing waits for a reader and writing
        // waits whenever the pipe is full. The bytes are made before the thread starts and belong
        // to it, so it does not touch this object. The caller must join it.
        return std::thread([bytes = testrecord::Data(record), path = dat] {
            QFile pipe(path);
            if (pipe.open(QIODevice::WriteOnly)) {
                pipe.write(bytes);
            }
        });
    }
    // Lets a reading that waits for the pipe go on to see it empty.
    void Close() const {
        // Opening waits until the reading has the pipe open. Closing again without a byte written
        // gives the reading its end of data.
        QFile pipe(dat);
        (void)pipe.open(QIODevice::WriteOnly);
    }
};

TEST(GuiImport, CancelWhileALongRecordIsReadLeavesTheSheetAsItWas) {
    PipedRecord piped;
    Gui gui;
    gui.services.openAnswers.push_back(piped.cfg);
    bool cancelled = false;
    // Set up before the key press, which does not return until the progress dialog is gone.
    WhenModal("importProgress", [&](QWidget* progress) {
        EXPECT_TRUE(qobject_cast<QLabel*>(progress->findChild<QLabel*>())->text().contains(
            "long.cfg"));
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "Cancel");
        // Nothing has been written into the pipe yet, so the reading cannot have finished before
        // this click.
        QTest::mouseClick(cancel, Qt::LeftButton);
        cancelled = true;
    });
    QTest::keyClick(gui.window.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(cancelled);
    // Cancelling is the user's choice and not a failure, so no error box may appear.
    EXPECT_TRUE(gui.services.errors.isEmpty()) << gui.services.errors.join('\n').toStdString();
    EXPECT_EQ(gui.model.Text(Relationship(1)), QString());
    // Not even an empty undo step may remain on the untouched sheet.
    EXPECT_FALSE(gui.Action("Undo")->isEnabled());
    // The cancelled reading may still be waiting for the pipe. This lets it come to an end before
    // the folder is removed.
    piped.Close();
}

TEST(GuiImport, ALongRecordIsReadBehindAProgressBarAndThenImported) {
    PipedRecord piped;
    Gui gui;
    gui.services.openAnswers.push_back(piped.cfg);
    // Holds no thread until the progress bar shows. It lives outside the function that starts it,
    // so that the test can join it.
    std::thread feeding;
    bool imported = false;
    WhenModal("importProgress", [&](QWidget* progress) {
        EXPECT_EQ(qobject_cast<QProgressDialog*>(progress)->maximum(), 1000);
        // The samples are fed only once the bar has been seen, so a fast machine cannot finish
        // reading before it shows.
        feeding = piped.Feed();
    });
    // Both waits run side by side, and each acts on its own widget name. This one's 30 seconds
    // count from here, so they include the reading.
    WhenModal("ImportMeasurementDialog", [&](QWidget* dialog) {
        // A million samples at 4000 a second last 250 s.
        EXPECT_EQ(dialog->findChild<QLabel*>("importLength")->text(),
                  "250 s, 1000000 samples");
        EXPECT_TRUE(Preview(qobject_cast<QDialog*>(dialog)).startsWith("49.900 Hz estimated"))
            << Preview(qobject_cast<QDialog*>(dialog)).toStdString();
        QTest::mouseClick(dialog->findChild<QPushButton*>("importButton"), Qt::LeftButton);
        imported = true;
    });
    QTest::keyClick(gui.window.get(), Qt::Key_I, Qt::ControlModifier);
    // If the bar never showed, no thread was started and there is nothing to join. A started one
    // must be joined, since destroying a joinable thread ends the program.
    if (feeding.joinable()) {
        feeding.join();
    }
    EXPECT_TRUE(imported);
    EXPECT_TRUE(gui.model.Text(Relationship(1)).startsWith("=(1.49"))
        << gui.model.Text(Relationship(1)).toStdString();
}

// Va not imported still gives the neutral its frequency.
TEST(GuiImport, ANeutralChosenAloneIsMeasuredAtTheFrequencyOfTheRecordsVoltage) {
    QTemporaryDir dir;
    ImportMeasurementDialog dialog(
        ReadComtradeRecord(testrecord::WritePair(
            QDir(dir.path()), "neutral", testrecord::NeutralRecord(testrecord::Format::Binary))),
        4, NumberLocale::English());
    // Takes the voltage out of the import, which leaves the neutral as the one channel with a
    // letter.
    LetterOf(&dialog, 0)->setCurrentIndex(0);
    EXPECT_TRUE(Preview(&dialog).startsWith("49.900 Hz estimated; 10 cycles from 0 s"))
        << Preview(&dialog).toStdString();
    ASSERT_EQ(dialog.Spectra().size(), 1u);
    // The neutral's third harmonic is 400, and 0.05 percent of it allows an error of 0.2.
    // Measuring over cycles of the wrong frequency would spread the value into other orders.
    EXPECT_NEAR(std::abs(dialog.Spectra()[0].components[3]), 400, 5e-4 * 400);
}

// Refusals in the dialog name its own fields, never the command line's options.
TEST(GuiImport, ARecordWithoutALineFrequencyIsAskedForItInTheDialogsField) {
    QTemporaryDir dir;
    testrecord::Record r = testrecord::FeederRecord(2013, testrecord::Format::Ascii);
    // Zero stands for a record that names no line frequency.
    r.lineFrequency = 0;
    ImportMeasurementDialog dialog(
        ReadComtradeRecord(testrecord::WritePair(QDir(dir.path()), "feeder", r)), 4,
        NumberLocale::English());
    auto* nominal = dialog.findChild<QDoubleSpinBox*>("importNominalFrequency");
    EXPECT_TRUE(nominal->isEnabled());
    // Import is available at once, so the dialog's own nominal frequency field already holds a
    // usable value.
    EXPECT_TRUE(dialog.findChild<QPushButton*>("importButton")->isEnabled())
        << Preview(&dialog).toStdString();
    // Two dashes would be the mark of a command line option in the text.
    EXPECT_FALSE(Preview(&dialog).contains("--")) << Preview(&dialog).toStdString();
    SampleSeries series;
    SpectrumRequest request;
    // The empty series and the request give no line frequency, so the analysis must refuse. The
    // asker decides whether the message speaks of the dialog's field.
    request.asker = SpectrumAsker::Dialog;
    try {
        AnalyseSamples(series, request);
        // Reached only if nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no frequency was refused";
    } catch (const MeasurementError& error) {
        EXPECT_EQ(error.Message(),
                  "The record names no line frequency: give the nominal one in Nominal "
                  "frequency.");
    }
}

} // namespace

namespace {

TEST(GuiImport, ColumnsPastedOnARelationshipBecomeItsSpectrumInOneStep) {
    Gui gui;
    QLineEdit* edit = gui.Edit(Relationship(2));
    edit->setFocus();
    // Order, magnitude and angle, separated by tabs and with "\r\n" line ends, as a spreadsheet
    // copies them.
    QGuiApplication::clipboard()->setText("1\t230\t0\r\n3\t6.9\t-40\r\n13\t1\t90\r\n");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    const QString text = gui.model.Text(Relationship(2));
    // 230 at 0 degrees is 230+0j, and each row becomes one term multiplied by its h(order).
    EXPECT_TRUE(text.startsWith("=(230+0j)*h(1) + (")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("*h(13)")) << text.toStdString();
    EXPECT_EQ(gui.Shown(Relationship(2)), text);
    // The paste raises the sheet's highest order to 13, the largest in the columns. Without that,
    // the last term would lie beyond what the sheet computes.
    EXPECT_EQ(gui.model.HighestOrder(), 13);
    gui.model.RunSheet();
    // The text holds real and imaginary parts, so getting 6.9 back this closely shows that it was
    // written with enough digits.
    EXPECT_NEAR(gui.model.LetterValue(2).Harmonic(3).Modulus(), 6.9, 1e-12);
    // 1 at 90 degrees is purely imaginary, so the whole magnitude must come back in Im.
    EXPECT_NEAR(gui.model.LetterValue(2).Harmonic(13).Im(), 1, 1e-12);

    // A relationship pasted is pasted as it is; columns that cannot be read change nothing.
    QLineEdit* other = gui.Edit(Relationship(3));
    other->setFocus();
    QGuiApplication::clipboard()->setText("A+B");
    QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(gui.model.Text(Relationship(3)), "A+B");
    // The first row is good and the second is not: one bad row has to refuse the whole paste, and
    // the field keeps its "A+B".
    QGuiApplication::clipboard()->setText("1\t230\n3\tsix\n");
    QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(gui.model.Text(Relationship(3)), "A+B");
    ASSERT_EQ(gui.services.errors.size(), 1);
    // The message counts lines from 1 and writes the tab as a backslash and a t, so that it can be
    // seen in the box.
    EXPECT_EQ(gui.services.errors[0],
              "Line 2: expected an order, an RMS magnitude and optionally an angle in degrees, "
              "found '3\\tsix'");
}

// The field's context menu: its Paste as the key's, a plain text pasted as it is.
TEST(GuiImport, TheContextMenusPasteOfColumnsMakesTheSpectrumToo) {
    Gui gui;
    QLineEdit* edit = gui.Edit(Relationship(4));
    edit->setFocus();
    // Opens the menu as the keyboard would, finds its Paste and triggers it. Used twice, so each
    // call has to leave no menu behind.
    const auto pasteFromMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                edit->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "RelationshipContextMenu");
        const QList<QAction*> actions = menu->actions();
        // Found by object name, so the test does not depend on the wording of the menu entry.
        const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
            return a->objectName() == "edit-paste";
        });
        ASSERT_NE(paste, actions.end());
        menu->close();
        (*paste)->trigger();
        // No event loop runs here to carry out deferred deletions, so they are carried out by
        // hand. This comes after the trigger, while the action still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QGuiApplication::clipboard()->setText("1\t50\t-30\n5\t4\t120\n");
    pasteFromMenu();
    const QString text = gui.model.Text(Relationship(4));
    EXPECT_TRUE(text.startsWith("=(")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("*h(5)")) << text.toStdString();
    // One Undo has to empty the field, so the paste from the menu is a single step as well.
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.model.Text(Relationship(4)), QString());
    // Not columns, so the same menu entry must put the text in unchanged.
    QGuiApplication::clipboard()->setText("A*2");
    pasteFromMenu();
    EXPECT_EQ(gui.model.Text(Relationship(4)), "A*2");
}

} // namespace
