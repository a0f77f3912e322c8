// Must not compile: the headless runner stands on the core, beside the widgets.
#include "runner/headlessrunner.h"

#include "app/widgets/mainwindow.h"
