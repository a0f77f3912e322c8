#pragma once

#include "sheet/errors.h"
#include "window/fields.h"

#include <QString>
#include <optional>

// Where a text stands, as the user sees it: "Row D, relationship", "Row A, real part",
// "Row A, comment", "Working value a", "Toolbar line", "L,C value". Rows M to O read their
// values from the grid, which has no field of its own, so a row's parts are named by the row.
// As a screen reader calls the field (`Label`), the same place reads "Row C relationship",
// "Free text" for the toolbar line.
enum class PlaceUse { Message, Label };
QString PlaceName(Field field, PlaceUse use = PlaceUse::Message);
QString PlaceName(int row, RowPart part, PlaceUse use = PlaceUse::Message);

// A failure located in a text of the window: the message names the place first
// ("Row D, relationship: 'B*2' is not a valid number"). The field is the widget to show it
// in, when there is one.
class FieldError : public QuenvarError {
public:
    FieldError(const QString& place, std::optional<Field> field, const QString& detail)
        : QuenvarError(place + QStringLiteral(": ") + detail), field_(field) {}
    FieldError(Field field, const QString& detail) : FieldError(PlaceName(field), field, detail) {}

    std::optional<Field> Where() const { return field_; }

private:
    std::optional<Field> field_;
};
