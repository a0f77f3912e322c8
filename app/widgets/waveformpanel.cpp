/*
 * Draws the chosen letters as a waveform and as a spectrum, on two tabs. Refresh is the centre: it
 * reads the checked letters and their values from the model, passes them to both views, and renews
 * the labels and the accessible texts. Changes of letters, periods, axis or frequency all end
 * there. The letter menu and the sheet's settings are kept in step both ways: a user's toggle
 * emits LettersChosen, and SettingsChanged brings the sheet's letters back with signals blocked.
 */
#include "app/widgets/waveformpanel.h"

#include "app/widgets/namedcombobox.h"
#include "app/widgets/waveformview.h"
#include "report/checkedspectrum.h"
#include "report/waveformpainting.h"
#include "window/compliancechoice.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

WaveformPanel::WaveformPanel(const TFBazaXE& model, QWidget* parent)
    : ResultPanel(parent), model_(model) {
    letters_ = new QPushButton(this);
    letters_->setObjectName(QStringLiteral("WaveformLetters"));
    // This runs before the views exist, which is why ShowSheetLetters and the settings handler
    // test their pointers for null. The constructor's own Refresh comes last, when all the widgets
    // it uses are there.
    BuildLetterMenu();

    periods_ = new QSpinBox(this);
    periods_->setObjectName(QStringLiteral("WaveformPeriods"));
    periods_->setRange(1, 2);
    periods_->setValue(1);
    auto* periodsLabel = new QLabel(tr("Pe&riods"), this);
    periodsLabel->setBuddy(periods_);
    periods_->setAccessibleName(tr("Periods"));

    frequency_ = new QLabel(this);
    // Cut rather than widen the dock: the tooltip holds it all.
    frequency_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    frequency_->setObjectName(QStringLiteral("WaveformFrequency"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(letters_);
    controls->addSpacing(8);
    controls->addWidget(periodsLabel);
    controls->addWidget(periods_);
    controls->addSpacing(8);
    controls->addWidget(frequency_, 1);
    controls->addWidget(BuildSpectrumAxis());

    QLabel* staleNote = MakeStaleNote("WaveformStaleNote");

    waveform_ = new WaveformView(model.Locale(), this);
    spectrum_ = new SpectrumView(model.Locale(), this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("WaveformTabs"));
    tabs_->addTab(waveform_, tr("Waveform"));
    tabs_->addTab(spectrum_, tr("Spectrum"));
    tabs_->setDocumentMode(true);
    tabs_->setAccessibleName(tr("Waveform and spectrum views"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(staleNote);
    layout->addWidget(tabs_, 1);

    connect(periods_, &QSpinBox::valueChanged, this, &WaveformPanel::Refresh);
    // The periods are the waveform's, the axis the spectrum's: each shows with its own tab.
    const auto showTab = [this, periodsLabel](int tab) {
        periods_->setVisible(tab == 0);
        periodsLabel->setVisible(tab == 0);
        spectrumAxis_->setVisible(tab == 1);
    };
    connect(tabs_, &QTabWidget::currentChanged, this, showTab);
    // currentChanged has been connected after the tabs were added, so the first state is set by
    // hand.
    showTab(tabs_->currentIndex());
    Refresh();
}

QComboBox* WaveformPanel::BuildSpectrumAxis() {
    spectrumAxis_ = new NamedComboBox(this);
    spectrumAxis_->setObjectName(QStringLiteral("SpectrumAxis"));
    spectrumAxis_->addItem(tr("% of fundamental"));
    spectrumAxis_->addItem(tr("% of fundamental, log"));
    spectrumAxis_->addItem(tr("Letter's units"));
    spectrumAxis_->addItem(tr("Letter's units, log"));
    spectrumAxis_->setAccessibleName(tr("Spectrum axis"));
    spectrumAxis_->setToolTip(tr("The bars in percent of each letter's fundamental or in the "
                                 "letter's own units (|Z| in Ω of an impedance made with n), on "
                                 "a linear or a logarithmic axis"));
    connect(spectrumAxis_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The upper half of the list means the letter's units and the odd entries a logarithmic
        // axis: index 1 is percent and log, index 2 units and linear, index 3 both units and log.
        // The items' order must keep to this.
        spectrum_->SetScale({index >= 2, index % 2 == 1});
        Refresh();
    });
    return spectrumAxis_;
}

void WaveformPanel::BuildLetterMenu() {
    auto* menu = new QMenu(letters_);
    menu->setObjectName(QStringLiteral("WaveformLetterMenu"));
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const QString letter(QLatin1Char(Fields::RowLetter(row)));
        auto* action = menu->addAction(tr("Letter %1").arg(letter));
        action->setObjectName(QStringLiteral("WaveformLetter") + letter);
        action->setCheckable(true);
        // Each toggle sends the whole list of checked rows in ascending order, not just the letter
        // that changed. An empty list is possible, when the last letter is unchecked.
        connect(action, &QAction::toggled, this, [this] {
            std::vector<int> rows;
            for (int row = 1; row <= Fields::SheetRows; ++row) {
                if (LetterShown(row)) {
                    rows.push_back(row);
                }
            }
            emit LettersChosen(rows);
            Refresh();
        });
        // Row 1 is stored at index 0. The array has 15 places, so SheetRows must not exceed 15.
        letterActions_[row - 1] = action;
    }
    ShowSheetLetters();
    connect(&model_, &TFBazaXE::SettingsChanged, this, &WaveformPanel::ShowSheetLetters);
    // A check chosen or changed draws its limits at once.
    connect(&model_, &TFBazaXE::SettingsChanged, this, [this] {
        if (spectrum_ != nullptr) {
            spectrum_->SetCheck(ChosenCheck());
        }
    });
    letters_->setMenu(menu);
    letters_->setToolTip(tr("The letters drawn"));
}

// Makes the menu match the sheet. The blocked signals keep the sheet's own letters from going back
// to it as a user's choice, and they also silence the handler that would redraw, so one Refresh
// follows for however many letters changed. If nothing differs, nothing is redrawn.
void WaveformPanel::ShowSheetLetters() {
    const std::vector<int> rows = model_.WaveformLetters();
    bool changed = false;
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const bool shown = std::find(rows.begin(), rows.end(), row) != rows.end();
        if (letterActions_[row - 1]->isChecked() != shown) {
            const QSignalBlocker quiet(letterActions_[row - 1]);
            letterActions_[row - 1]->setChecked(shown);
            changed = true;
        }
    }
    if (changed && waveform_ != nullptr) {
        Refresh();
    }
}

// `row` counts from 1 and is not checked here.
bool WaveformPanel::LetterShown(int row) const {
    return letterActions_[row - 1]->isChecked();
}

void WaveformPanel::SetFrequency(double hertz) {
    // An unchanged frequency costs no redraw.
    if (hertz != frequencyHz_) {
        frequencyHz_ = hertz;
        Refresh();
    }
}

void WaveformPanel::Refresh() {
    std::vector<WaveformTrace> traces;
    QStringList chosen;
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (!LetterShown(row)) {
            continue;
        }
        const QString letter(QLatin1Char(Fields::RowLetter(row)));
        const MAC shown = model_.ShownLetter(row);
        // The components are copied into the trace, as `shown` lasts for one pass of the loop.
        traces.push_back({letter, {shown.Components().begin(), shown.Components().end()}});
        chosen << letter;
    }
    const QString list = chosen.isEmpty() ? tr("none") : chosen.join(QStringLiteral(", "));
    letters_->setText(tr("Letters: %1").arg(list));
    letters_->setAccessibleName(tr("Letters drawn: %1").arg(list));
    const WaveformSpan span{frequencyHz_, periods_->value(), 1000};
    const QString hertz = NumberText(frequencyHz_, model_.Locale(), ValueTextOptions{});
    frequency_->setText(tr("at %1 Hz (L,C panel)").arg(hertz));
    // The label may be cut to the width of the dock, so the tooltip repeats its full text.
    frequency_->setToolTip(frequency_->text());
    waveform_->SetTraces(traces, span, model_.Locale());
    spectrum_->SetTraces(traces, model_.Locale());
    spectrum_->SetCheck(ChosenCheck());

    // What a screen reader says instead of the pictures: the legends.
    QStringList waveformLegend;
    // The legends are read after SetTraces and SetCheck, because CurrentLayout() lays out what the
    // views hold at that moment.
    for (const LegendEntry& entry : waveform_->CurrentLayout().legend) {
        waveformLegend << entry.text;
    }
    waveform_->setAccessibleName(tr("Waveform at %1 Hz").arg(hertz));
    waveform_->setAccessibleDescription(waveformLegend.join(QStringLiteral("; ")));
    QStringList spectrumLegend;
    for (const LegendEntry& entry : spectrum_->CurrentLayout().legend) {
        spectrumLegend << entry.text;
    }
    // The check comes first, as the spectrum then draws the checked values whatever the axis says.
    // Index 2 and above are the axes in the letters' units.
    spectrum_->setAccessibleName(ChosenCheck() ? tr("Spectrum and the limits of the check")
                                 : spectrumAxis_->currentIndex() >= 2
                                     ? tr("Spectrum in the letters' own units")
                                     : tr("Spectrum in percent of the fundamental"));
    spectrum_->setAccessibleDescription(spectrumLegend.join(QStringLiteral("; ")));
}

// Empty when the sheet has no compliance result, and also when CheckedSpectrumOf gives none for
// it. The spectrum then goes back to the letters' traces.
std::optional<CheckedSpectrum> WaveformPanel::ChosenCheck() const {
    const std::optional<ComplianceView> view = CheckChosenCompliance(model_);
    return view ? CheckedSpectrumOf(*view) : std::nullopt;
}

void WaveformPanel::ShowStale(bool stale) {
    waveform_->SetGreyed(stale);
    spectrum_->SetGreyed(stale);
}

QList<QWidget*> WaveformPanel::FocusOrder() const {
    return {letters_, periods_, tabs_};
}

QSize WaveformPanel::sizeHint() const {
    const QSize contents = QWidget::sizeHint();
    // The preferred height can raise the contents' height but not lower it: contents of 200 with
    // 300 preferred give 300, and with 0 preferred they stay at 200.
    return {contents.width(), std::max(contents.height(), preferredHeight_)};
}
