/*
 * Keeps a window, frame included, within its screen's available area. FittedGeometry does the
 * arithmetic for both passes: FitBeforeShow gives it an assumed frame, while the first show event
 * queues three FitShown calls, which give it the measured one. A minimum size larger than the area
 * wins, so such a window still overhangs.
 */
#include "app/widgets/screenfit.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

QRect FittedGeometry(const QRect& available, const QRect& client, const QMargins& frame,
                     const QSize& minimum) {
    const QSize room = available.size().shrunkBy(frame);
    // The minimum is applied last: with room for 700 pixels of height and a minimum of 800, the
    // height is 800.
    const QSize size = client.size().boundedTo(room).expandedTo(minimum);
    const QRect framed = QRect(client.topLeft(), size).marginsAdded(frame);
    if (available.contains(framed)) {
        return QRect(client.topLeft(), size);
    }
    const QSize outer = size.grownBy(frame);
    // In an area 1000 wide an outer width of 600 starts 200 in; an outer width of 1200 would give
    // -100, which becomes 0, so the overhang falls on the right and the top left corner stays
    // visible.
    const int x = available.left() + std::max(0, (available.width() - outer.width()) / 2);
    const int y = available.top() + std::max(0, (available.height() - outer.height()) / 2);
    return QRect(QPoint(x + frame.left(), y + frame.top()), size);
}

QSize FirstWindowSize(const QSize& room, const QSize& hint) {
    return {std::max(hint.width(), room.width() * 3 / 4), hint.height()};
}

ScreenFit::ScreenFit(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

void ScreenFit::FitBeforeShow() {
    const QScreen* screen = window_.screen();
    if (screen == nullptr) {
        window_.resize(window_.sizeHint());
        return;
    }
    const QRect available = screen->availableGeometry();
    // Centred from the start: a place outside the area would be moved anyway.
    const QRect outside(available.bottomRight(),
                        FirstWindowSize(available.size().shrunkBy(UsualFrame), window_.sizeHint()));
    window_.setGeometry(
        FittedGeometry(available, outside, UsualFrame, window_.minimumSizeHint()));
}

void ScreenFit::FitShown() {
    const QScreen* screen = window_.screen();
    if (screen == nullptr || !window_.isVisible() ||
        (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        return;
    }
    const QRect client = window_.geometry();
    const QRect frame = window_.frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect fitted = FittedGeometry(screen->availableGeometry(), client, margins,
                                        window_.minimumSizeHint());
    if (fitted != client) {
        window_.setGeometry(fitted);
    }
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show && !shownOnce_) {
        shownOnce_ = true;
        // The window manager tells the frame a moment after the window maps.
        for (const int ms : {0, 200, 600}) {
            // Counted as each timer is queued, so the count stands at 3 until the event loop runs
            // them and reaches 0 with the last, which Settled waits for.
            ++fitsLeft_;
            QTimer::singleShot(ms, this, [this] {
                --fitsLeft_;
                FitShown();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
