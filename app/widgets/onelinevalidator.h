#pragma once

#include <QValidator>

// Every stored field is one line of the sheet file: a pasted or dropped line break (CR LF, CR
// or LF) becomes one blank in the field, so that the text stays on its line. What the blank
// does to a number or a relationship the field's diagnostic then says.
class OneLineValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
