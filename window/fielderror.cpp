#include "window/fielderror.h"

QString PlaceName(int row, RowPart part) {
    const QString name = QStringLiteral("Row %1, ").arg(QLatin1Char(Fields::RowLetter(row)));
    switch (part) {
    case RowPart::Relationship:
        return name + QStringLiteral("relationship");
    case RowPart::RealPart:
        return name + QStringLiteral("real part");
    case RowPart::ImaginaryPart:
        break;
    }
    return name + QStringLiteral("imaginary part");
}

QString PlaceName(Field field) {
    if (field == Fields::EditRE) {
        return QStringLiteral("Working value a");
    }
    if (field == Fields::EditIM) {
        return QStringLiteral("Working value b");
    }
    if (field == Fields::EditLC) {
        return QStringLiteral("L,C value");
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
    }
    return FieldName(field);
}
