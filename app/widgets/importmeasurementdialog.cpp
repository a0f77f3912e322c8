/*
 * Lets the user turn channels of a COMTRADE record into harmonic components on the sheet's
 * letters. ImportMeasurement reads the chosen file, runs the dialog modally and, once it is
 * accepted, writes the spectra to the sheet as one command step. Inside the dialog, each change of
 * a control leads to Analyse, which gathers the chosen channels, computes their spectra, and
 * refreshes the preview, the status, the Import button and the drawing. The list spectra_ links
 * the two halves: Analyse empties and refills it, Import is enabled only while it holds something,
 * and the caller reads it after the dialog closes.
 */
#include "app/widgets/importmeasurementdialog.h"

#include "app/commands/commandrunner.h"
#include "app/widgets/recordreading.h"
#include "measurements/spectrumtext.h"
#include "persistence/nativefile.h"
#include "sheet/letterstore.h"
#include "window/desktopservices.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The letter, which the user sets, beside the channel's name: in view on a small screen.
constexpr int LetterColumn = 1;

// The highest N the record can give at `nominal` Hz, within what a sheet's N may be.
int ResolvableOrders(const std::vector<double>& times, double nominal) {
    // Intervals, not samples, over the time of the last one: 4001 samples ending at 1 s give 4000
    // a second. With fewer than two samples the rate is 0, and the clamp still returns at least
    // DefaultHighestOrder, so the range built from this is a valid one.
    const double rate = times.size() > 1 ? double(times.size() - 1) / times.back() : 0;
    return std::clamp(HighestResolvedOrder(rate, nominal), DefaultHighestOrder, MaxHighestOrder);
}

// Time of the last sample in seconds, 0 for a record without samples. It bounds the window start,
// so the start cannot be set past the data.
double RecordLength(const ComtradeRecord& record) {
    const std::vector<double> times = SampleTimes(record.config, record.samples);
    return times.empty() ? 0 : times.back();
}

QString Figure(double value, const NumberLocale& locale) {
    return FigureText(value, locale);
}

} // namespace

RecordDrawing::RecordDrawing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("importDrawing"));
    setMinimumHeight(90);
}

// Takes what to draw and schedules a repaint. The record is kept by pointer, not copied, so it
// must outlive its use here. `channels` are positions in the record's sample values; a `length` of
// 0 means there is no analysed window, and the whole record is drawn.
void RecordDrawing::Show(const ComtradeRecord* record, const std::vector<int>& channels,
                         double start, double length) {
    // Sample times are worked out again only for another record, since this is called after every
    // change in the dialog. The test compares addresses: a record altered in place would keep its
    // old times.
    if (record != record_) {
        times_ = record ? SampleTimes(record->config, record->samples) : std::vector<double>();
    }
    record_ = record;
    channels_ = channels;
    start_ = start;
    length_ = length;
    update();
}

// Each channel scaled to its own largest value over what is drawn, a column of pixels at a
// time, so that a record of a million samples draws as fast as a short one.
void RecordDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    // One sample has no length to scale by, so only the background is painted.
    if (!record_ || times_.size() < 2 || width() < 2) {
        return;
    }
    // The window with as much again before and after it, so that its cycles can be seen.
    const double span = length_ > 0 ? 3 * length_ : times_.back();
    // Keeps the view inside the record. For 10 s of samples and a 0.2 s window at 0.5 s, the view
    // runs from 0.3 to 0.9 s; with the window at 9.8 s it starts at 9.4 s instead of 9.6 s. The
    // inner max matters for a record shorter than the span: without it the upper limit would be
    // below the lower one, which std::clamp does not allow.
    const double from = std::clamp(start_ - length_, 0.0, std::max(0.0, times_.back() - span));
    // Keeps the division in x() from being by zero when every sample time is 0.
    const double total = std::max(span, 1e-9);
    const auto x = [&](double t) { return (t - from) / total * (width() - 1); };
    // Painted before the curves so that it lies under them, and at least one pixel wide so that a
    // window that is very short, or of length 0, still shows its start.
    painter.fillRect(QRectF(x(start_), 0, std::max(1.0, x(start_ + length_) - x(start_)), height()),
                     palette().highlight().color().lighter(170));
    // Binary search, which needs the sample times in ascending order. The samples drawn are first
    // up to, but not including, last.
    const auto first =
        size_t(std::lower_bound(times_.begin(), times_.end(), from) - times_.begin());
    const auto last =
        size_t(std::lower_bound(times_.begin(), times_.end(), from + span) - times_.begin());
    const QColor colours[] = {Qt::darkBlue, Qt::darkRed, Qt::darkGreen, Qt::darkMagenta};
    for (size_t c = 0; c < channels_.size(); ++c) {
        const std::vector<double>& values = record_->samples.values[size_t(channels_[c])];
        // Largest finite magnitude in view. Values that are not finite are passed over, as one
        // infinity would flatten the whole curve.
        double peak = 0;
        for (size_t n = first; n < last && n < values.size(); ++n) {
            peak = std::isfinite(values[n]) ? std::max(peak, std::abs(values[n])) : peak;
        }
        // A channel that is zero throughout, or has no finite value in view, has no scale:
        // dividing by its peak would give no usable point.
        if (peak == 0) {
            continue;
        }
        // Colours go by place among the chosen channels and repeat from the fifth on.
        painter.setPen(colours[c % 4]);
        const int columns = width();
        const double half = (height() - 2) / 2.0;
        // A line through the first sample of each column of pixels: the cycles read as curves
        // however many samples a column holds.
        QPainterPath path;
        // False when the next point must start a new stretch of line, so that a missing value
        // leaves a gap instead of being bridged.
        bool drawing = false;
        for (int column = 0; column < columns; ++column) {
            // Multiplied before it is divided, to keep the fraction: 1000 samples on 500 columns
            // take every second sample, and 100 samples on 400 columns repeat each one four times.
            const size_t n = first + (last - first) * size_t(column) / size_t(columns);
            // The first test also covers an empty range, where first equals last.
            if (n >= last || n >= values.size() || !std::isfinite(values[n])) {
                drawing = false;
                continue;
            }
            // The peak lands one pixel below the top and zero in the middle. At a height of 90,
            // half is 44, so the values peak, 0 and -peak are drawn at y = 1, 45 and 89.
            const QPointF point(column, 1 + half - values[n] / peak * half);
            drawing ? path.lineTo(point) : path.moveTo(point);
            drawing = true;
        }
        painter.drawPath(path);
    }
}

// `orders` is the N the box starts from, lowered if the record cannot resolve it. The sample times
// are computed from record_, not from the parameter, which has been moved from by then; record_
// must therefore stay declared before times_.
ImportMeasurementDialog::ImportMeasurementDialog(ComtradeRecord record, int orders,
                                                 const NumberLocale& locale, QWidget* parent)
    : QDialog(parent), record_(std::move(record)), locale_(locale),
      times_(SampleTimes(record_.config, record_.samples)) {
    setObjectName(QStringLiteral("ImportMeasurementDialog"));
    setWindowTitle(tr("Import Measurement – %1").arg(record_.fileName));
    // The record and its channels on the left, the window and what it gives on the right, so
    // that a short screen shows every channel and the preview at once.
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    BuildRecordPart(form);
    left->addLayout(form);
    channels_ = BuildChannelTable();
    left->addWidget(channels_, 1);
    secondaryUnits_ = new QCheckBox(tr("&Secondary units (the transformers' low side)"), this);
    secondaryUnits_->setObjectName(QStringLiteral("importSecondary"));
    left->addWidget(secondaryUnits_);
    auto* right = new QVBoxLayout;
    right->addLayout(BuildWindowPart(orders));
    drawing_ = new RecordDrawing(this);
    right->addWidget(drawing_);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("importPreview"));
    preview_->setWordWrap(true);
    preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    right->addWidget(preview_, 1);
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    layout->addLayout(columns, 1);

    // Why Import cannot be done, beside it, whole sentences.
    auto* bottom = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("importStatus"));
    status_->setWordWrap(true);
    bottom->addWidget(status_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    import_ = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
    import_->setObjectName(QStringLiteral("importButton"));
    import_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // Connected only now that every widget exists, because Analyse reads and writes nearly all of
    // them. The starting values set above therefore cause no analysis; the call at the end makes
    // the first one.
    connect(secondaryUnits_, &QCheckBox::toggled, this, &ImportMeasurementDialog::Analyse);
    connect(start_, &QDoubleSpinBox::valueChanged, this, &ImportMeasurementDialog::Analyse);
    connect(cycles_, &QSpinBox::valueChanged, this, &ImportMeasurementDialog::Analyse);
    connect(orders_, &QSpinBox::valueChanged, this, &ImportMeasurementDialog::Analyse);
    connect(nominal_, &QDoubleSpinBox::valueChanged, this, [this] {
        // Lowering the maximum can change the order itself, whose signal would run Analyse once
        // more. The blocker holds it back, and the one call below covers both changes.
        const QSignalBlocker quiet(orders_);
        orders_->setMaximum(ResolvableOrders(times_, nominal_->value()));
        Analyse();
    });
    Analyse();
}

QFormLayout* ImportMeasurementDialog::BuildWindowPart(int orders) {
    auto* window = new QFormLayout;
    start_ = new QDoubleSpinBox(this);
    start_->setObjectName(QStringLiteral("importStart"));
    start_->setDecimals(4);
    // Follows setDecimals because the box rounds its limits to the decimals in force: at the
    // default two, a record of 0.0567 s would get a limit of 0.06 s.
    start_->setRange(0, RecordLength(record_));
    start_->setSingleStep(0.02);
    start_->setSuffix(QStringLiteral(" s"));
    cycles_ = new QSpinBox(this);
    cycles_->setObjectName(QStringLiteral("importCycles"));
    cycles_->setRange(1, 100000);
    // Both choices last 0.2 s: 12 cycles at 60 Hz or 10 at 50 Hz. A record that names no frequency
    // gets 10.
    cycles_->setValue(record_.config.lineFrequency >= 55 ? 12 : 10);
    orders_ = new QSpinBox(this);
    orders_->setObjectName(QStringLiteral("importOrders"));
    // No higher than the record resolves at its nominal frequency, so that the N it opens with
    // can be imported.
    const double nominal = record_.config.lineFrequency > 0 ? record_.config.lineFrequency : 50;
    orders_->setRange(DefaultHighestOrder, ResolvableOrders(times_, nominal));
    // Set after the range, which cuts it: a sheet's N of 50 opens as 20 if the record resolves no
    // more than that.
    orders_->setValue(orders);
    nominal_ = new QDoubleSpinBox(this);
    nominal_->setObjectName(QStringLiteral("importNominalFrequency"));
    nominal_->setRange(1, 10000);
    nominal_->setSuffix(QStringLiteral(" Hz"));
    nominal_->setValue(nominal);
    nominal_->setEnabled(!(record_.config.lineFrequency > 0)); // asked for only when none is named
    window->addRow(tr("&Nominal frequency"), nominal_);
    window->addRow(tr("Window s&tart"), start_);
    window->addRow(tr("C&ycles"), cycles_);
    window->addRow(tr("Highest &order N"), orders_);
    return window;
}

void ImportMeasurementDialog::BuildRecordPart(QFormLayout* form) {
    const ComtradeConfig& c = record_.config;
    const std::vector<double> times = SampleTimes(c, record_.samples);
    const double rate = times.size() > 1 ? double(times.size() - 1) / times.back() : 0;
    const auto add = [&](const QString& label, const QString& text, const char* name) {
        auto* value = new QLabel(text, this);
        value->setObjectName(QString::fromLatin1(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, value);
    };
    add(tr("Station"), c.station, "importStation");
    add(tr("Device"), c.device, "importDevice");
    add(tr("Revision"), QString::number(c.revision), "importRevision");
    add(tr("Start"), c.startTime, "importStartTime");
    add(tr("Sample rate"), tr("%1 samples a second").arg(Figure(rate, locale_)), "importRate");
    add(tr("Nominal frequency"),
        c.lineFrequency > 0 ? tr("%1 Hz").arg(Figure(c.lineFrequency, locale_)) : tr("none named"),
        "importNominal");
    // Adds one sampling interval to the last sample's time, so that the last sample counts for its
    // full share: 4000 samples at 4000 a second end at 0.99975 s and are shown as 1 s.
    add(tr("Length"),
        tr("%1 s, %2 samples")
            .arg(Figure(times.empty() ? 0 : times.back() + 1 / std::max(rate, 1e-300), locale_))
            .arg(times.size()),
        "importLength");
}

QTableWidget* ImportMeasurementDialog::BuildChannelTable() {
    const auto& analog = record_.config.analog;
    auto* table = new QTableWidget(int(analog.size()), 5, this);
    table->setObjectName(QStringLiteral("importChannels"));
    table->setHorizontalHeaderLabels(
        {tr("Channel"), tr("Letter"), tr("Phase"), tr("Unit"), tr("Written in")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < int(analog.size()); ++i) {
        const AnalogChannel& channel = analog[size_t(i)];
        table->setItem(i, 0, new QTableWidgetItem(channel.name));
        table->setItem(i, 2, new QTableWidgetItem(channel.phase));
        table->setItem(i, 3, new QTableWidgetItem(channel.unit));
        table->setItem(
            i, 4, new QTableWidgetItem(channel.primaryUnits ? tr("primary") : tr("secondary")));
        auto* letter = new QComboBox(table);
        letter->addItem(tr("none"));
        // With "none" at index 0, a box's index is the sheet row itself, which ChosenChannels
        // relies on.
        for (int row = 1; row <= Fields::SheetRows; ++row) {
            letter->addItem(QString(QLatin1Char(Fields::RowLetter(row))));
        }
        // Channels take the letters in order, the first one A; those beyond the last sheet row
        // start at "none".
        letter->setCurrentIndex(i < Fields::SheetRows ? i + 1 : 0);
        letter->setAccessibleName(tr("Letter of channel %1").arg(channel.name));
        // Connected after the letter is preset. Filling the box also changes its index, and would
        // otherwise call Analyse before channels_ and the other widgets are set.
        connect(letter, &QComboBox::currentIndexChanged, this, &ImportMeasurementDialog::Analyse);
        table->setCellWidget(i, LetterColumn, letter);
    }
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return table;
}

// Pairs of channel index and sheet row, in channel order; channels left at "none" are absent. The
// order matters, as Describe matches spectra to these pairs by position.
std::vector<std::pair<int, int>> ImportMeasurementDialog::ChosenChannels() const {
    std::vector<std::pair<int, int>> chosen;
    for (int i = 0; i < channels_->rowCount(); ++i) {
        const auto* letter = qobject_cast<QComboBox*>(channels_->cellWidget(i, LetterColumn));
        if (letter && letter->currentIndex() > 0) {
            chosen.emplace_back(i, letter->currentIndex());
        }
    }
    return chosen;
}

int ImportMeasurementDialog::Orders() const {
    return orders_->value();
}

// The reason the choice cannot be analysed, or an empty string when it can. Each pair of channels
// is compared, but only one sentence comes back: with several clashes, the last one found.
QString
ImportMeasurementDialog::ChoiceProblem(const std::vector<std::pair<int, int>>& chosen) const {
    QString text;
    for (size_t i = 0; i < chosen.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (chosen[i].second == chosen[j].second) {
                text = tr("Letter %1 is given to two channels.")
                           .arg(QLatin1Char(Fields::RowLetter(chosen[i].second)));
            }
        }
    }
    if (chosen.empty()) {
        text = tr("Choose a letter for at least one channel.");
    }
    return text;
}

// A figure of the preview, rounded for reading in the sheet's decimal convention.
QString ImportMeasurementDialog::Shown(double value, char format, int precision) const {
    // QString::number writes a point whatever the locale, so replacing it is enough: 10.4403
    // becomes 10,4403 where the decimal is a comma.
    return QString::number(value, format, precision)
        .replace('.', QString::fromStdString(locale_.decimal));
}

// Keeps each chosen channel's spectrum for Import and says what they are.
QString ImportMeasurementDialog::Describe(const RecordSpectrum& spectrum,
                                          const std::vector<std::pair<int, int>>& chosen) {
    QStringList fundamentals;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const AnalogChannel& channel = record_.config.analog[size_t(chosen[i].first)];
        // A copy, since the spectrum is const and the values may be rescaled below.
        std::vector<std::complex<double>> components = spectrum.channels[i];
        // The ratio scales the modulus and leaves the angle alone: with 20000 to 100, each
        // component is multiplied by 0.005. It is applied before the spectrum is stored, so the
        // preview and the sheet get the same figures.
        if (secondaryUnits_->isChecked()) {
            for (auto& z : components) {
                z *= channel.secondary / channel.primary;
            }
        }
        // Appends only; Analyse must have emptied the list first, or channels from the previous
        // choice would be imported too.
        spectra_.push_back(
            {chosen[i].second, components,
             MeasurementComment(channel.name, channel.unit, record_.fileName, spectrum, locale_)});
        // Components are indexed by harmonic order, so [1] is the fundamental. Its angle is turned
        // from radians to degrees.
        fundamentals << tr("%1 (%2): %3 %4 at %5°")
                            .arg(channel.name,
                                 QString(QLatin1Char(Fields::RowLetter(chosen[i].second))))
                            .arg(Shown(std::abs(components[1]), 'g', 6), channel.unit)
                            .arg(Shown(std::arg(components[1]) * 180 / std::numbers::pi, 'f', 1));
    }
    QString text =
        tr("%1 Hz estimated; %2 cycles from %3 s, %4 samples a cycle.\n%5")
            .arg(QString::number(spectrum.frequency, 'f', 3))
            .arg(spectrum.cycles)
            .arg(Figure(spectrum.start, locale_), Shown(spectrum.samplesPerCycle, 'f', 2))
            .arg(fundamentals.join(QLatin1Char('\n')));
    for (const QString& warning : spectrum.warnings) {
        text += QLatin1Char('\n') + warning;
    }
    return text;
}

// The analysis of what the dialog shows, again at each change: it reads only the window (and a
// second for the frequency), so that a long record answers at once.
void ImportMeasurementDialog::Analyse() {
    // Emptied before anything can fail. A bad choice of letters or a failed analysis then leaves
    // nothing to import, and the button below goes grey.
    spectra_.clear();
    const std::vector<std::pair<int, int>> chosen = ChosenChannels();
    std::vector<int> indices;
    SampleSeries series;
    // The series points at the record's times and values instead of copying them, which keeps each
    // change cheap for a long record. It is used only within this call, while both members stay
    // put.
    series.times = &times_;
    series.nominal = record_.config.lineFrequency;
    // The frequency is estimated on whichever channel carries it best, chosen or not.
    for (size_t i = 0; i < record_.samples.values.size(); ++i) {
        // Sample columns find their channel through samples.channels, which gives the index in the
        // configuration for each column.
        const AnalogChannel& channel = record_.config.analog[size_t(record_.samples.channels[i])];
        series.sources.push_back(
            {&record_.samples.values[i], channel.skewSeconds, IsVoltageUnit(channel.unit)});
    }
    // Pointers, skews and names are filled in step, one entry for each chosen pair, so that
    // position i means the same channel in all of them and in the resulting spectrum. A table row
    // indexes both the configuration and the sample values here.
    for (const auto& [index, row] : chosen) {
        const AnalogChannel& channel = record_.config.analog[size_t(index)];
        indices.push_back(index);
        series.channels.push_back(&record_.samples.values[size_t(index)]);
        series.skews.push_back(channel.skewSeconds);
        series.names.push_back(channel.name);
    }
    SpectrumRequest request;
    request.start = start_->value();
    request.cycles = cycles_->value();
    request.orders = orders_->value();
    // 0 when the record names its own frequency; the box's value is passed on only when it does
    // not.
    request.nominal = record_.config.lineFrequency > 0 ? 0 : nominal_->value();
    request.asker = SpectrumAsker::Dialog;
    QString text = ChoiceProblem(chosen);
    // Kept apart from the preview text, which goes on to collect warnings: the status line shows
    // only what prevents the import.
    QString problem = text;
    double length = 0;
    if (text.isEmpty()) {
        try {
            const RecordSpectrum spectrum = AnalyseSamples(series, request);
            // Length in seconds from the estimated frequency, not the nominal one: 10 cycles at 50
            // Hz are 0.2 s. It stays 0 if the analysis fails, and the drawing then shows the whole
            // record.
            length = spectrum.cycles / spectrum.frequency;
            text = Describe(spectrum, chosen);
        } catch (const MeasurementError& error) {
            // The message goes to both the preview and the status line. Only MeasurementError is
            // handled here; other exceptions pass through.
            text = error.Message();
            problem = text;
        }
    }
    // What the reader read otherwise than written stays in view with every analysis.
    for (const QString& warning : record_.warnings.lines) {
        text += QLatin1Char('\n') + warning;
    }
    preview_->setText(text);
    import_->setEnabled(!spectra_.empty());
    status_->setText(problem);
    import_->setAccessibleDescription(problem);
    drawing_->Show(&record_, indices, start_->value(), length);
}

// Runs the import from file choice to sheet. Cancelling the file dialog, getting no record from
// the reader, or cancelling the import dialog each return before the sheet is touched.
void ImportMeasurement(QWidget* parent, DesktopServices& services, TFBazaXE& sheet,
                       CommandRunner& commands) {
    const std::optional<QString> path = services.GetOpenFileName(
        ImportMeasurementDialog::tr("Import Measurement"),
        ImportMeasurementDialog::tr("COMTRADE records (*.cfg *.CFG *.cff *.CFF)"), QString());
    if (!path) {
        return;
    }
    // The file dialog reads names as UTF-8 only: a name of other bytes is found again.
    std::optional<ComtradeRecord> record = ReadRecordAside(parent, ChosenPath(*path), commands);
    if (!record) {
        return;
    }
    // The record is moved into the dialog, so `record` must not be read after this. The sheet's
    // present N is offered as the starting order.
    ImportMeasurementDialog dialog(std::move(*record), sheet.HighestOrder(), sheet.Locale(),
                                   parent);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The spectra and N are written within one named step. The lambda holds references to the
    // local dialog and the sheet, so it has to run before this function returns.
    commands.RunStep(ImportMeasurementDialog::tr("Import Measurement"),
                     [&] { PutSpectraIntoSheet(sheet, dialog.Spectra(), dialog.Orders()); });
}
