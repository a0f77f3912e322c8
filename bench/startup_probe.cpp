// Starts a program and reports how long it took until its first top-level window was mapped
// on the X display, and its resident memory a moment later:
//
//     startup_probe [--settle MS] [--timeout MS] -- PROGRAM [ARGUMENT...]
//
// prints "MILLISECONDS RSS_KB CPU_MILLISECONDS" and ends the program: the time to the mapped
// window, the resident memory, and the processor time the program had used by the mapping
// (all its threads), which a busy machine stretches far less than the elapsed time. The display
// should be one of its own (a fresh Xvfb): any top-level window mapped after the start counts.

#include <X11/Xlib.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

double CpuMs(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runtime = 0;
        if (schedstat >> runtime) {
            ns += runtime;
        }
    }
    return ns / 1e6;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: startup_probe [--settle MS] [--timeout MS] -- PROGRAM [ARGUMENT...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int settleMs = 300;
    int timeoutMs = 10000;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string option = argv[first];
        if (option == "--") {
            ++first;
            break;
        }
        if ((option == "--settle" || option == "--timeout") && first + 1 < argc) {
            (option == "--settle" ? settleMs : timeoutMs) = std::atoi(argv[++first]);
        } else {
            return Usage();
        }
    }
    if (first >= argc) {
        return Usage();
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    // Top-level windows are the root's children: their mapping reaches the root's listeners.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startup_probe: fork");
        return 1;
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[first],
                     std::strerror(errno));
        _exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    bool mapped = false;
    while (!mapped) {
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            mapped = event.type == MapNotify && event.xmap.event == root &&
                     !event.xmap.override_redirect;
        }
        if (mapped) {
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: %s ended without a window\n", argv[first]);
            return 1;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            std::fprintf(stderr, "startup_probe: no window within %d ms\n", timeoutMs);
            Stop(pid);
            return 1;
        }
        // Wake for the next event, or now and then to see whether the program has ended.
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, std::min<int>(static_cast<int>(left.count()), 20));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpuMs = CpuMs(pid);

    // Resident memory once the window has been painted and the start is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rssKb = ResidentKb(pid);
    Stop(pid);
    XCloseDisplay(display);
    std::printf("%.1f %ld %.1f\n", ms, rssKb, cpuMs);
    return rssKb < 0 ? 1 : 0;
}
