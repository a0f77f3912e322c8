// Memory of a full undo history: 1,000 steps of each kind at the highest orders 4 and 50, one
// child process per kind so that each figure is its own. Prints the rise of the resident
// memory per step and in all.
#include "procstatus.h"
#include "sheet/letterstore.h"
#include "window/sheethistory.h"
#include "window/tfbazaxe.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Fills every row: value rows A to F, relationships G to O, comments everywhere.
void FillSheet(TFBazaXE& window) {
    for (int row = 1; row <= 6; ++row) {
        window.SetText(Fields::RealPart(row), QStringLiteral("n*%1").arg(row * 10));
        window.SetText(Fields::ImaginaryPart(row), QString::number(row));
    }
    for (int row = 7; row <= Fields::SheetRows; ++row) {
        window.SetText(Fields::Relationship(row), QStringLiteral("A*B+C"));
    }
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        window.SetText(Fields::Comment(row), QStringLiteral("comment of row %1").arg(row));
    }
}

struct Kind {
    const char* name;
    // Makes step i (1 to 1,000).
    std::function<void(TFBazaXE&, SheetHistory&, int)> step;
};

constexpr int Steps = SheetHistory::MaxSteps;

void Measure(const Kind& kind, int highestOrder) {
    TFBazaXE window(NumberLocale::English());
    window.SetHighestOrder(highestOrder);
    FillSheet(window);
    window.RunSheet(); // the letters at their highest order from the first step on
    // A long file's image rides along in every snapshot; it must be shared, not copied.
    window.MemoSalvare().lines.resize(20000);
    SheetHistory history(window);
    kind.step(window, history, 0); // the first copies of everything are not the history's
    const long long before = StatusBytes("VmRSS");
    for (int i = 1; i <= Steps; ++i) {
        kind.step(window, history, i);
    }
    const long long after = StatusBytes("VmRSS");
    std::printf("N = %2d, %-42s %6.1f KB a step, %6.2f MB for %d steps\n", highestOrder, kind.name,
                (after - before) / 1024.0 / Steps, (after - before) / 1048576.0, Steps);
}

} // namespace

int main() {
    const Kind kinds[] = {
        {"typing, two fields in turn",
         [](TFBazaXE&, SheetHistory& history, int i) {
             history.Type(i % 2 == 0 ? Fields::RealPart(7) : Fields::Comment(7),
                          QStringLiteral("typed text %1").arg(i));
         }},
        {"a typed value, then RUN changing every row",
         [](TFBazaXE& window, SheetHistory& history, int i) {
             // A new value in row A makes every relationship row show a new result.
             history.Type(Fields::RealPart(1), QStringLiteral("n*%1").arg(i + 1));
             history.Run(QStringLiteral("RUN"), [&window] { window.RunSheet(); });
         }},
        {"typing of 1,000 characters, two fields",
         [](TFBazaXE&, SheetHistory& history, int i) {
             history.Type(i % 2 == 0 ? Fields::RealPart(7) : Fields::Comment(7),
                          QString(1000, QLatin1Char('a' + i % 26)));
         }},
    };
    for (const int highestOrder : {4, MAC::MaxOrder}) {
        for (const Kind& kind : kinds) {
            std::fflush(stdout);
            const pid_t pid = ::fork();
            if (pid == 0) {
                Measure(kind, highestOrder);
                std::fflush(stdout);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    return 0;
}
