#pragma once

#include "app/widgets/resultpanel.h"

#include <functional>

// A result panel made when its dock first shows it in view: a tab behind another costs the start
// nothing until the user opens it. Until then it keeps what the window tells every panel (the
// stale note) and hands it to the panel it makes, which reads the last RUN's values itself.
class DeferredPanel : public ResultPanel {
    Q_OBJECT

public:
    // `make` makes the panel as a child of the widget it is given.
    explicit DeferredPanel(std::function<ResultPanel*(QWidget* parent)> make,
                           QWidget* parent = nullptr);

    // The panel, made now if it was not yet.
    ResultPanel& Panel();
    bool Made() const { return panel_ != nullptr; }

    void Refresh() override;
    void SetStaleNote(const QString& note) override;
    // Nothing until the panel is made: a tab out of sight takes no focus.
    QList<QWidget*> FocusOrder() const override;

signals:
    // The panel has just been made and shows the last RUN's values.
    void PanelMade();

protected:
    bool event(QEvent* event) override;
    // Its dock moving into view (a tab raised) shows it too.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowStale(bool) override {}

private:
    void Watch(QWidget* dock);
    void MakeIfInView();

    std::function<ResultPanel*(QWidget* parent)> make_;
    ResultPanel* panel_ = nullptr;
    QString note_;
    QWidget* watched_ = nullptr;
};
