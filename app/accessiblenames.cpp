#include "app/accessiblenames.h"

#include <QCoreApplication>

QString AccessibleFieldName(Field field) {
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
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const QLatin1Char letter(Fields::RowLetter(row));
        if (field == Fields::Relationship(row)) {
            return QCoreApplication::translate("AccessibleNames", "Row %1 relationship")
                .arg(letter);
        }
        if (row > Fields::VisibleRows) {
            continue;
        }
        if (field == Fields::RealPart(row)) {
            return QCoreApplication::translate("AccessibleNames", "Row %1 real part").arg(letter);
        }
        if (field == Fields::ImaginaryPart(row)) {
            return QCoreApplication::translate("AccessibleNames", "Row %1 imaginary part")
                .arg(letter);
        }
        if (field == Fields::Comment(row)) {
            return QCoreApplication::translate("AccessibleNames", "Row %1 comment").arg(letter);
        }
    }
    return FieldName(field); // the inert fields have no widget
}
