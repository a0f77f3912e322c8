#pragma once

#include <QString>

// The addresses that Help and the About panel's links open. An empty one has no link.
struct WebAddresses {
    QString help;
    QString product;
    QString publication;
    QString publicationLabel; // the DOI shown on the About panel
    QString maker;
    QString donation;
};
