#include "window/workingvalue.h"

#include "sheet/errors.h"
#include "sheet/numbertext.h"
#include "sheet/quotedtext.h"
#include "window/fielderror.h"
#include "window/tfbazaxe.h"

#include <cmath>

namespace {

// The field's number to the last digit typed: the working value's own reads narrow to single
// precision, which a copy must not.
double ReadField(const TFBazaXE& model, Field field) {
    const QString text = model.Text(field).trimmed();
    if (text.isEmpty()) {
        return 0;
    }
    try {
        return ConvertNumber(text.toStdString(), model.Locale());
    } catch (const ConversionError& e) {
        throw FieldError(field, ConversionError::MessageFor(QuotedText(text), e.Why()));
    }
}

} // namespace

bool WorkingValueIsComplex(const TFBazaXE& model) {
    return model.SelectedChoice() == Choice::AB || model.SelectedChoice() == Choice::MU;
}

MC WorkingValue(const TFBazaXE& model) {
    const double first = ReadField(model, Fields::EditRE);
    const double second = ReadField(model, Fields::EditIM);
    if (model.SelectedChoice() == Choice::MU) {
        // Modulus and angle in degrees, through the arithmetic's Pi like every conversion.
        const double radians = second * Pi / 180;
        return MC(first * std::cos(radians), first * std::sin(radians));
    }
    return MC(first, second);
}
