/*
 * Converts between a field's index, its control name and its place in a row. The indices form
 * consecutive blocks: four single fields, the relationships, real parts, imaginary parts, comments
 * and inert fields. Block starts are taken from the functions in Fields, and FieldFromName inverts
 * FieldName by trying every index.
 */
#include "window/fields.h"

namespace {

// Position i belongs to Inert(i), so the order counts. The extra element holds the terminating
// zero.
const char InertLetters[Fields::InertCount + 1] = "PQRSTUVXYZ";

QChar LowerLetter(int row) {
    return QChar(u'a' + row - 1);
}

} // namespace

QString FieldName(Field field) {
    const int i = Fields::Index(field);
    switch (i) {
    case 0:
        return QStringLiteral("EditRE");
    case 1:
        return QStringLiteral("EditIM");
    case 2:
        return QStringLiteral("EditZ");
    case 3:
        return QStringLiteral("EditLC");
    default:
        break;
    }
    // Each block ends where the next begins, so the tests below rely on this order. Index 31 is
    // the first imaginary part and gives "EditIMa".
    const int rel = Fields::Index(Fields::Relationship(1));
    const int re = Fields::Index(Fields::RealPart(1));
    const int im = Fields::Index(Fields::ImaginaryPart(1));
    const int expl = Fields::Index(Fields::Comment(1));
    const int inert = Fields::Index(Fields::Inert(0));
    if (i >= rel && i < re) {
        return QStringLiteral("EditMA") + LowerLetter(i - rel + 1);
    }
    if (i >= re && i < im) {
        return QStringLiteral("EditRE") + LowerLetter(i - re + 1);
    }
    if (i >= im && i < expl) {
        return QStringLiteral("EditIM") + LowerLetter(i - im + 1);
    }
    if (i >= expl && i < inert) {
        return QStringLiteral("EditEXPL") + LowerLetter(i - expl + 1);
    }
    if (i >= inert && i < Fields::Count) {
        return QStringLiteral("EditNFTr") + QLatin1Char(InertLetters[i - inert]);
    }
    return {};
}

std::optional<RowPlace> RowPlaceOf(Field field) {
    const int i = Fields::Index(field);
    const struct {
        Field first;
        int rows;
        RowPart part;
    } groups[] = {
        {Fields::Relationship(1), Fields::SheetRows, RowPart::Relationship},
        {Fields::RealPart(1), Fields::VisibleRows, RowPart::RealPart},
        {Fields::ImaginaryPart(1), Fields::VisibleRows, RowPart::ImaginaryPart},
        {Fields::Comment(1), Fields::VisibleRows, RowPart::Comment},
    };
    for (const auto& group : groups) {
        // Index 20 gives 17 in the first group, beyond its 15 rows, then 20 - 19 + 1 = 2 in the
        // second: row 2, real part.
        const int row = i - Fields::Index(group.first) + 1;
        if (row >= 1 && row <= group.rows) {
            return RowPlace{row, group.part};
        }
    }
    return std::nullopt;
}

std::optional<Field> FieldFromName(const QString& name) {
    for (int i = 0; i < Fields::Count; ++i) {
        // An exact, case-sensitive comparison.
        if (FieldName(Field{i}) == name) {
            return Field{i};
        }
    }
    return std::nullopt;
}
