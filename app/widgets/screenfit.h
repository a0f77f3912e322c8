#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// The client geometry that puts a window of `client` size, with `frame` around it, inside
// `available` (the screen less its panels): the size no larger than the area leaves room for,
// nor smaller than `minimum`; the place kept where the whole frame lies inside, else centred
// with the frame's top left corner in the area.
QRect FittedGeometry(const QRect& available, const QRect& client, const QMargins& frame,
                     const QSize& minimum);

// The size of a first window whose contents ask for `hint`, on a screen that leaves `room` for
// it: at least three quarters of the room's width, so that on a large screen the sheet's
// columns have the width their texts need; the height its contents ask for.
QSize FirstWindowSize(const QSize& room, const QSize& hint);

// Keeps a top-level window, frame included, inside its screen's available area: before it
// shows, with a frame of a usual window manager's size; once shown, with its own frame as the
// window manager reports it, and again after a kept geometry was restored.
class ScreenFit : public QObject {
    Q_OBJECT

public:
    // A title bar and borders of this size at most, before the window manager tells.
    static constexpr QMargins UsualFrame{4, 32, 4, 6};

    explicit ScreenFit(QWidget& window);
    // Sizes and centres the window, not yet shown, in its screen's area.
    void FitBeforeShow();
    // Whether the fits that follow the first show, while the window manager tells the frame,
    // are all done: until then a size set from outside may still be fitted to the screen.
    bool Settled() const { return shownOnce_ && fitsLeft_ == 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Brings the shown window, frame included, inside the area when it is not.
    void FitShown();

    QWidget& window_;
    bool shownOnce_ = false;
    int fitsLeft_ = 0;
};
