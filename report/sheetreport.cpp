#include "report/sheetreport.h"

#include "persistence/nativefile.h"
#include "persistence/savefile.h"
#include "report/pdfdocument.h"
#include "report/phasorpainting.h"
#include "report/waveformpainting.h"
#include "sheet/errors.h"
#include "sheet/valuetext.h"
#include "window/compliancechoice.h"
#include "window/fields.h"
#include "window/harmonicsreport.h"
#include "window/powerreport.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The page is laid out in points and painted in the device's units.
class Units {
public:
    explicit Units(const QPaintDevice& device) : perPoint_(device.logicalDpiY() / 72.0) {}
    double operator()(double points) const { return points * perPoint_; }

private:
    double perPoint_;
};

QFont ReportFont(double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures: "ff" must stay two letters for search and copy.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

constexpr double BodyPoints = 8;

// What a text box may do with a text that does not fit.
struct Fit {
    // A number is never wrapped: one line, in a smaller font where the width asks for it.
    bool whole = false;
    // Lines below this height are cut, the last one kept ending in "…".
    double maxHeight = std::numeric_limits<double>::infinity();
};

// A text laid out in lines of a width: at word boundaries where it can, anywhere within a word
// too long for a line (a formula, a long comment). Measured and drawn by the same layout, so
// that what was measured is what is drawn.
class TextBox {
public:
    TextBox(const QString& text, const QFont& font, const QPaintDevice& device, double width,
            Qt::Alignment alignment = Qt::AlignLeft, const Fit& fit = {}) {
        if (fit.whole) {
            LayOutWhole(text, font, device, width, alignment);
            return;
        }
        const QFont fitting = WordsFitting(text, font, device, width);
        const int lines = LinesThatFit(text, fitting, device, width, fit.maxHeight);
        layout_ = LayOut(text, fitting, device, width, alignment, lines);
        height_ = layout_.height;
        if (lines >= 0 && layout_.end < text.size()) {
            // The rest of the text on the last line, cut with "…": nothing is cut unseen.
            const QFontMetricsF metrics(fitting, &device);
            const QString rest = metrics.elidedText(
                text.mid(layout_.end, MaxLineLength) + QChar(0x2026), Qt::ElideRight, width);
            cut_ = LayOut(rest, fitting, device, width, alignment, 1);
            cutTop_ = height_;
            height_ += cut_.height;
        }
    }

    double Height() const { return height_; }
    void Draw(QPainter& painter, const QPointF& topLeft) const {
        painter.setPen(Qt::black);
        layout_.layout->draw(&painter, topLeft + QPointF(0, shift_));
        if (cut_.layout) {
            cut_.layout->draw(&painter, topLeft + QPointF(0, cutTop_));
        }
    }

private:
    struct Lines {
        std::shared_ptr<QTextLayout> layout; // shared: blocks are copied, layouts need not be
        double height = 0;
        qsizetype end = 0; // the text laid out: up to here
    };

    // More than a line ever holds.
    static constexpr qsizetype MaxLineLength = 1000;

    // `font`, smaller where a word (a number in a formula, say) is wider than a line, so that
    // it is not broken inside; down to 60 % of the size, past which a word breaks anywhere.
    static QFont WordsFitting(const QString& text, const QFont& font, const QPaintDevice& device,
                              double width) {
        const QFontMetricsF metrics(font, &device);
        // Only a word of more characters than the widest of them fits can be too wide.
        const auto fits = static_cast<qsizetype>(width / std::max(metrics.maxWidth(), 1.0));
        double widest = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size() && !text[i].isSpace()) {
                continue;
            }
            if (i - start > fits) {
                widest =
                    std::max(widest, metrics.horizontalAdvance(text.mid(
                                         start, std::min<qsizetype>(i - start, MaxLineLength))));
            }
            start = i + 1;
        }
        QFont fitting = font;
        if (widest > width) {
            // A little to spare: the layout's measure of a word may differ by a hair.
            fitting.setPointSizeF(font.pointSizeF() * std::max(0.97 * width / widest, 0.6));
        }
        return fitting;
    }

    static QTextOption Option(Qt::Alignment alignment, QTextOption::WrapMode wrap) {
        QTextOption option(alignment);
        option.setWrapMode(wrap);
        return option;
    }

    // At most `most` lines of `text` (all when negative).
    static Lines LayOut(const QString& text, const QFont& font, const QPaintDevice& device,
                        double width, Qt::Alignment alignment, int most,
                        QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere) {
        Lines lines{std::make_shared<QTextLayout>(text, font, &device)};
        lines.layout->setTextOption(Option(alignment, wrap));
        lines.layout->beginLayout();
        for (int n = 0; most < 0 || n < most; ++n) {
            QTextLine line = lines.layout->createLine();
            if (!line.isValid()) {
                break;
            }
            line.setLineWidth(width);
            line.setPosition(QPointF(0, lines.height));
            lines.height += line.height();
            lines.end = line.textStart() + line.textLength();
        }
        lines.layout->endLayout();
        return lines;
    }

    // How many whole lines go before the one that ends the text: all (-1) when the text fits
    // `maxHeight`, otherwise those above the last line that fits, which takes the rest cut.
    static int LinesThatFit(const QString& text, const QFont& font, const QPaintDevice& device,
                            double width, double maxHeight) {
        if (!std::isfinite(maxHeight)) {
            return -1;
        }
        QTextLayout layout(text, font, &device);
        layout.setTextOption(Option(Qt::AlignLeft, QTextOption::WrapAtWordBoundaryOrAnywhere));
        layout.beginLayout();
        double height = 0;
        int fitting = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (height + line.height() > maxHeight) {
                layout.endLayout();
                return std::max(fitting - 1, 0);
            }
            height += line.height();
            ++fitting;
        }
        layout.endLayout();
        return -1;
    }

    void LayOutWhole(const QString& text, const QFont& font, const QPaintDevice& device,
                     double width, Qt::Alignment alignment) {
        const QFontMetricsF metrics(font, &device);
        const double natural = metrics.horizontalAdvance(text);
        QFont fitting = font;
        if (natural > width && natural > 0) {
            fitting.setPointSizeF(std::max(font.pointSizeF() * width / natural, 3.0));
        }
        layout_ = LayOut(text, fitting, device, width, alignment, -1, QTextOption::NoWrap);
        // On the baseline of the row's other texts, in a line of their height.
        shift_ = metrics.ascent() - QFontMetricsF(fitting, &device).ascent();
        height_ = std::max(layout_.height + shift_, metrics.height());
    }

    Lines layout_;
    Lines cut_;
    double cutTop_ = 0;
    double shift_ = 0; // down from the top, to the baseline of a number in a smaller type
    double height_ = 0;
};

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

// A piece of the report that stays on one page.
struct Block {
    double height = 0;
    std::function<void(QPainter&, double top)> paint;
    // A table's row: after a page break the table's header comes first.
    const Block* header = nullptr;
    // A heading stays on the page of the block after it.
    bool keepWithNext = false;
};

struct Placement {
    const Block* block;
    double top;
};

class SheetReport {
    Q_DECLARE_TR_FUNCTIONS(SheetReport)

public:
    SheetReport(const TFBazaXE& sheet, const ReportHeading& heading, QPagedPaintDevice& device)
        : sheet_(sheet), heading_(heading), device_(device), pt_(device), width_(device.width()),
          body_(ReportFont(BodyPoints)), bodyBold_(ReportFont(BodyPoints, true)),
          options_(sheet.ShownValueOptions()) {
        Build();
    }

    void Paint(int fromPage, int toPage);

private:
    struct Column {
        double width;
        Qt::Alignment alignment;
    };

    void AddParagraph(const QFont& font, const QString& text, double spaceAfter,
                      bool keepWithNext = false, const Fit& fit = {});
    void AddHeading(const QString& text);
    // A table row of `cells`; `header` is the header row to repeat, nullptr for the header.
    // A row's cells may be as tall as `maxHeight` in all; longer texts are cut with "…".
    Block MakeRow(const std::vector<Column>& columns, const QStringList& cells, const QFont& font,
                  bool shaded, bool ruled = true,
                  double maxHeight = std::numeric_limits<double>::infinity()) const;
    // Where the content of a page ends: the page number stands below.
    double Bottom() const { return device_.height() - pt_(18); }
    // The height of the blocks that stay with the next one, at the end so far: a table's row
    // fits a page under them and its header, so that a longer comment or formula is cut with
    // "…" rather than by the page's end.
    double KeptWithNext() const;
    std::vector<Column>
    Columns(std::initializer_list<std::pair<double, Qt::Alignment>> parts) const;
    void Build();
    void BuildSheetTable();
    void BuildLetter(int row);
    void SplitLetter(const TextBox& title, double titleHeight, std::vector<Block> rows);
    void BuildDiagram();
    void BuildPower(const TFBazaXE::PowerLetters& pair);
    // The check the sheet keeps, if it keeps one.
    void BuildCompliance();
    void BuildWaveforms(const std::vector<int>& rows);
    // A drawing made in `bounds` units wide and high, scaled to `height` on the page.
    void AddDrawing(const QSizeF& bounds, double height,
                    const std::function<void(QPainter&, const QRectF&)>& draw);
    std::vector<std::vector<Placement>> Paginate() const;

    const TFBazaXE& sheet_;
    const ReportHeading& heading_;
    QPagedPaintDevice& device_;
    Units pt_;
    double width_;
    QFont body_;
    QFont bodyBold_;
    ValueTextOptions options_;
    // Headers are kept apart so that rows can point at them; each in a box of its own, so that a
    // growing list moves none.
    std::vector<std::unique_ptr<Block>> headers_;
    std::vector<Block> blocks_;
};

void SheetReport::AddParagraph(const QFont& font, const QString& text, double spaceAfter,
                               bool keepWithNext, const Fit& fit) {
    const TextBox box(text, font, device_, width_, Qt::AlignLeft, fit);
    Block block;
    block.height = box.Height() + pt_(spaceAfter);
    block.keepWithNext = keepWithNext;
    block.paint = [box](QPainter& painter, double top) { box.Draw(painter, QPointF(0, top)); };
    blocks_.push_back(std::move(block));
}

void SheetReport::AddHeading(const QString& text) {
    blocks_.push_back({pt_(10), {}, nullptr, true}); // space above
    AddParagraph(ReportFont(11.5, true), text, 4, true);
}

std::vector<SheetReport::Column>
SheetReport::Columns(std::initializer_list<std::pair<double, Qt::Alignment>> parts) const {
    std::vector<Column> columns;
    for (const auto& [share, alignment] : parts) {
        columns.push_back({share * width_, alignment});
    }
    return columns;
}

double SheetReport::KeptWithNext() const {
    double height = 0;
    for (auto it = blocks_.rbegin(); it != blocks_.rend() && it->keepWithNext; ++it) {
        height += it->height;
    }
    return height;
}

Block SheetReport::MakeRow(const std::vector<Column>& columns, const QStringList& cells,
                           const QFont& font, bool shaded, bool ruled, double maxHeight) const {
    const double padX = pt_(3);
    const double padY = pt_(2);
    std::vector<TextBox> boxes;
    double height = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The right-aligned columns hold numbers, each on one line; a header's caption wraps.
        const Fit fit{!shaded && columns[i].alignment == Qt::AlignRight, maxHeight - 2 * padY};
        boxes.emplace_back(cells.value(static_cast<qsizetype>(i)), font, device_,
                           columns[i].width - 2 * padX, columns[i].alignment, fit);
        height = std::max(height, boxes.back().Height());
    }
    height += 2 * padY;
    Block block;
    block.height = height;
    block.paint = [this, columns, boxes, shaded, ruled, height, padX, padY](QPainter& painter,
                                                                            double top) {
        if (shaded) {
            painter.fillRect(QRectF(0, top, width_, height), QColor(225, 225, 225));
        }
        double left = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            boxes[i].Draw(painter, QPointF(left + padX, top + padY));
            left += columns[i].width;
        }
        // A thin rule under every row keeps the rows apart in black and white.
        if (ruled) {
            painter.setPen(QPen(QColor(120, 120, 120), pt_(0.5)));
            painter.drawLine(QPointF(0, top + height), QPointF(width_, top + height));
        }
    };
    return block;
}

void SheetReport::Build() {
    // The title, then the date and time, then the note of the toolbar.
    AddParagraph(ReportFont(16, true), ReportTitle(heading_), 2);
    const QLocale locale;
    AddParagraph(body_,
                 locale.toString(heading_.created.date(), QLocale::LongFormat) +
                     QStringLiteral(", ") +
                     locale.toString(heading_.created.time(), QLocale::ShortFormat),
                 6);
    const QString note = sheet_.Text(Fields::EditZ).trimmed();
    if (!note.isEmpty()) {
        // On the first page, under the title and the date.
        double above = 0;
        for (const Block& block : blocks_) {
            above += block.height;
        }
        AddParagraph(ReportFont(10), note, 4, false, {false, Bottom() - above - pt_(4)});
    }

    AddHeading(tr("Sheet"));
    BuildSheetTable();

    // A letter of rounding noise only shows as zero, and is left out like one.
    std::vector<int> nonZero;
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (IsNonZero(ShownValue(sheet_.LetterValue(row), options_))) {
            nonZero.push_back(row);
        }
    }
    // N, which every RMS and THD below depends on, so that a report read where another N is
    // chosen never shows a THD without its range.
    const int highest = sheet_.LetterValue(1).HighestOrder();
    AddHeading(tr("Harmonic components, orders 0 to %1").arg(highest));
    AddParagraph(body_, tr("Every RMS and THD is over orders 1 to %1.").arg(highest), 4);
    if (nonZero.empty()) {
        AddParagraph(body_, tr("Every letter is zero."), 0);
    }
    for (const int row : nonZero) {
        BuildLetter(row);
    }

    AddHeading(tr("Phasor diagram"));
    BuildDiagram();

    const TFBazaXE::PowerLetters pair = sheet_.ChosenPowerLetters();
    if (pair.voltage != 0 && pair.current != 0) {
        AddHeading(tr("Power of voltage %1 and current %2")
                       .arg(QLatin1Char(Fields::RowLetter(pair.voltage)))
                       .arg(QLatin1Char(Fields::RowLetter(pair.current))));
        BuildPower(pair);
    }
    BuildCompliance();
    if (!nonZero.empty()) {
        AddHeading(tr("Waveform and spectrum"));
        BuildWaveforms(nonZero);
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
    const QStringList titles{tr("Letter"),
                             tr("Relationship or values"),
                             ComponentColumnTitle(ComponentColumn::Re),
                             ComponentColumnTitle(ComponentColumn::Im),
                             ComponentColumnTitle(ComponentColumn::Modulus),
                             ComponentColumnTitle(ComponentColumn::Angle),
                             tr("Comment")};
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
        const MC h = ShownComponent(value.Harmonic(1), options_);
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

void SheetReport::BuildLetter(int row) {
    const HarmonicsReport report =
        MakeHarmonicsReport(sheet_.LetterValue(row), sheet_.Locale(), options_);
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
    // page holds (50 on Letter paper); then its rows go on under the table's header repeated.
    Block block;
    block.height = titleHeight + pt_(10);
    for (const Block& r : rows) {
        block.height += r.height;
    }
    if (block.height > Bottom()) {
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
        PaintPhasors(painter, bounds, SheetPhasors(sheet_, 1), 1, sheet_.Locale());
        painter.setPen(QPen(QColor(120, 120, 120), 0.5));
        painter.drawRect(bounds);
        painter.restore();
    };
    blocks_.push_back(std::move(block));
}

void SheetReport::BuildPower(const TFBazaXE::PowerLetters& pair) {
    const std::vector<PowerFigure> figures =
        MakePowerReport(sheet_.LetterValue(pair.voltage), sheet_.LetterValue(pair.current),
                        sheet_.Locale(), options_);
    const auto columns = Columns({{0.08, Qt::AlignLeft},
                                  {0.30, Qt::AlignLeft},
                                  {0.16, Qt::AlignRight},
                                  {0.06, Qt::AlignLeft},
                                  {0.40, Qt::AlignLeft}});
    std::vector<Block> rows;
    rows.push_back(MakeRow(columns,
                           {tr("Symbol"), tr("Quantity"), tr("Value"), tr("Unit"), tr("Formula")},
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
        AddParagraph(body_, table.inputs.join(QStringLiteral(", ")), 3);
    }
    if (!table.refusal.isEmpty()) {
        AddParagraph(bodyBold_, tr("No verdict: %1").arg(table.refusal), 4);
        return;
    }
    AddParagraph(bodyBold_, tr("Verdict: %1, by %2").arg(table.verdict, table.table), 3);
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
}

void SheetReport::AddDrawing(const QSizeF& bounds, double height,
                             const std::function<void(QPainter&, const QRectF&)>& draw) {
    const double scale = std::min(width_ / bounds.width(), height / bounds.height());
    Block block;
    block.height = bounds.height() * scale + pt_(6);
    block.paint = [this, bounds, scale, draw](QPainter& painter, double top) {
        painter.save();
        painter.translate((width_ - bounds.width() * scale) / 2, top);
        painter.scale(scale, scale);
        QFont font = ReportFont(BodyPoints);
        font.setPixelSize(12);
        painter.setFont(font);
        const QRectF area(QPointF(0, 0), bounds);
        draw(painter, area);
        painter.setPen(QPen(QColor(120, 120, 120), 0.5));
        painter.drawRect(area);
        painter.restore();
    };
    blocks_.push_back(std::move(block));
}

void SheetReport::BuildWaveforms(const std::vector<int>& rows) {
    std::vector<WaveformTrace> traces;
    for (const int row : rows) {
        const MAC shown = ShownValue(sheet_.LetterValue(row), options_);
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
    AddParagraph(
        body_,
        tr("The moduli of orders 1 to %1 in % of the fundamental.").arg(sheet_.HighestOrder()), 4,
        true);
    AddDrawing(bounds, pt_(230), [traces, this](QPainter& painter, const QRectF& area) {
        PaintSpectrum(painter, area, traces, sheet_.Locale());
    });
}

std::vector<std::vector<Placement>> SheetReport::Paginate() const {
    // Room for the page number under the content.
    const double bottom = Bottom();
    std::vector<std::vector<Placement>> pages(1);
    double y = 0;
    const auto newPage = [&] {
        pages.emplace_back();
        y = 0;
    };
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const Block& block = blocks_[i];
        double needed = block.height;
        // A heading (and the space above it) needs the start of what follows on its page.
        for (std::size_t j = i; j + 1 < blocks_.size() && blocks_[j].keepWithNext; ++j) {
            needed += blocks_[j + 1].height;
        }
        if (y > 0 && y + needed > bottom) {
            newPage();
            if (block.header != nullptr) {
                pages.back().push_back({block.header, y});
                y += block.header->height;
            }
        }
        // Space has no place at the top of a page.
        if (y == 0 && !block.paint) {
            continue;
        }
        pages.back().push_back({&block, y});
        y += block.height;
    }
    return pages;
}

void SheetReport::Paint(int fromPage, int toPage) {
    const auto pages = Paginate();
    const int count = static_cast<int>(pages.size());
    const int first = fromPage > 0 ? std::min(fromPage, count) : 1;
    const int last = toPage > 0 ? std::clamp(toPage, first, count) : count;

    QPainter painter;
    if (!painter.begin(&device_)) {
        throw QuenvarError(tr("The printer could not be started."));
    }
    const QRectF page(0, 0, device_.width(), device_.height());
    const QFont footer = ReportFont(7.5);
    for (int number = first; number <= last; ++number) {
        if (number > first) {
            device_.newPage();
        }
        // A block taller than the page shows what fits.
        painter.setClipRect(page.adjusted(0, 0, 0, -pt_(18)));
        for (const Placement& placement : pages[number - 1]) {
            if (placement.block->paint) {
                placement.block->paint(painter, placement.top);
            }
        }
        painter.setClipping(false);
        painter.setFont(footer);
        painter.setPen(Qt::black);
        painter.drawText(
            page, Qt::AlignBottom | Qt::AlignHCenter,
            tr("%1 — page %2 of %3").arg(ReportTitle(heading_)).arg(number).arg(count));
    }
    painter.end();
}

} // namespace

QPageSize ReportPageSize(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QString ReportTitle(const ReportHeading& heading) {
    const QString name = ShownPath(QFileInfo(heading.sheetFile).fileName());
    return name.isEmpty() ? QCoreApplication::translate("SheetReport", "Unnamed sheet") : name;
}

void PaintSheetReport(const TFBazaXE& sheet, const ReportHeading& heading,
                      QPagedPaintDevice& device, int fromPage, int toPage) {
    SheetReport(sheet, heading, device).Paint(fromPage, toPage);
}

QByteArray SheetReportPdf(const TFBazaXE& sheet, const ReportHeading& heading,
                          const QPageSize& pageSize) {
    return PdfDocument(ReportTitle(heading), [&](QPdfWriter& writer) {
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(15, 15, 15, 12),
                                         QPageLayout::Millimeter));
        PaintSheetReport(sheet, heading, writer);
    });
}

void WriteSheetReport(const TFBazaXE& sheet, const ReportHeading& heading, const QString& path) {
    SaveBytes(path, SheetReportPdf(sheet, heading, ReportPageSize(QLocale())));
}
