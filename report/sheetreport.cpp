#include "report/sheetreport.h"

#include "persistence/savefile.h"
#include "report/phasorpainting.h"
#include "sheet/errors.h"
#include "sheet/valuetext.h"
#include "window/fields.h"
#include "window/harmonicsreport.h"
#include "window/tfbazaxe.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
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

// A text laid out in lines of a width: at word boundaries where it can, anywhere within a word
// too long for a line (a formula, a large number). Measured and drawn by the same layout, so
// that what was measured is what is drawn.
class TextBox {
public:
    TextBox(const QString& text, const QFont& font, const QPaintDevice& device, double width,
            Qt::Alignment alignment = Qt::AlignLeft)
        : layout_(std::make_shared<QTextLayout>(text, font, &device)) {
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout_->setTextOption(option);
        layout_->beginLayout();
        for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height_));
            height_ += line.height();
        }
        layout_->endLayout();
    }

    double Height() const { return height_; }
    void Draw(QPainter& painter, const QPointF& topLeft) const {
        painter.setPen(Qt::black);
        layout_->draw(&painter, topLeft);
    }

private:
    std::shared_ptr<QTextLayout> layout_; // shared: blocks are copied, layouts need not be
    double height_ = 0;
};

// A letter whose value is not all zero (a component that is not finite counts as non-zero).
bool IsNonZero(const MAC& value) {
    for (int k = 0; k < MAC::Size; ++k) {
        const MC h = value.Harmonic(k);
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
                      bool keepWithNext = false);
    void AddHeading(const QString& text);
    // A table row of `cells`; `header` is the header row to repeat, nullptr for the header.
    Block MakeRow(const std::vector<Column>& columns, const QStringList& cells, const QFont& font,
                  bool shaded, bool ruled = true) const;
    std::vector<Column>
    Columns(std::initializer_list<std::pair<double, Qt::Alignment>> parts) const;
    void Build();
    void BuildSheetTable();
    void BuildLetter(int row);
    void BuildDiagram();
    std::vector<std::vector<Placement>> Paginate() const;

    const TFBazaXE& sheet_;
    const ReportHeading& heading_;
    QPagedPaintDevice& device_;
    Units pt_;
    double width_;
    QFont body_;
    QFont bodyBold_;
    ValueTextOptions options_;
    // Headers are kept apart so that rows can point at them; a deque keeps them in place.
    std::vector<std::unique_ptr<Block>> headers_;
    std::vector<Block> blocks_;
};

void SheetReport::AddParagraph(const QFont& font, const QString& text, double spaceAfter,
                               bool keepWithNext) {
    const TextBox box(text, font, device_, width_);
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

Block SheetReport::MakeRow(const std::vector<Column>& columns, const QStringList& cells,
                           const QFont& font, bool shaded, bool ruled) const {
    const double padX = pt_(3);
    const double padY = pt_(2);
    std::vector<TextBox> boxes;
    double height = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        boxes.emplace_back(cells.value(static_cast<qsizetype>(i)), font, device_,
                           columns[i].width - 2 * padX, columns[i].alignment);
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
        AddParagraph(ReportFont(10), note, 4);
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
    AddHeading(tr("Harmonic components"));
    if (nonZero.empty()) {
        AddParagraph(body_, tr("Every letter is zero."), 0);
    }
    for (const int row : nonZero) {
        BuildLetter(row);
    }

    AddHeading(tr("Phasor diagram"));
    BuildDiagram();
}

void SheetReport::BuildSheetTable() {
    const auto columns = Columns({{0.115, Qt::AlignHCenter},
                                  {0.175, Qt::AlignLeft},
                                  {0.13, Qt::AlignRight},
                                  {0.13, Qt::AlignRight},
                                  {0.13, Qt::AlignRight},
                                  {0.10, Qt::AlignRight},
                                  {0.22, Qt::AlignLeft}});
    const QStringList titles{tr("Letter"),         tr("Relationship or values"),
                             QStringLiteral("Re"), QStringLiteral("Im"),
                             tr("Modulus"),        tr("Angle (°)"),
                             tr("Comment")};
    headers_.push_back(std::make_unique<Block>(MakeRow(columns, titles, bodyBold_, true)));
    const Block* header = headers_.back().get();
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
        QString formula = relationship;
        if (relationship.isEmpty()) {
            // A value row's formulas in the order n, each named by its part.
            QStringList parts;
            if (!texts[0].isEmpty()) {
                parts << QStringLiteral("Re = %1").arg(texts[0]);
            }
            if (!texts[1].isEmpty()) {
                parts << QStringLiteral("Im = %1").arg(texts[1]);
            }
            formula = parts.join(QStringLiteral("; "));
        }
        const MC h = ShownComponent(value.Harmonic(1), options_);
        const auto number = [&numbers, this](double x) { return NumberText(x, numbers, options_); };
        Block block = MakeRow(columns,
                              {QString(QLatin1Char(Fields::RowLetter(row))), formula,
                               number(h.Re()), number(h.Im()), number(HarmonicModulus(h)),
                               AngleText(h, numbers, options_), comment},
                              body_, false);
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
        {tr("Order"), QStringLiteral("Re"), QStringLiteral("Im"), tr("Modulus"), tr("Angle (°)")},
        bodyBold_, true));
    for (const HarmonicsReport::Component& c : report.components) {
        rows.push_back(MakeRow(columns, {c.order, c.re, c.im, c.modulus, c.angle}, body_, false));
    }
    // The measures two by two, each with its caption, so that no value is parted from it.
    const auto halves = Columns({{0.5, Qt::AlignLeft}, {0.5, Qt::AlignLeft}});
    rows.push_back(MakeRow(
        halves, {tr("RMS: %1").arg(report.rms), tr("Distortion RMS: %1").arg(report.distortionRms)},
        body_, false, false));
    rows.push_back(MakeRow(halves,
                           {tr("THD (% of fundamental): %1").arg(report.thdFundamental),
                            tr("THD (% of RMS): %1").arg(report.thdRms)},
                           body_, false, false));

    // One block: a letter is never split across two pages.
    Block block;
    block.height = titleHeight + pt_(10);
    for (const Block& r : rows) {
        block.height += r.height;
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

std::vector<std::vector<Placement>> SheetReport::Paginate() const {
    // Room for the page number under the content.
    const double bottom = device_.height() - pt_(18);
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
    const QString name = QFileInfo(heading.sheetFile).fileName();
    return name.isEmpty() ? QCoreApplication::translate("SheetReport", "Unnamed sheet") : name;
}

void PaintSheetReport(const TFBazaXE& sheet, const ReportHeading& heading,
                      QPagedPaintDevice& device, int fromPage, int toPage) {
    SheetReport(sheet, heading, device).Paint(fromPage, toPage);
}

QByteArray SheetReportPdf(const TFBazaXE& sheet, const ReportHeading& heading,
                          const QPageSize& pageSize) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Quenvar"));
        writer.setTitle(ReportTitle(heading));
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(15, 15, 15, 12),
                                         QPageLayout::Millimeter));
        PaintSheetReport(sheet, heading, writer);
    }
    return buffer.data();
}

void WriteSheetReport(const TFBazaXE& sheet, const ReportHeading& heading, const QString& path) {
    SaveBytes(path, SheetReportPdf(sheet, heading, ReportPageSize(QLocale())));
}
