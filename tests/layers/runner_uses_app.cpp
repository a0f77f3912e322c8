// Must not compile: the headless runner stands on the core, beside the widgets.
#include "app/mainwindow.h"
#include "runner/headlessrunner.h"
