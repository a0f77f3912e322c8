#include "app/widgets/resultdocks.h"

#include "app/commands/commandrunner.h"
#include "app/widgets/deferredpanel.h"
#include "app/widgets/compliancepanel.h"
#include "app/widgets/harmonicspanel.h"
#include "app/widgets/phasorpanel.h"
#include "app/widgets/powerpanel.h"
#include "app/widgets/waveformpanel.h"
#include "window/tfbazaxe.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>

namespace {

// The screen height from which the waveform has a dock of its own below the sheet: there the
// sheet and the right column leave about 40 % of the window empty.
constexpr int RoomForWaveformBelow = 900;

// The window's dock tab bars show every title whole and scroll when they do not all fit: a
// title cut to "Po..." does not say which tab it is. The window makes these bars anew as docks
// move or a layout is restored, so each is set as it first shows.
class WholeTabTitles : public QObject {
public:
    explicit WholeTabTitles(QMainWindow& window) : QObject(&window) {
        window.installEventFilter(this);
        SetAll(window);
    }
    static void SetAll(const QMainWindow& window) {
        for (QTabBar* bar : window.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
            Set(*bar);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* bar = qobject_cast<QTabBar*>(static_cast<QChildEvent*>(event)->child())) {
                Set(*bar);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Set(QTabBar& bar) {
        bar.setElideMode(Qt::ElideNone);
        bar.setUsesScrollButtons(true);
    }
};

} // namespace

ResultDocks::ResultDocks(QMainWindow& window, TFBazaXE& model, CommandRunner& commands)
    : window_(window) {
    harmonics_ = new HarmonicsPanel(model, &window);
    phasors_ = new PhasorPanel(model, &window);
    harmonicsDock_ = DockOnTheRight("HarmonicsDock", tr("Harmonics"), harmonics_);
    phasorDock_ = DockOnTheRight("PhasorDock", tr("Phasor diagram"), phasors_);

    // The tabs behind Harmonics or the diagram are made when first shown.
    auto* power = new DeferredPanel([this, &model](QWidget* parent) {
        power_ = new PowerPanel(model, parent);
        return power_;
    });
    powerDock_ = new QDockWidget(tr("Power"), &window);
    powerDock_->setObjectName(QStringLiteral("PowerDock"));
    powerDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    powerDock_->setWidget(power);

    auto* compliance = new DeferredPanel([this, &model](QWidget* parent) {
        compliance_ = new CompliancePanel(model, parent);
        return compliance_;
    });
    complianceDock_ = new QDockWidget(tr("Compliance"), &window);
    complianceDock_->setObjectName(QStringLiteral("ComplianceDock"));
    complianceDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    complianceDock_->setWidget(compliance);

    waveformPanel_ = new DeferredPanel([this, &model](QWidget* parent) {
        waveforms_ = new WaveformPanel(model, parent);
        waveforms_->SetFrequency(frequencyHz_);
        waveforms_->SetPreferredHeight(waveformHeight_);
        return waveforms_;
    });
    waveformDock_ = new QDockWidget(tr("Waveform and spectrum"), &window);
    waveformDock_->setObjectName(QStringLiteral("WaveformDock"));
    waveformDock_->setWidget(waveformPanel_);
    deferred_ = {power, compliance, waveformPanel_};
    KeepChoicesInTheSheet(model, commands);
    PlacePowerDocks();

    panels_ = {harmonics_, phasors_, power, compliance, waveformPanel_};
    docks_ = {harmonicsDock_, phasorDock_, powerDock_, complianceDock_, waveformDock_};
    for (ResultPanel* panel : panels_) {
        QObject::connect(&model, &TFBazaXE::SheetEvaluated, panel, &ResultPanel::Refresh);
    }
    new WholeTabTitles(window);
}

void ResultDocks::KeepChoicesInTheSheet(TFBazaXE& model, CommandRunner& commands) {
    QObject::connect(deferred_[0], &DeferredPanel::PanelMade, &window_, [this, &model, &commands] {
        QObject::connect(power_, &PowerPanel::PairChosen, &window_,
                         [&model, &commands](int voltage, int current) {
                             commands.RunStep(tr("Power letters"), [&] {
                                 model.SetPowerLetters({voltage, current});
                             });
                         });
        QObject::connect(power_, &PowerPanel::ThreePhaseChosen, &window_,
                         [&model, &commands](const ThreePhaseChoice& choice) {
                             commands.RunStep(tr("Three-phase letters"), [&] {
                                 model.SetSettings(choice.In(model.Settings()));
                             });
                         });
    });
    QObject::connect(deferred_[1], &DeferredPanel::PanelMade, &window_, [this, &model, &commands] {
        QObject::connect(
            compliance_, &CompliancePanel::ChoiceChosen, &window_,
            [&model, &commands](const std::optional<ComplianceChoice>& choice) {
                commands.RunStep(tr("compliance check"), [&] {
                    SheetSettings settings = model.Settings();
                    if (WriteComplianceChoice(settings, choice)) {
                        model.SetSettings(settings);
                    }
                });
            });
    });
    QObject::connect(phasors_, &PhasorPanel::LettersChosen, &window_,
                     [&model, &commands](const std::vector<int>& rows) {
                         commands.RunStep(tr("diagram letters"), [&] {
                             SheetSettings settings = model.Settings();
                             // Every letter is what a sheet without the key draws.
                             settings.SetRows(SheetSettings::DiagramKey,
                                              rows.size() == Fields::SheetRows
                                                  ? std::nullopt
                                                  : std::optional(rows));
                             model.SetSettings(settings);
                         });
                     });
    QObject::connect(deferred_[2], &DeferredPanel::PanelMade, &window_, [this, &model, &commands] {
        QObject::connect(waveforms_, &WaveformPanel::LettersChosen, &window_,
                         [&model, &commands](const std::vector<int>& rows) {
                             commands.RunStep(tr("waveform letters"), [&] {
                                 SheetSettings settings = model.Settings();
                                 settings.SetRows(SheetSettings::WaveformKey, rows);
                                 model.SetSettings(settings);
                             });
                         });
    });
}

void ResultDocks::GiveColumnsTheirRoom() {
    const int extra = harmonics_->RoomForPercent();
    const QWidget* central = window_.centralWidget();
    const int column = harmonicsDock_->minimumSizeHint().width() + extra;
    if (extra > 0 && central != nullptr &&
        window_.width() >= central->minimumSizeHint().width() + column + 16) {
        window_.resizeDocks({harmonicsDock_}, {column}, Qt::Horizontal);
    }
}

QList<QWidget*> ResultDocks::FocusOrder() const {
    QList<QWidget*> order;
    for (const ResultPanel* panel : panels_) {
        order += panel->FocusOrder();
    }
    return order;
}

void ResultDocks::SetFrequency(double hertz) {
    frequencyHz_ = hertz;
    if (waveforms_ != nullptr) {
        waveforms_->SetFrequency(hertz);
    }
}

void ResultDocks::WhenPanelMade(const std::function<void()>& made) {
    for (DeferredPanel* panel : deferred_) {
        QObject::connect(panel, &DeferredPanel::PanelMade, &window_, made);
    }
}

QDockWidget* ResultDocks::DockOnTheRight(const char* name, const QString& title, QWidget* content) {
    auto* dock = new QDockWidget(title, &window_);
    dock->setObjectName(QString::fromLatin1(name));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dock->setWidget(content);
    window_.addDockWidget(Qt::RightDockWidgetArea, dock, Qt::Vertical);
    return dock;
}

void ResultDocks::PlacePowerDocks() {
    // Where a tall screen leaves room: Power a tab beside Harmonics, the waveform below the
    // sheet with the right column kept whole. On a short one both are tabs beside the phasor
    // diagram, so that one tab bar is all the window grows by and it still fits.
    window_.setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    const QScreen* shown = window_.screen();
    if (shown != nullptr && shown->availableGeometry().height() >= RoomForWaveformBelow) {
        window_.tabifyDockWidget(harmonicsDock_, powerDock_);
        window_.tabifyDockWidget(powerDock_, complianceDock_);
        window_.addDockWidget(Qt::BottomDockWidgetArea, waveformDock_);
        // In view from the start, and its height sets the window's: made now.
        waveformHeight_ = shown->availableGeometry().height() * 2 / 5;
        waveformPanel_->Panel();
    } else {
        TabPowerDocksBesidePhasors();
    }
    harmonicsDock_->raise();
    phasorDock_->raise();
}

void ResultDocks::TabPowerDocksBesidePhasors() {
    window_.tabifyDockWidget(phasorDock_, powerDock_);
    window_.tabifyDockWidget(powerDock_, complianceDock_);
    window_.tabifyDockWidget(complianceDock_, waveformDock_);
}

void ResultDocks::Restore(const Preferences::WindowSettings::Layout& layout, QSplitter& splitter) {
    window_.restoreGeometry(layout.geometry);
    window_.restoreState(layout.state);
    splitter.restoreState(layout.splitter);
    const QScreen* shown = window_.screen();
    // A dock the layout shows on its own is in view at once, and its panel takes its room. On
    // a short screen a waveform of its own is a tall screen's layout: whether it fits depends
    // on every panel beside the others, so they are made before it is judged.
    const bool tallLayoutOnAShortScreen =
        shown != nullptr && shown->availableGeometry().height() < RoomForWaveformBelow &&
        !waveformDock_->isHidden() && window_.tabifiedDockWidgets(waveformDock_).isEmpty();
    for (QDockWidget* dock : {powerDock_, complianceDock_, waveformDock_}) {
        if (tallLayoutOnAShortScreen ||
            (!dock->isHidden() && window_.tabifiedDockWidgets(dock).isEmpty())) {
            static_cast<DeferredPanel*>(dock->widget())->Panel();
        }
    }
    if (shown != nullptr &&
        window_.minimumSizeHint().height() > shown->availableGeometry().height()) {
        TabPowerDocksBesidePhasors();
        phasorDock_->raise();
    }
    WholeTabTitles::SetAll(window_);
}

Preferences::WindowSettings::Layout ResultDocks::Layout(const QSplitter& splitter) const {
    return {window_.saveGeometry(), window_.saveState(), splitter.saveState()};
}
