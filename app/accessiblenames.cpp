#include "app/accessiblenames.h"

QString AccessibleFieldName(Field field) {
    switch (Fields::Index(field)) {
    case Fields::Index(Fields::EditRE):
        return QStringLiteral("Working value a");
    case Fields::Index(Fields::EditIM):
        return QStringLiteral("Working value b");
    case Fields::Index(Fields::EditZ):
        return QStringLiteral("Free text");
    case Fields::Index(Fields::EditLC):
        return QStringLiteral("L,C value");
    default:
        break;
    }
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        const QString prefix = QStringLiteral("Row %1 ").arg(QLatin1Char(Fields::RowLetter(row)));
        if (field == Fields::Relationship(row)) {
            return prefix + QStringLiteral("relationship");
        }
        if (row > Fields::VisibleRows) {
            continue;
        }
        if (field == Fields::RealPart(row)) {
            return prefix + QStringLiteral("real part");
        }
        if (field == Fields::ImaginaryPart(row)) {
            return prefix + QStringLiteral("imaginary part");
        }
        if (field == Fields::Comment(row)) {
            return prefix + QStringLiteral("comment");
        }
    }
    return FieldName(field); // the inert fields have no widget
}
