#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

// The language the program's texts are shown in, for the user's UI languages (most preferred
// first, as QLocale::uiLanguages gives them): the first one the program has a translation for,
// or an empty text for English, the language of the source texts. An English entry ends the
// search, so "en-GB, de-DE" stays English.
QString ProgramLanguage(const QStringList& uiLanguages);

// The program's translation and Qt's own (its dialogs' buttons and captions) for one language,
// installed into the application for as long as this object lives.
class UiTranslations {
public:
    UiTranslations() = default;
    UiTranslations(const UiTranslations&) = delete;
    UiTranslations& operator=(const UiTranslations&) = delete;
    ~UiTranslations();

    // Installs the translations of ProgramLanguage(uiLanguages); returns that language (empty:
    // English, nothing installed).
    QString Install(const QStringList& uiLanguages);

private:
    void Remove();

    QTranslator program_;
    QTranslator qt_;
    bool programInstalled_ = false;
    bool qtInstalled_ = false;
};
