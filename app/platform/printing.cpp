// The printing library: Qt's printer and its dialogs, loaded by the window when it first
// prints (see printroutines.h).
#include "app/platform/printroutines.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The pages the user chose in the print dialog; 0 and 0 for all.
void PaintChosenPages(const PrintRoutines::Painter& paint, QPrinter& printer) {
    // A chosen range of 3 to 5 reaches the painter as 3 and 5; with any other setting the
    // printer's page numbers are ignored.
    const bool range = printer.printRange() == QPrinter::PageRange;
    paint(printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

bool PrintOnDefault(const QString& documentName,
                    const std::function<void(QPagedPaintDevice&)>& render) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    // Checked before a QPrinter exists, so false means that render was not called.
    if (QPrinterInfo::availablePrinters().isEmpty() || printerInfo.isNull()) {
        return false;
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(documentName);
    render(printer);
    return true;
}

bool PrintWithDialog(QWidget* parent, const QString& title, const QPageSize& size,
                     const PrintRoutines::Painter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // Only a starting value: the dialog works on this same printer, so the user's choices are in
    // it when painting begins.
    printer.setPageSize(size);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, 9999);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    PaintChosenPages(paint, printer);
    return true;
}

void Preview(QWidget* parent, const QString& title, const QPageSize& size,
             const PrintRoutines::Painter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageSize(size);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // Capturing paint by reference is sound because exec() below returns only after the preview
    // has closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { PaintChosenPages(paint, *target); });
    preview.exec();
}

const PrintRoutines Routines{&PrintOnDefault, &PrintWithDialog, &Preview};

} // namespace

// C linkage keeps the name unmangled, so that a lookup of PrintRoutinesEntry finds it; the two
// must be changed together. The table is static, so the pointer holds while the library stays
// loaded.
extern "C" Q_DECL_EXPORT const PrintRoutines* QuenvarPrintRoutines() {
    return &Routines;
}
