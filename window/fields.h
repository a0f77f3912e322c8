#pragma once

#include <QString>
#include <optional>

// Every named text field of the window. Rows are numbered as the grid numbers them:
// 1 = A ... 15 = O; rows M to O have a relationship field only, rows P to Z (without W)
// an inert relationship field each.
enum class Field : int {};

// The conversion choice of the working value (RadioGroup1).
enum class Choice { AB, MU, McosFi, LC };

namespace Fields {

inline constexpr int SheetRows = 15;   // A to O
inline constexpr int VisibleRows = 12; // A to L
inline constexpr int InertCount = 10;  // P, Q, R, S, T, U, V, X, Y, Z

inline constexpr Field EditRE{0};
inline constexpr Field EditIM{1};
inline constexpr Field EditZ{2};
inline constexpr Field EditLC{3};

// row 1..15
constexpr Field Relationship(int row) {
    return Field{3 + row};
}
// row 1..12
constexpr Field RealPart(int row) {
    return Field{3 + SheetRows + row};
}
constexpr Field ImaginaryPart(int row) {
    return Field{3 + SheetRows + VisibleRows + row};
}
constexpr Field Comment(int row) {
    return Field{3 + SheetRows + 2 * VisibleRows + row};
}
// index 0..9 for P..Z without W
constexpr Field Inert(int index) {
    return Field{4 + SheetRows + 3 * VisibleRows + index};
}

inline constexpr int Count = 4 + SheetRows + 3 * VisibleRows + InertCount;

constexpr int Index(Field f) {
    return static_cast<int>(f);
}

// The hidden grid StringGridZArmonic: row k holds letter k, column 0 its real part text and
// column 1 its imaginary part text.
inline constexpr int GridColumns = 2;
inline constexpr int GridRows = 26;

// The row letter of row 1..15 ('A'..'O').
constexpr char RowLetter(int row) {
    return static_cast<char>('A' + row - 1);
}

} // namespace Fields

// Which row a field belongs to and which part of that row it is: the one answer that error
// messages, undo steps, accessible names and diagnostics all use.
enum class RowPart { Relationship, RealPart, ImaginaryPart, Comment };
struct RowPlace {
    int row; // 1..15 for a relationship, 1..12 for the other parts
    RowPart part;
};
// None for the working value, EditZ, EditLC and the inert fields.
std::optional<RowPlace> RowPlaceOf(Field field);

// The field's control name, e.g. "EditREa", "EditMAm", "EditNFTrP".
QString FieldName(Field field);
std::optional<Field> FieldFromName(const QString& name);
