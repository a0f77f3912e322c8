/*
 * Stacks a report's content as blocks and paints it page by page on a paged device. The Add
 * methods measure content and queue it in blocks_, each block with a height and a function that
 * paints it at a given top. Paint then has Paginate assign the blocks to pages and runs those
 * functions. Measurements are in device units, so the page setup must be final before content is
 * added.
 */
#include "report/reportdocument.h"

#include "sheet/errors.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace ReportLayout {

Document::Document(QPagedPaintDevice& device)
    : device_(device), pt_(device), width_(device.width()), body_(ReportFont(BodyPoints)),
      bodyBold_(ReportFont(BodyPoints, true)) {}

double Document::Bottom() const {
    return device_.height() - pt_(18);
}

void Document::AddParagraph(const QFont& font, const QString& text, double spaceAfter,
                            bool keepWithNext, const Fit& fit) {
    const TextBox box(text, font, device_, width_, Qt::AlignLeft, fit);
    Block block;
    block.height = box.Height() + pt_(spaceAfter);
    block.keepWithNext = keepWithNext;
    block.paint = [box](QPainter& painter, double top) { box.Draw(painter, QPointF(0, top)); };
    blocks_.push_back(std::move(block));
}

void Document::AddHeading(const QString& text) {
    // The gap has no paint function, which marks it as pure space for Paginate to drop at the top
    // of a page. keepWithNext ties the gap to the heading, and the heading to what follows.
    blocks_.push_back({pt_(10), {}, nullptr, true}); // space above
    AddParagraph(ReportFont(11.5, true), text, 4, true);
}

std::vector<Document::Column>
Document::Columns(std::initializer_list<std::pair<double, Qt::Alignment>> parts) const {
    std::vector<Column> columns;
    for (const auto& [share, alignment] : parts) {
        columns.push_back({share * width_, alignment});
    }
    return columns;
}

// Sums the run of trailing blocks that want to share a page with whatever is added next: right
// after AddHeading, the gap and the heading. It is zero when the last block is not tied.
double Document::KeptWithNext() const {
    double height = 0;
    for (auto it = blocks_.rbegin(); it != blocks_.rend() && it->keepWithNext; ++it) {
        height += it->height;
    }
    return height;
}

Block Document::MakeRow(const std::vector<Column>& columns, const QStringList& cells,
                        const QFont& font, bool shaded, bool ruled, double maxHeight) const {
    const double padX = pt_(3);
    const double padY = pt_(2);
    std::vector<TextBox> boxes;
    double height = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The right-aligned columns hold numbers, each on one line; a header's caption wraps.
        const Fit fit{!shaded && columns[i].alignment == Qt::AlignRight, maxHeight - 2 * padY};
        // value() gives an empty string where there are fewer cells than columns, so a short row
        // ends in blanks.
        boxes.emplace_back(cells.value(static_cast<qsizetype>(i)), font, device_,
                           columns[i].width - 2 * padX, columns[i].alignment, fit);
        height = std::max(height, boxes.back().Height());
    }
    height += 2 * padY;
    Block block;
    block.height = height;
    // The closure copies the boxes but holds `this` for width_ and pt_, so the Document must stay
    // in place until the block is painted.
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

void Document::AddDrawing(const QSizeF& bounds, double height,
                          const std::function<void(QPainter&, const QRectF&)>& draw) {
    // The smaller ratio fits both directions without distortion: with width_ 1000, bounds of 500
    // by 400 and a height of 600, min(2, 1.5) draws 750 by 600. Neither side of the bounds may be
    // zero.
    const double scale = std::min(width_ / bounds.width(), height / bounds.height());
    Block block;
    block.height = bounds.height() * scale + pt_(6);
    block.paint = [this, bounds, scale, draw](QPainter& painter, double top) {
        painter.save();
        painter.translate((width_ - bounds.width() * scale) / 2, top);
        painter.scale(scale, scale);
        QFont font = ReportFont(BodyPoints);
        // A pixel size counts in the painter's scaled units, so the text grows and shrinks with
        // the drawing.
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

std::vector<std::vector<Placement>> Document::Paginate() const {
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
        // With bottom at 700 and y at 660, a gap of 10, a heading of 20 and a row of 15 need 45,
        // so they move on together. Without y > 0, a block taller than the page would leave an
        // empty page before it.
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

void Document::Paint(int fromPage, int toPage, const QString& title) {
    const auto pages = Paginate();
    const int count = static_cast<int>(pages.size());
    // Pages count from 1, and zero or less means no bound. Of 5 pages, 4 to 2 gives page 4 alone.
    // first never exceeds count, as std::clamp requires.
    const int first = fromPage > 0 ? std::min(fromPage, count) : 1;
    const int last = toPage > 0 ? std::clamp(toPage, first, count) : count;

    QPainter painter;
    if (!painter.begin(&device_)) {
        throw QuenvarError(tr("The printer could not be started."));
    }
    const QRectF page(0, 0, device_.width(), device_.height());
    const QFont footer = ReportFont(7.5);
    for (int number = first; number <= last; ++number) {
        // begin() has already opened the first page, so only later ones ask for a new one.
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
        // The footer stands in the strip that the clip kept free of content.
        painter.setClipping(false);
        painter.setFont(footer);
        painter.setPen(Qt::black);
        painter.drawText(page, Qt::AlignBottom | Qt::AlignHCenter,
                         tr("%1 — page %2 of %3").arg(title).arg(number).arg(count));
    }
    painter.end();
}

} // namespace ReportLayout
