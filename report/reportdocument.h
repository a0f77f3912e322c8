#pragma once

#include "report/reporttextbox.h"

#include <QCoreApplication>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace ReportLayout {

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

// A document of blocks (paragraphs, headings, table rows, drawings) on the pages of a paged
// device: what fits a page goes on it, a heading stays with what follows, a table's header
// comes again over its rows on a new page, and each page is numbered under its content. What
// the blocks say is the job of the document that adds them.
class Document {
    Q_DECLARE_TR_FUNCTIONS(ReportDocument)

public:
    explicit Document(QPagedPaintDevice& device);

    // Paints pages `fromPage` to `toPage` (from 1; 0 for both: every page), each numbered
    // under `title`. Throws QuenvarError when the device cannot be painted on.
    void Paint(int fromPage, int toPage, const QString& title);

protected:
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
    double Bottom() const;
    // The height of the blocks that stay with the next one, at the end so far: a table's row
    // fits a page under them and its header, so that a longer comment or formula is cut with
    // "…" rather than by the page's end.
    double KeptWithNext() const;
    // Columns of the page's width, each a share of it.
    std::vector<Column>
    Columns(std::initializer_list<std::pair<double, Qt::Alignment>> parts) const;
    // A drawing made in `bounds` units wide and high, scaled to `height` on the page.
    void AddDrawing(const QSizeF& bounds, double height,
                    const std::function<void(QPainter&, const QRectF&)>& draw);

    QPagedPaintDevice& device_;
    Units pt_;
    double width_;
    QFont body_;
    QFont bodyBold_;
    // Headers are kept apart so that rows can point at them; each in a box of its own, so that a
    // growing list moves none.
    std::vector<std::unique_ptr<Block>> headers_;
    std::vector<Block> blocks_;

private:
    std::vector<std::vector<Placement>> Paginate() const;
};

} // namespace ReportLayout
