/*
 * Gives a field the name a screen reader speaks: fixed names for the four working fields, and for
 * a sheet row's field a name made of the row's letter and the field's part.
 */
#include "app/accessiblenames.h"

#include <QCoreApplication>

QString AccessibleFieldName(Field field) {
    // Fields are compared through their index, a constant integer, because case labels need one.
    switch (Fields::Index(field)) {
    case Fields::Index(Fields::EditRE):
        return QCoreApplication::translate("AccessibleNames", "Working value a");
    case Fields::Index(Fields::EditIM):
        return QCoreApplication::translate("AccessibleNames", "Working value b");
    case Fields::Index(Fields::EditZ):
        return QCoreApplication::translate("AccessibleNames", "Free text");
    case Fields::Index(Fields::EditLC):
        return QCoreApplication::translate("AccessibleNames", "L,C value");
    default:
        break;
    }
    const std::optional<RowPlace> place = RowPlaceOf(field);
    if (!place) {
        return FieldName(field); // the inert fields have no widget
    }
    const QLatin1Char letter(Fields::RowLetter(place->row));
    switch (place->part) {
    case RowPart::Relationship:
        return QCoreApplication::translate("AccessibleNames", "Row %1 relationship").arg(letter);
    case RowPart::RealPart:
        return QCoreApplication::translate("AccessibleNames", "Row %1 real part").arg(letter);
    case RowPart::ImaginaryPart:
        return QCoreApplication::translate("AccessibleNames", "Row %1 imaginary part").arg(letter);
    // Leaves the switch for the return below, so every path yields a name, and without a default
    // the compiler can warn about a part added later.
    case RowPart::Comment:
        break;
    }
    return QCoreApplication::translate("AccessibleNames", "Row %1 comment").arg(letter);
}
