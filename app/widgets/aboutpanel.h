#pragma once

#include "window/webaddresses.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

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
    // The panel's parts from top to bottom, each with the links it shows.
    void AddMaker(QVBoxLayout& layout, const WebAddresses& addresses);
    void AddProduct(QVBoxLayout& layout, const WebAddresses& addresses);
    void AddPublication(QVBoxLayout& layout, const WebAddresses& addresses);
    void AddDonationAndClose(QVBoxLayout& layout, const WebAddresses& addresses);
    void Decorate();

    QLabel* makerLogo_ = nullptr;
    QLabel* donate_ = nullptr;
    QHBoxLayout* memoLine_ = nullptr;
    bool decorated_ = false;
};
