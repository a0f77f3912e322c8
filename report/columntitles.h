#pragma once

#include <QString>

// The titles of the columns the report and the sheet's copy as a table share, in one place
// beside the components' own (ComponentColumnTitle): a title reads the same wherever the
// column stands.
enum class ReportColumn {
    Letter,
    Relationship,         // the copy: the row's relationship
    RelationshipOrValues, // the report: the relationship, or a value row's order formulas
    Comment,
    Symbol, // the power figures: IEEE 1459's symbol, its name, value, unit and formula
    Quantity,
    Value,
    Unit,
    Formula,
};
QString ReportColumnTitle(ReportColumn column);
