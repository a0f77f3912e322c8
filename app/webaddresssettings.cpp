/*
 * Fills a WebAddresses from the build settings, with the guide on disk as the help when the build
 * names none.
 */
#include "app/webaddresssettings.h"

#include "buildsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString BundledGuideAddress(const QString& applicationDir) {
    const QFileInfo installed(
        QDir(applicationDir).filePath(QStringLiteral("../share/doc/quenvar/guide.html")));
    if (installed.isFile()) {
        // canonicalFilePath resolves ".." and links but gives an empty path for a missing file, so
        // the isFile check comes first.
        return QUrl::fromLocalFile(installed.canonicalFilePath()).toString();
    }
    const QString inSource =
        QDir(QString::fromUtf8(QUENVAR_SOURCE_DIR)).filePath(QStringLiteral("docs/guide.html"));
    // cleanPath works on the text alone, so this address is returned whether or not the file
    // exists.
    return QUrl::fromLocalFile(QDir::cleanPath(inSource)).toString();
}

WebAddresses ConfiguredWebAddresses(const QString& applicationDir) {
    WebAddresses addresses;
    addresses.help = QString::fromUtf8(QUENVAR_HELP_URL);
    if (addresses.help.isEmpty()) {
        addresses.help = BundledGuideAddress(applicationDir);
    }
    addresses.product = QString::fromUtf8(QUENVAR_PRODUCT_URL);
    addresses.publication = QString::fromUtf8(QUENVAR_PUBLICATION_URL);
    addresses.publicationLabel = QString::fromUtf8(QUENVAR_PUBLICATION_DOI);
    addresses.maker = QString::fromUtf8(QUENVAR_MAKER_URL);
    addresses.donation = QString::fromUtf8(QUENVAR_DONATION_URL);
    return addresses;
}
