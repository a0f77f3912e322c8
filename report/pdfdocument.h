#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QPdfWriter;

// Every PDF the program writes is made here: by "Quenvar", with `title`, painted by `paint`,
// which sets the page as it needs.
QByteArray PdfDocument(const QString& title, const std::function<void(QPdfWriter& writer)>& paint);
