/*
 * Chooses the report's paper and title, renders it to PDF bytes in memory and saves them.
 * WriteSheetReport leads through the rest: paper from the default locale, title from the heading,
 * bytes from SheetReportPdf, then the file.
 */
#include "report/sheetreport.h"

#include "persistence/nativefile.h"
#include "persistence/savefile.h"
#include "report/pdfdocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>

// The report's paper, title and PDF file, apart from what it says (sheetreport.cpp).

QPageSize ReportPageSize(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QString ReportTitle(const ReportHeading& heading) {
    const QString name = ShownPath(QFileInfo(heading.sheetFile).fileName());
    return name.isEmpty() ? QCoreApplication::translate("SheetReport", "Unnamed sheet") : name;
}

QByteArray SheetReportPdf(const TFBazaXE& sheet, const ReportHeading& heading,
                          const QPageSize& pageSize) {
    return PdfDocument(ReportTitle(heading), [&](QPdfWriter& writer) {
        // The margins are left, top, right and bottom. PaintSheetReport takes page size and
        // margins from the device, so the layout has to be set before it.
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(15, 15, 15, 12),
                                         QPageLayout::Millimeter));
        PaintSheetReport(sheet, heading, writer);
    });
}

void WriteSheetReport(const TFBazaXE& sheet, const ReportHeading& heading, const QString& path) {
    // The bytes are complete before SaveBytes starts, so a report that throws while being built
    // leaves `path` untouched.
    SaveBytes(path, SheetReportPdf(sheet, heading, ReportPageSize(QLocale())));
}
