#pragma once

// PDF files read back as poppler reads them, for the tests of the report.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The text of a PDF file as pdftotext lays it out, pages separated by form feeds.
inline QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What pdfinfo says of the file: its pages, their size ("Page size: 595.276 x 841.89 pts").
inline QString PdfInfo(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdfinfo";
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each of `texts` appears in `text` after the one before it.
inline void ExpectInOrder(const QString& text, const QStringList& texts) {
    qsizetype at = 0;
    for (const QString& expected : texts) {
        const qsizetype found = text.indexOf(expected, at);
        EXPECT_NE(found, -1) << "'" << expected.toStdString() << "' after position " << at
                             << " in:\n"
                             << text.toStdString();
        if (found != -1) {
            at = found + expected.size();
        }
    }
}
