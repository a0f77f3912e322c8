#pragma once

#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QString>

// A full sheet for the RUN benchmarks: twelve value rows of order formulas, three relationship
// rows over them (with n, a and every operator).
inline void FillFullSheet(TFBazaXE& window) {
    const char* formulas[][2] = {{"n*230", "n-1"}, {"230", ""},         {"n*50", "n"},
                                 {"10", "n*3.14"}, {"n-1", "n*n"},      {"0.5", "-0.25"},
                                 {"n*230", "n-1"}, {"n*1.5e2", "2e-3"}, {"n", "n"},
                                 {"n*n", "n*2"},   {"400", "n*0.1"},    {"n-2.5", "7"}};
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        window.SetText(Fields::RealPart(row), QString::fromLatin1(formulas[row - 1][0]));
        window.SetText(Fields::ImaginaryPart(row), QString::fromLatin1(formulas[row - 1][1]));
    }
    window.SetText(Fields::Relationship(13), QStringLiteral("A+B*C/D-E"));
    window.SetText(Fields::Relationship(14), QStringLiteral("M*a"));
    window.SetText(Fields::Relationship(15), QStringLiteral("E/F+n"));
}
