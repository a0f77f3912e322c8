#pragma once

#include "window/webaddresses.h"

#include <QString>

// The addresses this build was configured with. An empty help address becomes the bundled
// guide (BundledGuideAddress) in the program's language.
WebAddresses ConfiguredWebAddresses(const QString& applicationDir, const QString& language = {});

// A file URL of guide.html: the installed copy (<prefix>/share/doc/quenvar beside the
// program's bin folder) when there is one, else the source tree's docs/guide.html. For a
// language other than English ("de"), its guide.LANGUAGE.html where there is one.
QString BundledGuideAddress(const QString& applicationDir, const QString& language = {});
