#pragma once

#include <QLabel>

// A label or image that opens a web address when clicked: link colour, hand pointer.
// It has no link, and no hand pointer, when its address is empty.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& address, QWidget* parent = nullptr);

    // Shows `text` in the palette's link colour, underlined.
    void SetLinkText(const QString& text);

signals:
    void Activated(const QString& address);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString address_;
    bool pressed_ = false;
};
