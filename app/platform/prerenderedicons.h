#pragma once

#include <QtGlobal>

// One icon drawn at build time (quenvar_iconraster): premultiplied ARGB32 pixels, row by row.
struct PrerenderedImage {
    const char* resource; // the SVG it was drawn from, e.g. ":/icons/new.svg"
    int width;
    int height;
    const quint32* pixels;
};

extern const PrerenderedImage PrerenderedImages[];
extern const int PrerenderedImageCount;
