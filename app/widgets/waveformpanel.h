#pragma once

#include "app/widgets/resultpanel.h"
#include "report/waveformpainting.h"

#include <QList>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QComboBox;
class QSpinBox;
class QTabWidget;
class QPushButton;
class SpectrumView;
class TFBazaXE;
class WaveformView;

// The time waveform (WaveformView) and the spectrum (SpectrumView) of the letters chosen
// (WaveformLetters, A at start), as the last RUN left them, over one or two periods
// (WaveformPeriods) of the fundamental at the program's frequency, the L,C panel's.
class WaveformPanel : public ResultPanel {
    Q_OBJECT

public:
    explicit WaveformPanel(const TFBazaXE& model, QWidget* parent = nullptr);

    bool LetterShown(int row) const;
    // The frequency of the fundamental, in hertz; the last one that was a number stays.
    void SetFrequency(double hertz);
    void Refresh() override;
    QList<QWidget*> FocusOrder() const override;
    // The height the panel asks for at first, where there is room for it (0: its contents').
    void SetPreferredHeight(int height) { preferredHeight_ = height; }
    QSize sizeHint() const override;

signals:
    // The user chose other letters to draw (rows 1 to 15); the sheet keeps them as its own.
    void LettersChosen(const std::vector<int>& rows);

private:
    void ShowStale(bool stale) override;
    void BuildLetterMenu();
    // The spectrum's axis (SpectrumAxis): percent or the letter's units, linear or log.
    QComboBox* BuildSpectrumAxis();
    // Checks the sheet's letters (after Open, New, undo), without telling anyone.
    void ShowSheetLetters();
    // The sheet's check with its values and limits, for the spectrum; none without a verdict.
    std::optional<CheckedSpectrum> ChosenCheck() const;

    const TFBazaXE& model_;
    QPushButton* letters_ = nullptr;
    QSpinBox* periods_ = nullptr;
    QComboBox* spectrumAxis_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    WaveformView* waveform_ = nullptr;
    SpectrumView* spectrum_ = nullptr;
    QLabel* frequency_ = nullptr;
    std::array<QAction*, 15> letterActions_{};
    double frequencyHz_ = 50;
    int preferredHeight_ = 0;
};
