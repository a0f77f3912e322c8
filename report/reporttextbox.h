#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QString>
#include <QTextOption>
#include <limits>
#include <memory>

class QPainter;
class QPointF;
class QTextLayout;

// The report's text laid out for a paged device: the units, the type, and text boxes that
// measure and draw the same lines.
namespace ReportLayout {

// The page is laid out in points and painted in the device's units.
class Units {
public:
    explicit Units(const QPaintDevice& device) : perPoint_(device.logicalDpiY() / 72.0) {}
    double operator()(double points) const { return points * perPoint_; }

private:
    double perPoint_;
};

// The report's type: DejaVu Sans at `points`, without ligatures.
QFont ReportFont(double points, bool bold = false);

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
            Qt::Alignment alignment = Qt::AlignLeft, const Fit& fit = {});

    double Height() const { return height_; }
    void Draw(QPainter& painter, const QPointF& topLeft) const;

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
                              double width);
    static QTextOption Option(Qt::Alignment alignment, QTextOption::WrapMode wrap);
    // At most `most` lines of `text` (all when negative).
    static Lines LayOut(const QString& text, const QFont& font, const QPaintDevice& device,
                        double width, Qt::Alignment alignment, int most,
                        QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere);
    // How many whole lines go before the one that ends the text: all (-1) when the text fits
    // `maxHeight`, otherwise those above the last line that fits, which takes the rest cut.
    static int LinesThatFit(const QString& text, const QFont& font, const QPaintDevice& device,
                            double width, double maxHeight);
    void LayOutWhole(const QString& text, const QFont& font, const QPaintDevice& device,
                     double width, Qt::Alignment alignment);

    Lines layout_;
    Lines cut_;
    double cutTop_ = 0;
    double shift_ = 0; // down from the top, to the baseline of a number in a smaller type
    double height_ = 0;
};

} // namespace ReportLayout
