#pragma once

#include "app/widgets/resultpanel.h"
#include "window/compliancechoice.h"

#include <QList>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class TFBazaXE;

// A letter of the last RUN judged against a standard's harmonic limits: the standard and
// edition, the letter and what it is, the inputs the standard needs (kept with the sheet in
// its settings line), the verdict with the table and row it used, the notes, and a table per
// order (order, value, limit, margin, pass or FAIL; a failure marked by colour and by its
// text). Copy puts the table on the clipboard as tab-separated text.
class CompliancePanel : public ResultPanel {
    Q_OBJECT

public:
    CompliancePanel(TFBazaXE& model, QWidget* parent = nullptr);

    void Refresh() override;
    QList<QWidget*> FocusOrder() const override;
    // The choice as the controls show it; none when no standard is chosen.
    std::optional<ComplianceChoice> ShownChoice() const;
    // The table as Copy puts it on the clipboard.
    QString TableText() const;

signals:
    // The user changed the standard, the letter or an input; the sheet keeps it as its own.
    void ChoiceChosen(const std::optional<ComplianceChoice>& choice);

private:
    void ShowStale(bool stale) override;
    void BuildChoosers(QGridLayout& grid);
    void BuildInputs(QGridLayout& grid);
    QLineEdit* MakeInput(QGridLayout& grid, int line, int column, const char* name,
                         const QString& caption, const QString& unit, const QString& spoken);
    QComboBox* MakeChooser(QGridLayout& grid, int line, int column, const char* name,
                           const QString& caption, const QStringList& items);
    void ConnectChoices();
    // Shows the sheet's choice (after Open, New, undo), without telling anyone.
    void ShowSheetChoice();
    // Only the inputs the chosen standard reads are shown.
    void ShowRelevantInputs();
    void ShowTable(const ComplianceTable& table);
    std::optional<double> InputValue(const QLineEdit* edit) const;

    TFBazaXE& model_;
    QComboBox* standard_ = nullptr;
    QComboBox* letter_ = nullptr;
    QComboBox* quantity_ = nullptr;
    QComboBox* class_ = nullptr;
    QLineEdit* il_ = nullptr;
    QLineEdit* isc_ = nullptr;
    QLineEdit* busKv_ = nullptr;
    QLineEdit* lambda_ = nullptr;
    QLineEdit* watts_ = nullptr;
    QCheckBox* generation_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* notes_ = nullptr;
    QTableWidget* table_ = nullptr;
    QAction* copy_ = nullptr;
    // Each input with its caption and unit, shown or hidden together.
    QList<QList<QWidget*>> inputRows_;
    ComplianceTable shown_;
};
