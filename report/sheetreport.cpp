#include "report/sheetreport.h"

#include "report/checkedspectrum.h"
#include "report/columntitles.h"
#include "report/phasorpainting.h"
#include "report/reportdocument.h"
#include "report/waveformpainting.h"
#include "sheet/errors.h"
#include "sheet/valuetext.h"
#include "window/compliancechoice.h"
#include "window/fields.h"
#include "window/harmonicsreport.h"
#include "window/powerreport.h"
#include "window/tfbazaxe.h"
#include "window/threephasechoice.h"
#include "window/threephasereport.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace ReportLayout;

// A value row's two order formulas, each named by its part.
QString ValueRowFormulas(const std::array<QString, 2>& texts) {
    QStringList parts;
    if (!texts[0].isEmpty()) {
        parts << QStringLiteral("Re = %1").arg(texts[0]);
    }
    if (!texts[1].isEmpty()) {
        parts << QStringLiteral("Im = %1").arg(texts[1]);
    }
    return parts.join(QStringLiteral("; "));
}

// A measure with its caption before it ("RMS: 230 V").
QString Captioned(HarmonicMeasure measure, const QString& value) {
    return QCoreApplication::translate("SheetReport", "%1: %2").arg(MeasureCaption(measure), value);
}

// A letter whose value is not all zero (a component that is not finite counts as non-zero).
bool IsNonZero(const MAC& value) {
    for (const MC& h : value.Components()) {
        if (!(h.Re() == 0 && h.Im() == 0)) {
            return true;
        }
    }
    return false;
}

// A letter that holds its fundamental and nothing else, finite.
bool FundamentalOnly(const MAC& value) {
    for (int k = 0; k <= value.HighestOrder(); ++k) {
        const MC h = value.Harmonic(k);
        if (k == 1 ? !(std::isfinite(h.Re()) && std::isfinite(h.Im()))
                   : !(h.Re() == 0 && h.Im() == 0)) {
            return false;
        }
    }
    return true;
}

// The sheet's report: its blocks, in the order they are read.
class SheetReport : public Document {
    Q_DECLARE_TR_FUNCTIONS(SheetReport)

public:
    SheetReport(const TFBazaXE& sheet, const ReportHeading& heading, QPagedPaintDevice& device)
        : Document(device), sheet_(sheet), heading_(heading), options_(sheet.ShownValueOptions()) {
        Build();
    }

    void Paint(int fromPage, int toPage) {
        Document::Paint(fromPage, toPage, ReportTitle(heading_));
    }

private:
    void Build();
    void BuildTitle();
    void BuildSheetTable();
    void BuildLetter(int row);
    // One line for a letter with a fundamental only; false for any other.
    bool BuildFundamentalOnly(int row);
    // The letters the sheet's diagram draws, at the fundamental.
    std::vector<Phasor> DrawnPhasors() const;
    void SplitLetter(const TextBox& title, double titleHeight, std::vector<Block> rows);
    void BuildDiagram();
    void BuildPowerSections();
    void BuildPower(const std::vector<PowerFigure>& figures);
    // The three-phase figures and the sequence table, when the Power panel shows them.
    void BuildThreePhase(const ThreePhaseChoice& choice);
    void BuildSequences(const ThreePhaseChoice& choice);
    // The check the sheet keeps, if it keeps one.
    void BuildCompliance();
    void BuildWaveforms(const std::vector<int>& rows);
    std::array<MAC, 3> LetterValues(const std::array<int, 3>& rows) const;
    static QString RowList(const std::array<int, 3>& rows);

    const TFBazaXE& sheet_;
    const ReportHeading& heading_;
    ValueTextOptions options_;
};

// The title, then the date and time, whether the sheet is newer than its RUN, then the note
// of the toolbar: all on the first page.
void SheetReport::BuildTitle() {
    AddParagraph(ReportFont(16, true), ReportTitle(heading_), 2);
    const QLocale locale;
    AddParagraph(body_,
                 locale.toString(heading_.created.date(), QLocale::LongFormat) +
                     QStringLiteral(", ") +
                     locale.toString(heading_.created.time(), QLocale::ShortFormat),
                 6);
    if (heading_.newerThanRun) {
        AddParagraph(bodyBold_,
                     tr("The sheet has changed since its last RUN: the values in this report are "
                        "those of that RUN."),
                     6);
    }
    const QString note = sheet_.Text(Fields::EditZ).trimmed();
    if (!note.isEmpty()) {
        // On the first page, under the title and the date.
        double above = 0;
        for (const Block& block : blocks_) {
            above += block.height;
        }
        AddParagraph(ReportFont(10), note, 4, false, {false, Bottom() - above - pt_(4)});
    }
}

void SheetReport::Build() {
    BuildTitle();
    AddHeading(tr("Sheet"));
    BuildSheetTable();

    // A letter of rounding noise only shows as zero, and is left out like one.
    std::vector<int> nonZero;
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (IsNonZero(sheet_.ShownLetter(row))) {
            nonZero.push_back(row);
        }
    }
    // N, which every RMS and THD below depends on, so that a report read where another N is
    // chosen never shows a THD without its range.
    const int highest = sheet_.LetterValue(1).HighestOrder();
    AddHeading(tr("Harmonic components, orders 0 to %1").arg(highest));
    // With the letter after it: a heading and its line never end a page alone.
    AddParagraph(body_, tr("Every RMS and THD is over orders 1 to %1.").arg(highest), 4,
                 !nonZero.empty());
    if (nonZero.empty()) {
        AddParagraph(body_, tr("Every letter is zero."), 0);
    }
    for (const int row : nonZero) {
        BuildLetter(row);
    }

    AddHeading(tr("Phasor diagram"));
    BuildDiagram();

    BuildPowerSections();
    BuildCompliance();
    // The letters the sheet's waveform view draws, as it draws them.
    std::vector<int> drawn;
    for (const int row : sheet_.WaveformLetters()) {
        if (std::find(nonZero.begin(), nonZero.end(), row) != nonZero.end()) {
            drawn.push_back(row);
        }
    }
    if (!drawn.empty()) {
        AddHeading(tr("Waveform and spectrum"));
        BuildWaveforms(drawn);
    }
}

void SheetReport::BuildSheetTable() {
    const auto columns = Columns({{0.115, Qt::AlignHCenter},
                                  {0.175, Qt::AlignLeft},
                                  {0.13, Qt::AlignRight},
                                  {0.13, Qt::AlignRight},
                                  {0.13, Qt::AlignRight},
                                  {0.10, Qt::AlignRight},
                                  {0.22, Qt::AlignLeft}});
    const QStringList titles{ReportColumnTitle(ReportColumn::Letter),
                             ReportColumnTitle(ReportColumn::RelationshipOrValues),
                             ComponentColumnTitle(ComponentColumn::Re),
                             ComponentColumnTitle(ComponentColumn::Im),
                             ComponentColumnTitle(ComponentColumn::Modulus),
                             ComponentColumnTitle(ComponentColumn::Angle),
                             ReportColumnTitle(ReportColumn::Comment)};
    headers_.push_back(std::make_unique<Block>(MakeRow(columns, titles, bodyBold_, true)));
    const Block* header = headers_.back().get();
    const double maxRow = Bottom() - KeptWithNext() - header->height;
    // The header is a row of its own that stays with the first row.
    Block first = *header;
    first.keepWithNext = true;
    blocks_.push_back(first);

    const NumberLocale& numbers = sheet_.Locale();
    bool any = false;
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const QString relationship = sheet_.Text(Fields::Relationship(row));
        const auto texts = sheet_.ValueTexts(row);
        const QString comment =
            row <= Fields::VisibleRows ? sheet_.Text(Fields::Comment(row)) : QString();
        const MAC& value = sheet_.LetterValue(row);
        const bool used = !relationship.isEmpty() || !texts[0].isEmpty() || !texts[1].isEmpty() ||
                          !comment.isEmpty() || IsNonZero(value);
        if (!used) {
            continue;
        }
        any = true;
        const QString formula = relationship.isEmpty() ? ValueRowFormulas(texts) : relationship;
        const MC h = sheet_.ShownLetter(row).Harmonic(1);
        const auto number = [&numbers, this](double x) { return NumberText(x, numbers, options_); };
        Block block = MakeRow(columns,
                              {QString(QLatin1Char(Fields::RowLetter(row))), formula,
                               number(h.Re()), number(h.Im()), number(HarmonicModulus(h)),
                               AngleText(h, numbers, options_), comment},
                              body_, false, true, maxRow);
        block.header = header;
        blocks_.push_back(std::move(block));
    }
    if (!any) {
        AddParagraph(body_, tr("The sheet is empty."), 0);
    }
}

std::vector<Phasor> SheetReport::DrawnPhasors() const {
    const std::vector<Phasor> every = SheetPhasors(sheet_, 1);
    std::vector<Phasor> drawn;
    for (const int row : sheet_.DiagramLetters()) {
        drawn.push_back(every[static_cast<std::size_t>(row - 1)]);
    }
    return drawn;
}

bool SheetReport::BuildFundamentalOnly(int row) {
    const MAC shown = sheet_.ShownLetter(row);
    if (!FundamentalOnly(shown)) {
        return false;
    }
    // Its table would repeat one line in N + 1 rows of zeros and a THD of 0.
    const MC h = shown.Harmonic(1);
    AddParagraph(body_,
                 tr("Letter %1: a fundamental only, %2 = %3.")
                     .arg(QLatin1Char(Fields::RowLetter(row)))
                     .arg(RectangularText(h, sheet_.Locale(), options_),
                          PolarText(h, sheet_.Locale(), options_)),
                 4);
    return true;
}

void SheetReport::BuildLetter(int row) {
    if (BuildFundamentalOnly(row)) {
        return;
    }
    const HarmonicsReport report = MakeHarmonicsReport(
        sheet_.LetterValue(row), sheet_.ShownLetter(row), sheet_.Locale(), options_);
    const auto columns = Columns({{0.10, Qt::AlignHCenter},
                                  {0.20, Qt::AlignRight},
                                  {0.20, Qt::AlignRight},
                                  {0.20, Qt::AlignRight},
                                  {0.15, Qt::AlignRight}});
    const TextBox title(tr("Letter %1").arg(QLatin1Char(Fields::RowLetter(row))),
                        ReportFont(10, true), device_, width_);
    const double titleHeight = title.Height() + pt_(3);

    std::vector<Block> rows;
    rows.push_back(MakeRow(
        columns,
        {ComponentColumnTitle(ComponentColumn::Order), ComponentColumnTitle(ComponentColumn::Re),
         ComponentColumnTitle(ComponentColumn::Im), ComponentColumnTitle(ComponentColumn::Modulus),
         ComponentColumnTitle(ComponentColumn::Angle)},
        bodyBold_, true));
    for (const HarmonicsReport::Component& c : report.components) {
        rows.push_back(MakeRow(columns, {c.order, c.re, c.im, c.modulus, c.angle}, body_, false));
    }
    // The measures two by two, each with its caption, so that no value is parted from it.
    const auto halves = Columns({{0.5, Qt::AlignLeft}, {0.5, Qt::AlignLeft}});
    rows.push_back(MakeRow(halves,
                           {Captioned(HarmonicMeasure::Rms, report.rms),
                            Captioned(HarmonicMeasure::DistortionRms, report.distortionRms)},
                           body_, false, false));
    rows.push_back(MakeRow(halves,
                           {Captioned(HarmonicMeasure::ThdFundamental, report.thdFundamental),
                            Captioned(HarmonicMeasure::ThdRms, report.thdRms)},
                           body_, false, false));

    // One block: a letter is never split across two pages, unless its orders are more than a
    // page holds beside the heading kept with it (50 orders on Letter paper; on A4 the first
    // letter under its heading); then its rows go on under the table's header repeated.
    Block block;
    block.height = titleHeight + pt_(10);
    for (const Block& r : rows) {
        block.height += r.height;
    }
    if (KeptWithNext() + block.height > Bottom()) {
        SplitLetter(title, titleHeight, std::move(rows));
        return;
    }
    block.paint = [title, titleHeight, rows](QPainter& painter, double top) {
        title.Draw(painter, QPointF(0, top));
        double y = top + titleHeight;
        for (const Block& r : rows) {
            r.paint(painter, y);
            y += r.height;
        }
    };
    blocks_.push_back(std::move(block));
}

void SheetReport::SplitLetter(const TextBox& title, double titleHeight, std::vector<Block> rows) {
    headers_.push_back(std::make_unique<Block>(rows.front()));
    const Block* header = headers_.back().get();
    Block heading;
    heading.height = titleHeight + header->height;
    heading.keepWithNext = true;
    heading.paint = [title, titleHeight, header](QPainter& painter, double top) {
        title.Draw(painter, QPointF(0, top));
        header->paint(painter, top + titleHeight);
    };
    blocks_.push_back(std::move(heading));
    // The last two rows are the measures: no header above them, the last order kept with them.
    const std::size_t measures = rows.size() - 2;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        rows[i].header = i < measures ? header : nullptr;
        rows[i].keepWithNext = i + 1 == measures;
        blocks_.push_back(std::move(rows[i]));
    }
    blocks_.push_back({pt_(10), {}, nullptr, false}); // the space after a letter
}

void SheetReport::BuildDiagram() {
    // Drawn in a square of 360 units, about the pixels of the window's diagram, then scaled to
    // the page: the arrows stay vectors, the letters text.
    constexpr double Side = 360;
    const double size = std::min(width_, pt_(340));
    Block block;
    block.height = size;
    block.paint = [this, size](QPainter& painter, double top) {
        painter.save();
        painter.translate((width_ - size) / 2, top);
        painter.scale(size / Side, size / Side);
        QFont font = ReportFont(BodyPoints);
        font.setPixelSize(12);
        painter.setFont(font);
        const QRectF bounds(0, 0, Side, Side);
        PaintPhasors(painter, bounds, DrawnPhasors(), 1, sheet_.Locale());
        painter.setPen(QPen(QColor(120, 120, 120), 0.5));
        painter.drawRect(bounds);
        painter.restore();
    };
    blocks_.push_back(std::move(block));
}

void SheetReport::BuildPower(const std::vector<PowerFigure>& figures) {
    const auto columns = Columns({{0.08, Qt::AlignLeft},
                                  {0.30, Qt::AlignLeft},
                                  {0.16, Qt::AlignRight},
                                  {0.06, Qt::AlignLeft},
                                  {0.40, Qt::AlignLeft}});
    std::vector<Block> rows;
    rows.push_back(
        MakeRow(columns,
                {ReportColumnTitle(ReportColumn::Symbol), ReportColumnTitle(ReportColumn::Quantity),
                 ReportColumnTitle(ReportColumn::Value), ReportColumnTitle(ReportColumn::Unit),
                 ReportColumnTitle(ReportColumn::Formula)},
                bodyBold_, true));
    for (const PowerFigure& figure : figures) {
        rows.push_back(
            MakeRow(columns, {figure.symbol, figure.name, figure.text, figure.unit, figure.formula},
                    body_, false));
    }
    // One block: the figures are read together.
    Block block;
    for (const Block& r : rows) {
        block.height += r.height;
    }
    block.paint = [rows](QPainter& painter, double top) {
        for (const Block& r : rows) {
            r.paint(painter, top);
            top += r.height;
        }
    };
    blocks_.push_back(std::move(block));
}

// The Power panel's pair, then its three-phase figures while it shows them.
void SheetReport::BuildPowerSections() {
    const TFBazaXE::PowerLetters pair = sheet_.ChosenPowerLetters();
    if (pair.voltage != 0 && pair.current != 0) {
        AddHeading(tr("Power of voltage %1 and current %2")
                       .arg(QLatin1Char(Fields::RowLetter(pair.voltage)))
                       .arg(QLatin1Char(Fields::RowLetter(pair.current))));
        // As the Power panel says it: a letter of one value at every order is no fundamental.
        for (const QString& note : ConstantSourceNotes(
                 QLatin1Char(Fields::RowLetter(pair.voltage)), sheet_.LetterValue(pair.voltage),
                 QLatin1Char(Fields::RowLetter(pair.current)), sheet_.LetterValue(pair.current))) {
            AddParagraph(body_, note, 3, true);
        }
        BuildPower(MakePowerReport(sheet_.ShownLetter(pair.voltage),
                                   sheet_.ShownLetter(pair.current), sheet_.Locale(), options_));
    }
    const ThreePhaseChoice threePhase = ThreePhaseChoice::Of(sheet_.Settings());
    if (threePhase.shown && threePhase.Complete()) {
        BuildThreePhase(threePhase);
    }
}

void SheetReport::BuildThreePhase(const ThreePhaseChoice& choice) {
    AddHeading(
        tr("Three-phase power of voltages %1 and currents %2, %3")
            .arg(RowList(choice.voltage), RowList(choice.current), WiringName(choice.wiring)));
    BuildPower(MakeThreePhasePowerReport(LetterValues(choice.voltage), LetterValues(choice.current),
                                         choice.wiring, sheet_.Locale(), options_));
    BuildSequences(choice);
}

// Each order's sequence magnitudes and A + B + C, a row each under a header that comes again
// on a new page.
void SheetReport::BuildSequences(const ThreePhaseChoice& choice) {
    const std::array<int, 3>& rows = choice.sequenceOfCurrents ? choice.current : choice.voltage;
    AddHeading(tr("Sequence components of %1").arg(RowList(rows)));
    const auto columns = Columns({{0.12, Qt::AlignHCenter},
                                  {0.22, Qt::AlignRight},
                                  {0.22, Qt::AlignRight},
                                  {0.22, Qt::AlignRight},
                                  {0.22, Qt::AlignRight}});
    QStringList letters;
    for (int row : rows) {
        letters << QString(QLatin1Char(Fields::RowLetter(row)));
    }
    headers_.push_back(std::make_unique<Block>(MakeRow(
        columns,
        SequenceColumnTitles(letters.join(QStringLiteral(" + ")), choice.sequenceOfCurrents),
        bodyBold_, true)));
    const Block* header = headers_.back().get();
    Block first = *header;
    first.keepWithNext = true;
    blocks_.push_back(first);
    const auto number = [this](double x) { return NumberText(x, sheet_.Locale(), options_); };
    for (const SequenceRow& row : MakeSequenceTable(LetterValues(rows), options_)) {
        Block block = MakeRow(columns,
                              {QString::number(row.order), number(row.positive),
                               number(row.negative), number(row.zero), number(row.sum)},
                              body_, false);
        block.header = header;
        blocks_.push_back(std::move(block));
    }
}

std::array<MAC, 3> SheetReport::LetterValues(const std::array<int, 3>& rows) const {
    return {sheet_.ShownLetter(rows[0]), sheet_.ShownLetter(rows[1]), sheet_.ShownLetter(rows[2])};
}

QString SheetReport::RowList(const std::array<int, 3>& rows) {
    QStringList letters;
    for (int row : rows) {
        letters << QString(QLatin1Char(Fields::RowLetter(row)));
    }
    return letters.join(QStringLiteral(", "));
}

// The inputs, the verdict with the table and row, the notes, then the table per order; a row
// that fails says FAIL and is marked in red.
void SheetReport::BuildCompliance() {
    const std::optional<ComplianceView> view = CheckChosenCompliance(sheet_);
    if (!view) {
        return;
    }
    const ComplianceTable table = MakeComplianceTable(*view, sheet_.Locale(), options_.digits);
    AddHeading(tr("Compliance: %1").arg(table.title));
    if (!table.inputs.isEmpty()) {
        AddParagraph(body_, table.inputs.join(QStringLiteral(", ")), 3, true);
    }
    if (!table.refusal.isEmpty()) {
        AddParagraph(bodyBold_, tr("No verdict: %1").arg(table.refusal), 4);
        return;
    }
    AddParagraph(bodyBold_, tr("Verdict: %1, by %2").arg(table.verdict, table.table), 3, true);
    for (const QString& note : table.notes) {
        AddParagraph(body_, tr("Note: %1").arg(note), 2);
    }
    blocks_.push_back({pt_(4), {}, nullptr, true});
    const auto columns = Columns({{0.16, Qt::AlignLeft},
                                  {0.22, Qt::AlignRight},
                                  {0.22, Qt::AlignRight},
                                  {0.22, Qt::AlignRight},
                                  {0.18, Qt::AlignLeft}});
    headers_.push_back(std::make_unique<Block>(MakeRow(columns, table.columns, bodyBold_, true)));
    const Block* header = headers_.back().get();
    blocks_.push_back(*header);
    for (const ComplianceTable::Row& row : table.rows) {
        Block block = MakeRow(columns, row.cells, row.pass ? body_ : bodyBold_, false);
        block.header = header;
        if (!row.pass) {
            block.paint = [this, paint = block.paint, height = block.height](QPainter& painter,
                                                                             double top) {
                painter.fillRect(QRectF(0, top, width_, height), QColor(255, 205, 205));
                paint(painter, top);
            };
        }
        blocks_.push_back(std::move(block));
    }
    if (const std::optional<CheckedSpectrum> checked = CheckedSpectrumOf(*view)) {
        blocks_.push_back({pt_(6), {}, nullptr, true}); // space above
        AddParagraph(body_,
                     tr("The values of %1 in %2, each order's limit a mark over its bar.")
                         .arg(checked->label, checked->caption),
                     4, true);
        AddDrawing(QSizeF(640, 300), pt_(230),
                   [checked = *checked, this](QPainter& painter, const QRectF& area) {
                       PaintSpectrum(
                           painter, area,
                           LayoutCheckedSpectrum(checked, area, painter.font(), sheet_.Locale()),
                           sheet_.Locale());
                   });
    }
}

void SheetReport::BuildWaveforms(const std::vector<int>& rows) {
    std::vector<WaveformTrace> traces;
    for (const int row : rows) {
        const MAC shown = sheet_.ShownLetter(row);
        traces.push_back({QString(QLatin1Char(Fields::RowLetter(row))),
                          {shown.Components().begin(), shown.Components().end()}});
    }
    // The window's frequency; a text that is no frequency draws at the one it starts with.
    WaveformSpan span;
    span.periods = 2;
    bool frequencyRead = true;
    try {
        span.frequencyHz = sheet_.Frequency();
    } catch (const QuenvarError&) {
        frequencyRead = false; // drawn at the frequency the program starts with
    }
    const QString hertz = NumberText(span.frequencyHz, sheet_.Locale(), options_);
    AddParagraph(body_,
                 frequencyRead
                     ? tr("Two periods of the fundamental at %1 Hz, the L,C panel's frequency; "
                          "each peak marked, with the letter's crest factor (peak / RMS).")
                           .arg(hertz)
                     : tr("Two periods of the fundamental at %1 Hz: the L,C panel's frequency "
                          "field holds no frequency. Each peak marked, with the letter's crest "
                          "factor (peak / RMS).")
                           .arg(hertz),
                 4, true);
    // Drawn in units about the pixels of the window's view, then scaled to the page.
    const QSizeF bounds(640, 300);
    AddDrawing(bounds, pt_(230), [traces, span, this](QPainter& painter, const QRectF& area) {
        PaintWaveforms(painter, area, traces, span, sheet_.Locale());
    });
    AddParagraph(body_,
                 tr("The moduli of orders 1 to %1 in % of the fundamental.")
                     .arg(sheet_.LetterValue(1).HighestOrder()),
                 4, true);
    AddDrawing(bounds, pt_(230), [traces, this](QPainter& painter, const QRectF& area) {
        PaintSpectrum(painter, area, traces, sheet_.Locale());
    });
}

} // namespace

void PaintSheetReport(const TFBazaXE& sheet, const ReportHeading& heading,
                      QPagedPaintDevice& device, int fromPage, int toPage) {
    // The temporary object lives to the end of this statement, so the closures that point into it
    // remain valid throughout Paint.
    SheetReport(sheet, heading, device).Paint(fromPage, toPage);
}
