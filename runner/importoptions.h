#pragma once

#include "measurements/harmonicanalysis.h"
#include "runner/commandline.h"

#include <QString>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// --import RECORD... [--channel NAME=LETTER]... [--start SECONDS] [--cycles N]
// [--frequency HZ] [--orders N] [--secondary] [--jobs N] (--json | --save OUT.mc), read.
struct ImportOptions {
    QStringList records;
    std::vector<std::pair<QString, int>> channels; // name as written, row 1..15; none: all
    SpectrumRequest analysis;
    bool ordersGiven = false;
    bool secondary = false;
    int jobs = 0; // 0: every core
    QString save;
};

// The options, or the reason of a usage error.
std::variant<ImportOptions, QString> ReadImportOptions(const RunnerRequest& request);
