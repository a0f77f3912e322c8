/*
 * Names a field or a part of a row for error messages and accessible labels. The field overload
 * tests the four single fields first, then has RowPlaceOf find row and part and hands them to the
 * row overload, which fills the row letter into a text. Named chooses between the two wordings.
 */
#include "window/fielderror.h"

#include <QCoreApplication>

namespace {

// Both forms of a place's name in one place, each in the context its translations live in.
QString Named(PlaceUse use, const char* message, const char* label) {
    // Message and label must each be looked up in the context they were marked with; swapped, the
    // lookup would miss and return English.
    return use == PlaceUse::Message ? QCoreApplication::translate("FieldError", message)
                                    : QCoreApplication::translate("AccessibleNames", label);
}

} // namespace

QString PlaceName(int row, RowPart part, PlaceUse use) {
    // The row is not checked; it must be 1 to 15. Row 4 gives 'D', hence "Row D, relationship".
    const QLatin1Char letter(Fields::RowLetter(row));
    switch (part) {
    case RowPart::Relationship:
        return Named(use, QT_TRANSLATE_NOOP("FieldError", "Row %1, relationship"),
                     QT_TRANSLATE_NOOP("AccessibleNames", "Row %1 relationship"))
            .arg(letter);
    case RowPart::RealPart:
        return Named(use, QT_TRANSLATE_NOOP("FieldError", "Row %1, real part"),
                     QT_TRANSLATE_NOOP("AccessibleNames", "Row %1 real part"))
            .arg(letter);
    case RowPart::ImaginaryPart:
        return Named(use, QT_TRANSLATE_NOOP("FieldError", "Row %1, imaginary part"),
                     QT_TRANSLATE_NOOP("AccessibleNames", "Row %1 imaginary part"))
            .arg(letter);
    case RowPart::Comment:
        break;
    }
    return Named(use, QT_TRANSLATE_NOOP("FieldError", "Row %1, comment"),
                 QT_TRANSLATE_NOOP("AccessibleNames", "Row %1 comment"))
        .arg(letter);
}

QString PlaceName(Field field, PlaceUse use) {
    if (field == Fields::EditRE) {
        return Named(use, QT_TRANSLATE_NOOP("FieldError", "Working value a"),
                     QT_TRANSLATE_NOOP("AccessibleNames", "Working value a"));
    }
    if (field == Fields::EditIM) {
        return Named(use, QT_TRANSLATE_NOOP("FieldError", "Working value b"),
                     QT_TRANSLATE_NOOP("AccessibleNames", "Working value b"));
    }
    if (field == Fields::EditLC) {
        return Named(use, QT_TRANSLATE_NOOP("FieldError", "L,C value"),
                     QT_TRANSLATE_NOOP("AccessibleNames", "L,C value"));
    }
    // The one single field whose two wordings differ.
    if (field == Fields::EditZ) {
        return Named(use, QT_TRANSLATE_NOOP("FieldError", "Toolbar line"),
                     QT_TRANSLATE_NOOP("AccessibleNames", "Free text"));
    }
    // Index 19 is RealPart(1), for example: row 1, real part, "Row A, real part".
    if (const std::optional<RowPlace> place = RowPlaceOf(field)) {
        return PlaceName(place->row, place->part, use);
    }
    return FieldName(field); // the inert fields have no widget
}
