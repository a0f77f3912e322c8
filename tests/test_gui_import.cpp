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
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace Fields;

QComboBox* LetterOf(QDialog* dialog, int channel) {
    auto* table = dialog->findChild<QTableWidget*>("importChannels");
    return table ? qobject_cast<QComboBox*>(table->cellWidget(channel, 4)) : nullptr;
}

QString Preview(QDialog* dialog) {
    return dialog->findChild<QLabel*>("importPreview")->text();
}

TEST(GuiImport, CtrlIChoosesARecordAndImportPutsItsChannelsIntoLettersInOneUndoStep) {
    QTemporaryDir dir;
    const QString cfg = testrecord::WritePair(
        QDir(dir.path()), "feeder", testrecord::FeederRecord(2013, testrecord::Format::Binary));
    Gui gui;
    gui.services.openAnswers.push_back(cfg);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->findChild<QLabel*>("importStation")->text(), "Test station");
        EXPECT_EQ(dialog->findChild<QLabel*>("importRevision")->text(), "2013");
        EXPECT_EQ(dialog->findChild<QLabel*>("importNominal")->text(), "50 Hz");
        EXPECT_EQ(dialog->findChild<QLabel*>("importLength")->text(), "0.5 s, 2000 samples");
        EXPECT_TRUE(Preview(dialog).startsWith("49.900 Hz estimated; 10 cycles from 0 s"))
            << Preview(dialog).toStdString();
        LetterOf(dialog, 1)->setCurrentIndex(3); // Ia into C
        dialog->findChild<QSpinBox*>("importOrders")->setValue(7);
        EXPECT_TRUE(Preview(dialog).contains("Ia (C): 50 A at -20.0°"))
            << Preview(dialog).toStdString();
        QTest::mouseClick(dialog->findChild<QPushButton*>("importButton"), Qt::LeftButton);
    });
    QTest::keyClick(gui.window.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(seen);
    ASSERT_EQ(gui.services.openDialogs.size(), 1u);
    EXPECT_TRUE(gui.model.Text(Relationship(1)).startsWith("=(1.49"))
        << gui.model.Text(Relationship(1)).toStdString();
    EXPECT_TRUE(gui.model.Text(Relationship(3)).contains("*h(7)"));
    EXPECT_EQ(gui.model.Text(Comment(3)), "Ia, A, feeder.cfg, 10 cycles at 49.9 Hz from 0 s");
    EXPECT_EQ(gui.model.HighestOrder(), 7);
    EXPECT_EQ(gui.Shown(Relationship(3)), gui.model.Text(Relationship(3)));
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.model.Text(Relationship(1)), QString());
    EXPECT_EQ(gui.model.Text(Comment(3)), QString());
    EXPECT_EQ(gui.model.HighestOrder(), 4);
}

TEST(GuiImport, ARecordThatCannotBeReadIsSaidInABoxAndChangesNothing) {
    QTemporaryDir dir;
    Gui gui;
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
    r.channels[1].primary = 600;
    r.channels[1].secondary = 5;
    ImportMeasurementDialog dialog(
        ReadComtradeRecord(testrecord::WritePair(QDir(dir.path()), "feeder", r)), 4,
        NumberLocale::English());
    auto* import = dialog.findChild<QPushButton*>("importButton");
    EXPECT_TRUE(import->isEnabled());
    dialog.findChild<QSpinBox*>("importOrders")->setValue(50);
    EXPECT_EQ(Preview(&dialog),
              "the record resolves orders up to 39 (4000 samples a second at 50 Hz)");
    EXPECT_FALSE(import->isEnabled());
    dialog.findChild<QSpinBox*>("importOrders")->setValue(13);
    LetterOf(&dialog, 1)->setCurrentIndex(1);
    EXPECT_EQ(Preview(&dialog), "Letter A is given to two channels.");
    EXPECT_FALSE(import->isEnabled());
    LetterOf(&dialog, 0)->setCurrentIndex(0);
    dialog.findChild<QCheckBox*>("importSecondary")->setChecked(true);
    ASSERT_TRUE(import->isEnabled());
    ASSERT_EQ(dialog.Spectra().size(), 1u);
    EXPECT_NEAR(std::abs(dialog.Spectra()[0].components[1]), 50.0 / 120, 5e-4 * 50 / 120);
    EXPECT_EQ(dialog.Orders(), 13);
    dialog.findChild<QDoubleSpinBox*>("importStart")->setValue(0.45);
    EXPECT_TRUE(Preview(&dialog).contains("The record holds only 2 whole cycles from 0.45 s"))
        << Preview(&dialog).toStdString();
}

} // namespace

namespace {

TEST(GuiImport, ColumnsPastedOnARelationshipBecomeItsSpectrumInOneStep) {
    Gui gui;
    QLineEdit* edit = gui.Edit(Relationship(2));
    edit->setFocus();
    QGuiApplication::clipboard()->setText("1\t230\t0\r\n3\t6.9\t-40\r\n13\t1\t90\r\n");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    const QString text = gui.model.Text(Relationship(2));
    EXPECT_TRUE(text.startsWith("=(230+0j)*h(1) + (")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("*h(13)")) << text.toStdString();
    EXPECT_EQ(gui.Shown(Relationship(2)), text);
    EXPECT_EQ(gui.model.HighestOrder(), 13);
    gui.model.RunSheet();
    EXPECT_NEAR(gui.model.LetterValue(2).Harmonic(3).Modulus(), 6.9, 1e-12);
    EXPECT_NEAR(gui.model.LetterValue(2).Harmonic(13).Im(), 1, 1e-12);

    // A relationship pasted is pasted as it is; columns that cannot be read change nothing.
    QLineEdit* other = gui.Edit(Relationship(3));
    other->setFocus();
    QGuiApplication::clipboard()->setText("A+B");
    QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(gui.model.Text(Relationship(3)), "A+B");
    QGuiApplication::clipboard()->setText("1\t230\n3\tsix\n");
    QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(gui.model.Text(Relationship(3)), "A+B");
    ASSERT_EQ(gui.services.errors.size(), 1);
    EXPECT_EQ(gui.services.errors[0],
              "Line 2: expected an order, an RMS magnitude and optionally an angle in degrees, "
              "found '3\\tsix'");
}

} // namespace
