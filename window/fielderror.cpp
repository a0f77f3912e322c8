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
        break;
    }
    return QCoreApplication::translate("FieldError", "Row %1, imaginary part").arg(letter);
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
    if (field == Fields::EditZ) {
        return QCoreApplication::translate("FieldError", "Toolbar line");
    }
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        if (field == Fields::Relationship(row)) {
            return PlaceName(row, RowPart::Relationship);
        }
        if (row <= Fields::VisibleRows && field == Fields::RealPart(row)) {
            return PlaceName(row, RowPart::RealPart);
        }
        if (row <= Fields::VisibleRows && field == Fields::ImaginaryPart(row)) {
            return PlaceName(row, RowPart::ImaginaryPart);
        }
        if (row <= Fields::VisibleRows && field == Fields::Comment(row)) {
            return QCoreApplication::translate("FieldError", "Row %1, comment")
                .arg(QLatin1Char(Fields::RowLetter(row)));
        }
    }
    return FieldName(field);
}
