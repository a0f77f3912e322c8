#pragma once

#include "app/widgets/resultpanel.h"

#include <QList>
#include <QWidget>
#include <array>

class QAction;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QTableWidget;
class TFBazaXE;

// One letter's harmonic components (orders 0 to N) and its harmonic measures (over orders 1 to
// N, which the panel says), as the last RUN left them.
// The letter is chosen here (HarmonicsRow, A to O) or follows the sheet row being edited.
class HarmonicsPanel : public ResultPanel {
    Q_OBJECT

public:
    explicit HarmonicsPanel(const TFBazaXE& model, QWidget* parent = nullptr);

    // row 1..15 (A..O)
    int Row() const;
    void ShowRow(int row);
    void Refresh() override;
    QList<QWidget*> FocusOrder() const override;
    // How much wider than its least width the panel shows a percentage of six digits ("33.3333")
    // in the % column: a small screen gets the least width, a large one this much more.
    int RoomForPercent() const { return roomForPercent_; }

    // The selected cells as tab-separated lines under their column titles; the whole table
    // when nothing is selected. What Copy puts on the clipboard.
    QString SelectionText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStale(bool stale) override;

    QHBoxLayout* BuildChooser();
    void BuildTable();
    QFormLayout* BuildMeasures();
    void SetOrderCount(int count);
    void FixTableWidth();

    const TFBazaXE& model_;
    QComboBox* row_;
    QTableWidget* table_;
    QAction* copy_;
    QLabel* orders_;
    std::array<QLabel*, 4> measures_{};
    int numberWidth_ = 0;
    int roomForPercent_ = 0;
};
