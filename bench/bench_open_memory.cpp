// Peak memory of opening the largest sheet files the limits accept, one child process per
// file so that each peak is its own. Prints the file's size, the rise of the peak resident
// memory while ReadSheetImage runs and the ratio of the two.
#include "persistence/sheetfile.h"
#include "procstatus.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// `lines` lines of `fill` repeated, each ended by `eol`, up to `size` bytes after `mark`.
QByteArray Lines(const QByteArray& mark, int lines, char fill, const QByteArray& eol, qint64 size) {
    QByteArray bytes = mark;
    const qint64 perLine = (size - mark.size()) / lines;
    for (int i = 0; i < lines; ++i) {
        bytes += QByteArray(perLine - eol.size(), fill) + eol;
    }
    return bytes;
}

struct Shape {
    const char* name;
    std::function<QByteArray()> bytes;
};

} // namespace

int main() {
    constexpr qint64 Max = MaxSheetFileSize;
    constexpr int MostLines = MaxSheetLines;
    const Shape shapes[] = {
        {"ASCII, 200 lines", [] { return Lines({}, 200, 'x', "\r\n", Max); }},
        {"ASCII, most lines", [] { return Lines({}, MostLines, 'x', "\r\n", Max); }},
        {"invalid UTF-8 after a mark, most lines",
         [] { return Lines("\xEF\xBB\xBF", MostLines, '\xFF', "\r\n", Max); }},
        {"8-bit code page, most lines", [] { return Lines({}, MostLines, '\xB0', "\r\n", Max); }},
        {"UTF-16, 200 lines",
         [] {
             QByteArray bytes("\xFF\xFE");
             for (int i = 0; i < 200; ++i) {
                 bytes += QByteArray("\r\0\n\0", 4);
             }
             while (bytes.size() < Max) {
                 bytes += QByteArray("x\0", 2);
             }
             return bytes;
         }},
        {"most lines, one character each",
         [] { return Lines({}, MostLines, 'x', "\r\n", 3 * MostLines); }},
        {"most lines, all empty", [] { return Lines({}, MostLines, 'x', "\r\n", 2 * MostLines); }},
    };
    QTemporaryDir dir;
    std::printf("%-42s %12s %12s %7s\n", "file", "bytes", "peak rise", "ratio");
    for (const Shape& shape : shapes) {
        const QString path = dir.filePath(QStringLiteral("sheet.mc"));
        qint64 size = 0;
        {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            size = file.write(shape.bytes());
        }
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            // The peak so far is reset, so that the one read after is this file's alone.
            std::ofstream("/proc/self/clear_refs") << "5";
            const long long before = StatusBytes("VmRSS");
            long long lines = 0;
            try {
                lines = ReadSheetImage(path).lines.size();
            } catch (const std::exception& e) {
                std::printf("%-42s %s\n", shape.name, e.what());
                _exit(1);
            }
            const long long rise = StatusBytes("VmHWM") - before;
            std::printf("%-42s %12lld %12lld %6.1fx   (%lld lines)\n", shape.name,
                        static_cast<long long>(size), rise, double(rise) / double(size), lines);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return 0;
}
