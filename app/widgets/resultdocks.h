#pragma once

#include "app/platform/preferences.h"

#include <QCoreApplication>
#include <QList>
#include <array>
#include <functional>

class CommandRunner;
class CompliancePanel;
class DeferredPanel;
class HarmonicsPanel;
class PhasorPanel;
class PowerPanel;
class QDockWidget;
class QMainWindow;
class QSplitter;
class ResultPanel;
class TFBazaXE;
class WaveformPanel;

// The result panels in their docks, where the docks go and how they come back between starts:
// Harmonics over the phasor diagram on the right; where a tall screen has room, Power and
// Compliance tabs beside Harmonics and the waveform below the sheet, on a short one all three
// tabs beside the phasor diagram. Each panel refreshes after every RUN; a choice the sheet keeps as its own
// (the Power pair, the waveform's letters) is an undo step, run through `commands`.
// The tabs out of sight at start (Power, Compliance, the waveform) make their panels when first
// shown (DeferredPanel). A new panel is made and docked in the constructor and joins Panels()
// and Docks() there;
// the window then gives it the stale note, the number format and its place in the Tab order.
class ResultDocks {
    Q_DECLARE_TR_FUNCTIONS(ResultDocks)

public:
    ResultDocks(QMainWindow& window, TFBazaXE& model, CommandRunner& commands);

    HarmonicsPanel& Harmonics() const { return *harmonics_; }
    PhasorPanel& Phasors() const { return *phasors_; }
    // On a window wide enough, the right column as wide as the Harmonics table's columns ask
    // for; the least width otherwise. For the first window, before it shows.
    void GiveColumnsTheirRoom();
    // The waveform's frequency, in hertz, for the panel now or when it is made.
    void SetFrequency(double hertz);
    // `made` runs each time a tab first shown has made its panel.
    void WhenPanelMade(const std::function<void()>& made);
    // Every panel, in the order Tab visits them.
    const QList<ResultPanel*>& Panels() const { return panels_; }
    // The panels' controls, in the order Tab visits them (those of tabs not yet shown: none).
    QList<QWidget*> FocusOrder() const;
    // Every dock, in the order the View menu lists them.
    const QList<QDockWidget*>& Docks() const { return docks_; }

    // Puts back the layout kept from an earlier start: the window's size, the docks and the
    // splitter between the working value and the sheet. One kept on a taller screen that does
    // not fit this one gives way to the short screen's, so that the whole window still shows.
    void Restore(const Preferences::WindowSettings::Layout& layout, QSplitter& splitter);
    Preferences::WindowSettings::Layout Layout(const QSplitter& splitter) const;

private:
    QDockWidget* DockOnTheRight(const char* name, const QString& title, QWidget* content);
    void PlacePowerDocks();
    void KeepChoicesInTheSheet(TFBazaXE& model, CommandRunner& commands);
    // Power and the waveform as tabs beside the phasor diagram, as a short screen has them.
    void TabPowerDocksBesidePhasors();

    QMainWindow& window_;
    HarmonicsPanel* harmonics_ = nullptr;
    PhasorPanel* phasors_ = nullptr;
    PowerPanel* power_ = nullptr;
    WaveformPanel* waveforms_ = nullptr;
    QDockWidget* harmonicsDock_ = nullptr;
    QDockWidget* phasorDock_ = nullptr;
    QDockWidget* powerDock_ = nullptr;
    QDockWidget* waveformDock_ = nullptr;
    CompliancePanel* compliance_ = nullptr;
    QDockWidget* complianceDock_ = nullptr;
    // Power, Compliance and the waveform, each made when first shown.
    std::array<DeferredPanel*, 3> deferred_{};
    DeferredPanel* waveformPanel_ = nullptr;
    double frequencyHz_ = 50;
    int waveformHeight_ = 0;
    QList<ResultPanel*> panels_;
    QList<QDockWidget*> docks_;
};
