/*
 * Carries out the window's requests for messages, questions, file names, web pages and printing
 * with Qt's own dialogs, which get window_ as their parent. A file dialog that is cancelled gives
 * nullopt, and a question left without a clear answer resolves to the choice that discards
 * nothing. Printing takes a detour: LoadedPrintRoutines fetches a table of functions from a
 * separate library on first use, and the three printing methods call through it. Each of them can
 * therefore throw QuenvarError before anything is shown.
 */
#include "app/platform/qtdesktopservices.h"

#include "app/platform/printroutines.h"
#include "app/platform/windowimage.h"
#include "report/sheetreport.h"
#include "sheet/errors.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <dlfcn.h>
#include <string>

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
        // In "/home/ann" the first "/" has run 1 and gets no break, while the second has run 6 and
        // gets one. A word of 45 letters breaks after the 40th, leaving 5. Asking for run > 1
        // keeps a leading slash, or the second of two, from being split off alone.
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
    // The dialog reads this as the filter to start with and writes the user's choice back. Given
    // "A (*.a);;B (*.b)" it starts as "A (*.a)", so the caller has a filter from the list even if
    // the dialog reports none.
    chosenFilter = filter.section(QStringLiteral(";;"), 0, 0);
    const QString chosen =
        QFileDialog::getSaveFileName(window_, title, fileName, filter, &chosenFilter);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

bool QtDesktopServices::AskYesNo(const QString& question) {
    // Anything but Yes counts as no, closing the box included.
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
    // Escape or closing the box ends here too, so no work is saved or discarded without a plain
    // answer.
    default:
        return SaveChoice::Cancel;
    }
}

DesktopServices::RestoreChoice QtDesktopServices::AskRestoreSheet(const QString& question) {
    QMessageBox box(QMessageBox::Question, ProgramName, Breakable(question), QMessageBox::NoButton,
                    window_);
    // Restore is not one of the standard buttons, so the box is built by hand and the answer is
    // found by comparing button pointers instead of exec()'s result.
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
    // Tolerant parsing mends slips such as a blank in the address. The result tells whether the
    // desktop took the request, not whether the page loaded.
    return QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

namespace {

// The printing library, from the folder of the library or program that holds this code (the
// window's library beside it, in the build and installed); loaded when first printing.
const PrintRoutines& LoadedPrintRoutines() {
    // Both outcomes are remembered: a loaded table is reused, and a recorded failure is thrown
    // again at each later attempt without another try at loading.
    static const PrintRoutines* routines = nullptr;
    static QString failure;
    if (routines == nullptr && failure.isEmpty()) {
        Dl_info self{};
        std::string folder;
        if (::dladdr(reinterpret_cast<void*>(&LoadedPrintRoutines), &self) != 0 &&
            self.dli_fname != nullptr) {
            folder = self.dli_fname;
            // "/opt/q/lib/libw.so" becomes "/opt/q/lib/". Without a slash, find_last_of gives
            // npos, which plus 1 wraps to 0 and leaves the folder empty; dlopen then gets the bare
            // file name and searches the system's library paths.
            folder = folder.substr(0, folder.find_last_of('/') + 1);
        }
        // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a print job. The
        // handle is deliberately left open for the life of the program, because routines points
        // into the library.
        void* library = ::dlopen((folder + PrintLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto entry = library ? reinterpret_cast<PrintRoutinesFunction>(
                                         ::dlsym(library, PrintRoutinesEntry))
                                   : nullptr;
        if (entry != nullptr) {
            routines = entry();
        } else {
            const char* why = ::dlerror();
            // The "?" keeps failure from being empty, which would read as "not tried yet".
            failure = why ? QString::fromLocal8Bit(why) : QStringLiteral("?");
        }
    }
    if (routines == nullptr) {
        // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside the
        // loader's message is left as it is.
        throw QuenvarError(QCoreApplication::translate("QtDesktopServices",
                                                       "Printing is not possible: its library "
                                                       "%1 cannot be loaded: %2")
                               .arg(QString::fromLatin1(PrintLibraryName), failure));
    }
    return *routines;
}

} // namespace

void QtDesktopServices::PrintWindow() {
    // Must come before the printing call, whose painter dereferences window_.
    if (window_ == nullptr) {
        throw QuenvarError(
            QCoreApplication::translate("QtDesktopServices", "There is no window to print."));
    }
    const bool printed = LoadedPrintRoutines().printOnDefault(
        ProgramName, [this](QPagedPaintDevice& device) { RenderWindowImage(*window_, device); });
    if (!printed) {
        throw QuenvarError(
            QCoreApplication::translate("QtDesktopServices", "No printer is available."));
    }
}

bool QtDesktopServices::PrintDocument(const QString& title, const DocumentPainter& paint) {
    // The page size handed over follows the default locale and is where the dialog starts. False
    // means the user cancelled; an exception from paint reaches the caller.
    return LoadedPrintRoutines().printWithDialog(window_, title, ReportPageSize(QLocale()),
                                                 paint);
}

void QtDesktopServices::PreviewDocument(const QString& title, const DocumentPainter& paint) {
    // The preview paints again for every change of page set-up; a failure shows its box and
    // leaves the preview open.
    LoadedPrintRoutines().preview(
        window_, title, ReportPageSize(QLocale()),
        [this, &paint](QPagedPaintDevice& device, int fromPage, int toPage) {
            // Only QuenvarError raised while painting is turned into a box. A library that fails
            // to load throws before the preview opens, and that reaches the caller.
            try {
                paint(device, fromPage, toPage);
            } catch (const QuenvarError& error) {
                ShowError(error.Message());
            }
        });
}
