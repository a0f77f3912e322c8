#include "app/platform/qtdesktopservices.h"

#include "app/platform/windowimage.h"
#include "report/sheetreport.h"
#include "sheet/errors.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QUrl>

namespace {

const QString ProgramName = QStringLiteral("Quenvar");

// A box breaks its text at blanks only, and cuts off a word wider than itself: a long path, which
// the user must see whole. Such a word may break after each "/" and every 40 characters; the
// breaks are invisible (U+200B).
QString Breakable(const QString& text) {
    constexpr int Run = 40;
    QString shown;
    shown.reserve(text.size() + text.size() / Run);
    int run = 0;
    for (const QChar c : text) {
        shown += c;
        run = c.isSpace() ? 0 : run + 1;
        if (run >= Run || (c == QLatin1Char('/') && run > 1)) {
            shown += QChar(0x200B);
            run = 0;
        }
    }
    return shown;
}

} // namespace

void QtDesktopServices::ShowMessage(const QString& text) {
    QMessageBox::information(window_, ProgramName, text);
}

void QtDesktopServices::ShowError(const QString& text) {
    QMessageBox::critical(window_, QCoreApplication::translate("QtDesktopServices", "Error"), text);
}

std::optional<QString> QtDesktopServices::GetOpenFileName(const QString& title,
                                                          const QString& filter,
                                                          const QString& fileName) {
    const QString chosen = QFileDialog::getOpenFileName(window_, title, fileName, filter);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

std::optional<QString> QtDesktopServices::GetSaveFileName(const QString& title,
                                                          const QString& filter,
                                                          const QString& fileName) {
    // The dialog asks itself before an existing file is chosen.
    const QString chosen = QFileDialog::getSaveFileName(window_, title, fileName, filter);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

std::optional<QString> QtDesktopServices::GetSaveFileNameAndFilter(const QString& title,
                                                                   const QString& filter,
                                                                   const QString& fileName,
                                                                   QString& chosenFilter) {
    chosenFilter = filter.section(QStringLiteral(";;"), 0, 0);
    const QString chosen =
        QFileDialog::getSaveFileName(window_, title, fileName, filter, &chosenFilter);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

bool QtDesktopServices::AskYesNo(const QString& question) {
    return QMessageBox::question(window_, ProgramName, Breakable(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

DesktopServices::SaveChoice QtDesktopServices::AskSaveChanges(const QString& question) {
    const auto answer = QMessageBox::question(
        window_, ProgramName, question,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

DesktopServices::RestoreChoice QtDesktopServices::AskRestoreSheet(const QString& question) {
    QMessageBox box(QMessageBox::Question, ProgramName, Breakable(question), QMessageBox::NoButton,
                    window_);
    QPushButton* restore = box.addButton(
        QCoreApplication::translate("QtDesktopServices", "Restore"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Discard);
    box.setDefaultButton(restore);
    box.exec();
    // Closing the box without an answer keeps the sheet too.
    return box.clickedButton() == box.button(QMessageBox::Discard) ? RestoreChoice::Discard
                                                                   : RestoreChoice::Restore;
}

bool QtDesktopServices::OpenUrl(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

void QtDesktopServices::PrintWindow() {
    if (window_ == nullptr) {
        throw QuenvarError(
            QCoreApplication::translate("QtDesktopServices", "There is no window to print."));
    }
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (QPrinterInfo::availablePrinters().isEmpty() || printerInfo.isNull()) {
        throw QuenvarError(
            QCoreApplication::translate("QtDesktopServices", "No printer is available."));
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(ProgramName);
    RenderWindowImage(*window_, printer);
}

namespace {

// A printer on the paper of the user's locale; the dialogs may change it.
void PrepareDocumentPrinter(QPrinter& printer, const QString& title) {
    printer.setDocName(title);
    printer.setPageSize(ReportPageSize(QLocale()));
}

// The pages the user chose in the print dialog; 0 and 0 for all.
void PaintChosenPages(const DesktopServices::DocumentPainter& paint, QPrinter& printer) {
    const bool range = printer.printRange() == QPrinter::PageRange;
    paint(printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

} // namespace

bool QtDesktopServices::PrintDocument(const QString& title, const DocumentPainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    PrepareDocumentPrinter(printer, title);
    QPrintDialog dialog(&printer, window_);
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, 9999);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    PaintChosenPages(paint, printer);
    return true;
}

void QtDesktopServices::PreviewDocument(const QString& title, const DocumentPainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    PrepareDocumentPrinter(printer, title);
    QPrintPreviewDialog preview(&printer, window_);
    preview.setWindowTitle(title);
    // The preview paints again for every change of page set-up; a failure shows its box and
    // leaves the preview open.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this, &paint](QPrinter* target) {
                         try {
                             PaintChosenPages(paint, *target);
                         } catch (const QuenvarError& error) {
                             ShowError(error.Message());
                         }
                     });
    preview.exec();
}
