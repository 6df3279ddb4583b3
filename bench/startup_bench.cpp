// Start-up of the program against the floor of a bare Qt window, side by
// side: time from process start to the first painted window, and peak
// memory (resident set). Each child exits at its first paint.
//   xvfb-run -a dravolin_startup_bench [runs]
// Without a display it falls back to the offscreen platform, whose bare
// floor has no display connection and so makes a much lower floor.
#include "ui/Startup.h"
#include "ui/FormatSettings.h"
#include "ui/Unit1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Notes the first paint; Report writes the moment to the pipe and leaves.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(int fd) : Fd(fd) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
    void Report() {
        const double t = Now();
        if (write(Fd, &t, sizeof t) != sizeof t)
            _exit(3);
        _exit(0);
    }
    bool Painted = false;
    int Fd;
};

int Child(bool form, int fd, int argc, char** argv) {
    // The program's own start, as in its entry; the bare one has no text.
    std::optional<TFontConfigWarmUp> fonts;
    if (form)
        fonts.emplace();
    QApplication app(argc, argv);
    FirstPaint probe(fd);
    QWidget* window;
    if (form) {
        GetFormatSettings();
        fonts->Wait();
        LoadDesignFont();
        window = new TForm1;
    } else {
        window = new QWidget;
        window->resize(526, 590);
    }
    window->installEventFilter(&probe);
    window->show();
    // The paint has reached the window's backing store once the event loop
    // returns to idle after it.
    QObject::connect(QCoreApplication::eventDispatcher(), &QAbstractEventDispatcher::aboutToBlock,
                     [&probe] {
                         if (probe.Painted)
                             probe.Report();
                     });
    return app.exec();
}

struct Run {
    double seconds;
    long peakKiB;
};

Run Spawn(const char* self, bool form) {
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(1);
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(self, self, "--child", form ? "form" : "bare", fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    double painted = 0;
    const bool ok = read(fds[0], &painted, sizeof painted) == sizeof painted;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child (%s) failed\n", form ? "form" : "bare");
        std::exit(1);
    }
    return {painted - start, usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        int qtArgc = 1;
        return Child(std::strcmp(argv[2], "form") == 0, std::atoi(argv[3]), qtArgc, argv);
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const char* self = "/proc/self/exe";

    Spawn(self, false);  // warm the caches once for both
    Spawn(self, true);
    std::vector<double> bareTime, formTime;
    std::vector<long> bareRss, formRss;
    for (int i = 0; i < runs; ++i) {
        const Run bare = Spawn(self, false);
        const Run form = Spawn(self, true);
        bareTime.push_back(bare.seconds);
        formTime.push_back(form.seconds);
        bareRss.push_back(bare.peakKiB);
        formRss.push_back(form.peakKiB);
    }
    const double bt = Median(bareTime) * 1e3, ft = Median(formTime) * 1e3;
    const long br = Median(bareRss), fr = Median(formRss);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform %s, %d runs each, medians\n", platform ? platform : "default", runs);
    std::printf("%-28s %10s %14s\n", "", "start (ms)", "peak RSS (KiB)");
    std::printf("%-28s %10.2f %14ld\n", "bare QApplication + QWidget", bt, br);
    std::printf("%-28s %10.2f %14ld\n", "Dravolin window", ft, fr);
    std::printf("%-28s %10.2f %14.2f\n", "ratio (goal 1.30 / 1.25)", ft / bt,
                static_cast<double>(fr) / static_cast<double>(br));
    return 0;
}
