/*
 * Picks a language from the user's list and installs its translators into the application.
 * QCoreApplication keeps only pointers to them, so UiTranslations owns both and takes them out
 * again before they are destroyed or reloaded. The two flags record which are installed at the
 * moment.
 */
#include "app/platform/uitranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

namespace {

// lrelease builds the translations into the program's resources.
const QString TranslationsDir = QStringLiteral(":/i18n");

QString TranslationFile(const QString& language) {
    return TranslationsDir + QStringLiteral("/quenvar_") + language + QStringLiteral(".qm");
}

} // namespace

QString ProgramLanguage(const QStringList& uiLanguages) {
    for (const QString& uiLanguage : uiLanguages) {
        // Only the language part counts: "de-AT" gives "de" and "pt_BR" gives "pt".
        const QString language =
            uiLanguage.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("en")) {
            return {};
        }
        if (!language.isEmpty() && QFileInfo::exists(TranslationFile(language))) {
            return language;
        }
    }
    return {};
}

UiTranslations::~UiTranslations() {
    Remove();
}

QString UiTranslations::Install(const QStringList& uiLanguages) {
    // Makes a second call replace the first language; otherwise its Qt translator could stay
    // installed when the new language has none.
    Remove();
    const QString language = ProgramLanguage(uiLanguages);
    if (language.isEmpty() || !program_.load(TranslationFile(language))) {
        return {};
    }
    programInstalled_ = QCoreApplication::installTranslator(&program_);
    // Qt's own texts are welcome but not required: without them its dialogs stay English.
    if (qt_.load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    }
    // The result follows the program's own translator alone, whether or not Qt's was found.
    return programInstalled_ ? language : QString();
}

void UiTranslations::Remove() {
    if (programInstalled_) {
        QCoreApplication::removeTranslator(&program_);
        programInstalled_ = false;
    }
    if (qtInstalled_) {
        QCoreApplication::removeTranslator(&qt_);
        qtInstalled_ = false;
    }
}
