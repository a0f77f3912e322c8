#include "app/widgets/besidewindow.h"

#include "app/platform/qtdesktopservices.h"
#include "app/widgets/mainwindow.h"
#include "sheet/numberlocale.h"
#include "window/tfbazaxe.h"

#include <QLocale>
#include <QObject>

namespace {

// A window of its own for the changes to another sheet than the one the user opened: its
// model, its desktop and its recovery sheet, all gone when it closes.
class BesideWindow : public QObject {
public:
    BesideWindow(const WebAddresses& addresses, const Preferences::Snapshot& preferences)
        : model_(NumberLocale::FromQLocale(QLocale())),
          window_(new MainWindow(model_, services_, preferences)) {
        model_.SetWebAddresses(addresses);
        services_.SetWindow(window_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        connect(window_, &QObject::destroyed, this, &QObject::deleteLater);
    }
    MainWindow& Window() { return *window_; }

private:
    TFBazaXE model_;
    QtDesktopServices services_;
    MainWindow* window_; // deletes itself as it closes, and then this
};

} // namespace

bool RestoreInWindowBeside(const LeftSheet& sheet, const QString& recovery,
                           const WebAddresses& addresses,
                           const Preferences::Snapshot& preferences) {
    auto* beside = new BesideWindow(addresses, preferences);
    MainWindow& window = beside->Window();
    window.KeepRecoverySheetIn(recovery);
    if (!window.RestoreLeftSheet(sheet)) {
        window.deleteLater(); // never shown: the sheet stays for another try
        return false;
    }
    window.show();
    return true;
}
