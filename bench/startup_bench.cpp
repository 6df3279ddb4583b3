// Start-up as a user sees it: from fork to the X server's MapNotify of the
// first window, for the real program and for a separate bare Qt binary
// (dravolin_bare_window: a QApplication and an empty window, nothing else
// linked), alternately; then the median of the ratios, and the peak
// memory of each (resident set at the moment its window maps). Run it on
// one Xvfb with one private session bus:
//   xvfb-run -a dbus-run-session -- ./build/bench/dravolin_startup_bench [runs] [program]
// The program is ../dravolin beside this binary unless named; for scale,
// name dravolin_caption_window (the bare window with one caption).
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

struct TRun {
    double Seconds = 0;
    long PeakKiB = 0;
};

// Forks and runs `path`, waits for the first MapNotify on the screen, then
// ends the child. Every top-level window that maps is reported to the root
// window, which this connection watches.
bool Run(xcb_connection_t* x, const std::string& path, TRun& run) {
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return false;
    bool mapped = false;
    const int fd = xcb_get_file_descriptor(x);
    while (!mapped && Now() - start < 20) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            mapped = mapped || (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            std::free(event);
        }
        if (mapped)
            break;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 100);
    }
    run.Seconds = Now() - start;
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.PeakKiB = usage.ru_maxrss;
    return mapped;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string here = std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1);
    const std::string program = argc > 2 ? argv[2] : here + "../dravolin";
    const std::string name = argc > 2 ? program.substr(program.rfind('/') + 1) : "Dravolin";
    const std::string bare = here + "dravolin_bare_window";

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display: run it under xvfb-run -a dbus-run-session --\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<double> bareTimes, programTimes, ratios, bareKiB, programKiB;
    for (int i = 0; i < runs + 1; ++i) {
        TRun b, p;
        if (!Run(x, bare, b) || !Run(x, program, p)) {
            std::fprintf(stderr, "a window never mapped (%s, %s)\n", bare.c_str(), program.c_str());
            return 1;
        }
        if (i == 0)
            continue;  // the first pair warms the disk cache
        bareTimes.push_back(b.Seconds * 1000);
        programTimes.push_back(p.Seconds * 1000);
        ratios.push_back(p.Seconds / b.Seconds);
        bareKiB.push_back(double(b.PeakKiB));
        programKiB.push_back(double(p.PeakKiB));
    }
    std::printf("fork to MapNotify, %d alternating runs each, medians\n", runs);
    std::printf("%-32s %10s %14s\n", "", "start (ms)", "peak RSS (KiB)");
    std::printf("%-32s %10.2f %14.0f\n", "bare QApplication + QWidget", Median(bareTimes), Median(bareKiB));
    std::printf("%-32s %10.2f %14.0f\n", name.c_str(), Median(programTimes), Median(programKiB));
    std::printf("%-32s %10.2f %14.2f\n", "ratio (goal 1.30)", Median(ratios), Median(programKiB) / Median(bareKiB));
    xcb_disconnect(x);
    return 0;
}
