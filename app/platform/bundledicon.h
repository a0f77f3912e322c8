#pragma once

#include <QIcon>

// The program's own icon of an SVG resource (":/icons/..."). The sizes the window shows at
// start were drawn at build time, so showing it needs neither the SVG renderer nor an icon
// plugin; any other size, mode or scale is drawn from the SVG file, as QIcon(path) draws it.
QIcon BundledIcon(const QString& resource);
