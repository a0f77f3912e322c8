/*
 * Starts a headless run with the user's interface language and stored number preferences, after
 * turning the raw arguments into strings.
 */
#include "app/headlessstart.h"

#include "app/platform/preferences.h"
#include "app/platform/uitranslations.h"
#include "persistence/nativefile.h"

#include <QLocale>

QStringList NativeArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << PathFromNative(argv[i]);
    }
    return arguments;
}

int RunHeadlessInUserLanguage(int argc, char** argv, const ReportWriter& writeReport) {
    // Stays in scope until the runner has returned, so its messages can be translated throughout.
    UiTranslations translations;
    translations.Install(QLocale::system().uiLanguages());
    const Preferences::Snapshot preferences = Preferences::ReadSnapshot();
    return RunHeadlessOnConsole(NativeArguments(argc, argv), writeReport,
                                {preferences.numberFormat, preferences.highestOrder});
}
