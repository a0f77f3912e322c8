/*
 * Fills the window's web addresses from values fixed at build time. Only the help address has a
 * substitute: when it is empty, the guide is looked for on disk, first in the wanted language and
 * then in the general one.
 */
#include "app/platform/webaddresssettings.h"

#include "buildsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

QString GuideAddress(const QString& applicationDir, const QString& fileName) {
    const QFileInfo installed(
        QDir(applicationDir).filePath(QStringLiteral("../share/doc/quenvar/") + fileName));
    if (installed.isFile()) {
        // The canonical path removes the ".." and follows links; it would be empty for a file that
        // does not exist, hence the check above.
        return QUrl::fromLocalFile(installed.canonicalFilePath()).toString();
    }
    const QString inSource =
        QDir(QString::fromUtf8(QUENVAR_SOURCE_DIR)).filePath(QStringLiteral("docs/") + fileName);
    if (QFileInfo(inSource).isFile()) {
        return QUrl::fromLocalFile(QDir::cleanPath(inSource)).toString();
    }
    return {};
}

} // namespace

QString BundledGuideAddress(const QString& applicationDir, const QString& language) {
    // For "de" both places are searched for guide.de.html before guide.html is considered, so a
    // translated guide in the source tree comes before an installed general one.
    if (!language.isEmpty()) {
        const QString translated =
            GuideAddress(applicationDir, QStringLiteral("guide.%1.html").arg(language));
        if (!translated.isEmpty()) {
            return translated;
        }
    }
    const QString guide = GuideAddress(applicationDir, QStringLiteral("guide.html"));
    if (!guide.isEmpty()) {
        return guide;
    }
    const QString inSource =
        QDir(QString::fromUtf8(QUENVAR_SOURCE_DIR)).filePath(QStringLiteral("docs/guide.html"));
    // Returned without a check, so the caller gets an address even if no guide exists.
    return QUrl::fromLocalFile(QDir::cleanPath(inSource)).toString();
}

WebAddresses ConfiguredWebAddresses(const QString& applicationDir, const QString& language) {
    WebAddresses addresses;
    addresses.help = QString::fromUtf8(QUENVAR_HELP_URL);
    if (addresses.help.isEmpty()) {
        addresses.help = BundledGuideAddress(applicationDir, language);
    }
    addresses.product = QString::fromUtf8(QUENVAR_PRODUCT_URL);
    addresses.publication = QString::fromUtf8(QUENVAR_PUBLICATION_URL);
    addresses.publicationLabel = QString::fromUtf8(QUENVAR_PUBLICATION_DOI);
    addresses.maker = QString::fromUtf8(QUENVAR_MAKER_URL);
    addresses.donation = QString::fromUtf8(QUENVAR_DONATION_URL);
    return addresses;
}
