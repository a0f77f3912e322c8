#pragma once

// The desktop of every suite: answers the dialogs and questions from queues and records what the
// program asked for, so that no real dialog ever opens and a test reads what the user saw.

#include "sheet/errors.h"
#include "window/desktopservices.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

class ScriptedServices : public DesktopServices {
public:
    struct Dialog {
        QString title;
        QString filter;
        QString fileName;
    };

    // Answers, taken in order. A dialog or question with none queued fails the test instead of
    // blocking it, unless `unscriptedFails` is false: then the user cancels or says no.
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<SaveChoice> saveChangesAnswers;
    std::deque<RestoreChoice> restoreAnswers;
    std::deque<bool> printDialogAnswers; // true: the user prints
    bool unscriptedFails = true;
    int chosenFilterIndex = 0; // the filter entry picked in a save dialog

    // What the desktop lacks, and what must not happen at all in a suite.
    bool printerMissing = false;
    bool browserMissing = false;
    bool boxesFail = false;    // a message or error box fails the test
    bool desktopFails = false; // opening a web address or printing fails the test

    // What the program asked for.
    QStringList messages;
    QStringList errors;
    QStringList questions;
    QStringList urls;
    std::vector<Dialog> openDialogs;
    std::vector<Dialog> saveDialogs;
    int printed = 0;
    // The documents of the print dialogs and previews, by title, each with its painter; the
    // painter of a dialog the user cancelled is kept too.
    struct Document {
        QString title;
        DocumentPainter paint;
    };
    std::vector<Document> printDialogs;
    std::vector<Document> previews;
    int documentsPrinted = 0;

    void ShowMessage(const QString& text) override {
        if (boxesFail) {
            ADD_FAILURE() << text.toStdString();
        }
        messages << text;
    }
    void ShowError(const QString& text) override {
        if (boxesFail) {
            ADD_FAILURE() << text.toStdString();
        }
        errors << text;
    }
    std::optional<QString> GetOpenFileName(const QString& title, const QString& filter,
                                           const QString& fileName) override {
        openDialogs.push_back({title, filter, fileName});
        return Next(openAnswers, std::optional<QString>(), "open dialog");
    }
    std::optional<QString> GetSaveFileName(const QString& title, const QString& filter,
                                           const QString& fileName) override {
        saveDialogs.push_back({title, filter, fileName});
        return Next(saveAnswers, std::optional<QString>(), "save dialog");
    }
    std::optional<QString> GetSaveFileNameAndFilter(const QString& title, const QString& filter,
                                                    const QString& fileName,
                                                    QString& chosen) override {
        chosen = filter.section(QStringLiteral(";;"), chosenFilterIndex, chosenFilterIndex);
        return GetSaveFileName(title, filter, fileName);
    }
    bool AskYesNo(const QString& question) override {
        questions << question;
        return Next(yesNoAnswers, false, "question");
    }
    SaveChoice AskSaveChanges(const QString& question) override {
        questions << question;
        return Next(saveChangesAnswers, SaveChoice::Cancel, "save-changes question");
    }
    RestoreChoice AskRestoreSheet(const QString& question) override {
        questions << question;
        return Next(restoreAnswers, RestoreChoice::Restore, "restore question");
    }
    bool OpenUrl(const QString& address) override {
        if (desktopFails) {
            ADD_FAILURE() << "OpenUrl " << address.toStdString();
        }
        urls << address;
        return !browserMissing;
    }
    void PrintWindow() override {
        if (desktopFails) {
            ADD_FAILURE() << "PrintWindow";
        }
        if (printerMissing) {
            throw QuenvarError(QStringLiteral("No printer is available."));
        }
        ++printed;
    }

    bool PrintDocument(const QString& title, const DocumentPainter& paint) override {
        if (desktopFails) {
            ADD_FAILURE() << "PrintDocument";
        }
        printDialogs.push_back({title, paint});
        const bool print = Next(printDialogAnswers, false, "print dialog");
        if (print && printerMissing) {
            throw QuenvarError(QStringLiteral("No printer is available."));
        }
        documentsPrinted += print ? 1 : 0;
        return print;
    }
    void PreviewDocument(const QString& title, const DocumentPainter& paint) override {
        if (desktopFails) {
            ADD_FAILURE() << "PreviewDocument";
        }
        previews.push_back({title, paint});
    }

private:
    // `fallback` is the cancel, "no" or keep of a desktop that was not scripted. GCC 12 takes the
    // payload of a moved empty optional<QString> for uninitialised; it is not read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    template <class T> T Next(std::deque<T>& answers, T fallback, const char* what) const {
        if (answers.empty()) {
            if (unscriptedFails) {
                ADD_FAILURE() << "unexpected " << what;
            }
            return fallback;
        }
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
#pragma GCC diagnostic pop
};
