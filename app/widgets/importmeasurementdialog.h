#pragma once

#include "measurements/comtrade.h"
#include "measurements/harmonicanalysis.h"
#include "window/measurementimport.h"

#include <QDialog>
#include <QWidget>
#include <vector>

class CommandRunner;
class DesktopServices;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class QTableWidget;

// The chosen channels of a record drawn over its whole length, the window shaded, so that a
// start can be chosen where the record is steady.
class RecordDrawing : public QWidget {
    Q_OBJECT

public:
    explicit RecordDrawing(QWidget* parent = nullptr);
    void Show(const ComtradeRecord* record, const std::vector<int>& channels, double start,
              double length);
    QSize sizeHint() const override { return {480, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ComtradeRecord* record_ = nullptr;
    std::vector<int> channels_;
    std::vector<double> times_;
    double start_ = 0;
    double length_ = 0;
};

// File > Import Measurement...: a record's identity, its analog channels each with a letter,
// the window (start, cycles, N) over a drawing of the chosen channels, and the frequency and
// each fundamental the import would give, before Import.
class ImportMeasurementDialog : public QDialog {
    Q_OBJECT

public:
    // `record` holds every analog channel's samples in primary units (secondary ones are the
    // same spectra times each channel's ratio); `orders` is the sheet's N.
    ImportMeasurementDialog(ComtradeRecord record, int orders, const NumberLocale& locale,
                            QWidget* parent = nullptr);

    // What Import puts into the sheet: each chosen channel's letter and spectrum, and N.
    std::vector<LetterSpectrum> Spectra() const { return spectra_; }
    int Orders() const;

private:
    void BuildRecordPart(QFormLayout* form);
    QTableWidget* BuildChannelTable();
    QFormLayout* BuildWindowPart(int orders);
    void Analyse();
    QString Shown(double value, char format, int precision) const;
    QString ChoiceProblem(const std::vector<std::pair<int, int>>& chosen) const;
    QString Describe(const RecordSpectrum& spectrum,
                     const std::vector<std::pair<int, int>>& chosen);
    std::vector<std::pair<int, int>> ChosenChannels() const; // channel index, row

    ComtradeRecord record_;
    NumberLocale locale_;
    QTableWidget* channels_ = nullptr;
    QCheckBox* secondaryUnits_ = nullptr;
    QDoubleSpinBox* start_ = nullptr;
    QSpinBox* cycles_ = nullptr;
    QSpinBox* orders_ = nullptr;
    QDoubleSpinBox* nominal_ = nullptr;
    std::vector<double> times_;
    QLabel* preview_ = nullptr;
    QLabel* status_ = nullptr; // why Import cannot be done
    RecordDrawing* drawing_ = nullptr;
    class QPushButton* import_ = nullptr;
    std::vector<LetterSpectrum> spectra_;
};

// File > Import Measurement...: asks for a record, reads it (a failure is the command's, in
// a box), shows the dialog, and Import puts its letters and N into the sheet as one undo step.
void ImportMeasurement(QWidget* parent, DesktopServices& services, TFBazaXE& sheet,
                       CommandRunner& commands);
