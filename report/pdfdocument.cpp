#include "report/pdfdocument.h"

#include <QBuffer>
#include <QPdfWriter>

QByteArray PdfDocument(const QString& title, const std::function<void(QPdfWriter& writer)>& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The document is complete when the writer is gone.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Quenvar"));
        writer.setTitle(title);
        paint(writer);
    }
    return buffer.data();
}
