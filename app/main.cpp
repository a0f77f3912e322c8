#include "app/headlessstart.h"
#include "app/windowarguments.h"
#include "runner/headlessrunner.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// The window's library (windowentry.cpp): beside the program in the build, in the program's
// own folder of libraries once installed.
void* OpenWindowLibrary() {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, size_t(length)) : std::string();
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    for (const char* place : {QUENVAR_WINDOW_LIBRARY_NAME, QUENVAR_WINDOW_LIBRARY_INSTALLED}) {
        if (void* library = ::dlopen((folder + place).c_str(), RTLD_LAZY | RTLD_LOCAL)) {
            return library;
        }
    }
    return nullptr;
}

// Runs `entry` of the window's library; a library that cannot be loaded is an installation's
// fault, said as such.
int RunInWindowLibrary(const char* entry, int argc, char** argv) {
    void* library = OpenWindowLibrary();
    using Main = int (*)(int, char**);
    const auto run = library ? reinterpret_cast<Main>(::dlsym(library, entry)) : nullptr;
    if (!run) {
        const char* why = ::dlerror();
        std::fprintf(stderr, "quenvar: the window's library %s cannot be loaded: %s\n",
                     QUENVAR_WINDOW_LIBRARY_INSTALLED, why ? why : "not found");
        return 2;
    }
    return run(argc, argv);
}

} // namespace

// The headless commands start with QtCore alone; the window and a report, which need a
// display's libraries, run in the window's library, loaded only for them.
int main(int argc, char** argv) {
    const QStringList arguments = NativeArguments(argc, argv);
    if (IsHeadlessInvocation(arguments)) {
        if (AsksForReport(arguments)) {
            return RunInWindowLibrary("QuenvarReportMain", argc, argv);
        }
        QCoreApplication app(argc, argv);
        return RunHeadlessInUserLanguage(argc, argv, {});
    }
    // Refused before any window: an option it does not know must not open one, nor fail on a
    // missing display with the platform plugin's message.
    {
        QTextStream err(stderr);
        if (const int status = CheckWindowArguments(arguments, err); status != 0) {
            return status;
        }
    }
    return RunInWindowLibrary("QuenvarWindowMain", argc, argv);
}
