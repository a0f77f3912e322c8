/*
 * Lays a text out in lines of a given width and keeps the layout, so that a box can be measured
 * first and drawn later at any position. The constructor takes one of two paths: a text that must
 * stay whole goes on one unbroken line, while any other gets a font its widest word fits, a count
 * of the lines under the height limit, those lines, and a cut line for what remains. That count
 * and the lines use the same font and width, so they break alike.
 */
#include "report/reporttextbox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace ReportLayout {

QFont ReportFont(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // The hint steers Qt to a sans-serif substitute where the family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures: "ff" must stay two letters for search and copy.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

TextBox::TextBox(const QString& text, const QFont& font, const QPaintDevice& device, double width,
                 Qt::Alignment alignment, const Fit& fit) {
    // `maxHeight` has no effect on this path.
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
        // elidedText returns a text that fits unchanged, so "…" is appended first and shows even
        // then.
        const QString rest = metrics.elidedText(
            text.mid(layout_.end, MaxLineLength) + QChar(0x2026), Qt::ElideRight, width);
        cut_ = LayOut(rest, fitting, device, width, alignment, 1);
        cutTop_ = height_;
        height_ += cut_.height;
    }
}

void TextBox::Draw(QPainter& painter, const QPointF& topLeft) const {
    painter.setPen(Qt::black);
    layout_.layout->draw(&painter, topLeft + QPointF(0, shift_));
    if (cut_.layout) {
        cut_.layout->draw(&painter, topLeft + QPointF(0, cutTop_));
    }
}

QFont TextBox::WordsFitting(const QString& text, const QFont& font, const QPaintDevice& device,
                            double width) {
    const QFontMetricsF metrics(font, &device);
    // Only a word of more characters than the widest of them fits can be too wide.
    const auto fits = static_cast<qsizetype>(width / std::max(metrics.maxWidth(), 1.0));
    double widest = 0;
    qsizetype start = 0;
    // Runs one step past the end, so that the last word is measured too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text[i].isSpace()) {
            continue;
        }
        if (i - start > fits) {
            widest = std::max(widest, metrics.horizontalAdvance(text.mid(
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

QTextOption TextBox::Option(Qt::Alignment alignment, QTextOption::WrapMode wrap) {
    QTextOption option(alignment);
    option.setWrapMode(wrap);
    return option;
}

TextBox::Lines TextBox::LayOut(const QString& text, const QFont& font, const QPaintDevice& device,
                               double width, Qt::Alignment alignment, int most,
                               QTextOption::WrapMode wrap) {
    Lines lines{std::make_shared<QTextLayout>(text, font, &device)};
    lines.layout->setTextOption(Option(alignment, wrap));
    lines.layout->beginLayout();
    for (int n = 0; most < 0 || n < most; ++n) {
        QTextLine line = lines.layout->createLine();
        if (!line.isValid()) {
            break;
        }
        // The width is what breaks the line: its height and length are read only after this.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, lines.height));
        lines.height += line.height();
        lines.end = line.textStart() + line.textLength();
    }
    lines.layout->endLayout();
    return lines;
}

int TextBox::LinesThatFit(const QString& text, const QFont& font, const QPaintDevice& device,
                          double width, double maxHeight) {
    if (!std::isfinite(maxHeight)) {
        return -1;
    }
    QTextLayout layout(text, font, &device);
    // The same wrap mode as LayOut's default, or the count would not match its lines.
    layout.setTextOption(Option(Qt::AlignLeft, QTextOption::WrapAtWordBoundaryOrAnywhere));
    layout.beginLayout();
    double height = 0;
    int fitting = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (height + line.height() > maxHeight) {
            layout.endLayout();
            // One less, to leave room for the cut line: with lines of 10 and a limit of 35, three
            // fit and 2 is returned. At 0 the whole text goes on the cut line, even where the
            // limit is below one line.
            return std::max(fitting - 1, 0);
        }
        height += line.height();
        ++fitting;
    }
    layout.endLayout();
    return -1;
}

void TextBox::LayOutWhole(const QString& text, const QFont& font, const QPaintDevice& device,
                          double width, Qt::Alignment alignment) {
    const QFontMetricsF metrics(font, &device);
    const double natural = metrics.horizontalAdvance(text);
    QFont fitting = font;
    if (natural > width && natural > 0) {
        // A number 120 wide in a width of 90 goes from 8 pt to 6 pt. At the floor of 3 pt it may
        // still run past the width, as NoWrap never breaks it.
        fitting.setPointSizeF(std::max(font.pointSizeF() * width / natural, 3.0));
    }
    layout_ = LayOut(text, fitting, device, width, alignment, -1, QTextOption::NoWrap);
    // On the baseline of the row's other texts, in a line of their height.
    shift_ = metrics.ascent() - QFontMetricsF(fitting, &device).ascent();
    // Never lower than a line in the unshrunk font, so shrinking a number does not make its box
    // shorter.
    height_ = std::max(layout_.height + shift_, metrics.height());
}

} // namespace ReportLayout
