// Main-window benchmarks: start-up against a bare Qt window and against a plain Qt form of the main
// window's kind, and one spin click to the repainted pie.
#include "app/WindowSet.h"
#include "gui/desktop/MessageBox.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/PieChart.h"
#include "gui/widgets/SpinButton.h"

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
    double seconds = 0;   // from spawning to the end of the first painted frame
    double maxRssKiB = 0; // the child's own peak resident set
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
    const long long start = monotonicNs();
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
    const long long painted = std::atoll(text.c_str());
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && painted > start;
    run.seconds = static_cast<double>(painted - start) / 1e9;
    run.maxRssKiB = static_cast<double>(usage.ru_maxrss);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration starts each child once, in turns whose order flips every iteration, so all of them see
// the same machine; the counters compare the medians. The children: the program to its main window's
// first paint, the program to its splash picture's first paint, a bare maximized window, and a plain
// Qt form of the main window's kind and size.
void BM_StartUpAgainstBareWindow(benchmark::State& state) {
    enum Child { Program, Splash, Bare, Form, Children };
    const std::filesystem::path programs[Children] = {beside("ui_startup_probe"), beside("ui_splash_probe"),
                                                      beside("ui_bare_window"), beside("ui_plain_form")};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<double> times[Children], rss[Children];
    bool forward = true;
    for (auto _ : state) {
        ChildRun runs[Children];
        for (int k = 0; k < Children; ++k) {
            const int c = forward ? k : Children - 1 - k;
            runs[c] = runChild(programs[c]);
        }
        forward = !forward;
        if (!std::all_of(std::begin(runs), std::end(runs), [](const ChildRun& r) { return r.ok; })) {
            state.SkipWithError("a child program failed");
            break;
        }
        state.SetIterationTime(runs[Program].seconds);
        for (int c = 0; c < Children; ++c) {
            times[c].push_back(runs[c].seconds);
            rss[c].push_back(runs[c].maxRssKiB);
        }
    }
    if (times[Program].empty()) return;
    const auto ms = [&](Child c) { return median(times[c]) * 1e3; };
    const auto mib = [&](Child c) { return median(rss[c]) / 1024; };
    state.counters["program_ms"] = ms(Program);
    state.counters["splash_ms"] = ms(Splash);
    state.counters["bare_ms"] = ms(Bare);
    state.counters["form_ms"] = ms(Form);
    state.counters["time_ratio"] = ms(Program) / ms(Bare);
    state.counters["splash_ratio"] = ms(Splash) / ms(Bare);
    state.counters["form_time_ratio"] = ms(Program) / ms(Form);
    state.counters["program_MiB"] = mib(Program);
    state.counters["bare_MiB"] = mib(Bare);
    state.counters["form_MiB"] = mib(Form);
    state.counters["memory_ratio"] = mib(Program) / mib(Bare);
    state.counters["form_memory_ratio"] = mib(Program) / mib(Form);
}
BENCHMARK(BM_StartUpAgainstBareWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    WindowSet::create();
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
