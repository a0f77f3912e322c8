#pragma once

#include "window/webaddresses.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;

// PanelDespre: who made Quenvar, its links and the Close button. It covers the window below
// the toolbar while shown; a link whose address is empty is left out.
class AboutPanel : public QFrame {
    Q_OBJECT

public:
    explicit AboutPanel(const WebAddresses& addresses, QWidget* parent = nullptr);

    void setVisible(bool visible) override;

signals:
    void LinkActivated(const QString& address);

private:
    void Decorate();

    QLabel* makerLogo_ = nullptr;
    QLabel* donate_ = nullptr;
    QHBoxLayout* memoLine_ = nullptr;
    bool decorated_ = false;
};
