#pragma once

#include <QPageSize>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// The printing routines, in a library of their own (libquenvar-print.so) that the window loads
// when it first prints: QtPrintSupport is then not mapped at every start. Their painters may
// throw; what they throw passes through to the caller.
struct PrintRoutines {
    using Painter = std::function<void(QPagedPaintDevice& device, int fromPage, int toPage)>;
    // On the default printer, in high resolution, no dialog; false when there is no printer.
    bool (*printOnDefault)(const QString& documentName,
                           const std::function<void(QPagedPaintDevice&)>& render);
    // The print dialog (pages 1 to 9999 to choose from), then the pages chosen painted; false
    // when the user cancels.
    bool (*printWithDialog)(QWidget* parent, const QString& title, const QPageSize& size,
                            const Painter& paint);
    // The print preview, painted again for every change of page set-up.
    void (*preview)(QWidget* parent, const QString& title, const QPageSize& size,
                    const Painter& paint);
};

// The library's file name and the function that gives its routines.
inline constexpr const char* PrintLibraryName = "libquenvar-print.so";
inline constexpr const char* PrintRoutinesEntry = "QuenvarPrintRoutines";
using PrintRoutinesFunction = const PrintRoutines* (*)();
