#include "app/platform/guiresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its function where it is used: keep this in the global namespace.
static bool RegisterGuiResources() {
    Q_INIT_RESOURCE(resources);
    return true;
}

void InitGuiResources() {
    [[maybe_unused]] static const bool registered = RegisterGuiResources();
}
