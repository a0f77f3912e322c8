/*
 * Words the places and messages of measurement errors in translatable text and throws them as
 * MeasurementError, its kind set to Unreadable or Refused.
 */
#include "measurements/measurementerror.h"

#include "sheet/quotedtext.h"

#include <QCoreApplication>

namespace {
// The messages of this file, for translation.
class MeasurementErrorText {
    // Gives the free functions below a static tr() without a QObject; the class name is the
    // translation context, so renaming it loses existing translations.
    Q_DECLARE_TR_FUNCTIONS(MeasurementErrorText)
};
} // namespace

QString LinePlace(const QString& file, qsizetype line) {
    return MeasurementErrorText::tr("%1, line %2").arg(file).arg(line);
}

QString BytePlace(const QString& file, qint64 offset) {
    return MeasurementErrorText::tr("%1, byte %2").arg(file).arg(offset);
}

void ThrowUnreadable(const QString& place, const QString& expected, const QByteArray& found) {
    // The multi-argument arg() fills all markers in one pass, so a "%1" within the found bytes
    // stays literal. Latin-1 maps each byte to one character, so no byte sequence fails to decode.
    const QString text =
        found.isEmpty()
            ? MeasurementErrorText::tr("%1: expected %2, found nothing").arg(place, expected)
            : MeasurementErrorText::tr("%1: expected %2, found %3")
                  .arg(place, expected, QuotedText(QString::fromLatin1(found)));
    throw MeasurementError(MeasurementError::Kind::Unreadable, text);
}

void ThrowUnreadable(const QString& message) {
    throw MeasurementError(MeasurementError::Kind::Unreadable, message);
}

void ThrowRefused(const QString& message) {
    throw MeasurementError(MeasurementError::Kind::Refused, message);
}
