#pragma once

class QPagedPaintDevice;
class QWidget;

// Paints `window` as it shows now onto one page of `device`, at about its size on the screen,
// scaled down only when the page is smaller. Throws QuenvarError when the device refuses
// to be painted on. Printing and export to PDF share it.
void RenderWindowImage(QWidget& window, QPagedPaintDevice& device);
