#include "app/widgets/onelinevalidator.h"

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    if (!input.contains(u'\r') && !input.contains(u'\n')) {
        return Acceptable;
    }
    QString oneLine;
    oneLine.reserve(input.size());
    int newPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n') {
            // The pair is one line break: one blank, and the cursor moves back by one.
            if (i < pos) {
                --newPos;
            }
            continue;
        }
        oneLine += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
    }
    input = oneLine;
    pos = newPos;
    return Acceptable;
}
