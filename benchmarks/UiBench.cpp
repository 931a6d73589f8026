// Main-window benchmarks: start-up against a bare Qt window and against a plain Qt form of the main
// window's kind, the first Print against a later one, each on the offscreen platform and on an X server
// of the benchmark's own, and one spin click to the repainted pie.
#include "app/WindowSet.h"
#include "gui/desktop/MessageBox.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/PieChart.h"
#include "gui/widgets/SpinButton.h"
#include "support/CupsTestServer.h"
#include "support/PrivateXvfb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    double seconds = 0;    // from spawning to the end of the first painted frame
    double maxRssKiB = 0;  // the child's peak resident set, as it tells it or else as it ended
    long long started = 0; // CLOCK_MONOTONIC at the spawn
    std::vector<long long> lines;
    bool ok = false;
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::filesystem::path beside(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// Runs the program to its end and keeps the numbers it writes, one a line.
ChildRun runChild(const std::filesystem::path& program) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    run.started = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    for (const char* line = text.c_str(); *line != '\0';) {
        char* end = nullptr;
        const long long value = std::strtoll(line, &end, 10);
        if (end == line) break;
        run.lines.push_back(value);
        line = *end == '\n' ? end + 1 : end;
    }
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !run.lines.empty();
    return run;
}

// A first-paint probe: its first line is the time of the frame, the second (when it lingered) its peak.
ChildRun runProbe(const std::filesystem::path& program, bool linger) {
    if (linger)
        setenv("VELANTRO_PROBE_LINGER_MS", "1000", 1);
    else
        unsetenv("VELANTRO_PROBE_LINGER_MS");
    ChildRun run = runChild(program);
    unsetenv("VELANTRO_PROBE_LINGER_MS");
    if (!run.ok || run.lines[0] <= run.started || (linger && run.lines.size() < 2)) {
        run.ok = false;
        return run;
    }
    run.seconds = static_cast<double>(run.lines[0] - run.started) / 1e9;
    if (linger) run.maxRssKiB = static_cast<double>(run.lines[1]);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

enum class Platform { Offscreen, X };
PrivateXvfb* xServer = nullptr; // main's, started when first wanted

// Points the children at the platform; false when there is no X server to be had.
bool usePlatform(Platform platform, benchmark::State& state) {
    if (platform == Platform::Offscreen) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return true;
    }
    // One server for the whole run, so every child meets the same one.
    PrivateXvfb& server = *xServer;
    static const QString failure = server.start(QStringLiteral("1280x1024x24"));
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", server.display().toLocal8Bit().constData(), 1);
    return true;
}

// Each iteration starts each child once, in turns whose order flips every iteration, so all of them see
// the same machine; the counters compare the medians. The children: the program to its main window's
// first paint, the program to its splash picture's first paint, Qt alone showing the same splash window
// (the floor under that row), a bare maximized window, and a plain Qt form of the main window's kind and
// size. The peaks come from a few runs of their own that go on for one second after the first paint, so
// work moved past it still counts.
void BM_StartUp(benchmark::State& state, Platform platform) {
    enum Child { Program, Splash, Floor, Bare, Form, Children };
    const std::filesystem::path programs[Children] = {beside("ui_startup_probe"), beside("ui_splash_probe"),
                                                      beside("ui_splash_floor"), beside("ui_bare_window"),
                                                      beside("ui_plain_form")};
    const bool peaksTaken[Children] = {true, false, false, true, true};
    constexpr int MemoryRuns = 5;
    if (!usePlatform(platform, state)) return;
    std::vector<double> times[Children], rss[Children];
    bool forward = true;
    const auto failed = [&state] {
        state.SkipWithError("a child program failed");
        return false;
    };
    // Runs every child once, or the lingering ones; false when one of them failed.
    const auto turn = [&](bool linger) {
        for (int k = 0; k < Children; ++k) {
            const Child c = static_cast<Child>(forward ? k : Children - 1 - k);
            if (linger && !peaksTaken[c]) continue;
            const ChildRun run = runProbe(programs[c], linger);
            if (!run.ok) return failed();
            if (linger)
                rss[c].push_back(run.maxRssKiB);
            else
                times[c].push_back(run.seconds);
        }
        forward = !forward;
        return true;
    };
    for (auto _ : state) {
        if (!turn(false)) return;
        state.SetIterationTime(times[Program].back());
    }
    for (int i = 0; i < MemoryRuns; ++i)
        if (!turn(true)) return;
    const auto ms = [&](Child c) { return median(times[c]) * 1e3; };
    const auto mib = [&](Child c) { return median(rss[c]) / 1024; };
    state.counters["program_ms"] = ms(Program);
    state.counters["splash_ms"] = ms(Splash);
    state.counters["bare_ms"] = ms(Bare);
    state.counters["form_ms"] = ms(Form);
    state.counters["splash_ratio"] = ms(Splash) / ms(Bare);
    state.counters["splash_floor_ratio"] = ms(Floor) / ms(Bare);
    state.counters["form_time_ratio"] = ms(Program) / ms(Form);
    state.counters["program_MiB"] = mib(Program);
    state.counters["bare_MiB"] = mib(Bare);
    state.counters["form_MiB"] = mib(Form);
    state.counters["memory_ratio"] = mib(Program) / mib(Bare);
    state.counters["form_memory_ratio"] = mib(Program) / mib(Form);
}
BENCHMARK_CAPTURE(BM_StartUp, offscreen, Platform::Offscreen)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, xcb, Platform::X)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Each iteration starts the print probe once: its first click on Print against the median of its later
// ones, each to the print dialog's first frame on the screen. The probe asks a private print server with
// one PDF queue, which it finds through the environment this process hands down.
void BM_FirstPrint(benchmark::State& state, Platform platform) {
    if (!usePlatform(platform, state)) return;
    static CupsTestServer server;
    if (!server.running()) {
        QString why;
        if (!server.start(&why) || !server.addQueue(QStringLiteral("Consulta"))) {
            state.SkipWithError(("no private print server: " + why).toStdString().c_str());
            return;
        }
    }
    std::vector<double> first, later, extra;
    for (auto _ : state) {
        const ChildRun run = runChild(beside("ui_print_probe"));
        if (!run.ok || run.lines.size() < 2) {
            state.SkipWithError("the print probe failed");
            break;
        }
        std::vector<double> rest;
        for (std::size_t i = 1; i < run.lines.size(); ++i)
            rest.push_back(static_cast<double>(run.lines[i]) / 1e6);
        const double once = static_cast<double>(run.lines[0]) / 1e6;
        first.push_back(once);
        later.push_back(median(rest));
        extra.push_back(once - median(rest));
        state.SetIterationTime(once / 1e3);
    }
    state.counters["first_ms"] = median(first);
    state.counters["later_ms"] = median(later);
    state.counters["extra_ms"] = median(extra);
}
BENCHMARK_CAPTURE(BM_FirstPrint, offscreen, Platform::Offscreen)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPrint, xcb, Platform::X)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A click on a spin arrow through to the pie painted again: model update, chart refresh and repaint.
void BM_SpinClickToRepaintedPie(benchmark::State& state) {
    MessageBox::setHeadless(true);
    WindowSet::create(WindowSet::showSplash());
    Form1->show();
    for (int n = 1; n <= 10; ++n)
        Form1->findChild<QLineEdit*>(QStringLiteral("MaskEdit%1").arg(n))->setText(QStringLiteral("1"));
    QApplication::processEvents();
    auto* pie = Form1->findChild<PieChart*>(QStringLiteral("PieFlytt1"));
    auto* spin = Form1->findChild<SpinButton*>(QStringLiteral("SpinButton8"));
    PaintCounter counter;
    pie->installEventFilter(&counter);
    std::vector<double> clicks;
    bool up = true;
    for (auto _ : state) {
        // Row 8 walks between 1 and 2, so the pie stays shown and its shares change on every click.
        QToolButton* arrow = up ? spin->upButton() : spin->downButton();
        const int before = counter.paints;
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(arrow, Qt::LeftButton);
        QApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (counter.paints == before) {
            state.SkipWithError("the pie was not repainted");
            break;
        }
        state.SetIterationTime(took.count());
        clicks.push_back(took.count());
        up = !up;
    }
    state.counters["median_us"] = median(clicks) * 1e6;
    pie->removeEventFilter(&counter);
    WindowSet::release();
}
BENCHMARK(BM_SpinClickToRepaintedPie)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrivateXvfb server;
    xServer = &server;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
