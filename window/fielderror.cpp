#include "window/fielderror.h"

#include <QCoreApplication>

QString PlaceName(int row, RowPart part) {
    const QLatin1Char letter(Fields::RowLetter(row));
    switch (part) {
    case RowPart::Relationship:
        return QCoreApplication::translate("FieldError", "Row %1, relationship").arg(letter);
    case RowPart::RealPart:
        return QCoreApplication::translate("FieldError", "Row %1, real part").arg(letter);
    case RowPart::ImaginaryPart:
        return QCoreApplication::translate("FieldError", "Row %1, imaginary part").arg(letter);
    case RowPart::Comment:
        break;
    }
    return FieldName(Fields::Comment(row));
}

QString PlaceName(Field field) {
    if (field == Fields::EditRE) {
        return QCoreApplication::translate("FieldError", "Working value a");
    }
    if (field == Fields::EditIM) {
        return QCoreApplication::translate("FieldError", "Working value b");
    }
    if (field == Fields::EditLC) {
        return QCoreApplication::translate("FieldError", "L,C value");
    }
    if (const std::optional<RowPlace> place = RowPlaceOf(field)) {
        return PlaceName(place->row, place->part);
    }
    return FieldName(field);
}
