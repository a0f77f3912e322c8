#include "window/sheetfreshness.h"

#include "window/tfbazaxe.h"

SheetFreshness::SheetFreshness(const TFBazaXE& model, QObject* parent)
    : QObject(parent), model_(model), atLastRun_(RunInputs()) {
    // At start the letters are zero, as an empty sheet evaluates.
    connect(&model_, &TFBazaXE::TextChanged, this, &SheetFreshness::Check);
    connect(&model_, &TFBazaXE::GridCellChanged, this, &SheetFreshness::Check);
}

void SheetFreshness::MarkCurrent() {
    atLastRun_ = RunInputs();
    Check();
}

QStringList SheetFreshness::RunInputs() const {
    QStringList texts;
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        texts << model_.Text(Fields::Relationship(row));
        if (row <= Fields::VisibleRows) {
            texts << model_.Text(Fields::RealPart(row)) << model_.Text(Fields::ImaginaryPart(row));
        } else {
            // Value rows M to O take their parts from the grid.
            texts << model_.GridCell(0, row) << model_.GridCell(1, row);
        }
    }
    return texts;
}

void SheetFreshness::Check() {
    const bool stale = RunInputs() != atLastRun_;
    if (stale != stale_) {
        stale_ = stale;
        emit StaleChanged(stale);
    }
}
