#include "app/widgets/fieldwidth.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// QLineEdit keeps this much room between its contents rectangle and the text on either side.
constexpr int LineEditTextMargin = 2;
// The cursor after the last character, and a little air.
constexpr int CursorWidth = 4;

} // namespace

int WidthForText(const QLineEdit& edit, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(0, 0, 200, 30);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const int frame = option.rect.width() - contents.width();
    const QMargins margins = edit.textMargins();
    return edit.fontMetrics().horizontalAdvance(text) + frame + margins.left() + margins.right() +
           2 * LineEditTextMargin + CursorWidth;
}

int NumberFieldWidth(const QLineEdit& edit) {
    return std::max(WidthForText(edit, QStringLiteral("-1.23456789012346e-05")),
                    WidthForText(edit, QStringLiteral("-1,234,567,890.0000")));
}
