#pragma once

#include "window/desktopservices.h"

class QWidget;

// The desktop's boxes, dialogs, browser and printer, as Qt offers them.
class QtDesktopServices : public DesktopServices {
public:
    explicit QtDesktopServices(QWidget* window = nullptr) : window_(window) {}

    // The window that owns the dialogs and that Print prints.
    void SetWindow(QWidget* window) { window_ = window; }

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    std::optional<QString> GetOpenFileName(const QString& title, const QString& filter,
                                           const QString& fileName) override;
    std::optional<QString> GetSaveFileName(const QString& title, const QString& filter,
                                           const QString& fileName) override;
    std::optional<QString> GetSaveFileNameAndFilter(const QString& title, const QString& filter,
                                                    const QString& fileName,
                                                    QString& chosenFilter) override;
    bool AskYesNo(const QString& question) override;
    SaveChoice AskSaveChanges(const QString& question) override;
    RestoreChoice AskRestoreSheet(const QString& question) override;
    bool OpenUrl(const QString& address) override;
    // On the default printer, one page, no dialog.
    void PrintWindow() override;
    bool PrintDocument(const QString& title, const DocumentPainter& paint) override;
    void PreviewDocument(const QString& title, const DocumentPainter& paint) override;

private:
    QWidget* window_;
};
