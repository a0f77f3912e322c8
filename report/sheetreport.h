#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPageSize>
#include <QString>

class QLocale;
class QPagedPaintDevice;
class TFBazaXE;

// What the report says of itself at its top.
struct ReportHeading {
    QString sheetFile; // the sheet's file; empty for a sheet that has none
    QDateTime created;
    // The sheet changed since its last RUN: the values reported are that RUN's.
    bool newerThanRun = false;
};

// The sheet as a document: its name, date and note, a table of the used rows, every non-zero
// letter's harmonic components with their measures, and the phasor diagram of order 1. All
// text is text and the drawing is vectors; no row or letter is split across two pages. The
// texts are in the program's language, the numbers in the sheet's locale.

// The paper of a locale: Letter where the US measurement system is used, A4 elsewhere.
QPageSize ReportPageSize(const QLocale& locale);

// The report's title: the sheet's file name, or "Unnamed sheet".
QString ReportTitle(const ReportHeading& heading);

// Paints pages `fromPage` to `toPage` (from 1; 0 for both: every page) on `device`, at its
// page size and margins. Throws QuenvarError when the device cannot be painted on.
void PaintSheetReport(const TFBazaXE& sheet, const ReportHeading& heading,
                      QPagedPaintDevice& device, int fromPage = 0, int toPage = 0);

// The report as the bytes of a PDF file on `pageSize`.
QByteArray SheetReportPdf(const TFBazaXE& sheet, const ReportHeading& heading,
                          const QPageSize& pageSize);

// Writes the report to `path` through SaveBytes, on the paper of the default locale. Throws
// QuenvarError naming the file when it cannot be written; an existing file then stays whole.
void WriteSheetReport(const TFBazaXE& sheet, const ReportHeading& heading, const QString& path);
