// Printing lives in a library of its own that the window loads when it first prints.
#include "app/platform/printroutines.h"
#include "app/platform/qtdesktopservices.h"
#include "sheet/errors.h"

#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(PrintLibrary, GivesEveryRoutine) {
    void* library = ::dlopen(QUENVAR_TEST_PRINT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    const auto entry =
        reinterpret_cast<PrintRoutinesFunction>(::dlsym(library, PrintRoutinesEntry));
    ASSERT_NE(entry, nullptr);
    const PrintRoutines* routines = entry();
    ASSERT_NE(routines, nullptr);
    EXPECT_NE(routines->printOnDefault, nullptr);
    EXPECT_NE(routines->printWithDialog, nullptr);
    EXPECT_NE(routines->preview, nullptr);
}

// This test program's folder holds no printing library: each way of printing says which
// library is missing, and why, instead of printing nothing or failing later.
TEST(PrintLibrary, PrintingWithoutItSaysWhichLibraryIsMissing) {
    QWidget window;
    QtDesktopServices services(&window);
    const auto paint = [](QPagedPaintDevice&, int, int) { ADD_FAILURE() << "painted"; };
    const std::function<void()> ways[] = {
        [&] { services.PrintWindow(); },
        [&] { services.PrintDocument(QStringLiteral("Report"), paint); },
        [&] { services.PreviewDocument(QStringLiteral("Report"), paint); },
    };
    for (const auto& print : ways) {
        try {
            print();
            ADD_FAILURE() << "printed without the printing library";
        } catch (const QuenvarError& error) {
            EXPECT_TRUE(error.Message().contains(
                QStringLiteral("libquenvar-print.so cannot be loaded: ")))
                << error.Message().toStdString();
        }
    }
}

} // namespace
